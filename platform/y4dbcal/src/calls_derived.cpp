// The calls of the family in y4dbcal/derived.h, made of other calls.
#include <cstring>

#include "calls.h"
#include "y4dbcal/y4dbcal.h"

using namespace y4dbcal;

namespace {

// What the drawing-file twins answer for a line width they do not have.
constexpr float kNoWidth = 0.13f;
constexpr uint8_t kNoPixel = 1;

}  // namespace

extern "C" {

void DB_SET_PENMODE(uint8_t* dbcb, int16_t mode) {
  PUT_MODE_COLOR_ROTATE(dbcb, mode);
}

int16_t DB_GET_PENMODE(uint8_t* dbcb) {
  int32_t r = GET_MODE_COLOR_ROTATE(dbcb, nullptr);
  return r == -1 ? int16_t(10) : int16_t(r);
}

uint8_t DB_GET_PAINT_COLOR(uint8_t* dbcb, int16_t paint, uint8_t* rgbf) {
  uint8_t v[4] = {};
  uint8_t ok = DB_GET_FILLCLRINFO(dbcb, paint, v);
  if (!ok) std::memset(v, 0, 4);
  if (rgbf) std::memcpy(rgbf, v, 4);
  return ok ? 1 : 0;
}

void DB_PUT_PAINT_COLOR(uint8_t* dbcb, int16_t paint, uint32_t rgbf) {
  uint8_t v[4];
  qor::st_u32(v, rgbf);
  DB_PUT_FILLCLRINFO(dbcb, paint, v);
}

void DB_COPY_COLOR_PEN_TO_PAINT(uint8_t* dbcb) {
  const uint8_t zero[4] = {};
  DB_PUT_FILLCLRINFO(dbcb, 0, zero);
  for (int16_t k = 1; k <= 255; ++k) {
    uint8_t v[4] = {};
    if (!DB_GET_COLORINFO(dbcb, k, v)) return;  // nothing open
    DB_PUT_FILLCLRINFO(dbcb, k, v);
  }
}

uint8_t DB_GET_LWIDTHINFO_EX(uint8_t* dbcb, int16_t n, float* width, uint8_t* pixel) {
  float w = kNoWidth;
  uint8_t p = kNoPixel;
  uint8_t ok = DB_GET_LWIDTHINFO(dbcb, n, &w, &p);
  put(width, ok ? w : kNoWidth);
  put(pixel, ok ? p : kNoPixel);
  return ok ? 1 : 0;
}

uint8_t DB_GET_PIXEL_LWIDTH(uint8_t* dbcb, int16_t n, uint8_t* pixel) {
  return DB_GET_LWIDTHINFO_EX(dbcb, n, nullptr, pixel);
}

void DB_PUT_PIXEL_LWIDTH(uint8_t* dbcb, int16_t n, uint8_t pixel) {
  float w = kNoWidth;
  uint8_t p = kNoPixel;
  if (DB_GET_LWIDTHINFO(dbcb, n, &w, &p)) {
    DB_PUT_LWIDTHINFO(dbcb, n, w, pixel);
    return;
  }
  // An index past the count (up to 16) raises the count to it; the new
  // entries take the width a width not set reads as.
  if (n < 1 || n > 16) return;
  for (int16_t count = DB_REP_LWIDTHMAX(dbcb); count > 0 && count < n; ++count)
    if (DB_ADD_LWIDTHINFO(dbcb, kNoWidth, count + 1 == n ? pixel : kNoPixel) <= 0) return;
}

int16_t DB_PASTIMG_COUNT_UP(uint8_t* dbcb) {
  int16_t c = DB_PASTIMG_COUNT_GET(dbcb);
  if (c < 0) return 0;
  if (c < 10) ++c;
  DB_PASTIMG_COUNT_PUT(dbcb, c);
  return c;
}

int16_t DB_PASTIMG_COUNT_DOWN(uint8_t* dbcb) {
  int16_t c = DB_PASTIMG_COUNT_GET(dbcb);
  if (c < 0) return 0;
  if (c > 0) --c;
  DB_PASTIMG_COUNT_PUT(dbcb, c);
  return c;
}

}  // extern "C"
