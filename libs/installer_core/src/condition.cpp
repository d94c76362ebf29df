// Conditions of "IF" lines and the command letters the scan counts.
#include <sys/stat.h>

#include <cstdint>
#include <ctime>

#include "installer_core/script.h"
#include "progrunner/progrunner.h"
#include "qcore/paths.h"

namespace inst {

namespace {

bool ReadDate(std::string_view s, long& date) {
  if (s.size() != 8) return false;
  date = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    date = date * 10 + (c - '0');
  }
  return true;
}

bool Simple(std::string_view text, const FileProbe& probe) {
  std::string s(text);
  prun::RemoveBlanks(s);
  long date = 0;
  const size_t bang = s.find('!');
  if (bang != std::string::npos) return !probe(std::string_view(s).substr(bang + 1), date);
  static const char* const ops[] = {">=", ">", "<=", "<"};
  for (const char* op : ops) {
    const size_t at = s.find(op);
    if (at == std::string::npos) continue;
    const std::string_view file = std::string_view(s).substr(0, at);
    long limit = 0;
    if (!ReadDate(std::string_view(s).substr(at + std::string_view(op).size()), limit)) return false;
    if (!probe(file, date)) return false;
    const std::string_view o(op);
    if (o == ">=") return date >= limit;
    if (o == ">") return date > limit;
    if (o == "<=") return date <= limit;
    return date < limit;
  }
  return probe(s, date);
}

}  // namespace

bool ProbeSuiteFile(std::string_view file, long& yyyymmdd) {
  const qor::HostPath hp = qor::host_path(file);
  struct stat st {};
  if (!hp.ok() || ::stat(hp.path.c_str(), &st) != 0) return false;
  std::tm tm{};
  const time_t t = st.st_mtime;
  if (!::localtime_r(&t, &tm)) return false;
  yyyymmdd = (tm.tm_year + 1900L) * 10000 + (tm.tm_mon + 1) * 100 + tm.tm_mday;
  return true;
}

bool EvalCondition(std::string_view line, const FileProbe& probe) {
  if (line.substr(0, 3) == "IF ") line.remove_prefix(3);
  // "&" and "|" are below 0x40, so never a trail byte.
  size_t cut = line.find('&');
  const bool both = cut != std::string_view::npos;
  if (!both) cut = line.find('|');
  if (cut == std::string_view::npos) return Simple(line, probe);
  const bool left = Simple(line.substr(0, cut), probe);
  if (both) return left && Simple(line.substr(cut + 1), probe);
  return left || Simple(line.substr(cut + 1), probe);
}

int CheckCommandLetter(std::string_view line) {
  if (line.empty()) return 1;
  const char c = line[0];
  if (c == 'L' || c == 'Z') return line.find_first_of("*?") != std::string_view::npos ? -8 : 0;
  switch (c) {
    case 'A': case 'B': case 'C': case 'D': case 'P': case 'R': case 'X': return 0;
    default: return 1;
  }
}

}  // namespace inst
