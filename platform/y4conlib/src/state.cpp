// The console's state, the text helpers of the call log, and reset.
#include <algorithm>
#include <cstdio>
#include <string>

#include "internal.h"
#include "qcore/text.h"

namespace qor::con {

namespace detail {

State& st() {
  static State* s = new State;  // kept to the end of the process
  return *s;
}

// ------------------------------------------------------------ text helpers

std::string quote(std::string_view cp932) {
  std::string s = show_text(cp932), out = "\"";
  for (char c : s) {
    if (c == '\r') out += "\\r";
    else if (c == '\n') out += "\\n";
    else if (c == '"' || c == '\\') (out += '\\') += c;
    else out += c;
  }
  return out + "\"";
}

std::string fmt(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.10g", v);
  return buf;
}

std::string pstr_of(const uint8_t* p, size_t cap) {
  if (!p) return {};
  std::string_view v = pstr_view(p);
  return std::string(v.substr(0, std::min(v.size(), cap)));
}

}  // namespace detail

using namespace detail;

void reset() {
  State& s = st();
  Lock l(s.mu);
  s.windows.clear();
  s.groups.clear();
  s.next_window = s.next_group = 1;
  s.pending_labels.clear();
  s.pattern_index = 1;
  s.grid = 1.0;
  s.main_lines = 25;
  s.main_cols = 80;
  s.ionly = 0;
  s.glyphs.clear();
  s.backend.reset();
  s.log.clear();
  s.snaps.clear();
  s.end_count = 0;
  s.env_read = false;
  s.record.clear();
}

}  // namespace qor::con
