// The system font table: the fonts every drawing of the system knows
// without a definition of its own. Here those are the three standard fonts
// (type 0); fonts added to a drawing belong to the drawing's table
// (DB_GETQORFONTTABLE of the drawing interface).
#include <algorithm>

#include "qcore/text.h"
#include "y4strcal/y4strcal.h"

namespace {

struct SystemFont {
  int16_t font;
  const char* short_name;
  const char* name;
};

constexpr SystemFont kSystemFonts[] = {
    {0, "標準体", "標準体"},
    {1, "明朝体", "明朝体"},
    {2, "高品位体", "高品位体"},
};

bool listed(int16_t kind, const SystemFont& f) {
  const uint8_t type = (f.font == 0 || f.font == 1 || f.font == 2 || f.font == 99) ? 0 : 1;
  return kind == 2 || kind == type;
}

}  // namespace

extern "C" void GETQORFONTTABLE(int16_t kind, int16_t* count, FNT_ENTRY* table) {
  int16_t n = 0;
  for (const SystemFont& f : kSystemFonts) {
    if (!listed(kind, f) || n >= kSystemFontMax) continue;
    if (table) {
      FNT_ENTRY e{};
      e.font = f.font;
      e.type = (f.font == 0 || f.font == 1 || f.font == 2 || f.font == 99) ? 0 : 1;
      qor::pstr_set(e.short_name, f.short_name, 18);
      qor::pstr_set(e.name, f.name, 54);
      table[n] = e;
    }
    ++n;
  }
  if (count) *count = n;
}
