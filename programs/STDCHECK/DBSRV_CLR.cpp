// DBSRV: colours, paint colours, line widths and line-kind names of the
// drafting-standard check, with their display names.
#include <cstring>
#include <string>

#include "dbsrv.h"
#include "qcore/text.h"
#include "y4cad_de/colour_name.h"
#include "y4dbcal/y4dbcal.h"

namespace {

struct Rgb {
  uint8_t r, g, b;
};
// Lookups run in both directions: paint to nearest for naming a colour, nearest to paint for
// finding one in the drawing.
struct NearPair {
  Rgb paint, nearest;
};
// A paint colour of the standard and the drawing colour nearest to it.
constexpr NearPair kNearPairs[8] = {
    {{168, 0, 115}, {192, 0, 128}},   {{205, 137, 0}, {192, 128, 64}},
    {{255, 115, 0}, {255, 128, 0}},   {{137, 205, 137}, {128, 192, 128}},
    {{0, 115, 255}, {0, 128, 255}},   {{115, 0, 255}, {128, 64, 255}},
    {{204, 204, 204}, {192, 192, 192}}, {{127, 127, 127}, {128, 128, 128}},
};

// Just the three colour bytes are compared. The records read from the database have a fourth byte,
// which plays no part in a match.
bool same(const uint8_t* a, const Rgb& b) { return a[0] == b.r && a[1] == b.g && a[2] == b.b; }
bool same(const uint8_t* a, const uint8_t* b) { return a[0] == b[0] && a[1] == b[1] && a[2] == b[2]; }

// The standard name of an RGB, empty when there is none of 1 to 4 bytes.
std::string short_name(const uint8_t* rgb) {
  uint8_t name[256] = {};
  MAKE_COLOR_NAME(rgb, name);
  std::string s(qor::pstr_view(name));
  // A longer name is treated as no name at all, so put_name shows USER for it.
  return s.size() > 4 ? std::string() : s;
}

// Two-byte names get a blank so that every name fills four columns.
void put_name(uint8_t* out, std::string s) {
  if (s.empty()) s = "USER";
  else if (s.size() == 2) s += ' ';
  qor::pstr_set(out, s, 80);
}

}  // namespace

extern "C" {

// With towards_nearest, 255,115,0 becomes 255,128,0; without it the reverse applies. The match is
// exact, and result is left untouched when there is none.
bool REP_PAINT_NEARCOLOR(const uint8_t* rgb, bool towards_nearest, uint8_t* result) {
  for (const NearPair& p : kNearPairs) {
    const Rgb& from = towards_nearest ? p.paint : p.nearest;
    const Rgb& to = towards_nearest ? p.nearest : p.paint;
    if (same(rgb, from)) {
      result[0] = to.r, result[1] = to.g, result[2] = to.b;
      return true;
    }
  }
  return false;
}

// An unknown colour leaves four zero bytes and an empty name, not USER. That sets it apart from an
// existing colour that has no short name.
void DB_REP_COLORINFO2(uint8_t* dbcb, int16_t colour, uint8_t* rgbf, uint8_t* name) {
  std::memset(rgbf, 0, 4);
  name[0] = 0;
  uint8_t got[4] = {};
  if (!DB_GET_COLORINFO(dbcb, colour, got)) return;
  std::memcpy(rgbf, got, 4);
  put_name(name, short_name(got));
}

void DB_REP_COLORINFO(uint8_t* dbcb, int16_t pen, int16_t* colour, uint8_t* rgbf, uint8_t* name) {
  *colour = -1;
  std::memset(rgbf, 0, 4);
  name[0] = 0;
  int16_t width_no = 0, colour_no = 0;
  // An unknown pen returns colour -1 together with the cleared outputs, so the caller need not
  // clear them.
  if (!DB_GET_PENINFO(dbcb, pen, &width_no, &colour_no)) return;
  *colour = colour_no;
  DB_REP_COLORINFO2(dbcb, colour_no, rgbf, name);
}

void DB_REP_PAINTCOLORINFO(uint8_t* dbcb, int16_t paint, uint8_t* rgbf, uint8_t* name) {
  std::memset(rgbf, 0, 4);
  uint8_t got[4] = {};
  if (!DB_GET_FILLCLRINFO(dbcb, paint, got)) {
    // Unlike an unknown drawing colour, a missing paint colour is shown as USER, with its colour
    // bytes zero.
    put_name(name, {});
    return;
  }
  std::memcpy(rgbf, got, 4);
  std::string s = short_name(got);
  uint8_t nearest[3];
  // The name is borrowed from the nearest drawing colour while rgbf keeps the real values. A paint
  // of 255,115,0 without a short name is shown under the name of 255,128,0.
  if (s.empty() && REP_PAINT_NEARCOLOR(got, true, nearest)) s = short_name(nearest);
  put_name(name, s);
}

// A colour counts as existing when it forms a pen with width number 1; DB_EXIST_WIDTH does the
// reverse with colour number 1.
bool DB_EXIST_COLOR(uint8_t* dbcb, int16_t colour) { return DB_REP_PENNUMBER(dbcb, colour, 1) > 0; }

bool DB_EXIST_PAINTCOLOR(uint8_t* dbcb, int16_t paint) {
  uint8_t got[4];
  return DB_GET_FILLCLRINFO(dbcb, paint, got) != 0;
}

bool DB_SEK_COLOR(uint8_t* dbcb, const uint8_t* rgb, int16_t* colour) {
  *colour = -1;
  // Colour numbers run from 1 to 256, whereas paint numbers run from 0 to 255. The lowest number
  // wins if several have the same values.
  for (int16_t n = 1; n <= 256; ++n) {
    uint8_t got[4];
    if (DB_GET_COLORINFO(dbcb, n, got) && same(got, rgb)) {
      *colour = n;
      return true;
    }
  }
  return false;
}

bool DB_SEK_PAINTCOLOR(uint8_t* dbcb, const uint8_t* rgb, bool near, int16_t* paint) {
  auto search = [&](const uint8_t* want) {
    for (int16_t n = 0; n <= 255; ++n) {
      uint8_t got[4];
      if (DB_GET_FILLCLRINFO(dbcb, n, got) && same(got, want)) {
        *paint = n;
        return true;
      }
    }
    return false;
  };
  *paint = -1;
  // The exact colour takes precedence over the paired one. With near set, 192,192,192 is looked
  // for first, and then 204,204,204 if it is missing.
  if (search(rgb)) return true;
  uint8_t standard[3];
  if (near && REP_PAINT_NEARCOLOR(rgb, false, standard)) return search(standard);
  return false;
}

void DB_REP_LINEWIDTHINFO2(uint8_t* dbcb, int16_t width_no, double* width) {
  *width = 0.0;
  float w = 0;
  uint8_t pixel = 0;
  // A width number without an entry gives 0.0, so a zero width can also mean "not found".
  if (DB_GET_LWIDTHINFO(dbcb, width_no, &w, &pixel)) *width = static_cast<double>(w);
}

void DB_REP_LINEWIDTHINFO(uint8_t* dbcb, int16_t pen, int16_t* width_no, double* width) {
  *width_no = -1;
  *width = 0.0;
  int16_t w = 0, colour_no = 0;
  // Width number -1 marks an unknown pen; a known pen whose width has no entry returns its number
  // with width 0.0.
  if (!DB_GET_PENINFO(dbcb, pen, &w, &colour_no)) return;
  *width_no = w;
  DB_REP_LINEWIDTHINFO2(dbcb, w, width);
}

bool DB_EXIST_WIDTH(uint8_t* dbcb, int16_t width_no) { return DB_REP_PENNUMBER(dbcb, 1, width_no) > 0; }

// The lookup result is passed on unchanged. Other callers of DB_REP_PENNUMBER take a value above 0
// as a found pen, and the same test is needed here.
void DB_MAK_PENNO(uint8_t* dbcb, int16_t width_no, int16_t colour, int16_t* pen) {
  *pen = DB_REP_PENNUMBER(dbcb, colour, width_no);
}

void DB_REP_LTYPENAME(int16_t kind, uint8_t* name) {
  static const char* const kNames[7] = {"実    線", "点    線", "破    線", "一点鎖線",
                                        "二点鎖線", "三点鎖線", "拡 張 線"};
  // A kind outside 0 to 6 gets the name of kind 0, which keeps the index inside the table.
  qor::pstr_set(name, kNames[kind >= 0 && kind <= 6 ? kind : 0], 80);
}

}  // extern "C"
