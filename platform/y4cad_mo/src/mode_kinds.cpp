// The mark, symbol and arrow values of the drafting mode.
#include <cmath>
#include <cstring>

#include "qcore/record.h"
#include "y4cad_mo/y4cad_mo.h"
#include "y4dbcal/y4dbcal.h"
#include "mode_inf.h"

namespace {

using namespace y4cad_mo_inf;

// Reads and writes the mark, symbol, arrow, line-type and string values of the mode information,
// each at its own fixed offset. No value is cached: a getter fetches the bytes again on every call
// and a setter writes straight through PUT_MODE_INF. Single values are stored without a range
// check; the getters here turn an out-of-range one into its default. Arrow kinds and line types
// also update tables that GET_MODE_KIND_ARWSIZE and GET_MODE_LSPACE read.
constexpr int16_t kMarkAt = 600;
constexpr int16_t kSymbolAt = 602;
constexpr int16_t kArrowAt = 604;
constexpr int16_t kMarkSizeAt = 608;
constexpr int16_t kSymbolSizeAt = 616;
constexpr int16_t kLineKindAt = 1100;
constexpr int16_t kMethodAt = 1144;
constexpr int16_t kDirectionAt = 1146;
constexpr int16_t kItalicAt = 1148;
constexpr int16_t kHeightAt = 1152;
constexpr int16_t kRatioAt = 1160;
constexpr int16_t kLineCountAt = 1102;
constexpr int16_t kLineSpacingAt = 1104;

// A failed read, zero, a negative, an infinity and a NaN all give 1.0, so callers can scale by the
// result.
double get_size(uint8_t* dbcb, int16_t at) {
  uint8_t v[8] = {};
  if (GET_MODE_INF(dbcb, at, v, 8) != 0) return 1.0;
  const double d = qor::ld_f64(v);
  return std::isfinite(d) && d > 0.0 ? d : 1.0;
}

void put_f64(uint8_t* dbcb, int16_t at, double value) {
  uint8_t v[8];
  qor::st_f64(v, value);
  PUT_MODE_INF(dbcb, at, v, 8);
}

}  // namespace

extern "C" {

void GET_MODE_MARKNO(uint8_t* dbcb, int32_t* mark) {
  const int32_t m = mode_i16(dbcb, kMarkAt);
  if (mark) *mark = m >= 1 && m <= 15 ? m : 1;
}

void GET_MODE_MARKSIZE(uint8_t* dbcb, double* size) {
  if (size) *size = get_size(dbcb, kMarkSizeAt);
}

// Numbers above 32767 do not survive the 16-bit store: 40000 is kept as -25536 and reads back as
// 1.
void GET_MODE_SYMBNO(uint8_t* dbcb, int32_t* symno) {
  const int32_t n = mode_i16(dbcb, kSymbolAt);
  if (symno) *symno = n > 0 ? n : 1;
}

void GET_MODE_SYMBSIZE(uint8_t* dbcb, double* size) {
  if (size) *size = get_size(dbcb, kSymbolSizeAt);
}

void GET_MODE_ARROWK(uint8_t* dbcb, int32_t* kind) {
  const int32_t k = mode_i16(dbcb, kArrowAt);
  if (kind) *kind = k >= 0 && k < kArrowKindsUsed ? k : 0;
}

// Stored as given: mark 20 stays 20 in the record, and GET_MODE_MARKNO answers 1 for it.
void PUT_MODE_MARKNO(uint8_t* dbcb, int32_t mark) { put_mode_i16(dbcb, kMarkAt, mark); }
void PUT_MODE_MARKSIZE(uint8_t* dbcb, double size) { put_f64(dbcb, kMarkSizeAt, size); }
void PUT_MODE_SYMBNO(uint8_t* dbcb, int32_t symno) { put_mode_i16(dbcb, kSymbolAt, symno); }
void PUT_MODE_SYMBSIZE(uint8_t* dbcb, double size) { put_f64(dbcb, kSymbolSizeAt, size); }
void PUT_MODE_ARROWK(uint8_t* dbcb, int32_t kind) { put_mode_i16(dbcb, kArrowAt, kind); }

void PUT_MODE_KIND_ARWSIZE(uint8_t* dbcb, int32_t kind, double size, double angle) {
  if (kind < 0 || kind >= kArrowKindsUsed) return;
  // Kind 3, size 4.56 goes to offset 1546 as 456, and its angle to offset 1604.
  auto store = [&](int32_t k, double s, double a) {
    put_mode_i16(dbcb, int16_t(kArrowSizesAt + 2 * k), int32_t(std::lround(s * 100.0)));
    put_f64(dbcb, int16_t(kArrowAnglesAt + 8 * k), a);
  };
  // Stays 0 if the read brings nothing, so the lower kinds are then filled with defaults.
  uint8_t count = 0;
  GET_MODE_INF(dbcb, kArrowCountAt, &count, 1);
  // Kinds the count did not cover yet keep the defaults they read as.
  for (int32_t k = count; k < kind; ++k) {
    double s = 0, a = 0;
    // The stored count is still the old one here, so this answers 3.0 and pi/12 whatever bytes the
    // slot holds. Raising the count before this loop would bring those bytes back instead.
    GET_MODE_KIND_ARWSIZE(dbcb, k, &s, &a);
    store(k, s, a);
  }
  store(kind, size, angle);
  // The count only grows: with 5 stored, setting kind 2 leaves it at 5.
  if (count < kind + 1) {
    count = uint8_t(kind + 1);
    PUT_MODE_INF(dbcb, kArrowCountAt, &count, 1);
  }
}

// Kind and count are checked separately, so a bad one does not clear the other. A non-null
// spacing10 must have room for ten floats; all ten are filled whatever the count.
void GET_MODE_LKIND_EX(uint8_t* dbcb, int32_t* kind, int32_t* count, float* spacing10) {
  const int32_t k = mode_i16(dbcb, kLineKindAt);
  const int32_t n = mode_i16(dbcb, kLineCountAt);
  if (kind) *kind = k >= 0 && k <= 6 ? k : 0;
  if (count) *count = n >= 0 && n <= 10 ? n : 0;
  if (!spacing10) return;
  uint8_t v[40] = {};
  GET_MODE_INF(dbcb, kLineSpacingAt, v, 40);
  for (int i = 0; i < 10; ++i) {
    float f = 0;
    std::memcpy(&f, v + 4 * i, 4);
    spacing10[i] = std::isfinite(f) ? f : 0.0f;
  }
}

void PUT_MODE_LKIND_EX(uint8_t* dbcb, int32_t kind, int32_t count, const float* spacing10) {
  put_mode_i16(dbcb, kLineKindAt, kind);
  put_mode_i16(dbcb, kLineCountAt, count);
  uint8_t v[40] = {};
  // Reads ten floats even when count is smaller; a null pointer stores ten zeros.
  if (spacing10) std::memcpy(v, spacing10, 40);
  PUT_MODE_INF(dbcb, kLineSpacingAt, v, 40);
  // With a null spacing10 the tenths at 576.. keep their old values.
  if (kind >= 2 && kind <= 5 && spacing10) {
    // Kind 2 owns just 576 and 578; a third value would overwrite the first spacing of kind 3 at
    // 580. A spacing of 1.5 is stored as 15.
    for (int i = 0; i < (kind == 2 ? 2 : 3); ++i)
      put_mode_i16(dbcb, int16_t(kSpacingTenthsAt[kind] + 2 * i), int32_t(std::lround(spacing10[i] * 10.0)));
  }
}

void GET_MODE_CMETHOD(uint8_t* dbcb, int32_t* method) {
  const int32_t v = mode_i16(dbcb, kMethodAt);
  if (method) *method = v >= 0 && v <= 3 ? v : 0;
}
// Anything but 1 reads as 0, so a stored 2 does too.
void GET_MODE_CDIREC(uint8_t* dbcb, int32_t* direction) {
  const int32_t v = mode_i16(dbcb, kDirectionAt);
  if (direction) *direction = v == 1 ? 1 : 0;
}
void GET_MODE_ITALIC(uint8_t* dbcb, int32_t* italic) {
  const int32_t v = mode_i16(dbcb, kItalicAt);
  if (italic) *italic = v == 1 ? 1 : 0;
}
void GET_MODE_CHIGHT(uint8_t* dbcb, double* height) {
  if (height) *height = get_size(dbcb, kHeightAt);
}
void GET_MODE_RATIO(uint8_t* dbcb, double* ratio) {
  if (ratio) *ratio = get_size(dbcb, kRatioAt);
}
void PUT_MODE_CMETHOD(uint8_t* dbcb, int32_t method) { put_mode_i16(dbcb, kMethodAt, method); }
void PUT_MODE_CDIREC(uint8_t* dbcb, int32_t direction) { put_mode_i16(dbcb, kDirectionAt, direction); }
void PUT_MODE_ITALIC(uint8_t* dbcb, int32_t italic) { put_mode_i16(dbcb, kItalicAt, italic); }
void PUT_MODE_CHIGHT(uint8_t* dbcb, double height) { put_f64(dbcb, kHeightAt, height); }
void PUT_MODE_RATIO(uint8_t* dbcb, double ratio) { put_f64(dbcb, kRatioAt, ratio); }
void PUT_MODE_FONT(uint8_t* dbcb, int32_t font) { put_mode_i16(dbcb, kFontAt, font); }
// Writes exactly 1 for on, the one value GET_MODE_EXFONT_OK accepts.
void PUT_MODE_EXFONT_OK(uint8_t* dbcb, bool on) { put_mode_i16(dbcb, kExFontOkAt, on ? 1 : 0); }
void PUT_MODE_EXFONT(uint8_t* dbcb, int32_t font) { put_mode_i16(dbcb, kExFontAt, font); }

}  // extern "C"
