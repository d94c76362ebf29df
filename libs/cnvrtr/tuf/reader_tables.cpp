// TUF reader: the colour, line-width and paint-colour tables of a run and
// the pen and paint records that look them up.
//
// A pen of the drawing is a colour of its palette combined with one of its
// line widths: pen = (width number - 1) x palette size + colour number.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/cal_srv.h"
#include "core/paintrgb.h"
#include "qcore/record.h"
#include "tuf/format.h"
#include "tuf/reader.h"
#include "y4dbcal/layerdata.h"
#include "y4dbcal/y4dbcal.h"

namespace cnvrtr::tufin {

namespace {

// Gathers the colours and widths a file uses, writes them into the drawing and answers the lookups
// of the pen and paint records. MAKE_PEN_TABLE must run first: it clears the shared tables in g,
// reads the whole file and sets NEWFLG, which MAKE_PCOL_TABLE relies on. The text has to be reset
// before the record loop, whose handlers then search the finished tables and store numbers in
// State. CLRNO_TO_PCOLNO still changes the paint table during the run, as it claims entries for
// colours that have none.
struct Colour {
  uint8_t r = 0, g = 0, b = 0;
  bool flag = false;     // used (colour table) or taken (paint table)
  bool present = false;  // paint table: the drawing has this paint colour
};
struct Width {
  float width = 0;
  bool used = false;
};

constexpr int kColourMax = 256;
constexpr int kWidthMax = 16;
constexpr int kPaintCount = 256;
constexpr int kPresetSearch = 200;  // paint positions the preset colours look at
constexpr float kDefaultWidth = 0.13f;

const uint8_t kStandard[16][3] = {
    {255, 0, 0},   {255, 255, 0}, {0, 255, 0},     {0, 255, 255},   {0, 0, 255},     {255, 0, 255},
    {192, 0, 128}, {192, 128, 64}, {255, 128, 0},  {128, 192, 128}, {0, 128, 255},   {128, 64, 255},
    {255, 255, 255}, {0, 0, 0},   {192, 192, 192}, {128, 128, 128},
};

// Places in CLRTBL and WTHTBL start at 1, so the arrays have one element more than their limit;
// PCLTBL starts at 0, as paint numbers do.
struct Tables {
  Colour CLRTBL[kColourMax + 1];  // 1 ..
  int CLRCNT = 0;
  Width WTHTBL[kWidthMax + 1];    // 1 ..
  int WTHCNT = 0;
  Colour PCLTBL[kPaintCount];     // paint colour numbers 0 .. 255
  int PCACNT = 0;
  bool NEWFLG = false;
  int32_t EXCLRCNT = 10;
  int32_t EXWIDCNT = 0;
};

Tables g;

bool same_rgb(const Colour& c, uint8_t r, uint8_t gr, uint8_t b) { return c.r == r && c.g == gr && c.b == b; }

void read_counts(uint8_t* dbcb) {
  int32_t rotation = 10;
  GET_MODE_COLOR_ROTATE(dbcb, &rotation);
  // PEN_CHANGE divides by this count, so it must never be 0.
  g.EXCLRCNT = rotation > 0 ? rotation : 10;
  g.EXWIDCNT = DB_REP_LWIDTHMAX(dbcb);
  if (g.EXWIDCNT < 0) g.EXWIDCNT = 0;
}

int32_t palette_size(int count) {
  // Rounds a colour count up to a palette size: 17 colours need 32 places, 33 need 256.
  if (count <= 10) return 10;
  if (count <= 16) return 16;
  if (count <= 32) return 32;
  return 256;
}

// The compacted keyword of a trimmed line.
std::string keyword_of(const std::string& line) {
  std::string key;
  for (char c : record_keyword(line))
    if (c != ' ') key += c;
  return key;
}

// FIND_COLOR over table positions first..last (position p holds paint
// colour p - 1).
bool FIND_COLOR(int first, int last, const rgb& c, bool flag, int& index) {
  for (int p = first; p <= last && p <= kPaintCount; ++p) {
    const Colour& e = g.PCLTBL[p - 1];
    // The flag must match as well, so a search for free entries passes over a taken one of the
    // same colour.
    if (e.present && same_rgb(e, c.R, c.G, c.B) && e.flag == flag) {
      index = p;
      return true;
    }
  }
  return false;
}

void PEN_CHANGE(uint8_t*, std::string& st) {
  STRING_KEY_DEL(st, tuf::PEN);
  int32_t p = 0;
  if (!INT_VALUE_RTN(st, p) || p < 1 || p > 9998) return;
  State& s = state();
  s.CUR_PEN = p;
  // Splits the pen number by the formula at the head of the file: with a palette of 10, pen 23 is
  // colour 3 and width 3, and GET_PENTABLE_PENNO puts them together again as 2 x 10 + 3.
  s.CUR_CLRNO = ((p - 1) % g.EXCLRCNT) + 1;
  s.CUR_WTHNO = (p - 1) / g.EXCLRCNT + 1;
}

int32_t GET_PENTABLE_CLRNO(uint8_t* dbcb, uint8_t r, uint8_t gr, uint8_t b) {
  if (g.NEWFLG) {
    for (int i = 1; i <= g.CLRCNT; ++i)
      if (same_rgb(g.CLRTBL[i], r, gr, b)) return i;
    return 1;
  }
  // Colours of the file are not added to the palette of a drawing that already has elements, so
  // the search goes through the drawing's own palette. A colour it lacks gives 1.
  for (int16_t n = 1; n <= g.EXCLRCNT; ++n) {
    uint8_t e[4] = {};
    if (DB_GET_COLORINFO(dbcb, n, e) && e[0] == r && e[1] == gr && e[2] == b) return n;
  }
  return 1;
}

int32_t GET_PENTABLE_WTHNO(double width) {
  for (int i = 1; i <= g.WTHCNT; ++i)
    if (SAME_VALUE(g.WTHTBL[i].width, width)) return i;
  return 1;
}

int32_t GET_PENTABLE_PENNO(int32_t colour, int32_t width) { return (width - 1) * g.EXCLRCNT + colour; }

// Searches the colours gathered from the file whatever the drawing is, because CLRNO_TO_PCOLNO
// takes a place in CLRTBL. In an existing drawing this number can differ from the pen's colour
// number.
int32_t GET_PENTABLE_PCLNO(uint8_t r, uint8_t gr, uint8_t b) {
  for (int i = 1; i <= g.CLRCNT; ++i)
    if (same_rgb(g.CLRTBL[i], r, gr, b)) return i;
  return 1;
}

void COLOR_CHANGE(uint8_t* dbcb, std::string& st) {
  STRING_KEY_DEL(st, tuf::CLRV);
  uint8_t r = 0, gr = 0, b = 0;
  if (!UNSGN_QUAT_VALUE_RTN(st, r) || !UNSGN_QUAT_VALUE_RTN(st, gr) || !UNSGN_QUAT_VALUE_RTN(st, b)) return;
  State& s = state();
  s.CUR_CLRNO = GET_PENTABLE_CLRNO(dbcb, r, gr, b);
  // The pen joins both numbers, so a new colour keeps the current width, and LWIDTH_CHANGE keeps
  // the current colour in the same way.
  s.CUR_PEN = GET_PENTABLE_PENNO(s.CUR_CLRNO, s.CUR_WTHNO);
  s.CUR_PCLNO = GET_PENTABLE_PCLNO(r, gr, b);
}

void LWIDTH_CHANGE(uint8_t*, std::string& st) {
  STRING_KEY_DEL(st, tuf::WIDTHV);
  float w = 0;
  if (!SHORTREAL_VALUE_RTN(st, w)) return;
  State& s = state();
  // The record holds hundredths, so 13 looks up 0.13. MAKE_PEN_TABLE scales by the same factor;
  // without that the widths would not meet.
  s.CUR_WTHNO = GET_PENTABLE_WTHNO(w * 0.01);
  s.CUR_PEN = GET_PENTABLE_PENNO(s.CUR_CLRNO, s.CUR_WTHNO);
}

void PCOL_NO_CHANGE(uint8_t*, std::string& st) {
  STRING_KEY_DEL(st, tuf::PCOL);
  int32_t n = 0;
  if (INT_VALUE_RTN(st, n) && n >= 0 && n <= 255) state().CUR_CLR = n;
}

void PPAT_NO_CHANGE(uint8_t*, std::string& st) {
  STRING_KEY_DEL(st, tuf::PPAT);
  int32_t n = 0;
  if (INT_VALUE_RTN(st, n) && n >= 1 && n <= 999) state().CUR_PAT = n;
}

void PPATEX_CHANGE(uint8_t*, std::string& st) { STRING_KEY_DEL(st, tuf::PPATEX); }

}  // namespace

void SET_CLRTBL(uint8_t r, uint8_t gr, uint8_t b, bool addmode) {
  // With addmode the colour is appended even if it is there already, so the standard colours keep
  // their fixed places.
  if (!addmode) {
    for (int i = 1; i <= g.CLRCNT; ++i) {
      if (same_rgb(g.CLRTBL[i], r, gr, b)) {
        g.CLRTBL[i].flag = true;
        return;
      }
    }
  }
  if (g.CLRCNT < kColourMax) g.CLRTBL[++g.CLRCNT] = Colour{r, gr, b, true};
}

void SET_WTHTBL(float width, bool addmode) {
  if (!addmode) {
    for (int i = 1; i <= g.WTHCNT; ++i) {
      if (SAME_VALUE(g.WTHTBL[i].width, width)) {
        g.WTHTBL[i].used = true;
        return;
      }
    }
  }
  // Widths beyond the sixteenth are dropped, and a later lookup of one gives width number 1.
  if (g.WTHCNT < kWidthMax) g.WTHTBL[++g.WTHCNT] = Width{width, true};
}

void SORT_WTHTBL() {
  // Pens of existing elements refer to the drawing's widths by number, so those stay in place and
  // only the added ones are sorted. With two existing widths, 0.5, 0.1, 0.7, 0.3 becomes 0.5, 0.1,
  // 0.3, 0.7.
  const int first = g.NEWFLG ? 1 : g.EXWIDCNT + 1;
  for (int end = g.WTHCNT; end > first; --end)
    for (int i = first; i < end; ++i)
      if (g.WTHTBL[i].width > g.WTHTBL[i + 1].width) std::swap(g.WTHTBL[i], g.WTHTBL[i + 1]);
}

void MAKE_PEN_TABLE(uint8_t* dbcb, bool new_flg) {
  g = Tables{};
  g.NEWFLG = new_flg;
  read_counts(dbcb);
  if (g.NEWFLG)
    for (const auto& c : kStandard) SET_CLRTBL(c[0], c[1], c[2], true);
  for (int16_t i = 1; i <= g.EXWIDCNT; ++i) {
    float w = 0;
    uint8_t pixel = 0;
    if (DB_GET_LWIDTHINFO(dbcb, i, &w, &pixel)) SET_WTHTBL(w, true);
  }

  bool new_set = false;
  std::string line;
  while (read_line(line)) {
    trim(line);
    if (line.empty() || line.find(tuf::kSkipMark) != std::string::npos) continue;
    // No version filter applies here, so colours and widths are gathered wherever they stand;
    // new_set decides afterwards whether they are used.
    const std::string key = keyword_of(line);
    std::string st = line.substr(line.find(',') == std::string::npos ? line.size() : line.find(','));
    if (key == tuf::VER) {
      double v = 0;
      if (LONGREAL_VALUE_RTN(st, v) && std::trunc(v) == 1.0 && std::lround(100.0 * v) >= 103) new_set = true;
    } else if (key == tuf::CLRV) {
      uint8_t r = 0, gr = 0, b = 0;
      if (UNSGN_QUAT_VALUE_RTN(st, r) && UNSGN_QUAT_VALUE_RTN(st, gr) && UNSGN_QUAT_VALUE_RTN(st, b))
        SET_CLRTBL(r, gr, b, false);
    } else if (key == tuf::WIDTHV) {
      float w = 0;
      if (SHORTREAL_VALUE_RTN(st, w)) SET_WTHTBL(static_cast<float>(w * 0.01), false);
    }
  }
  // A file of the older record set names its pens by number, so the drawing's palette and widths
  // are left untouched.
  if (!new_set) return;

  if (g.NEWFLG) {
    const int32_t count = palette_size(g.CLRCNT);
    for (int16_t i = 1; i <= count; ++i) {
      // Places past the last colour are written as 0, 0, 0: with 20 colours the palette has 32
      // places, and 21 to 32 are filled this way.
      uint8_t e[4] = {};
      if (i <= g.CLRCNT) {
        e[0] = g.CLRTBL[i].r;
        e[1] = g.CLRTBL[i].g;
        e[2] = g.CLRTBL[i].b;
      }
      DB_PUT_COLORINFO(dbcb, i, e);
    }
    PUT_MODE_COLOR_ROTATE(dbcb, count);
    // Pen column j draws colour j, as the pens the records give ((width -
    // 1) x palette size + colour number) take it; the new drawing's own
    // table would draw every pen in one colour.
    for (int16_t j = 1; j <= count; ++j) DB_PUT_PENINFO(dbcb, j, 1, j);
  }
  if (g.WTHCNT == 0) SET_WTHTBL(kDefaultWidth, true);
  // Sorting must come before the writing below, since a width's place in the table becomes its
  // number in the drawing and in the pens.
  SORT_WTHTBL();
  for (int16_t i = 1; i <= g.WTHCNT; ++i) {
    if (i <= g.EXWIDCNT) {
      DB_PUT_LWIDTHINFO(dbcb, i, g.WTHTBL[i].width, 1);
    } else {
      DB_ADD_LWIDTHINFO(dbcb, g.WTHTBL[i].width, 1);
    }
  }
  // The palette size may have changed above, and the pen arithmetic of the record loop needs the
  // new one.
  read_counts(dbcb);
}

void MAKE_PCOL_TABLE(uint8_t* dbcb) {
  g.PCACNT = 0;
  for (auto& e : g.PCLTBL) e = Colour{};
  for (int16_t i = 0; i < kPaintCount; ++i) {
    uint8_t e[4] = {};
    if (DB_GET_FILLCLRINFO(dbcb, i, e)) {
      g.PCLTBL[i] = Colour{e[0], e[1], e[2], false, true};
      ++g.PCACNT;
    }
  }
  if (!g.NEWFLG) {
    // The paint colours that fills of the drawing use stay theirs.
    DB_HEAD(dbcb);
    for (;;) {
      int32_t number = 0;
      const int16_t status = DB_RTN(dbcb, &number);
      if (status != 0 && status != 3) break;
      if (status == 0) {
        DBCAL_ELEMENT rec{};
        if (DB_READ_EX2(dbcb, &rec) == 0) {
          // Sign and multiples of 50 are dropped from the kind, so -66 counts as 16.
          const int kind = std::abs(int(rec.kind)) % 50;
          const int16_t ink = qor::ld_i16(reinterpret_cast<const uint8_t*>(&rec) + 307);
          uint8_t e[4] = {};
          if ((kind == 16 || kind == 29) && ink >= 0 && DB_GET_FILLCLRINFO(dbcb, ink, e)) {
            for (int p = 0; p < kPaintCount; ++p) {
              if (g.PCLTBL[p].present && same_rgb(g.PCLTBL[p], e[0], e[1], e[2])) {
                g.PCLTBL[p].flag = true;
                break;
              }
            }
          }
        }
        // Goes back to the element just read, so that the skip below starts from it.
        DB_SEEK(dbcb, number);
      }
      DB_SKP(dbcb);
      int32_t next = 0;
      DB_RTN(dbcb, &next);
      // The same number again means the cursor did not move; without this exit the walk would not
      // end.
      if (next == number) break;
    }
  }
  // The preset colours (by their paint twin where they have one) keep a
  // paint entry of their own.
  for (int32_t j = 1; j <= 16; ++j) {
    rgb pre{};
    GET_PRERGB(j, &pre);
    rgb paint = pre;
    const bool twin = PRERGB_TO_PAINTRGB(&paint);
    int index = 0;
    // An entry already taken serves the preset colour, so no second one is reserved. Only then is
    // a free match marked, and a colour found in neither search is not added.
    if (FIND_COLOR(1, kPresetSearch, paint, true, index) || (twin && FIND_COLOR(1, kPresetSearch, pre, true, index)))
      continue;
    if (FIND_COLOR(1, kPresetSearch, paint, false, index) || (twin && FIND_COLOR(1, kPresetSearch, pre, false, index)))
      g.PCLTBL[index - 1].flag = true;
  }
}

int32_t CLRNO_TO_PCOLNO(uint8_t* dbcb, int32_t index) {
  // An index outside the gathered colours stands for 0, 0, 0.
  const Colour c = index >= 1 && index <= g.CLRCNT ? g.CLRTBL[index] : Colour{};
  for (int i = 0; i < kPaintCount; ++i) {
    if (g.PCLTBL[i].present && same_rgb(g.PCLTBL[i], c.r, c.g, c.b)) {
      g.PCLTBL[i].flag = true;
      return i;
    }
  }
  for (int i = 0; i < kPaintCount; ++i) {
    // Reached only when no entry has the colour. The first one not taken is overwritten, even if
    // it holds a paint colour, which is why MAKE_PCOL_TABLE must mark those in use beforehand.
    // With all 256 taken the answer is 1.
    if (!g.PCLTBL[i].flag) {
      // PCACNT counts the entries present, so replacing one leaves it as it is.
      if (!g.PCLTBL[i].present) ++g.PCACNT;
      g.PCLTBL[i] = Colour{c.r, c.g, c.b, true, true};
      const uint8_t e[4] = {c.r, c.g, c.b, 0};
      DB_PUT_FILLCLRINFO(dbcb, static_cast<int16_t>(i), e);
      return i;
    }
  }
  return 1;
}

void register_table_handlers(Table& t) {
  t.set(K_PEN, PEN_CHANGE);
  t.set(K_CLRV, COLOR_CHANGE);
  t.set(K_WIDTHV, LWIDTH_CHANGE);
  t.set(K_PCOL, PCOL_NO_CHANGE);
  t.set(K_PPAT, PPAT_NO_CHANGE);
  t.set(K_PPATEX, PPATEX_CHANGE);
}

}  // namespace cnvrtr::tufin
