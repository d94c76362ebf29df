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

// The end record of a section: its code and nothing after it but blanks
// and empty fields.
bool bare_end_record(std::string_view line) {
  const std::string_view code = code_of(line);
  if (code != "A99" && code != "C99" && code != "D99" && code != "E99" && code != "F99") return false;
  const size_t comma = line.find(',');
  if (comma == std::string_view::npos) return true;
  for (char c : line.substr(comma))
    if (c != ',' && c != ' ' && c != '\t' && c != '\r') return false;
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
  std::string_view first;
  bool any = false;
  for (size_t at = 0; at < bytes.size() && !any;) {
    size_t end = bytes.find('\n', at);
    if (end == std::string_view::npos) end = bytes.size();
    const std::string_view line = bytes.substr(at, end - at);
    at = end + 1;
    if (blank(line)) continue;
    first = code_of(line);
    any = true;
  }
  if (!any || !is_code(first)) return FileFault::kNotSima;
  // A last line without its line end is a record cut off (a copy or a
  // transfer that stopped), unless it is a section's end record whole.
  if (bytes.back() != '\n') {
    const size_t start = bytes.rfind('\n');
    const std::string_view line = bytes.substr(start == std::string_view::npos ? 0 : start + 1);
    if (!blank(line) && !bare_end_record(line)) return FileFault::kCut;
  }
  return FileFault::kNone;
}

std::string open_last_section(std::string_view bytes) {
  std::string_view open;
  for (size_t at = 0; at < bytes.size();) {
    size_t end = bytes.find('\n', at);
    if (end == std::string_view::npos) end = bytes.size();
    std::string_view line = bytes.substr(at, end - at);
    at = end + 1;
    const std::string_view code = code_of(line);
    if (code == "A00" || code == "C00" || code == "D00" || code == "F00") {
      while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
        line.remove_suffix(1);
      open = line;
    } else if (!open.empty() && code.size() == 3 && code[0] == code_of(open)[0] && code.substr(1) == "99") {
      open = {};
    }
  }
  return std::string(open);
}

FileFault check_sima_file(const std::string& suite_path, std::string* open_section) {
  if (open_section) open_section->clear();
  const qor::HostPath hp = qor::host_path(suite_path);
  if (!hp.ok()) return FileFault::kNotSima;
  std::ifstream in(hp.path, std::ios::binary);
  if (!in) return FileFault::kNotSima;
  const std::string bytes((std::istreambuf_iterator<char>(in)), {});
  if (in.bad()) return FileFault::kNotSima;
  const FileFault fault = check_sima_bytes(bytes);
  if (fault == FileFault::kNone && open_section) *open_section = open_last_section(bytes);
  return fault;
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
