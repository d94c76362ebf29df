// The calls of the family in y4dbcal/elements.h.
#include <algorithm>
#include <cstring>
#include <string_view>

#include "calls.h"
#include "y4dbcal/y4dbcal.h"

using namespace y4dbcal;

namespace {

constexpr int kCoord = 16;
constexpr int kContaPoint = 32;
constexpr int kBoundaryRecord = 50;
constexpr int kFillHead = 10 + 50;  // 8-byte head, face attribute, outline record
constexpr int kHoleHeaderRoom = 48;
constexpr int kTextRoom = 80;       // the longest text a string element holds
// The element cursor in the control block: its state (3: a block not yet
// used, whose next move finishes nothing) and its element id.
constexpr int kState = 258;
constexpr uint8_t kStateQuiet = 3;
constexpr int kCursorId = 260;

// One vertex of `size` bytes at the cursor. True when it was read whole;
// `r` gets the cursor's answer.
bool read_vertex(uint8_t* dbcb, uint8_t* buf, int size, uint8_t& r) {
  uint16_t pos = dbcb ? qor::ld_u16(dbcb + kPos) : 0;
  r = DB_GET(dbcb, buf, int16_t(size));
  return r == 0 && int(qor::ld_u16(dbcb + kPos)) - int(pos) == size;
}

// The base kind of a stored kind (kinds 51 .. 81 and negative kinds are
// stored like their base kind).
int base_kind(int16_t k) {
  int a = k < 0 ? -k : k;
  return a > 50 ? a - 50 : a;
}

}  // namespace

extern "C" {

// ------------------------------------------------------------ vertices

uint8_t DB_COORD_READ(uint8_t* dbcb, double* x, double* y) {
  uint8_t b[kCoord];
  uint8_t r;
  if (read_vertex(dbcb, b, kCoord, r)) {
    put(x, qor::ld_f64(b));
    put(y, qor::ld_f64(b + 8));
  }
  return r;
}

uint8_t DB_COORD_WRITE(uint8_t* dbcb, double x, double y) {
  uint8_t b[kCoord];
  qor::st_f64(b, x);
  qor::st_f64(b + 8, y);
  return DB_PUT(dbcb, b, kCoord);
}

uint8_t DB_CONTA_POINT_READ(uint8_t* dbcb, DBCAL_CONTA_POINT* point) {
  uint8_t b[kContaPoint];
  uint8_t r;
  if (read_vertex(dbcb, b, kContaPoint, r) && point) std::memcpy(point, b, kContaPoint);
  return r;
}

uint8_t DB_CONTA_POINT_WRITE(uint8_t* dbcb, const DBCAL_CONTA_POINT* point) {
  if (!point) return 3;
  return DB_PUT(dbcb, point, kContaPoint);
}

uint8_t DB_PUT_BEZI(uint8_t* dbcb, const double* points, int16_t size) {
  if (!points || (size != 16 && size != 48)) return 3;
  uint8_t b[48];
  for (int i = 0; i < size / 8; ++i) qor::st_f64(b + 8 * i, points[i]);
  return DB_PUT(dbcb, b, size);
}

// ------------------------------------------------------------ buffer blocks

void DB_BUFFER_START(uint8_t* dbcb) {
  Cmd cmd;
  run(C_DB_BUFFER_START, dbcb, cmd);
}

void DB_BUFFER_END(uint8_t* dbcb) {
  Cmd cmd;
  run(C_DB_BUFFER_END, dbcb, cmd);
}

// ------------------------------------------------------------ fill-hole header

uint8_t DB_GET_FILLHOLE_HEADER(uint8_t* dbcb, int32_t number, uint8_t* header48) {
  if (header48) std::memset(header48, 0, kHoleHeaderRoom);
  if (!dbcb) return 0;
  // A copy of the block, its cursor unused, walks to the element: the
  // caller's cursor stays where it is.
  uint8_t cb[kDbcb];
  std::memcpy(cb, dbcb, kDbcb);
  cb[kState] = kStateQuiet;
  qor::st_i32(cb + kCursorId, 0);
  if (DB_SEEK(cb, number) != 0) return 0;
  int16_t rest = 0;
  DB_REST_RECORD(cb, &rest);
  int len = uint16_t(rest);
  if (len < kFillHead) return 0;
  int16_t kind = 0;
  if (DB_GET(cb, &kind, 2) != 0 || base_kind(kind) != 16) return 0;
  int tail = (len - kFillHead) % kBoundaryRecord;
  if (tail < 4) return 0;
  // Over the fixed part and the boundary records to the header.
  uint8_t skip[kBlock - 288];
  for (int left = len - 2 - tail; left > 0;) {
    int n = std::min<int>(left, int(sizeof skip));
    if (DB_GET(cb, skip, int16_t(n)) != 0) return 0;
    left -= n;
  }
  uint8_t h[kBoundaryRecord] = {};
  if (DB_GET(cb, h, int16_t(tail)) != 0) return 0;
  if (header48) std::memcpy(header48, h, size_t(std::min(tail, kHoleHeaderRoom)));
  return 1;
}

// ------------------------------------------------------------ ready-made elements

int32_t DB_LINE_APUT(uint8_t* dbcb, int32_t number, int16_t layer, int16_t vfno, int16_t pen, int16_t ltype,
                     double d1, double d2, double d3, double x1, double y1, double x2, double y2) {
  Cmd cmd;
  cmd.i32(286, number);
  cmd.i16(290, layer);
  cmd.i16(292, vfno);
  cmd.i16(294, pen);
  cmd.i16(296, ltype);
  cmd.f64(298, d1);
  cmd.f64(306, d2);
  cmd.f64(314, d3);
  cmd.f64(332, x1);
  cmd.f64(340, y1);
  cmd.f64(364, x2);
  cmd.f64(372, y2);
  return run(C_DB_LINE_APUT, dbcb, cmd) ? cmd.i32(286) : -1;
}

int32_t DB_MOJI_APUT(uint8_t* dbcb, int32_t number, int16_t layer, int16_t vfno, int16_t pen, int16_t font,
                     double size, double sx, double sy, double ex, double ey, double dir, const uint8_t* text) {
  Cmd cmd;
  cmd.i32(286, number);
  cmd.i16(290, layer);
  cmd.i16(292, vfno);
  cmd.i16(294, pen);
  cmd.i16(322, font);
  cmd.f64(324, size);
  cmd.f64(332, sx);
  cmd.f64(340, sy);
  cmd.f64(364, ex);
  cmd.f64(372, ey);
  cmd.f64(380, dir);
  std::string_view t = text ? qor::pstr_view(text) : std::string_view();
  cmd.pstr(388, t, kTextRoom);
  return run(C_DB_MOJI_APUT, dbcb, cmd) ? cmd.i32(286) : -1;
}

// ------------------------------------------------------------ sets

int16_t DB_PRMSET_MAKE(uint8_t* dbcb, int16_t value, const uint8_t* name, int32_t v, int32_t first,
                       int32_t last, uint8_t collect) {
  Cmd cmd;
  cmd.i16(286, value);
  std::string_view n = name ? qor::pstr_view(name) : std::string_view();
  qor::put_fixed(reinterpret_cast<char*>(cmd.at(288)), 16, n.substr(0, qor::safe_cut(n, 16)));
  // The block: v, first, last and the collect flag.
  cmd.i32(304, v);
  cmd.i32(308, first);
  cmd.i32(312, last);
  cmd.b[316] = collect ? 1 : 0;
  cmd.i32(344, first);
  cmd.i32(348, last);
  cmd.b[352] = collect ? 1 : 0;
  return run(C_DB_PRMSET_MAKE, dbcb, cmd) ? int16_t(0) : int16_t(-1);
}

int16_t DB_PRMSET_DEL(uint8_t* dbcb, int32_t number) {
  Cmd cmd;
  cmd.i32(344, number);
  return run(C_DB_PRMSET_DEL, dbcb, cmd) ? int16_t(0) : int16_t(-1);
}

void SCH_SET(uint8_t* dbcb, int32_t* number) {
  Cmd cmd;
  cmd.i32(286, number ? *number : 0);
  put(number, run(C_SCH_SET, dbcb, cmd) ? cmd.i32(286) : int32_t(-1));
}

void SCH_SET_NAME(uint8_t* dbcb, const uint8_t* name, int32_t* number) {
  Cmd cmd;
  std::string_view n = name ? qor::pstr_view(name) : std::string_view();
  cmd.pstr(288, n, 16);
  put(number, run(C_SCH_SET_NAME, dbcb, cmd) ? cmd.i32(303) : int32_t(-1));
}

void ID_OUT(uint8_t*, int32_t) {}

}  // extern "C"
