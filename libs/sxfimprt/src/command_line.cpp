/*
 * Turns the program's arguments into a CommandLine and explains why a log path cannot be used. The
 * first two arguments are the SXF file and the drawing; the rest are options in any order. Paths
 * are expanded to full suite paths after the options have been accepted.
 */
#include <sxfimprt/command_line.h>
#include <sxfimprt/sxf_dump.h>

#include <sxfimprt/environment.h>

#include <qcore/paths.h>

#include <filesystem>

namespace sxfimprt {

namespace {

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// The full path of a given path, or false when it has none. An absent
// option (empty text) stays empty.
bool make_full(std::string& path) {
  if (path.empty()) return true;
  path = qor::full_suite_path(path);
  return !path.empty();
}

}  // namespace

// On false, out may be partly filled and must not be used. The start token, such as /NT, is
// required.
bool parse_command_line(int argc, const char* const* argv, CommandLine& out) {
  out = CommandLine{};
  if (argc < 3) return false;
  bool bad = false, start_token = false;
  for (int i = 3; i < argc; ++i) {
    const std::string a = argv[i] ? argv[i] : "";
    if (a.size() < 3 || (a[0] != '-' && a[0] != '/')) {
      bad = true;
      continue;
    }
    switch (upper(a[1])) {
      case 'P': out.settings = a.substr(2); break;
      // The typed text is kept apart because make_full later rewrites log.
      case 'L': out.log = out.log_given = a.substr(2); break;
      case 'N':
        if (upper(a[2]) == 'T') start_token = true;
        break;
      default: bad = true;
    }
  }
  if (bad || !start_token) return false;
  out.sxf = argv[1] ? argv[1] : "";
  out.drawing = argv[2] ? argv[2] : "";
  if (out.sxf.empty() || out.drawing.empty()) return false;
  if (!make_full(out.sxf) || !make_full(out.drawing) || !make_full(out.settings) || !make_full(out.log))
    return false;
  out.kind = sxf_kind_of(out.sxf);
  return true;
}

std::string log_path_refusal(const CommandLine& line) {
  if (line.log.empty()) return {};
  if (line.log_given.starts_with("/"))
    return "ログファイル " + line.log_given +
           " はワークスペースのパスではありません（'B:\\DATA\\SXFIMPRT.LOG' のようにドライブから書きます）。";
  // The separator is put back so that B:\X.LOG is tested as the drive's root folder, not as a bare
  // "B:".
  const std::string folder = folder_part(line.log) + "\\";
  const qor::HostPath h = qor::host_path(folder);
  std::error_code ec;
  if (!h.ok() || !std::filesystem::is_directory(h.path, ec))
    return "ログファイル " + line.log + " のフォルダ " + folder + " がありません。";
  return {};
}

}  // namespace sxfimprt
