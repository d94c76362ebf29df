// The calls of the family view output: each fills the engine's display
// command and sends it to the slot that holds the block's drawing.
#include <cmath>

#include "calls.h"
#include "y4dbcal/y4dbcal.h"

using namespace y4dbcal;

namespace {

void bare(Call c, uint8_t* dbcb) {
  Cmd cmd;
  run(c, dbcb, cmd);
}

// The highlight bracket of an element batch is open (ID_DIRECT_BDSP_STT
// with on 1, not yet closed).
bool g_bdsp_colour = false;

}  // namespace

extern "C" {

void VO_REFRESH(uint8_t* dbcb) { bare(C_VO_REFRESH, dbcb); }

void ID_DIRECT_DISP(uint8_t* dbcb, int32_t number) {
  Cmd cmd;
  cmd.i32(286, number);
  run(C_ID_DIRECT_DISP, dbcb, cmd);
}

void ID_DIRECT_BDSP_STT(uint8_t* dbcb, int16_t on) {
  if (g_bdsp_colour) VO_COLOR_END(dbcb);
  g_bdsp_colour = on != 0;
  if (g_bdsp_colour) VO_COLOR_START(dbcb);
}

void ID_DIRECT_BDSP(uint8_t* dbcb, int32_t number) { ID_DIRECT_DISP(dbcb, number); }

void ID_DIRECT_BDSP_END(uint8_t* dbcb) {
  if (g_bdsp_colour) VO_COLOR_END(dbcb);
  g_bdsp_colour = false;
}

void VO_COLOR_START(uint8_t* dbcb) { bare(C_VO_COLOR_START, dbcb); }
void VO_COLOR_END(uint8_t* dbcb) { bare(C_VO_COLOR_END, dbcb); }
void VO_ERASE_START(uint8_t* dbcb) { bare(C_VO_ERASE_START, dbcb); }
void VO_ERASE_END(uint8_t* dbcb) { bare(C_VO_ERASE_END, dbcb); }
void DSP_COLOR(uint8_t*, int16_t) {}

void VO_LINE(uint8_t* dbcb, int16_t layer, int16_t attr, double x1, double y1, double x2, double y2) {
  Cmd cmd;
  cmd.i16(286, layer);
  cmd.i16(288, attr);
  cmd.f64(290, x1);
  cmd.f64(298, y1);
  cmd.f64(306, x2);
  cmd.f64(314, y2);
  run(C_VO_LINE, dbcb, cmd);
}

void VO_ARC(uint8_t* dbcb, int16_t layer, int16_t attr, double x1, double y1, double x2, double y2, double x3,
            double y3) {
  Cmd cmd;
  cmd.i16(286, layer);
  cmd.i16(288, attr);
  const double v[6] = {x1, y1, x2, y2, x3, y3};
  for (int k = 0; k < 6; ++k) cmd.f64(290 + 8 * k, v[k]);
  run(C_VO_ARC, dbcb, cmd);
}

void VO_CIRCLE(uint8_t* dbcb, int16_t layer, int16_t attr, double cx, double cy, double r) {
  Cmd cmd;
  cmd.i16(286, layer);
  cmd.i16(288, attr);
  cmd.f64(290, cx);
  cmd.f64(298, cy);
  cmd.f64(306, r);
  run(C_VO_CIRCLE, dbcb, cmd);
}

void VO_CLOTHOID(uint8_t* dbcb, int16_t layer, int16_t attr, const double values[9]) {
  if (!values) return;
  Cmd cmd;
  cmd.i16(286, layer);
  cmd.i16(288, attr);
  for (int k = 0; k < 9; ++k) cmd.f64(290 + 8 * k, values[k]);
  run(C_VO_CLOTHOID, dbcb, cmd);
}

void VO_SYMB(uint8_t* dbcb, int16_t layer, int16_t attr, double x1, double y1, double x2, double y2, double dir,
             const uint8_t* text) {
  Cmd cmd;
  cmd.i16(286, layer);
  cmd.i16(288, attr);
  const double v[5] = {x1, y1, x2, y2, dir};
  for (int k = 0; k < 5; ++k) cmd.f64(290 + 8 * k, v[k]);
  cmd.pstr(330, text ? qor::pstr_view(text) : std::string_view(), 80);
  run(C_VO_SYMB, dbcb, cmd);
}

void VO_CSYMB(uint8_t* dbcb, int16_t layer, int16_t attr, double x, double y, double angle, const uint8_t* text) {
  Cmd cmd;
  cmd.i16(286, layer);
  cmd.i16(288, attr);
  cmd.f64(290, x);
  cmd.f64(298, y);
  cmd.f64(306, angle);
  cmd.pstr(314, text ? qor::pstr_view(text) : std::string_view(), 80);
  run(C_VO_CSYMB, dbcb, cmd);
}

void VO_POLYS(uint8_t* dbcb, int16_t layer, int16_t line_attr, int16_t face_attr) {
  Cmd cmd;
  cmd.i16(286, layer);
  cmd.i16(288, line_attr);
  cmd.i16(290, face_attr);
  run(C_VO_POLYS, dbcb, cmd);
}

void VO_POLYM(uint8_t* dbcb, double x, double y) {
  Cmd cmd;
  cmd.f64(286, x);
  cmd.f64(294, y);
  run(C_VO_POLYM, dbcb, cmd);
}

void VO_POLYE(uint8_t* dbcb) { bare(C_VO_POLYE, dbcb); }

void GETDISP(uint8_t* dbcb, double* x0, double* y0, double* x1, double* y1) {
  Cmd cmd;
  bool ok = run(C_GETDISP, dbcb, cmd);
  put(x0, ok ? cmd.f64(286) : 0.0);
  put(y0, ok ? cmd.f64(294) : 0.0);
  put(x1, ok ? cmd.f64(302) : 0.0);
  put(y1, ok ? cmd.f64(310) : 0.0);
}

void SET_VO_WMATRIX(uint8_t* dbcb, const DBCAL_VO_WMATRIX* record) {
  if (!record) return;
  Cmd cmd;
  std::memcpy(cmd.at(286), record, sizeof *record);
  run(C_SET_VO_WMATRIX, dbcb, cmd);
}

}  // extern "C"

namespace y4dbcal {

bool wmatrix_fit(DBCAL_VO_WMATRIX& record, double x0, double y0, double x1, double y1, int32_t width,
                 int32_t height) {
  const double dx = x1 - x0, dy = y1 - y0;
  if (width <= 0 || height <= 0 || !std::isfinite(dx) || !std::isfinite(dy) || dx <= 0 || dy <= 0) return false;
  const double s = std::min(double(width) / dx, double(height) / dy);
  if (!std::isfinite(s) || s <= 0) return false;
  const double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
  DBCAL_VO_WMATRIX r{};
  r.tag = 61;
  r.part[2] = width;
  r.part[3] = height;
  const double m[9] = {s, 0, width / 2.0 - s * cx, 0, -s, height / 2.0 + s * cy, 0, 0, 1};
  std::memcpy(r.m, m, sizeof m);
  record = r;
  return true;
}

bool wmatrix_paper(DBCAL_VO_WMATRIX& record, const double paper[4], int32_t width, int32_t height) {
  return wmatrix_fit(record, paper[0], paper[1], paper[2], paper[3], width, height) ||
         wmatrix_fit(record, 0, 0, 420, 297, width, height);
}

}  // namespace y4dbcal
