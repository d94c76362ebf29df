// The line-type table: named line patterns read from "LINEPTN.CSV" of the
// system folder (read-only entries) and the user folder, the user entries
// written back at the end. User lines that the table could not take (past
// its 99 entries, or with a malformed number) are kept as they stand and
// written back after the entries, so a save never loses them.
#include "lineptn.h"

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <system_error>

#include "qcore/file_replace.h"
#include "qcore/paths.h"
#include "qcore/text.h"
#include "y4dir_lo/y4dir_lo.h"

namespace attrchng {

namespace {

LineTypeTable g_table;
std::vector<std::string> g_kept;  // user lines not taken into the table
bool g_loaded = false;

std::string trimmed(std::string_view s) { return std::string(qor::trim(s)); }

// An integer: an optional "-" and digits, blanks round it allowed.
bool parse_int(std::string_view text, long* out) {
  std::string s = trimmed(text);
  size_t i = 0;
  const bool negative = !s.empty() && s[0] == '-';
  if (negative) i = 1;
  if (i >= s.size() || s.size() - i > 9) return false;
  long v = 0;
  for (; i < s.size(); ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    v = v * 10 + (s[i] - '0');
  }
  *out = negative ? -v : v;
  return true;
}

// A real: an optional "-", an integer part, "." and fraction digits.
bool parse_real(std::string_view text, double* out) {
  std::string s = trimmed(text);
  size_t i = 0;
  const bool negative = !s.empty() && s[0] == '-';
  if (negative) i = 1;
  double whole = 0, fraction = 0, scale = 1;
  int digits = 0;
  for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i, ++digits) whole = whole * 10 + (s[i] - '0');
  if (i < s.size() && s[i] == '.') {
    for (++i; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i, ++digits) {
      fraction = fraction * 10 + (s[i] - '0');
      scale *= 10;
    }
  }
  if (i != s.size() || digits == 0) return false;
  const double v = whole + fraction / scale;
  *out = negative ? -v : v;
  return true;
}

// The thirteen fields of a line: a missing field repeats the last present.
std::vector<std::string> fields_of(const std::string& line) {
  std::vector<std::string> f;
  size_t from = 0;
  while (f.size() < 13) {
    const size_t comma = line.find(',', from);
    if (comma == std::string::npos) {
      const std::string rest = line.substr(std::min(from, line.size()));
      while (f.size() < 13) f.push_back(rest);
      break;
    }
    f.push_back(line.substr(from, comma - from));
    from = comma + 1;
  }
  return f;
}

std::string file_in(int32_t folder) { return qor::dirs::folder(folder) + kLineTypeFile; }

// The lines of a file (each cut to 255 bytes, CR removed); none when the
// file is missing.
std::vector<std::string> read_lines(const std::string& suite_path) {
  std::vector<std::string> lines;
  const qor::HostPath p = qor::host_path(suite_path);
  if (!p.ok()) return lines;
  std::ifstream in(p.path, std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    line.resize(qor::safe_cut(line, 255));
    lines.push_back(line);
  }
  return lines;
}

bool is_entry_line(const std::string& line) { return !line.empty() && line[0] != '#'; }

void read_file(const std::string& suite_path, bool user) {
  for (const std::string& line : read_lines(suite_path)) {
    if (!is_entry_line(line)) continue;
    LineTypeEntry e{};
    const bool ok = parse_line_type(line, &e);
    if (ok && static_cast<int32_t>(g_table.entry.size()) < kLineTypeMax) {
      g_table.entry.push_back(e);
    } else if (user) {
      g_kept.push_back(line);
    }
  }
}

std::string name_of(const LineTypeEntry& e) {
  return std::string(qor::pstr_view(e.name));
}

}  // namespace

LineTypeTable& line_type_table() { return g_table; }

bool parse_line_type(const std::string& line, LineTypeEntry* entry) {
  if (!is_entry_line(line)) return false;
  const std::vector<std::string> f = fields_of(line);
  long kind = 0, count = 0;
  double interval[10] = {};
  if (!parse_int(f[1], &kind) || !parse_int(f[2], &count)) return false;
  for (int i = 0; i < 10; ++i)
    if (!parse_real(f[3 + i], &interval[i])) return false;
  *entry = LineTypeEntry{};
  std::string name = trimmed(f[0]);
  name.resize(qor::safe_cut(name, 255));
  entry->name[0] = static_cast<uint8_t>(name.size());
  std::memcpy(entry->name + 1, name.data(), name.size());
  entry->kind = static_cast<int8_t>(kind);
  entry->count = static_cast<uint8_t>(count);
  for (int i = 0; i < 10; ++i) entry->interval[i] = static_cast<float>(interval[i]);
  return true;
}

std::string format_line_type(const LineTypeEntry& e, size_t name_width) {
  std::string out = name_of(e);
  if (out.size() < name_width) out.append(name_width - out.size(), ' ');
  char buf[64];
  std::snprintf(buf, sizeof buf, ",%d,%2d,", static_cast<int>(e.kind), static_cast<int>(e.count));
  out += buf;
  for (float f : e.interval) {
    // Rounded to hundredths first, so 1.996 is 2.00 and 100 or more keeps
    // all its digits.
    const long long cents = std::llround(std::fabs(static_cast<double>(f)) * 100.0);
    const long long whole = cents / 100;
    const std::string sign = f < 0 && cents != 0 ? "-" : "";
    std::snprintf(buf, sizeof buf, "%2s.%02lld,", (sign + std::to_string(whole)).c_str(), cents % 100);
    out += buf;
  }
  return out;
}

std::string line_type_display_name(const std::string& name) {
  return name.rfind("$$SXF", 0) == 0 ? name.substr(2) : name;
}

}  // namespace attrchng

using namespace attrchng;

extern "C" {

void LINE_TYPE_LOAD(void) {
  g_table = LineTypeTable{};
  g_kept.clear();
  g_table.entry.reserve(kLineTypeMax);
  read_file(file_in(kSystemLineFolder), false);
  g_table.system_count = static_cast<int32_t>(g_table.entry.size());
  read_file(file_in(kUserLineFolder), true);
  g_loaded = true;
}

void LINE_TYPE_SAVE(void) {
  if (!g_loaded) return;
  size_t width = 10;
  for (size_t i = g_table.system_count; i < g_table.entry.size(); ++i)
    width = std::max(width, static_cast<size_t>(g_table.entry[i].name[0]));
  std::string text;
  for (size_t i = g_table.system_count; i < g_table.entry.size(); ++i)
    text += format_line_type(g_table.entry[i], width) + "\r\n";
  for (const std::string& line : g_kept) text += line + "\r\n";
  const qor::HostPath p = qor::host_path(file_in(kUserLineFolder));
  if (p.ok()) {
    if (text.empty()) {
      std::error_code ec;
      std::filesystem::remove(p.path, ec);
    } else {
      std::error_code ec;
      std::filesystem::create_directories(p.path.parent_path(), ec);
      qor::FileReplacement out;
      if (out.begin(p.path, ".new")) {
        size_t done = 0;
        while (done < text.size()) {
          const ssize_t n = ::write(out.fd(), text.data() + done, text.size() - done);
          if (n <= 0) break;
          done += static_cast<size_t>(n);
        }
        if (done == text.size()) out.commit();
      }
    }
  }
  g_table = LineTypeTable{};
  g_kept.clear();
  g_loaded = false;
}

}  // extern "C"
