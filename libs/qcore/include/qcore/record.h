// Byte-exact records.
//
// Records kept on disk or sent between processes are packed structures of
// fixed layout in little-endian order, with no pointers inside. Declare them
// with QOR_PACKED and pin their size with QOR_RECORD(Type, bytes); read
// scalar fields of raw buffers with the load/store helpers below.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

static_assert(std::endian::native == std::endian::little,
              "records are stored in the machine's order, which must be little-endian");

#define QOR_PACKED __attribute__((packed))

#define QOR_RECORD(T, bytes)                                                   \
  static_assert(sizeof(T) == (bytes), #T " must be " #bytes " bytes");         \
  static_assert(std::is_trivially_copyable_v<T> && std::is_standard_layout_v<T>, \
                #T " must be a plain record")

#define QOR_OFFSET(T, field, off) \
  static_assert(offsetof(T, field) == (off), #T "." #field " must be at " #off)

namespace qor {

inline int16_t ld_i16(const void* p) { int16_t v; std::memcpy(&v, p, 2); return v; }
inline uint16_t ld_u16(const void* p) { uint16_t v; std::memcpy(&v, p, 2); return v; }
inline int32_t ld_i32(const void* p) { int32_t v; std::memcpy(&v, p, 4); return v; }
inline uint32_t ld_u32(const void* p) { uint32_t v; std::memcpy(&v, p, 4); return v; }
inline double ld_f64(const void* p) { double v; std::memcpy(&v, p, 8); return v; }
inline float ld_f32(const void* p) { float v; std::memcpy(&v, p, 4); return v; }

inline void st_i16(void* p, int16_t v) { std::memcpy(p, &v, 2); }
inline void st_u16(void* p, uint16_t v) { std::memcpy(p, &v, 2); }
inline void st_i32(void* p, int32_t v) { std::memcpy(p, &v, 4); }
inline void st_u32(void* p, uint32_t v) { std::memcpy(p, &v, 4); }
inline void st_f64(void* p, double v) { std::memcpy(p, &v, 8); }
inline void st_f32(void* p, float v) { std::memcpy(p, &v, 4); }

// Copy a record to or from raw bytes.
template <class T>
inline T ld_rec(const void* p) {
  static_assert(std::is_trivially_copyable_v<T>);
  T v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
template <class T>
inline void st_rec(void* p, const T& v) {
  static_assert(std::is_trivially_copyable_v<T>);
  std::memcpy(p, &v, sizeof v);
}

}  // namespace qor
