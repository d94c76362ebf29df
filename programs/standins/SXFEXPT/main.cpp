// SXFEXPT DRAWING SXFFILE -pSETTINGS -fFORMAT -lLOG -NT
// Stand-in of the outside export converter. It converts nothing: each start
// appends its arguments to run/sxfexpt.log of the session, then acts as the
// string "Mode" of HKCU SOFTWARE\Qor\SXFEXPT says:
//   write (or unset)  the SXF file (a header naming the drawing and the
//                     format) and the log are written; the exit code is the
//                     DWORD "ExitCode" (0 unset), which a non-zero code also
//                     writes into the log's [ERROR] MESSAGE
//   nothing           nothing is written; the exit code as above
//   wait              the SXF file and the log are begun, then it waits
//                     until it is ended
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "qcore/file_replace.h"
#include "qcore/paths.h"
#include "qcore/run_log.h"
#include "qcore/settings.h"
#include "qcore/text.h"
#include "qcore/usage.h"

namespace {

// Written whole (temporary, sync, rename); `whole` false writes the bytes
// in place, as a converter that is still at work leaves them.
bool write_file(const std::string& suite_path, const std::string& bytes, bool whole = true) {
  const qor::HostPath h = qor::host_path(suite_path);
  if (!h.ok()) return false;
  if (whole) return qor::replace_whole(h.path, bytes, ".sxfexpt");
  std::FILE* f = std::fopen(h.path.c_str(), "wb");
  if (f == nullptr) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
  static const char usage[] =
      "usage: SXFEXPT DRAWING SXFFILE -pSETTINGS -fFORMAT -lLOG -NT\n"
      "Stand-in of the SXF export converter; HKCU SOFTWARE\\Qor\\SXFEXPT \"Mode\"\n"
      "(write, nothing, wait) and \"ExitCode\" choose what it does.\n";
  if (qor::help_asked(argc, argv, usage)) return 0;
  std::vector<std::string> files;
  std::string format, log, line;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (i > 1) line += ' ';
    line += '"' + qor::cp932_to_utf8(a) + '"';
    if (a.size() >= 2 && (a[0] == '-' || a[0] == '/')) {
      const char k = static_cast<char>(a[1] | 0x20);
      if (k == 'f') format = a.substr(2);
      if (k == 'l') log = a.substr(2);
    } else {
      files.push_back(a);
    }
  }
  qor::append_run_log("sxfexpt.log", line);
  if (files.size() != 2) return 1;
  using qor::reg::Hive;
  const std::string key = "SOFTWARE\\Qor\\SXFEXPT";
  const std::string mode = qor::reg::get_string(Hive::CurrentUser, key, "Mode").value_or("write");
  const int code = static_cast<int>(qor::reg::get_dword(Hive::CurrentUser, key, "ExitCode").value_or(0));
  if (mode == "nothing") return code;
  const std::string sxf = "ISO-10303-21;\r\n/* " + format + " of " + files[0] + " */\r\nEND-ISO-10303-21;\r\n";
  std::string log_text = "[FILE]\r\nDRAWING=" + files[0] + "\r\n";
  if (code != 0) log_text += "[ERROR]\r\nMESSAGE=code " + std::to_string(code) + "\r\n";
  if (mode == "wait") {
    write_file(files[1], sxf.substr(0, 15), false);
    if (!log.empty()) write_file(log, log_text, false);
    for (;;) ::pause();
  }
  if (!log.empty() && !write_file(log, log_text)) return 2;
  if (code == 0 && !write_file(files[1], sxf)) return 3;
  return code;
}
