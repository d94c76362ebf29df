// TUF reader: the current settings as attribute ids of the drawing, asked
// by the figure records before they write an element.
#include "tuf/reader.h"
#include "y4dbcal/y4dbcal.h"

namespace cnvrtr::tufin {

namespace {

// Sizes must exceed this limit, so a size of exactly 0.00001 is refused like zero or a negative
// one.
constexpr double kMinSize = 0.00001;
constexpr double kItalicSlant = 0.2617993877991494;  // 15 degrees

int16_t i16(int32_t v) { return static_cast<int16_t>(v); }

}  // namespace

bool POINT_ATT_SET(uint8_t* dbcb, int16_t& id) {
  const State& s = state();
  if (s.CUR_PEN <= 0) return false;
  id = ATT_PNT(dbcb, i16(s.CUR_PEN));
  return true;
}

// Unlike its siblings, the pattern branch also answers false when the drawing gives back an id of
// 0 or less; id has been overwritten by then.
bool LINE_ATT_SET(uint8_t* dbcb, bool tokusyu, int16_t& id) {
  const State& s = state();
  if (s.CUR_SEN >= 0 && s.CUR_SEN <= 6) {
    // The range test above keeps the index inside the seven entries of CUR_HASEN.
    const Segments& seg = s.CUR_HASEN[s.CUR_SEN];
    id = ATT_LINE_DETAIL(dbcb, i16(s.CUR_PEN), i16(s.CUR_SEN), seg.segcnt, seg.segs, s.CUR_SENNAM.c_str());
    return id > 0;
  }
  // Line kind -5, for example, yields an id for a "LINE" record but makes any other figure's
  // request fail.
  if (tokusyu && s.CUR_SEN >= -9999 && s.CUR_SEN <= -1) {
    id = ATT_LINE(dbcb, i16(s.CUR_PEN), i16(s.CUR_SEN), 0, 0, 0);
    return true;
  }
  return false;
}

bool ARROW_ATT_SET(uint8_t* dbcb, int16_t& id) {
  const State& s = state();
  if (s.CUR_YSIZ <= kMinSize || s.CUR_YPOS < 0 || s.CUR_YPOS > 3) return false;
  id = ATT_ARROW(dbcb, i16(s.CUR_YKIND), i16(s.CUR_YPOS), s.CUR_YSIZ);
  return true;
}

bool SYMB_ATT_SET(uint8_t* dbcb, int16_t kind, int16_t& id) {
  const State& s = state();
  if (kind == 7 || kind == 8) {
    // String sizes are passed on without the minimum test that symbols get below.
    const double size = kind == 7 ? s.CFONT_SIZ : s.CMOJI_SIZ;
    id = ATT_SYMB_DETAIL(dbcb, i16(s.CUR_PEN), i16(s.CUR_FONT), size, s.CUR_RATIO, s.CUR_ITALIC ? kItalicSlant : 0.0,
                         s.CUR_MOJIPNT, 0);
    return true;
  }
  if (kind == 19 && s.CSYMB_SIZ > kMinSize) {
    id = ATT_SYMB(dbcb, i16(s.CUR_PEN), -1, s.CSYMB_SIZ);
    return true;
  }
  return false;
}

bool MARK_ATT_SET(uint8_t* dbcb, int16_t& id) {
  const State& s = state();
  // The initial state passes: size 1.5, pen 1 and mark 3 are within the limits.
  if (s.CPM_SIZ <= kMinSize || s.CUR_PEN <= 0 || s.CUR_PLOT < 1 || s.CUR_PLOT > 15) return false;
  id = ATT_MARK(dbcb, i16(s.CUR_PEN), i16(s.CUR_PLOT), s.CPM_SIZ);
  return true;
}

bool FACE_ATT_SET(uint8_t* dbcb, int16_t& id) {
  const State& s = state();
  if (s.CUR_PEN <= 0) return false;
  id = ATT_FACE(dbcb, i16(s.CUR_PEN), 0);
  return true;
}

bool FILL_ATT_SET(uint8_t* dbcb, int16_t& id) {
  State& s = state();
  // From 1.03 on, the paint colour is derived again at each call and stored in the shared state,
  // replacing any earlier CUR_CLR.
  if (new_record_set()) s.CUR_CLR = CLRNO_TO_PCOLNO(dbcb, s.CUR_PCLNO);
  // Colour 0 is accepted, whereas the pattern must be at least 1.
  if (s.CUR_CLR < 0 || s.CUR_PAT <= 0) return false;
  id = ATT_FACE(dbcb, i16(s.CUR_CLR), i16(s.CUR_PAT));
  return true;
}

}  // namespace cnvrtr::tufin
