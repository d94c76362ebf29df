// Field helpers of the file-and-folder service blocks (module-private).
#pragma once

#include <cstring>
#include <string>
#include <string_view>

#include "framework/framework.h"
#include "qcore/text.h"

namespace fw {

// A fresh block with its code: the bytes a request does not name are zero,
// so an unanswered request yields zeros and empty texts.
struct Block {
  FLSVC_REQUEST r{};
  explicit Block(int16_t code) { r.code = code; }
  uint8_t* at(size_t block_offset) { return reinterpret_cast<uint8_t*>(&r) + block_offset; }
  void i16(size_t off, int32_t v) { qor::st_i16(at(off), int16_t(v)); }
  // 16-bit reply, widened without sign.
  int32_t u16(size_t off) { return qor::ld_u16(at(off)); }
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
  void exchange() { LCSNDRCV(&FLSVC_LINK, &r); }
};

// Writes a length-prefixed text of capacity `cap` to a caller's buffer.
inline void put_pstr(uint8_t* out, std::string_view s, size_t cap) {
  size_t n = qor::safe_cut(s, cap);
  out[0] = uint8_t(n);
  std::memcpy(out + 1, s.data(), n);
}

}  // namespace fw
