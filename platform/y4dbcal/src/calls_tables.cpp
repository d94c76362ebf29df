// The calls of the pen, colour and width tables, extended data, undo blocks,
// and the view output that a database-only build answers itself.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "calls.h"
#include "y4dbcal/server.h"
#include "y4dbcal/y4dbcal.h"

using namespace y4dbcal;

extern "C" {

// ------------------------------------------------------------ pens, colours, line widths

uint8_t DB_GET_PENINFO(uint8_t* dbcb, int16_t pen, int16_t* width_no, int16_t* colour_no) {
  Cmd cmd;
  cmd.i16(286, pen);
  if (!run(C_DB_GET_PENINFO, dbcb, cmd) || cmd.b[292] == 0) return 0;
  put(colour_no, cmd.i16(288));
  put(width_no, cmd.i16(290));
  return 1;
}

void DB_PUT_PENINFO(uint8_t* dbcb, int16_t pen, int16_t second, int16_t colour_no) {
  Cmd cmd;
  cmd.i16(286, pen);
  cmd.i16(288, colour_no);
  cmd.i16(290, second);
  run(C_DB_PUT_PENINFO, dbcb, cmd);
}

int16_t DB_REP_PENNUMBER(uint8_t* dbcb, int16_t colour_no, int16_t width_no) {
  Cmd cmd;
  cmd.i16(286, colour_no);
  cmd.i16(288, width_no);
  return run(C_DB_REP_PENNUMBER, dbcb, cmd) ? cmd.i16(290) : int16_t(-1);
}

uint8_t DB_GET_COLORINFO(uint8_t* dbcb, int16_t colour, uint8_t* rgbf) {
  Cmd cmd;
  cmd.i16(286, colour);
  if (!run(C_DB_GET_COLORINFO, dbcb, cmd) || cmd.b[292] == 0) return 0;
  if (rgbf) std::memcpy(rgbf, cmd.at(288), 4);
  return 1;
}

void DB_PUT_COLORINFO(uint8_t* dbcb, int16_t colour, const uint8_t* rgbf) {
  Cmd cmd;
  cmd.i16(286, colour);
  if (rgbf) std::memcpy(cmd.at(288), rgbf, 4);
  run(C_DB_PUT_COLORINFO, dbcb, cmd);
}

int16_t DB_SEARCH_COLORINFO(uint8_t* dbcb, uint8_t r, uint8_t g, uint8_t b) {
  Cmd cmd;
  cmd.b[286] = r;
  cmd.b[287] = g;
  cmd.b[288] = b;
  return run(C_DB_SEARCH_COLORINFO, dbcb, cmd) ? cmd.i16(289) : int16_t(-1);
}

uint8_t DB_GET_LWIDTHINFO(uint8_t* dbcb, int16_t n, float* width, uint8_t* pixel) {
  Cmd cmd;
  cmd.i16(286, n);
  if (!run(C_DB_GET_LWIDTHINFO, dbcb, cmd) || cmd.b[293] == 0) return 0;
  if (width) std::memcpy(width, cmd.at(288), 4);
  put(pixel, cmd.b[292]);
  return 1;
}

void DB_PUT_LWIDTHINFO(uint8_t* dbcb, int16_t n, float width, uint8_t pixel) {
  Cmd cmd;
  cmd.i16(286, n);
  std::memcpy(cmd.at(288), &width, 4);
  cmd.b[292] = pixel;
  run(C_DB_PUT_LWIDTHINFO, dbcb, cmd);
}

// The fill colours are the palette entries of the colour table.
uint8_t DB_GET_FILLCLRINFO(uint8_t* dbcb, int16_t index, uint8_t* rgbf) {
  if (index < 0 || index > 255) return 0;
  Cmd cmd;
  cmd.i16(286, index);
  if (!run(C_DB_GET_FILLCLRINFO, dbcb, cmd) || cmd.b[292] == 0) return 0;
  if (rgbf) std::memcpy(rgbf, cmd.at(288), 4);
  return 1;
}

void DB_PUT_FILLCLRINFO(uint8_t* dbcb, int16_t index, const uint8_t* rgbf) {
  if (index < 0 || index > 255 || !rgbf) return;
  Cmd cmd;
  cmd.i16(286, index);
  std::memcpy(cmd.at(288), rgbf, 4);
  run(C_DB_PUT_FILLCLRINFO, dbcb, cmd);
}

int16_t DB_REP_LWIDTHMAX(uint8_t* dbcb) {
  Cmd cmd;
  return run(C_DB_REP_LWIDTHMAX, dbcb, cmd) ? cmd.i16(286) : int16_t(0);
}

int16_t DB_ADD_LWIDTHINFO(uint8_t* dbcb, float width, uint8_t pixel) {
  Cmd cmd;
  std::memcpy(cmd.at(286), &width, 4);
  cmd.b[290] = pixel;
  return run(C_DB_ADD_LWIDTHINFO, dbcb, cmd) ? cmd.i16(291) : int16_t(-1);
}

uint8_t DB_DEL_LWIDTHINFO(uint8_t* dbcb, int16_t n) {
  Cmd cmd;
  cmd.i16(286, n);
  return run(C_DB_DEL_LWIDTHINFO, dbcb, cmd) && cmd.b[288] != 0;
}

void DB_EXTABLE_SAVE(uint8_t* dbcb, int16_t kind) {
  Cmd cmd;
  cmd.i16(286, kind);
  run(C_DB_EXTABLE_SAVE, dbcb, cmd);
}

// ------------------------------------------------------------ extended data of elements

constexpr int kExdataRoom = 300;

int16_t DB_PUT_PRIM_EXDATA(uint8_t* dbcb, int32_t number, int32_t tag, const void* data, int16_t length) {
  if (length < 0 || length > kExdataRoom || (length > 0 && !data)) return -1;
  Cmd cmd;
  cmd.i32(286, number);
  cmd.i32(290, tag);
  if (length > 0) std::memcpy(cmd.at(294), data, size_t(length));
  qor::st_u16(cmd.at(594), uint16_t(length));
  return run(C_DB_PUT_PRIM_EXDATA, dbcb, cmd) ? int16_t(qor::ld_u16(cmd.at(594))) : int16_t(-1);
}

int16_t DB_GET_PRIM_EXDATA(uint8_t* dbcb, int32_t number, int32_t tag, void* buf, int16_t length) {
  if (length < 0 || (length > 0 && !buf)) return 0;
  Cmd cmd;
  cmd.i32(286, number);
  cmd.i32(290, tag);
  qor::st_u16(cmd.at(594), uint16_t(std::min<int>(length, kExdataRoom)));
  if (!run(C_DB_GET_PRIM_EXDATA, dbcb, cmd)) return 0;
  int n = std::min<int>({int(qor::ld_u16(cmd.at(594))), int(length), kExdataRoom});
  if (n > 0) std::memcpy(buf, cmd.at(294), size_t(n));
  return int16_t(n);
}

uint8_t DB_REP_PRIM_EXDATA(uint8_t* dbcb, uint8_t first, int32_t number, int32_t* tag, int16_t* length) {
  Cmd cmd;
  cmd.i32(286, number);
  cmd.b[596] = first ? 1 : 0;
  bool ok = run(C_DB_REP_PRIM_EXDATA, dbcb, cmd) && cmd.b[596] != 0;
  put(tag, ok ? cmd.i32(290) : int32_t(0));
  put(length, ok ? int16_t(qor::ld_u16(cmd.at(594))) : int16_t(0));
  return ok;
}

int16_t DB_DEL_PRIM_EXDATA(uint8_t* dbcb, int32_t number, int32_t tag) {
  Cmd cmd;
  cmd.i32(286, number);
  cmd.i32(290, tag);
  return run(C_DB_DEL_PRIM_EXDATA, dbcb, cmd) ? int16_t(0) : int16_t(-1);
}

// ------------------------------------------------------------ extended-data tables

constexpr int kExRoom = 400;  // 290 .. 689

void DB_GET_EX(uint8_t* dbcb, int16_t kind, int32_t* number, void* buf, int16_t length, int16_t* got,
               int16_t* status) {
  put(got, int16_t(0));
  put(status, int16_t(-1));
  if (!number || length < 0 || (length > 0 && !buf)) return;
  Cmd cmd;
  cmd.i16(286, kind);
  cmd.i16(288, int16_t(*number));
  int n = std::min<int>(length, kExRoom);
  cmd.i16(690, int16_t(n));
  if (!run(C_DB_GET_EX, dbcb, cmd)) return;
  int m = std::clamp<int>(cmd.i16(692), 0, n);
  if (m > 0) std::memcpy(buf, cmd.at(290), size_t(m));
  *number = cmd.i16(288);
  put(got, int16_t(m));
  put(status, cmd.i16(694));
}

void DB_PUT_EX(uint8_t* dbcb, int16_t kind, int32_t* number, const void* data, int16_t length, int16_t* done,
               int16_t* status) {
  put(done, int16_t(0));
  put(status, int16_t(-1));
  if (!number || length < 0 || length > kExRoom || (length > 0 && !data)) return;
  Cmd cmd;
  cmd.i16(286, kind);
  cmd.i16(288, int16_t(*number));
  if (length > 0) std::memcpy(cmd.at(290), data, size_t(length));
  cmd.i16(690, length);
  if (!run(C_DB_PUT_EX, dbcb, cmd)) return;
  *number = cmd.i16(288);
  put(done, cmd.i16(692));
  put(status, cmd.i16(694));
}

int16_t DB_PUT_NAME_EX(uint8_t* dbcb, const char* text) {
  Cmd cmd;
  std::string_view t = zview(text, 255);
  if (!t.empty()) std::memcpy(cmd.at(286), t.data(), t.size());
  return run(C_DB_PUT_NAME_EX, dbcb, cmd) ? cmd.i16(544) : int16_t(0);
}

int16_t DB_GET_NAME_EX(uint8_t* dbcb, int16_t number, char* buf) {
  Cmd cmd;
  cmd.i16(544, number);
  if (!run(C_DB_GET_NAME_EX, dbcb, cmd)) {
    copy_zstr(buf, {}, 258);
    return -1;
  }
  copy_zstr(buf, zview(reinterpret_cast<const char*>(cmd.at(286)), 256), 258);
  return cmd.i16(544);
}

// ------------------------------------------------------------ undo blocks

void DB_BLOCK_START(uint8_t* dbcb) {
  Cmd cmd;
  run(C_DB_BLOCK_START, dbcb, cmd);
}
void DEF_BREAK_POINT(uint8_t* dbcb) {
  Cmd cmd;
  run(C_DEF_BREAK_POINT, dbcb, cmd);
}
void DB_STEP_RECOVER(uint8_t* dbcb) {
  Cmd cmd;
  run(C_DB_STEP_RECOVER, dbcb, cmd);
}
void DB_BLOCK_END(uint8_t* dbcb) {
  Cmd cmd;
  run(C_DB_BLOCK_END, dbcb, cmd);
}
void UNDO_LIST_POP_START(uint8_t* dbcb) {
  Cmd cmd;
  run(C_UNDO_LIST_POP_START, dbcb, cmd);
}
void UNDO_LIST_POP(uint8_t* dbcb, int32_t* number) {
  Cmd cmd;
  put(number, run(C_UNDO_LIST_POP, dbcb, cmd) ? cmd.i32(286) : int32_t(-1));
}

// The current view field is the view side's: nothing changes here.
void DB_ZUBAN_SET(uint8_t*, int16_t) {}

}  // extern "C"
