// The sheet's glyphs and their compositions (module PATSRV).
#include "patsrv.h"

#include <initializer_list>
#include <vector>

#include "qcore/text.h"
#include "y4tokuji/y4tokuji.h"

namespace fbdbedit {
namespace {

constexpr const char* kPatternFile = "A:SDBSHEET.PAT";
constexpr int32_t kPackaged = 85, kGlyphs = 140;

// Two bytes per glyph and no terminator. Glyph numbers count from 1, so glyph n lies at index n -
// 1.
uint8_t g_codes[kGlyphs][2];
bool g_loaded = false;

void blank_codes() {
  for (auto& c : g_codes) c[0] = c[1] = ' ';
}

// Before PAT_INIT has run, the first call blanks the table once, so messages come out as blanks of
// the right length. The number is not checked: it must be 1 to 140.
std::string glyph(int32_t n) {
  if (!g_loaded) {
    blank_codes();
    g_loaded = true;
  }
  return std::string(reinterpret_cast<const char*>(g_codes[n - 1]), 2);
}

// Glyphs one after the other.
std::string run(std::initializer_list<int32_t> glyphs) {
  std::string s;
  for (const int32_t g : glyphs) s += glyph(g);
  return s;
}

// Both ends belong to the span: span(71, 77) is 7 glyphs, 14 bytes.
std::string span(int32_t first, int32_t last) {
  std::string s;
  for (int32_t g = first; g <= last; ++g) s += glyph(g);
  return s;
}

// Pairs of glyphs with one blank between the pairs.
std::string pairs(std::initializer_list<int32_t> firsts) {
  std::string s;
  for (const int32_t g : firsts) {
    if (!s.empty()) s += ' ';
    s += glyph(g) + glyph(g + 1);
  }
  return s;
}

}  // namespace

// Every slot is blanked first, so one that a load call leaves untouched shows as two blanks. The
// flag is set here as well; without it the first glyph() call would wipe the loaded codes.
void PAT_INIT() {
  blank_codes();
  g_loaded = true;
  const qor::PStr file(kPatternFile);
  PKG_TOKUJI_LOAD(file.raw());
  for (int32_t n = 1; n <= kPackaged; ++n) GET_PKG_TOKUJI_CODE(n, g_codes[n - 1], 1);
  TOKUJI_OPEN(file.raw());
  // Glyphs 86 to 140 are set one by one between TOKUJI_OPEN and TOKUJI_CLOSE, while 1 to 85 come
  // from the package loaded before.
  for (int32_t n = kPackaged + 1; n <= kGlyphs; ++n) TOKUJI_SET(n, g_codes[n - 1], 1);
  TOKUJI_CLOSE();
}

std::string pat_msg(int32_t number) {
  switch (number) {
    // Seven pairs of 4 bytes and 6 blanks make 34 bytes, the longest message. Message 2 has the
    // same layout with each glyph number 2 higher.
    case 1: return pairs({1, 5, 9, 21, 13, 101, 49});
    case 2: return pairs({3, 7, 11, 23, 15, 103, 51});
    case 3: return run({25, 26});
    case 4: return run({27, 28});
    case 5: return run({29, 30});
    case 6: return run({31, 32});
    case 7: return run({33, 34});
    case 8: return run({35, 36});
    case 9: return run({37, 38});
    case 10: return run({39, 40});
    case 11: return run({53, 54});
    case 12: return run({55, 56});
    case 13: return run({78, 79});
    case 14: return span(71, 77);
    // Messages 14 to 18 are all 7 glyphs wide. Messages 15 to 17 bring four glyphs of their own
    // and share the last three, 75 to 77, with this one.
    case 15: return run({82, 83, 84, 85, 75, 76, 77});
    case 16: return run({86, 87, 88, 89, 75, 76, 77});
    case 17: return run({90, 91, 92, 93, 75, 76, 77});
    case 18: return span(94, 100);
    case 19: return run({61, 62});
    case 20: return run({63, 64});
    case 21: return run({105, 106});
    case 22: return run({107, 108});
    case 23: return run({45, 46});
    case 24: return run({47, 48});
    case 25: return span(125, 128);
    case 26: return span(129, 132);
    case 27: return span(133, 136);
    case 28: return span(137, 140);
    case 29: return span(109, 124);
    // An unknown number gives an empty text, not an error.
    default: return {};
  }
}

void PAT_MSG_GET(int32_t number, uint8_t* text255) { qor::pstr_set(text255, pat_msg(number), 255); }

}  // namespace fbdbedit
