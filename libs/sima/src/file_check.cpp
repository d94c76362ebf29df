// The check of a SIMA file before a load.
#include "sima/file_check.h"

#include <fstream>
#include <iterator>

#include "qcore/paths.h"
#include "qcore/text.h"

namespace sima {

namespace {

bool is_code(std::string_view f) {
  return f.size() == 3 && f[0] >= 'A' && f[0] <= 'Z' && f[1] >= '0' && f[1] <= '9' && f[2] >= '0' && f[2] <= '9';
}

// The record code of a line: its first field, trimmed of blanks and tabs.
std::string_view code_of(std::string_view line) {
  line = line.substr(0, line.find(','));
  while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
  while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r')) line.remove_suffix(1);
  return line;
}

bool blank(std::string_view line) {
  for (char c : line)
    if (c != ' ' && c != '\t' && c != '\r') return false;
  return true;
}

}  // namespace

FileFault check_sima_bytes(std::string_view bytes) {
  if (!bytes.empty() && bytes.back() == '\x1A') bytes.remove_suffix(1);
  // Text: control bytes only as tabs and line ends; double-byte characters whole.
  for (size_t i = 0; i < bytes.size(); ++i) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    if (c < 0x20 && c != '\t' && c != '\r' && c != '\n') return FileFault::kNotSima;
    if (c == 0x7F) return FileFault::kNotSima;
    if (qor::is_lead(c, qor::LeadSet::Cp932)) {
      if (i + 1 == bytes.size()) return FileFault::kCut;
      const auto t = static_cast<unsigned char>(bytes[i + 1]);
      if (t < 0x40 || t == 0x7F || t > 0xFC) return FileFault::kNotSima;
      ++i;
    }
  }
  std::string_view first, last;
  bool any = false;
  for (size_t at = 0; at < bytes.size();) {
    size_t end = bytes.find('\n', at);
    if (end == std::string_view::npos) end = bytes.size();
    const std::string_view line = bytes.substr(at, end - at);
    at = end + 1;
    if (blank(line)) continue;
    const std::string_view code = code_of(line);
    if (!any) first = code;
    any = true;
    if (code != "Z00") last = code;
  }
  if (!any || !is_code(first)) return FileFault::kNotSima;
  // The end of a section of its own; E99 closes only a lot's triangles.
  if (last != "A99" && last != "C99" && last != "D99" && last != "F99") return FileFault::kCut;
  return FileFault::kNone;
}

FileFault check_sima_file(const std::string& suite_path) {
  const qor::HostPath hp = qor::host_path(suite_path);
  if (!hp.ok()) return FileFault::kNotSima;
  std::ifstream in(hp.path, std::ios::binary);
  if (!in) return FileFault::kNotSima;
  const std::string bytes((std::istreambuf_iterator<char>(in)), {});
  if (in.bad()) return FileFault::kNotSima;
  return check_sima_bytes(bytes);
}

std::string fault_message(FileFault fault) {
  switch (fault) {
    case FileFault::kNone:
      return {};
    case FileFault::kNotSima:
      return "ＳＩＭＡ共通フォーマットのファイルではない為、読み込めません";
    case FileFault::kCut:
      return "ファイルが途中で切れている為、読み込めません";
  }
  return {};
}

}  // namespace sima
