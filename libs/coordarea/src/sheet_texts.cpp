// Texts of the computation sheets' fields.
#include "coordarea/sheet_texts.h"

#include <string_view>

#include "landreg/landreg.h"
#include "qcore/text.h"

namespace coordarea {

namespace {

std::string rtrim(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return std::string(s);
}

std::string district_name(int32_t code, bool* found) {
  CKU_REC r{};
  // The status starts non-zero, so a CKU_GET that leaves it untouched counts as not found.
  int32_t st = 1;
  CKU_GET(code, &r, &st);
  *found = st == 0;
  return *found ? std::string(qor::pstr_view(r.name)) : std::string();
}

}  // namespace

// Codes are read as thousands plus remainder: 13101 gives the name of 13000, trimmed, followed by
// the name of 13101. A code such as 13000, or one below 1000, is looked up once. Without the main
// name the result is empty; without the second it is the main name alone.
std::string CKU_NAM_DIVGET(int32_t code) {
  const int32_t base = code / 1000 * 1000;
  bool found = false;
  std::string text;
  if (base == code || base / 1000 == 0) {
    text = district_name(code, &found);
  } else {
    const std::string main = district_name(base, &found);
    if (found) {
      text = rtrim(main);
      const std::string sub = district_name(code, &found);
      if (found) text += sub;
    }
  }
  return rtrim(text);
}

// For "12#3", selections 0 and 3 give " 3", 1 gives "12" right-aligned in 13 characters, 2 gives
// "12:3".
std::string SHT_DISP_SP(std::string name, int selection) {
  name = rtrim(name);
  const size_t p = name.find('#');
  if (p == std::string::npos) return name;
  switch (selection) {
    case 0:
    case 3: return " " + name.substr(p + 1);
    case 1: {
      std::string before = name.substr(0, p);
      if (before.size() < 13) before.insert(0, 13 - before.size(), ' ');
      return before;
    }
    case 2: name[p] = ':'; return name;
    default: return name;
  }
}

}  // namespace coordarea
