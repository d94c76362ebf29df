// The library's own link to the file-and-folder service (modules LCCAL_,
// LCSNDRCV, SUB_DIR, DIR_TYPE): the folder requests the element-kind
// tables ask. The task programs carry their own copies of these modules.
#include <cstring>

#include "appkit_clients.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "y4nubexd/y4nubexd.h"

namespace appkit {

namespace {

TCB g_link{};

constexpr size_t kBlock = 1026;

// The reply text at `off` (capacity `cap`) into a text of capacity 80.
void take_text(const uint8_t* b, size_t off, size_t cap, uint8_t* out80) {
  size_t n = b[off] > cap ? cap : b[off];
  std::string_view v(reinterpret_cast<const char*>(b + off + 1), n);
  n = qor::safe_cut(v, cap);
  out80[0] = uint8_t(n);
  std::memcpy(out80 + 1, v.data(), n);
}

// A folder with one backslash appended when it fits in 80 characters.
void with_separator(uint8_t* path80) {
  if (path80[0] < 80) path80[1 + path80[0]++] = '\\';
}

}  // namespace

void FLSVCSTT() { SRVLNK2(&g_link, "FLSVC   "); }
void FLSVCEND() { SRVUNLNK(&g_link); }

void LCSNDRCV(uint8_t* block) {
  SRVLCK(&g_link);
  C_SEND(&g_link, block, int32_t(kBlock));
  C_RECV(&g_link, block, int32_t(kBlock));
  SRVUNLCK(&g_link);
}

void ZGET_DIR(int32_t selector, int32_t kind, uint8_t* path80) {
  // A fresh block: an unanswered request gives an empty path.
  uint8_t b[kBlock] = {};
  qor::st_i16(b, 92);
  qor::st_i16(b + 2, int16_t(selector));
  qor::st_i16(b + 4, int16_t(kind));
  LCSNDRCV(b);
  take_text(b, 6, 80, path80);
}

void ZGETSDIR(uint8_t* path80) {
  ZGET_DIR(1, 10, path80);
  with_separator(path80);
}

void ZGETWDIR(uint8_t* path80) {
  ZGET_DIR(1, 16, path80);
  with_separator(path80);
}

void DIR_TYPE(uint8_t* text41) {
  uint8_t b[kBlock] = {};
  qor::st_i16(b, -5);
  LCSNDRCV(b);
  uint8_t t[81];
  take_text(b, 2, 41, t);
  std::memcpy(text41, t, 1 + t[0]);
}

}  // namespace appkit
