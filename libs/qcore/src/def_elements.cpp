/*
 * Splits a line into elements at commas and blanks; text that opens with a quote is one element,
 * stored without its quotes.
 */
#include "qcore/def_elements.h"

namespace qor {

namespace {
bool blank(char c) { return c == ' ' || c == '\t' || c == '\0'; }
}  // namespace

std::vector<std::string> definition_elements(std::string_view line) {
  std::vector<std::string> out;
  size_t p = 0, n = line.size();
  for (;;) {
    while (p < n && blank(line[p])) ++p;
    if (p >= n) break;
    size_t end;
    std::string e;
    if (line[p] == '"') {
      size_t q = line.find('"', p + 1);
      // An unclosed quote takes the rest of the line.
      end = q == std::string_view::npos ? n : q + 1;
      for (size_t i = p; i < end; ++i)
        if (line[i] != '"') e += line[i];
    } else {
      end = p;
      while (end < n && line[end] != ',' && line[end] != ' ' && line[end] != '\t') ++end;
      e.assign(line.substr(p, end - p));
    }
    out.push_back(std::move(e));
    p = end;
    // Takes one comma only, so "a,,b" gives an empty middle element, while "a," ends after "a".
    if (p < n && line[p] == ',') ++p;
  }
  return out;
}

}  // namespace qor
