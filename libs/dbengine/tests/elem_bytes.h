// Element records built field by field for the engine's tests: the
// 8-byte header (kind, layer, view field, attribute), then the fields
// appended in order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "qcore/record.h"

namespace dbeng::testing {

struct Bytes {
  std::vector<uint8_t> b;
  Bytes(int16_t kind, int16_t layer = 1, int16_t attr = 0) {
    i16(kind).i16(layer).i16(0).i16(attr);
  }
  Bytes& i16(int16_t v) {
    size_t at = b.size();
    b.resize(at + 2);
    qor::st_i16(b.data() + at, v);
    return *this;
  }
  Bytes& i32(int32_t v) {
    size_t at = b.size();
    b.resize(at + 4);
    qor::st_i32(b.data() + at, v);
    return *this;
  }
  Bytes& f(std::initializer_list<double> v) {
    for (double d : v) {
      size_t at = b.size();
      b.resize(at + 8);
      qor::st_f64(b.data() + at, d);
    }
    return *this;
  }
  Bytes& f32(float v) {
    size_t at = b.size();
    b.resize(at + 4);
    qor::st_f32(b.data() + at, v);
    return *this;
  }
  Bytes& u8(uint8_t v) {
    b.push_back(v);
    return *this;
  }
  Bytes& pad(size_t n) {
    b.resize(b.size() + n);
    return *this;
  }
  // a 50-byte fill part: kind and reals
  Bytes& part(int16_t kind, std::initializer_list<double> v) {
    size_t at = b.size();
    i16(kind).f(v);
    b.resize(at + 50);
    return *this;
  }
};

}  // namespace dbeng::testing
