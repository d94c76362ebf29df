// "TEXT" (and "ATTRIB") and "MTEXT": the base line from the placement,
// the text split into the string buffer.
#include <algorithm>
#include <cmath>
#include <string>

#include "cnvgeom/cnvgeom.h"
#include "cnvtext/cnvtext.h"
#include "dxfin/drawcalls.h"
#include "dxfin/blktable.h"
#include "dxfin/convert_parts.h"
#include "dxfin/driver.h"
#include "dxfin/params.h"
#include "dxfin/strbuf.h"
#include "dxfin/tables.h"
#include "dxfin/textplace.h"
#include "dxfin/transform.h"
#include "qcore/text.h"
#include "y4dbcal/fonts.h"

namespace cnvrtr::dxfin {
namespace {

// What FONT_GET yields for a text style, gathered so that both text converters pass the same
// values to placement, string buffer and record.
struct TextFont {
  int16_t font = 0;
  double hs = 1.0, as = 1.0;
  bool tate = false, tate_fnt = false;
};

TextFont font_of_style() {
  TextFont f;
  FONT_GET(PARAM_TEXT(7), &f.font, &f.hs, &f.as, &f.tate, &f.tate_fnt);
  return f;
}

// Fills the record only; the characters themselves travel in the string buffer. Call it after
// placement, when the base line is final.
void fill_record(shape& s, const TextFont& f, double size, double dir, double sx, double sy, double ex, double ey) {
  s.prm_kind = PKD_STRING;
  s.str.font = f.font;
  s.str.size = size;
  s.str.ratio = 1.0;
  s.str.dir = dir;
  s.str.sx = sx;
  s.str.sy = sy;
  s.str.ex = ex;
  s.str.ey = ey;
}

// A text longer in the file than its slot keeps is counted for the log.
void count_cut_text() {
  const size_t in_file = PARAM_TEXT_BYTES();
  if (in_file <= PARAM_TEXT(1).size()) return;
  DxfInRun& run = dxfin_run();
  ++run.texts_cut;
  run.longest_text = std::max(run.longest_text, static_cast<int32_t>(in_file));
}

}  // namespace

bool conv_text(uint8_t* dbcb, shape& s) {
  qor::PStr text(PARAM_TEXT(1));
  // Blank texts leave before count_cut_text, so they are not logged as cut.
  if (STRINGSPACECHECK(text.raw())) return false;
  count_cut_text();
  int32_t os = 0, oe = 0, us = 0, ue = 0;
  // Rewrites the text in place and yields two ranges, which are handed on before the text is
  // split. The rewritten text may be blank, hence the second check.
  DXF_STR_CHANGE(text.raw(), &os, &oe, &us, &ue);
  TEXT_LINE_COLM_SET(os, oe, us, ue);
  if (STRINGSPACECHECK(text.raw())) return false;

  const TextFont f = font_of_style();
  double size = PARAM_REAL(40), rot = 0.0;
  ANGS_GET(&rot);
  // A font with the tate flag runs at a quarter turn to the base line.
  const double dir = f.tate ? cnvgeom::kGeoHalfPi : 0.0;
  double sx, sy, sz, ex, ey, ez;
  COORDS_GET(&sx, &sy, &sz);
  COORDE_GET(&ex, &ey, &ez);
  if (GINSERTFLG()) {
    INSERT_TRANS_POINT3(sx, sy, sz);
    INSERT_TRANS_POINT3(ex, ey, ez);
    INSERT_TRANS_LENGTH(size);
    // the text turns with the insert, as its points do
    double deg = rot / cnvgeom::kGeoPi * 180.0;
    INSERT_TRANS_ANGLE(deg);
    rot = deg / 180.0 * cnvgeom::kGeoPi;
  }
  int16_t g72 = PARAM_INT(72);
  // Modes 3 and 5 stretch the text between two points. If those coincide there is no direction, so
  // mode 0 is used, and it is also stored for later readers of group 72.
  if ((g72 == 3 || g72 == 5) && cnvgeom::GSAM_PNT(sx, sy, ex, ey)) {
    g72 = 0;
    PARAM_INT_SET(72, 0);
  }
  STRING_HAITI(dbcb, f.font, rot, text.view(), f.tate, f.as, f.hs, PARAM_INT(71), g72, PARAM_INT(73), size, sx, sy,
               ex, ey);
  // The object transform comes after placement, because alignment is worked out in the plane of
  // the entity.
  OCS_TO_WCS(sx, sy, sz);
  OCS_TO_WCS(ex, ey, ez);
  double slant = 0.0;
  ANGE_GET(&slant);
  STR_BUFF_PUT(f.font, draw::font_half(dbcb, f.font), f.tate, f.tate_fnt, f.hs, 1.0, f.as, size, 1.0, slant,
               sx, sy, ex, ey, text.view());
  fill_record(s, f, size, dir, sx, sy, ex, ey);
  // No line in the string buffer means nothing to write, so the entity is dropped.
  return STR_BUFF_COUNT() > 0;
}

// Follows conv_text, with three differences: the second point is a direction, the format codes go
// through MULTITEXTSEP, and the object transform is not applied to the placed base line.
bool conv_mtext(uint8_t* dbcb, shape& s) {
  qor::PStr text(PARAM_TEXT(1));
  if (STRINGSPACECHECK(text.raw())) return false;
  count_cut_text();
  int32_t arange = 0;
  MULTITEXTSEP(text.raw(), &arange);

  const TextFont f = font_of_style();
  double size = PARAM_REAL(40);
  double sx, sy, sz, dx, dy, dz;
  COORDS_GET(&sx, &sy, &sz);
  COORDE_GET(&dx, &dy, &dz);
  // The direction is added to the start before the insert acts, so both ends are moved, scaled and
  // turned as points.
  double ex = sx + dx, ey = sy + dy, ez = PARAM_REAL(31);
  if (GINSERTFLG()) {
    INSERT_TRANS_POINT3(sx, sy, sz);
    INSERT_TRANS_POINT3(ex, ey, ez);
    INSERT_TRANS_LENGTH(size);
  }
  double dir = 0.0;
  MTEXTHAITI(dbcb, text.view(), PARAM_INT(71), PARAM_INT(72), f.tate, f.font, size, f.as, f.hs, dir, sx, sy, ex,
             ey);
  STR_BUFF_PUT(f.font, draw::font_half(dbcb, f.font), f.tate, f.tate_fnt, f.hs, 1.0, f.as, size, 1.0, 0.0, sx,
               sy, ex, ey, text.view());
  // Takes the direction and the points as they stand after MTEXTHAITI.
  fill_record(s, f, size, dir, sx, sy, ex, ey);
  return STR_BUFF_COUNT() > 0;
}

// An insert of this suite's centred-string block: position, size and angle
// from the block's circle and texts, placed by the insert.
bool conv_cstring(shape& s) {
  double x = 0, y = 0, size = 0, ang = 0;
  std::string style, moji;
  CSTRINGINFOGET(&x, &y, &size, &ang, &style, &moji);
  qor::PStr text(moji);
  int32_t arange = 0;
  MULTITEXTSEP(text.raw(), &arange);
  // The record has no room for the characters, so the separated text is set aside for the writer.
  CSTRING_TEXT_SET(std::string(text.view()));
  TextFont f;
  FONT_GET(style, &f.font, &f.hs, &f.as, &f.tate, &f.tate_fnt);
  s.prm_kind = PKD_CSTRING;
  s.cstr.font = f.font;
  s.cstr.size = size;
  // The position is used as CSTRINGINFOGET delivers it, with no to_world call; adding one would
  // place the string twice.
  s.cstr.X = x;
  s.cstr.y = y;
  s.cstr.ang = ang;
  return true;
}

}  // namespace cnvrtr::dxfin
