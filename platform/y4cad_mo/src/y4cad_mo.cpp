// Typed readers of the mode information (y4cad_mo/y4cad_mo.h).
#include "y4cad_mo/y4cad_mo.h"

#include <cstring>

#include "cnvgeom/cnvgeom.h"
#include "qcore/record.h"
#include "y4dbcal/y4dbcal.h"
#include "mode_inf.h"

namespace {

using namespace y4cad_mo_inf;

// Reads the layer, pen, font, arrow and line-spacing values of the mode information and writes the
// line mode, layer and view. Each call fetches its bytes into zeroed buffers and hands results out
// through put, which skips null pointers. Layer, pen and font numbers come back as stored, without
// a range check; arrow and spacing values fall back to defaults.
constexpr int16_t kLayerSwitchAt = 4;
constexpr int16_t kCoordAt = 128;
constexpr int16_t kLayerAt = 512;
constexpr int16_t kViewAt = 514;
constexpr int16_t kPenAt = 544;
constexpr int16_t kArrowAngleAt = 896;
// Slots in the stored tables; kArrowKindsUsed (18) limits how many of them are honoured.
constexpr int kArrowKinds = 20;

// pi / 12 with the converter geometry's pi.
constexpr double kDefaultArrowAngle = cnvgeom::kGeoPi / 12.0;
constexpr double kDefaultArrowSize = 3.0;

template <class T>
void put(T* p, T v) {
  if (p) *p = v;
}

}  // namespace

extern "C" {

void GET_MODE_ARROWH(uint8_t* dbcb, double* angle) {
  uint8_t v[8] = {};
  GET_MODE_INF(dbcb, kArrowAngleAt, v, 8);
  static const uint8_t blanks[8] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
  static const uint8_t zeros[8] = {};
  // Compares bytes, not values: -0.0 has its sign bit set, so it counts as a stored angle.
  bool unset = std::memcmp(v, blanks, 8) == 0 || std::memcmp(v, zeros, 8) == 0;
  put(angle, unset ? kDefaultArrowAngle : qor::ld_f64(v));
}

void GET_MODE_KIND_ARWSIZE(uint8_t* dbcb, int32_t kind, double* size, double* angle) {
  uint8_t count = 0;
  GET_MODE_INF(dbcb, kArrowCountAt, &count, 1);
  // A stored count of 25 becomes 18, so kinds 18 and 19 give the defaults even though their slots
  // are read.
  int32_t used = count > kArrowKindsUsed ? kArrowKindsUsed : count;
  uint8_t sizes[2 * kArrowKinds] = {};
  uint8_t angles[8 * kArrowKinds] = {};
  GET_MODE_INF(dbcb, kArrowSizesAt, sizes, sizeof sizes);
  GET_MODE_INF(dbcb, kArrowAnglesAt, angles, sizeof angles);
  if (kind >= 0 && kind < used) {
    // Hundredths to units: 250 gives 2.5.
    put(size, qor::ld_i16(sizes + 2 * kind) / 100.0);
    put(angle, qor::ld_f64(angles + 8 * kind));
  } else {
    put(size, kDefaultArrowSize);
    put(angle, kDefaultArrowAngle);
  }
}

void GET_MODE_LAYNO(uint8_t* dbcb, int32_t* layer) { put(layer, mode_i16(dbcb, kLayerAt)); }

void GET_MODE_LAYER(uint8_t* dbcb, int32_t* layer) {
  // Any nonzero line mode hides the current layer, which stays stored at 512.
  if (mode_i16(dbcb, kLayerSwitchAt) == 0) {
    GET_MODE_LAYNO(dbcb, layer);
  } else {
    put(layer, int32_t{0});
  }
}

void GET_MODE_PENNO(uint8_t* dbcb, int32_t* pen) { put(pen, mode_i16(dbcb, kPenAt)); }

void GET_MODE_FONT(uint8_t* dbcb, int32_t* font) { put(font, mode_i16(dbcb, kFontAt)); }

bool GET_MODE_EXFONT_OK(uint8_t* dbcb) { return mode_i16(dbcb, kExFontOkAt) == 1; }

void GET_MODE_EXFONT(uint8_t* dbcb, int32_t* font) { put(font, mode_i16(dbcb, kExFontAt)); }

void GET_MODE_LSPACE(uint8_t* dbcb, int32_t kind, double* pitch1, double* pitch2, double* pitch3) {
  double p[3] = {0, 0, 0};
  // This test also keeps kind inside the six entries of kSpacingTenthsAt, whose first two are
  // placeholders.
  if (kind >= 2 && kind <= 5) {
    const int n = kind == 2 ? 2 : 3;
    uint8_t v[6] = {};
    // Two values for kind 2, since the bytes after them belong to kind 3.
    GET_MODE_INF(dbcb, kSpacingTenthsAt[kind], v, int16_t(2 * n));
    for (int i = 0; i < n; ++i) p[i] = qor::ld_i16(v + 2 * i) / 10.0;
  }
  put(pitch1, p[0]);
  put(pitch2, p[1]);
  put(pitch3, p[2]);
}

// The drafting mode's values that the edit commands set at their end.
void GET_MODE_LINMOD(uint8_t* dbcb, int32_t* mode) { put(mode, mode_i16(dbcb, kLayerSwitchAt)); }
void GET_MODE_COORD(uint8_t* dbcb, int32_t* kind) { put(kind, mode_i16(dbcb, kCoordAt)); }

// Changes what GET_MODE_LAYER answers as well, because both use offset 4.
void PUT_MODE_LINMOD(uint8_t* dbcb, int32_t mode) { put_mode_i16(dbcb, kLayerSwitchAt, mode); }

void PUT_MODE_LAYNO(uint8_t* dbcb, int32_t layer) { put_mode_i16(dbcb, kLayerAt, layer); }

void PUT_MODE_VIEWNO(uint8_t* dbcb, int32_t view) { put_mode_i16(dbcb, kViewAt, view); }

}  // extern "C"
