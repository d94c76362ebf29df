// DBSRV: the element rewrite shared by the repair and the attribute change
// of picked elements; the paper size and the shift of the whole drawing.
#include "dbsrv_chg.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "dbsrv.h"
#include "dbsrv_prm.h"
#include "qcore/record.h"
#include "y4cad_mo/y4cad_mo.h"
#include "y4cadutl/y4cadutl.h"
#include "y4dbcal/y4dbcal.h"

namespace {

using stdcheck::base_kind;

using stdcheck::DbcbCopy, stdcheck::seek_element, stdcheck::rest_of;
using stdcheck::kDotHatch, stdcheck::kHatchEntries, stdcheck::kHatchEntry, stdcheck::kHatchPattern,
    stdcheck::kHatchSize, stdcheck::kHatchTag, stdcheck::kLineHatch;

constexpr int16_t kFill = 16, kPolyline = 6;
// Four corners plus the first one repeated to close the outline. At two doubles a point this makes
// the 80 bytes that DB_PUT_PSIZE expects after the element's header.
constexpr int kFramePoints = 5;
constexpr double kMatrixTolerance = 0.00001;

// The new attributes in the form DB_CHANGE_ATTR takes them, carried down to boundary members. A
// negative value means that the attribute is kept.
struct Values {
  int32_t layer, colour, paint, width, line_kind;
  double height;
};

// CHANGE_BLOCK_ATTR.
void change_block(const uint8_t* dbcb, int32_t block, const Values& v, bool* break_point, bool* changed) {
  // DB_CHANGE_ATTR and this function call each other, so a fill found among the members has its
  // own boundaries changed too. The member list is read completely before the first member is
  // rewritten.
  for (int32_t member : stdcheck::block_members(dbcb, block)) {
    DbcbCopy c(dbcb);
    bool done = false;
    DB_CHANGE_ATTR(c.b, member, v.layer, v.colour, v.paint, v.width, v.line_kind, v.height, break_point, &done);
    // changed is set and not cleared here, so one changed member is enough and the result of
    // earlier blocks survives.
    if (done) *changed = true;
  }
}

// The hatch lines follow the fill's new pen and line kind.
void change_hatch(uint8_t* dbcb, int32_t id, const DBCAL_ELEMENT& fill) {
  uint8_t hatch[kHatchSize] = {};
  // Six bytes are the least that cover the kind at offset 2 and the dot attribute at offsets 4 and
  // 5.
  if (DB_GET_PRIM_EXDATA(dbcb, id, kHatchTag, hatch, kHatchSize) < 6) return;
  // The pen is read from the record in memory, so the caller must have put the new pen and line
  // kind into fill before this call.
  int16_t pen = stdcheck::prm_pen(&fill);
  int16_t kind = qor::ld_i16(hatch + 2);
  if (kind == kLineHatch) {
    DB_LTYPE_REC lt{};
    std::memcpy(&lt, stdcheck::bytes(&fill) + stdcheck::kPrmLtype, sizeof lt);
    float segs[10];
    std::memcpy(segs, lt.segs, sizeof segs);
    int16_t att = ATT_LINE_EX(dbcb, pen, lt.lno, lt.segcnt, segs);
    // The stored count is limited to what the local buffer has room for. Entries begin at offset
    // 5, directly after the count byte, and their first two bytes hold the line attribute.
    int n = std::min<int>(hatch[4], kHatchEntries);
    for (int i = 0; i < n; ++i) qor::st_i16(hatch + 5 + i * kHatchEntry, att);
  } else if (kind == kDotHatch) {
    qor::st_i16(hatch + 4, ATT_PNT(dbcb, pen));
  } else {
    // Data of another kind is left in the database as it is.
    return;
  }
  DB_PUT_PRIM_EXDATA(dbcb, id, kHatchTag, hatch, kHatchSize);
}

// Entries 5 and 6 are not compared, so a layer that differs there alone still counts as having the
// paper's matrix.
bool is_paper_matrix(const double* m) {
  auto zero = [](double x) { return std::fabs(x) < kMatrixTolerance; };
  auto one = [](double x) { return std::fabs(x - 1.0) < kMatrixTolerance; };
  return zero(m[0]) && zero(m[1]) && zero(m[4]) && zero(m[7]) && zero(m[8]) && one(m[2]) && one(m[3]);
}

}  // namespace

extern "C" {

// A negative colour or width keeps that half of the pen. With colour 5 and width -1 the result is
// the pen that pairs colour 5 with the present width number.
int16_t DB_CREATE_PENNO(uint8_t* dbcb, int16_t pen, int32_t colour, int32_t width) {
  int16_t width_no = -1, colour_no = -1;
  DB_GET_PENINFO(dbcb, pen, &width_no, &colour_no);
  if (colour >= 0) colour_no = int16_t(colour);
  if (width >= 0) width_no = int16_t(width);
  int16_t made = DB_REP_PENNUMBER(dbcb, colour_no, width_no);
  return made > 0 ? made : pen;  // a pair without a pen keeps the element's own
}

// Kinds other than 2 to 5 get their number with segcnt 0 and zero segments. The three lengths come
// from the drawing's current mode settings for that kind.
void DB_SET_LTYPE(uint8_t* dbcb, int16_t kind, DB_LTYPE_REC* ltype) {
  double a = 0, b = 0, c = 0;
  GET_MODE_LSPACE(dbcb, kind, &a, &b, &c);
  *ltype = DB_LTYPE_REC{};
  ltype->lno = kind;
  float s[10] = {};
  const float fa = float(a), fb = float(b), fc = float(c);
  switch (kind) {
    case 2: ltype->segcnt = 2; s[0] = fa; s[1] = fb; s[2] = fc; break;
    case 3: ltype->segcnt = 4; s[0] = fa; s[1] = fb; s[2] = fc; s[3] = fb; break;
    case 4:
      ltype->segcnt = 6;
      s[0] = fa;
      // The first length appears once, then the other two alternate. Kind 4 becomes a, b, c, b, c,
      // b, and kind 5 carries the same pattern on to eight segments.
      for (int i = 1; i < 6; ++i) s[i] = (i % 2) ? fb : fc;
      break;
    case 5:
      ltype->segcnt = 8;
      s[0] = fa;
      for (int i = 1; i < 8; ++i) s[i] = (i % 2) ? fb : fc;
      break;
    default: break;
  }
  std::memcpy(ltype->segs, s, sizeof s);
}

// Negative arguments keep the attribute, and a value is also ignored when the element's kind does
// not carry it. changed reports that the element was rewritten, even if the values were already
// the same.
void DB_CHANGE_ATTR(uint8_t* dbcb, int32_t position, int32_t layer, int32_t colour, int32_t paint,
                    int32_t width, int32_t line_kind, double height, bool* break_point, bool* changed) {
  *changed = false;
  if (!seek_element(dbcb, position)) return;
  // The step must be marked before the first write. A caller that passes the same flag for several
  // elements gets one undo step for them together.
  if (!*break_point) {
    DB_BREAK_POINT(dbcb);
    *break_point = true;  // boundary members below share this one step
  }
  // Taken before the read, this copy still stands at the start of the element. The write below
  // goes through it, since reading moves dbcb onwards.
  DbcbCopy at(dbcb);
  DBCAL_ELEMENT e{};
  if (DB_READ_EX2(dbcb, &e) != 0) return;
  int k = base_kind(e.kind);
  // The remaining bytes have to be fetched directly after the header, before another call moves
  // the position in dbcb.
  const std::vector<uint8_t> rest = k == stdcheck::kKindFill2 ? rest_of(dbcb) : std::vector<uint8_t>{};
  uint8_t* r = stdcheck::bytes(&e);
  if (layer >= 0 && DB_INC_LAYER(dbcb, e.kind)) e.layno = int16_t(layer);
  // Colour and width share one pen number, so a change of either one needs a new pen looked up for
  // the pair.
  if ((colour >= 0 || width >= 0) && DB_INC_PEN(dbcb, e.kind))
    qor::st_i16(r + stdcheck::kPrmPen, DB_CREATE_PENNO(dbcb, stdcheck::prm_pen(&e), colour, width));
  if (line_kind >= 0 && DB_INC_LINEKIND(dbcb, e.kind)) {
    DB_LTYPE_REC lt{};
    DB_SET_LTYPE(dbcb, int16_t(line_kind), &lt);
    std::memcpy(r + stdcheck::kPrmLtype, &lt, sizeof lt);
  }
  if (height >= 0.0 && DB_INC_CHARSIZE(dbcb, e.kind)) qor::st_f64(r + stdcheck::kPrmSize, height);
  if (k == kFill && paint >= 0) qor::st_i16(r + stdcheck::kPrmInk, int16_t(paint));
  if (k == stdcheck::kKindFill2) {
    const Values v{layer, colour, paint, width, line_kind, height};
    for (int32_t block : stdcheck::fill2_blocks(&e, rest)) change_block(at.b, block, v, break_point, changed);
    if (paint >= 0) qor::st_i16(r + stdcheck::kPrmInk, int16_t(paint));
    // This comes after the pen and line kind were stored in e, because the hatch attributes are
    // derived from them.
    if ((colour >= 0 || width >= 0 || line_kind >= 0) && stdcheck::prm_pattern(&e) == kHatchPattern)
      change_hatch(dbcb, position, e);
  }
  DB_WRITE_EX2(at.b, &e);
  DB_SKP(at.b);
  *changed = true;
}

void DB_PUT_PSIZE(uint8_t* dbcb, double height, double width) {
  // The interface takes width before height, the reverse of this function's own parameters.
  SET_PSIZE(dbcb, 0, 0, width, height);
  SET_PFRAME(dbcb, 0, 0, width, height);
  DBCAL_VFIELD field{};
  REP_VFIELD(dbcb, 1, &field);
  // Field 1 is redefined with its new extent if it exists; its name and the rest of its block go
  // back as they were read.
  if (field.number == 1) {
    qor::st_f64(field.block + 16, width);
    qor::st_f64(field.block + 24, height);
    DEF_VFIELD(dbcb, 1, field.name, field.block);
  }
  // The paper frame: a closed polyline of five points on layer 0 as the
  // drawing's first element.
  DbcbCopy c(dbcb);
  if (!seek_element(c.b, 1)) return;
  DbcbCopy at(c.b);
  DBCAL_ELEMENT e{};
  // These tests keep an ordinary first element from being overwritten as a frame. When they fail,
  // the paper size set above still stands.
  if (DB_READ_EX2(c.b, &e) != 0 || e.kind != kPolyline || e.layno != 0) return;
  if (rest_of(c.b).size() != size_t(kFramePoints * 16)) return;
  const double pts[kFramePoints][2] = {{0, 0}, {width, 0}, {width, height}, {0, height}, {0, 0}};
  // The header goes first and the five points follow it, in the layout the element was read in.
  DB_WRITE_EX2(at.b, &e);
  for (const auto& p : pts) DB_COORD_WRITE(at.b, p[0], p[1]);
  DB_SKP(at.b);
}

// The shift matrix set here is what the per-layer moves below work with. The loop starts at layer
// 1, so the paper frame on layer 0 stays in place.
void DB_MOVE_GENTEN(uint8_t* dbcb, double dx, double dy) {
  CADUTLSETMATRIX(dbcb, dx, dy, 0, 0, 0, 1.0, 1.0);
  int16_t max = 0;
  MAX_LAYER(dbcb, &max);
  // The test l > 0 ends the loop if max is 32767, where the increment wraps to a negative number.
  for (int16_t l = 1; l <= max && l > 0; ++l) {
    // The long form keeps names of more than 16 characters.
    char name[258] = {};
    int16_t colour = 0, v1 = 0, v2 = 0, status = -1;
    uint8_t flag = 0;
    // Nine doubles take 72 bytes, the same size as the raw block of LayerDef in DBSRV.cpp.
    double m[9] = {};
    REP_LAYER_EX(dbcb, l, name, &colour, &v1, &v2, m, &flag, &status);
    if (status != 0) continue;
    // A layer with a matrix of its own gets a new definition before its elements are moved; one
    // with the paper's matrix needs just the move.
    if (!is_paper_matrix(m)) {
      double X = 0, Y = 0;
      TRNPW(dbcb, l, 0, 0, &X, &Y);
      m[0] = X;
      m[1] = Y;
      m[7] = dx;
      m[8] = dy;
      DEF_LAYER_EX(dbcb, l, name, flag, v1, v2, m, colour);
    }
    CADUTLTRANSBYLAYER(dbcb, kCadutlMove, l, nullptr, l);
  }
}

}  // extern "C"
