// The command line, the parameter file and the write-back of results.
#include "sxfbatch/params.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "qcore/paths.h"
#include "qcore/settings.h"
#include "qcore/text.h"
#include "sxfbatch/data_list.h"
#include "sxfbatch/types.h"

namespace sxfbatch {

namespace fs = std::filesystem;

namespace {

constexpr size_t kValueBuffer = 1024;

std::string read_text(const fs::path& file, const char* section, const char* key) {
  char buf[kValueBuffer];
  qor::ini::get_string(file, section, key, "", buf, sizeof buf);
  return buf;
}

// A missing or malformed key reads as 0, so a file without COUNT yields no entries.
int read_int(const fs::path& file, const char* section, const char* key) {
  return profile_number(read_text(file, section, key));
}

// The cut may come out shorter than asked, because safe_cut() does not split a double-byte
// character: "abcdefg" followed by one, cut at 8, leaves the seven letters.
std::string cut(std::string_view s, size_t bytes) { return std::string(s.substr(0, qor::safe_cut(s, bytes))); }

}  // namespace

// The whole trimmed text has to be a decimal number in the 32-bit range. "12" gives 12, while "",
// "12a" and "3000000000" give 0, so callers can't tell a bad value from a real 0.
int32_t profile_number(const std::string& text) {
  const std::string t(qor::trim(text));
  if (t.empty()) return 0;
  char* end = nullptr;
  // strtoll sets errno on overflow but does not clear it on success, so a value left by an earlier
  // call would reject a good number.
  errno = 0;
  const long long v = std::strtoll(t.c_str(), &end, 10);
  if (errno != 0 || end == t.c_str() || *end != 0 || v < INT32_MIN || v > INT32_MAX) return 0;
  return static_cast<int32_t>(v);
}

// Goes through the sections that exist instead of counting up to count, so a huge COUNT in the
// file costs no extra time. The result is ascending and free of duplicates, whatever the order in
// the file.
std::vector<int> numbered_sections(const std::string& host_file, const std::string& prefix, int count) {
  std::vector<int> out;
  for (const std::string& s : qor::ini::sections(host_file)) {
    // A name no longer than the prefix has no digits; dropping it here makes digits[0] below
    // valid. It also excludes "ERROR" itself when the prefix is "ERROR_".
    if (s.size() <= prefix.size() || !qor::iequal_sjis(s.substr(0, prefix.size()), prefix)) continue;
    const std::string digits = s.substr(prefix.size());
    // Callers rebuild the section name from the number, so "07" is refused: it would be looked up
    // as "7". Ten digits at most keep stoll from overflowing, and the comparison with count comes
    // before the narrowing to int.
    if (digits[0] == '0' || digits.size() > 10 || digits.find_first_not_of("0123456789") != std::string::npos) continue;
    const long long n = std::stoll(digits);
    if (n >= 1 && n <= count) out.push_back(static_cast<int>(n));
  }
  std::sort(out.begin(), out.end());
  // Prefixes match without regard to case, so ERROR_1 and error_1 both yield 1.
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

// No arguments at all is a valid start and leaves the members as they are. Once there are
// arguments, one must name an existing parameter file. The name follows the switch directly, as in
// /pB:\X.INI; the last such switch wins and other arguments are ignored.
int ParamAnalyze::analyse(const std::vector<std::string>& args) {
  if (args.empty()) return 0;
  bool named = false;
  for (const std::string& a : args) {
    if (a.size() >= 2 && (a[0] == '/' || a[0] == '-') && (a[1] == 'p' || a[1] == 'P')) {
      parameter_file = a.substr(2);
      named = true;
    }
  }
  if (!named || !file_exists(parameter_file)) return kBadCommandLine;
  read_file();
  return 0;
}

void ParamAnalyze::read_file() {
  const fs::path file = qor::host_path(parameter_file).path;
  owner = read_int(file, "COMMON", "OWNER");
  srcchg = read_int(file, "COMMON", "SRCCHG");
  srcdsp = read_int(file, "COMMON", "SRCDSP");
  dstchg = read_int(file, "COMMON", "DSTCHG");
  dstdsp = read_int(file, "COMMON", "DSTDSP");
  // The type has to be read before the entries, because derive_destination() picks the extension
  // and the naming rule by it.
  type = read_int(file, "COMMON", "TYPE");
  in = read_text(file, "COMMON", "IN");
  out = read_text(file, "COMMON", "OUT");
  outchg = read_int(file, "COMMON", "OUTCHG");
  outdsp = read_int(file, "COMMON", "OUTDSP");
  tosxfini = read_text(file, "COMMON", "TOSXFINI");
  tocadini = read_text(file, "COMMON", "TOCADINI");
  autostt = read_int(file, "COMMON", "AUTOSTT");
  const int count = read_int(file, "COMMON", "COUNT");
  std::vector<std::string> earlier;
  for (int i : numbered_sections(file.string(), "", count)) {
    const std::string section = std::to_string(i);
    Entry e;
    e.source = read_text(file, section.c_str(), "SOURCE");
    // A section without a source is dropped, so from there on the position in entries no longer
    // equals the section number.
    if (e.source.empty()) continue;
    e.source_title = read_text(file, section.c_str(), "SOURCETTL");
    e.destination = read_text(file, section.c_str(), "DEST");
    // Keeps the caller's own name before a derived one may fill destination. Empty here means that
    // the caller gave none.
    e.given_destination = e.destination;
    e.destination_title = read_text(file, section.c_str(), "DESTTTL");
    if (e.destination.empty())
      e.destination = std::string(qor::trim(map_chars(derive_destination(type, e, earlier), kRemovedChars, 0)));
    // Depends on the destination being settled above: without a source title, "plan.sfc" gives the
    // title "plan".
    if (e.destination_title.empty())
      e.destination_title = !e.source_title.empty() ? e.source_title : without_extension(e.destination);
    // Given names are recorded as well as derived ones, so a later derived name avoids both.
    earlier.push_back(e.destination);
    entries.push_back(e);
  }
  read = true;
}

// Types 1, 2 and 4 take the source title, or else the source's base name, plus the extension. Type
// 3 builds a base of at most 8 bytes and is the one that consults earlier. An unknown type gives
// an empty name.
std::string derive_destination(int type, const Entry& e, const std::vector<std::string>& earlier) {
  const std::string base = without_extension(file_name_of(e.source));
  if (type == 1 || type == 4 || type == 2) {
    const char* ext = type == 2 ? ".p21" : ".sfc";
    return (e.source_title.empty() ? base : e.source_title) + ext;
  }
  if (type != 3) return {};
  std::string name = std::string(qor::trim(map_chars(cut(base, 8), kReplacedChars, '_'))) + ".001";
  auto taken = [&](const std::string& n) {
    for (const std::string& d : earlier)
      if (qor::iequal_sjis(d, n)) return true;
    return false;
  };
  // The suffix takes its room from the 8 bytes: if "longname.001" is taken, the next tries are
  // "longna~1.001", then "longna~2.001", and from 10 on "longn~10.001".
  for (int n = 1; taken(name); ++n) {
    const std::string suffix = "~" + std::to_string(n);
    name = cut(base, 8 - suffix.size()) + suffix + ".001";
  }
  return name;
}

// Returns false if any key failed, though the remaining keys are still written. DEST receives the
// name in use, so reading the file again would treat a derived name as one the caller gave.
bool ParamAnalyze::write_back(int type_at_end, const std::string& in_at_end, const std::string& out_at_end,
                              const std::vector<Entry>& list) const {
  const fs::path file = qor::host_path(parameter_file).path;
  bool ok = qor::ini::write_string(file, "COMMON", "TYPE", std::to_string(type_at_end).c_str());
  ok = qor::ini::write_string(file, "COMMON", "IN", in_at_end.c_str()) && ok;
  ok = qor::ini::write_string(file, "COMMON", "OUT", out_at_end.c_str()) && ok;
  ok = qor::ini::write_string(file, "COMMON", "COUNT", std::to_string(list.size()).c_str()) && ok;
  for (size_t i = 0; i < list.size(); ++i) {
    // Sections count from 1, because numbered_sections() rejects 0 on reading.
    const std::string s = std::to_string(i + 1);
    const Entry& e = list[i];
    ok = qor::ini::write_string(file, s.c_str(), "SOURCE", e.source.c_str()) && ok;
    ok = qor::ini::write_string(file, s.c_str(), "SOURCETTL", e.source_title.c_str()) && ok;
    ok = qor::ini::write_string(file, s.c_str(), "DEST", e.destination.c_str()) && ok;
    ok = qor::ini::write_string(file, s.c_str(), "DESTTTL", e.destination_title.c_str()) && ok;
    ok = qor::ini::write_string(file, s.c_str(), "RESULT", std::to_string(e.result).c_str()) && ok;
    ok = qor::ini::write_string(file, s.c_str(), "ERRCODE", std::to_string(e.error_code).c_str()) && ok;
  }
  return ok;
}

}  // namespace sxfbatch
