// Field helpers of the file-and-folder service blocks (module-private).
#pragma once

#include <cstring>
#include <string>
#include <string_view>

#include "flsvcli/flsvcli.h"
#include "qcore/record.h"
#include "qcore/text.h"

namespace flsvcli {

// A fresh block with its code. Bytes a request does not name are zero.
struct Block {
  FLSVC_REQUEST r{};
  explicit Block(int16_t code) { r.code = code; }
  uint8_t* at(size_t block_offset) { return reinterpret_cast<uint8_t*>(&r) + block_offset; }
  void i16(size_t off, int32_t v) { qor::st_i16(at(off), int16_t(v)); }
  void i32(size_t off, int32_t v) { qor::st_i32(at(off), v); }
  // 16-bit reply, widened without sign / with sign.
  int32_t u16(size_t off) { return qor::ld_u16(at(off)); }
  int32_t s16(size_t off) { return qor::ld_i16(at(off)); }
  int32_t s32(size_t off) { return qor::ld_i32(at(off)); }
  void text(size_t off, std::string_view s, size_t cap) {
    size_t n = qor::safe_cut(s, cap);
    *at(off) = uint8_t(n);
    std::memcpy(at(off) + 1, s.data(), n);
  }
  std::string text(size_t off, size_t cap) {
    size_t n = *at(off) > cap ? cap : *at(off);
    std::string_view v(reinterpret_cast<const char*>(at(off) + 1), n);
    return std::string(v.substr(0, qor::safe_cut(v, cap)));
  }
  // The exchange on the process's link: 0, or the failing status (the
  // block then keeps the request).
  int32_t exchange() { return LCSNDRCV(&FLSVC_LINK, &r); }
};

// Writes a length-prefixed text of capacity `cap` to a caller's buffer.
inline void put_pstr(uint8_t* out, std::string_view s, size_t cap) {
  size_t n = qor::safe_cut(s, cap);
  out[0] = uint8_t(n);
  std::memcpy(out + 1, s.data(), n);
}

// Stubs of one reply field: a text / a 16-bit value widened without sign.
inline int32_t ask_text(Block& b, size_t off, size_t cap, uint8_t* out) {
  int32_t rc = b.exchange();
  if (rc == 0) put_pstr(out, b.text(off, cap), cap);
  return rc;
}
inline int32_t ask_u16(Block& b, size_t off, int32_t* out) {
  int32_t rc = b.exchange();
  if (rc == 0) *out = b.u16(off);
  return rc;
}

}  // namespace flsvcli
