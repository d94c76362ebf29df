// TUF writer: the current settings of a run and the setting records that
// each element's attribute needs.
#include "tuf/settings.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "core/cal_srv.h"
#include "core/paintrgb.h"
#include "tuf/figures.h"
#include "tuf/format.h"
#include "y4dbcal/fonts.h"
#include "y4dbcal/y4dbcal.h"

namespace cnvrtr {

namespace {

using tuf::Record;

// Segment count and lengths of a line kind, as last written.
struct Hasen {
  // `count` and `len` are kept as the attribute gave them, so a later line of the same kind can be
  // compared with them directly.
  uint8_t count = 0;
  float len[10] = {};
};

// The start values decide what the first figure writes. With -1 for pen, fill colour and pattern
// and 99 for the line kind, any ordinary first value differs and gets its record. Font 0, the
// angles of 0 and the kInit sizes count as already in force, so a figure using just those writes
// nothing.
struct Current {
  int16_t sou = -1;
  int16_t pen = -1;
  float width = 0.0f;
  uint8_t rgb[3] = {255, 0, 0};
  bool rgb_set = false;
  int16_t sen = 99;
  Hasen hasen[7];
  int16_t font = 0;
  double font_siz = tuf::kInitMojiSize;
  double cmoji_siz = tuf::kInitCMojiSize;
  double ratio = 0.0;
  bool italic = false;
  int16_t mojipnt = 0;
  double moji_ang = 0.0, cmoji_ang = 0.0, symb_ang = 0.0;
  double symb_siz = tuf::kInitSymbSize;
  int16_t plot = tuf::kInitMark;
  double pm_siz = tuf::kInitMarkSize;
  int16_t ykind = tuf::kInitArrowKind, ypos = tuf::kInitArrowPos;
  double ysiz = tuf::kInitArrowSize;
  int16_t clr = -1;
  int16_t pat = -1;
};

// One state for the whole process: every writer below compares with it and updates it, so a record
// written around these functions would leave it out of step with the file.
Current g_cur;

// "CLRV" when the colour differs from the last written (or none was).
bool colour_write(const uint8_t* c) {
  // `rgb_set` keeps the start value of `rgb` out of the comparison, so the first colour is written
  // even when it is 255,0,0.
  if (g_cur.rgb_set && std::memcmp(g_cur.rgb, c, 3) == 0) return false;
  std::memcpy(g_cur.rgb, c, 3);
  g_cur.rgb_set = true;
  Record(tuf::CLRV).num(c[0]).num(c[1]).num(c[2]).write();
  return true;
}

// Writes "PEN" and then whatever the pen's width and colour change. An unchanged pen number
// returns at once, so code that changes the colour by another way has to reset `g_cur.pen`, as
// face_write does.
void pen_write(uint8_t* dbcb, int16_t pen) {
  if (pen == g_cur.pen) return;
  g_cur.pen = pen;
  Record(tuf::PEN).num(pen).write();
  int16_t width_no = 0, colour_no = 0;
  if (!DB_GET_PENINFO(dbcb, pen, &width_no, &colour_no)) return;
  float width = 0.0f;
  uint8_t pixel = 0;
  if (DB_GET_LWIDTHINFO(dbcb, width_no, &width, &pixel) && !SAME_VALUE(width, g_cur.width)) {
    g_cur.width = width;
    Record(tuf::WIDTHV).field(tuf::width_hundredths(width)).write();
  }
  uint8_t rgbf[4] = {};
  // "CLRV" is shared by pens and fills. Once a pen has changed it, the fill colour last written no
  // longer holds, and -1 makes the next face write its "PCOL" and colour again.
  if (DB_GET_COLORINFO(dbcb, colour_no, rgbf) && colour_write(rgbf)) g_cur.clr = -1;
}

// Builds the "SENEX" line without writing it, because line_write must put out "SEN" first.
std::string senex_text(int16_t kind, uint8_t count, const float* len, const char* name) {
  Record r(tuf::SENEX);
  r.text(tuf::line_type_name(name));
  if (kind == 1) {
    // Dotted lines always carry the one pattern the reader knows.
    static const float kDotted[2] = {0.25f, 1.5f};
    count = 2;
    len = kDotted;
  }
  // The callers' `len` arrays have ten entries; a larger count would read past them.
  count = std::min<uint8_t>(count, 10);
  r.num(count);
  for (int i = 0; i < count; ++i) r.field(tuf::hundredths(len[i]));
  return r.str();
}

// Collects "SEN" and "SENEX" as texts and writes them at the end, since two separate causes can
// ask for them: a change of line kind, or a new dash pattern within the same kind. An attribute
// that cannot be read writes nothing, not even its pen.
void line_write(uint8_t* dbcb, int16_t att) {
  int16_t pen = 0, kind = 0;
  uint8_t count = 0;
  float len[10] = {};
  char name[258] = {};
  if (GET_ATT_LINE_DETAIL(dbcb, att, &pen, &kind, &count, len, name) != 0) return;
  pen_write(dbcb, pen);
  const bool named_kind = kind >= 0 && kind <= 6;
  std::string sen, senex;
  // Kinds 5 and 6 go out as "SEN" 0, and their pattern travels in "SENEX". `g_cur.sen` still holds
  // the real kind, so a change from 0 to 5 is noticed.
  auto sen_start = [&] { sen = Record(tuf::SEN).num(kind == 5 || kind == 6 ? 0 : kind).str(); };
  if (kind != g_cur.sen) {
    g_cur.sen = kind;
    sen_start();
    if (named_kind) senex = senex_text(kind, count, len, name);
  }
  // Kinds outside 0..6 keep no pattern: they never get "SENEX" nor dashes.
  if (named_kind) {
    // Each kind remembers its own pattern. Going from kind 2 to 3 and back with the same lengths
    // therefore writes "SEN" and "SENEX" again, but "SEN" without the dash lengths.
    Hasen& h = g_cur.hasen[kind];
    bool differs = h.count != count;
    for (int i = 0; i < 10 && !differs; ++i) differs = h.len[i] != len[i];
    if (differs) {
      h.count = count;
      std::memcpy(h.len, len, sizeof h.len);
      // Kind 2 adds two lengths to "SEN", kinds 3 to 5 add three. Kind 3 with lengths 4, 1 and 0.5
      // gives "SEN,3" followed by those three; kind 5 gives "SEN,0" and its three.
      if (kind >= 2 && kind <= 5) {
        if (sen.empty()) sen_start();
        sen += "," + tuf::real2(len[0]) + "," + tuf::real2(len[1]);
        if (kind >= 3) sen += "," + tuf::real2(len[2]);
      }
      // Still empty only when the kind stayed the same; otherwise the text built above already has
      // this pattern.
      if (senex.empty()) senex = senex_text(kind, count, len, name);
    }
  }
  if (!sen.empty()) tuf::write_line(sen);
  if (!senex.empty()) tuf::write_line(senex);
}

// A font outside the list is written as 101. `g_cur.font` keeps the real number, so two such fonts
// in a row both write 101, each followed by its own "FONTEX" face.
int16_t font_number(int16_t font) {
  switch (font) {
    case 0: case 1: case 2: case 10: case 11: case 12: case 98: case 99: case 100: case 101:
      return font;
    default:
      return 101;
  }
}

void font_write(uint8_t* dbcb, int16_t font) {
  if (font == g_cur.font) return;
  g_cur.font = font;
  Record(tuf::FONT).num(font_number(font)).write();
  uint8_t kind = 0;
  char short_name[19] = {}, face[81] = {};
  // Without a successful lookup and a non-empty face name, the default face is written, so "FONT"
  // is followed by a "FONTEX" in every case.
  const bool named = DB_GETQORFONTINFOMATION(dbcb, font, &kind, short_name, face) == 1 && face[0] != 0;
  Record(tuf::FONTEX).field(named ? face : tuf::kDefaultFace).write();
}

// `current` is the caller's own field of `g_cur`, which keeps text, centred text, mark, symbol and
// arrow sizes independent of each other.
void size_write(const char* keyword, double size, double& current) {
  if (SAME_VALUE(size, current)) return;
  current = size;
  Record(keyword).r2(size).write();
}

void string_write(uint8_t* dbcb, int16_t att) {
  int16_t pen = 0, font = 0;
  double size = 0, ratio = 0, slant = 0, spacing = 0;
  uint8_t base = 0;
  if (GET_ATT_SYMB_DETAIL(dbcb, att, &pen, &font, &size, &ratio, &slant, &base, &spacing) != 0) return;
  pen_write(dbcb, pen);
  font_write(dbcb, font);
  size_write(tuf::MOJISIZE, size, g_cur.font_siz);
  if (!SAME_VALUE(ratio, g_cur.ratio)) {
    g_cur.ratio = ratio;
    Record(tuf::MOJISIZEHI).field(tuf::real3(ratio)).write();
  }
  // Only whether there is a slant reaches the file: 15 and -15 both give the italic flag, and
  // going from one to the other writes nothing.
  const bool italic = std::fabs(slant) > 0.00001;
  if (italic != g_cur.italic) {
    g_cur.italic = italic;
    Record(tuf::FONTFLAG).field(italic ? "B0I1U0" : "B0I0U0").write();
  }
  if (base != g_cur.mojipnt) {
    g_cur.mojipnt = base;
    // The base point is counted from 0 here and from 1 in the file: 0 becomes 1, 8 becomes 9, and
    // anything above 8 falls back to 1.
    Record(tuf::MOJIPNT).num(base <= 8 ? base + 1 : 1).write();
  }
}

// Shares the current font with string_write but has its own size, so switching between the two
// text classes repeats no "FONT" for the same font.
void centred_write(uint8_t* dbcb, int16_t att) {
  int16_t pen = 0, font = 0;
  double size = 0;
  if (GET_ATT_SYMB(dbcb, att, &pen, &font, &size) != 0) return;
  pen_write(dbcb, pen);
  font_write(dbcb, font);
  size_write(tuf::CMOJISIZE, size, g_cur.cmoji_siz);
}

void mark_write(uint8_t* dbcb, int16_t att) {
  int16_t pen = 0, mark = 0;
  double size = 0;
  if (GET_ATT_MARK(dbcb, att, &pen, &mark, &size) != 0) return;
  pen_write(dbcb, pen);
  if (mark != g_cur.plot) {
    g_cur.plot = mark;
    Record(tuf::PMK).num(mark).write();
  }
  size_write(tuf::PMSIZE, size, g_cur.pm_siz);
}

// Writes only pen and size; the font that the attribute also yields gets no record.
void symbol_write(uint8_t* dbcb, int16_t att) {
  int16_t pen = 0, font = 0;
  double size = 0;
  if (GET_ATT_SYMB(dbcb, att, &pen, &font, &size) != 0) return;
  pen_write(dbcb, pen);
  size_write(tuf::SYMBSIZE, size, g_cur.symb_siz);
}

void arrow_write(uint8_t* dbcb, int16_t att) {
  int16_t kind = 0, pos = 0;
  double size = 0;
  if (GET_ATT_ARROW(dbcb, att, &kind, &pos, &size) != 0) return;
  // Replaced before the comparison, so a row of arrows with different kinds outside 0..9 writes
  // "YKIND" 3 at most once.
  if (kind < 0 || kind > 9) kind = 3;
  if (kind != g_cur.ykind) {
    g_cur.ykind = kind;
    Record(tuf::YKIND).num(kind).write();
  }
  if (pos != g_cur.ypos) {
    g_cur.ypos = pos;
    Record(tuf::YPOS).num(pos).write();
  }
  size_write(tuf::YSIZE, size, g_cur.ysiz);
}

void face_write(uint8_t* dbcb, int16_t att) {
  int16_t clr = 0, pattern = 0;
  if (GET_ATT_FACE(dbcb, att, &clr, &pattern) != 0) return;
  if (clr != g_cur.clr) {
    g_cur.clr = clr;
    Record(tuf::PCOL).num(clr).write();
    rgb c{};
    if (DB_GET_FILLCLRINFO(dbcb, clr, &c.R)) {
      // Converts the colour in place, so it has to run before the bytes are copied out in R, G, B
      // order for "CLRV".
      PAINTRGB_TO_PRERGB(&c);
      const uint8_t rgb3[3] = {c.R, c.G, c.B};
      // The fill has replaced the pen's colour in the file. If pen 3 drew in red and a blue fill
      // follows, -1 makes the next line with pen 3 write "PEN" and red again.
      if (colour_write(rgb3)) g_cur.pen = -1;
    }
  }
  if (pattern != g_cur.pat) {
    g_cur.pat = pattern;
    Record(tuf::PPAT).num(pattern).write();
  }
}

void point_write(uint8_t* dbcb, int16_t att) {
  int16_t pen = 0;
  if (GET_ATT_PNT(dbcb, att, &pen) != 0) return;
  pen_write(dbcb, pen);
}

}  // namespace

// Has to run before the first setting record of each run, or values left from the previous file
// would suppress records the new one needs.
void CURRENT_INIT() { g_cur = Current{}; }

// A class not listed writes nothing, and neither does an attribute whose lookup fails.
void GET_ATTRIBUTE(uint8_t* dbcb, int16_t cls, int16_t att) {
  switch (cls) {
    case ATT_CLASS_POINT: point_write(dbcb, att); break;
    case ATT_CLASS_LINE: line_write(dbcb, att); break;
    case ATT_CLASS_CSTRING: centred_write(dbcb, att); break;
    case ATT_CLASS_STRING: string_write(dbcb, att); break;
    case ATT_CLASS_MARK: mark_write(dbcb, att); break;
    case ATT_CLASS_ARROW: arrow_write(dbcb, att); break;
    case ATT_CLASS_FACE: face_write(dbcb, att); break;
    case ATT_CLASS_SYMBOL: symbol_write(dbcb, att); break;
    default: break;
  }
}

void FILEOUTPEN(uint8_t* dbcb, int16_t pen) { pen_write(dbcb, pen); }

// Sets line kind 0 with an empty pattern without any attribute. The next line_write of another
// kind sees the change and writes its own "SEN".
void FILEOUTLNO() {
  if (g_cur.sen == 0) return;
  g_cur.sen = 0;
  Record(tuf::SEN).num(0).write();
  Record(tuf::SENEX).text("").num(0).write();
}

int16_t CURRENT_LAYER() { return g_cur.sou; }

// Writes without comparing; a caller that wants no repeated "SOU" checks CURRENT_LAYER first.
void LAY_NUMBER_WRITE(int16_t layer) {
  g_cur.sou = layer;
  Record(tuf::SOU).num(layer).write();
}

void ANGLE_WRITE(double angle, int16_t kind) {
  // Any other kind has no current angle and is ignored. All three start at 0, so a first angle of
  // 0 writes no record.
  double* current = kind == 7 ? &g_cur.moji_ang : kind == 8 ? &g_cur.cmoji_ang : kind == 19 ? &g_cur.symb_ang : nullptr;
  if (!current || SAME_VALUE(angle, *current)) return;
  *current = angle;
  const char* keyword = kind == 7 ? tuf::MOJIANG : kind == 8 ? tuf::CMOJIANG : tuf::SYMBANG;
  Record(keyword).ang(angle).write();
}

}  // namespace cnvrtr
