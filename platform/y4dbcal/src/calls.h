// Shared by the call files: the call table, the command block a call
// fills and the small helpers every call uses.
#pragma once

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "call_table.h"
#include "drawing.h"
#include "qcore/record.h"
#include "qcore/text.h"

namespace y4dbcal {

enum Call : int {
#define Y4DBCAL_ENUM(name, code) C_##name,
  Y4DBCAL_CALLS(Y4DBCAL_ENUM)
#undef Y4DBCAL_ENUM
};
struct CallMap {
  const char* name;
  int16_t code;
};
inline constexpr CallMap kCallMap[] = {
#define Y4DBCAL_ROW(name, code) {#name, code},
    Y4DBCAL_CALLS(Y4DBCAL_ROW)
#undef Y4DBCAL_ROW
};

struct Cmd {
  uint8_t b[kBlock] = {};
  uint8_t* at(int off) { return b + off; }
  int16_t i16(int off) const { return qor::ld_i16(b + off); }
  int32_t i32(int off) const { return qor::ld_i32(b + off); }
  double f64(int off) const { return qor::ld_f64(b + off); }
  void i16(int off, int16_t v) { qor::st_i16(b + off, v); }
  void i32(int off, int32_t v) { qor::st_i32(b + off, v); }
  void f64(int off, double v) { qor::st_f64(b + off, v); }
  // A length-prefixed text of at most `cap` bytes (never a split character).
  void pstr(int off, std::string_view s, size_t cap) { qor::pstr_set(b + off, s, cap); }
  std::string_view pstr(int off) const { return qor::pstr_view(b + off); }
};

// Notes a command in the call log when it is on (call_log.cpp).
void note_call(const char* name);

// Sends the call's command with the caller's control block; the cursor
// comes back into it. False when the block designates no open drawing.
inline bool run(Call c, uint8_t* dbcb, Cmd& cmd) {
  if (!dbcb) return false;
  note_call(kCallMap[c].name);
  qor::st_i16(cmd.b, kCallMap[c].code);
  std::memcpy(cmd.b + kDbcbOff, dbcb, kDbcb);
  if (!exec(cmd.b)) return false;
  std::memcpy(dbcb, cmd.b + kDbcbOff, kDbcb);
  return true;
}

// A cursor call on a drawing that is not open: "not found".
inline uint8_t not_open(uint8_t* dbcb) {
  if (dbcb) dbcb[kRtn1] = 3;
  return 3;
}

inline void copy_pstr(uint8_t* out, std::string_view s, size_t cap) {
  if (out) qor::pstr_set(out, s, cap);
}
inline void copy_zstr(char* out, std::string_view s, size_t cap) {
  if (!out) return;
  size_t n = std::min(s.size(), cap - 1);
  n = qor::safe_cut(s, n);
  if (n > 0) std::memcpy(out, s.data(), n);  // an empty view may have no data
  out[n] = 0;
}
inline std::string_view zview(const char* s, size_t cap) {
  if (!s) return {};
  size_t n = 0;
  while (n < cap && s[n]) ++n;
  return {s, n};
}

template <typename T>
void put(T* p, T v) {
  if (p) *p = v;
}

// A point through a layer or view transform: number at 286, the point in
// at `in`, out at `out` (unchanged when the drawing is not open).
inline void transform(Call c, uint8_t* dbcb, int16_t number, double x, double y, double* X, double* Y, int in,
                      int out) {
  Cmd cmd;
  cmd.i16(286, number);
  cmd.f64(in, x);
  cmd.f64(in + 8, y);
  bool ok = run(c, dbcb, cmd);
  put(X, ok ? cmd.f64(out) : x);
  put(Y, ok ? cmd.f64(out + 8) : y);
}

}  // namespace y4dbcal
