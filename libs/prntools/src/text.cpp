// Code page 932 helpers of the print-database tools.
#include <cstring>
#include <string_view>

#include "prntools/prntools.h"
#include "qcore/text.h"

extern "C" {

int32_t TqdStr_CharKind(const char* text, int32_t position) {
  if (text == nullptr) return -9208;
  std::string_view s(text);
  if (position < 0 || static_cast<size_t>(position) >= s.size()) return -9209;
  switch (qor::byte_kind(s, static_cast<size_t>(position))) {
    case qor::ByteKind::Single: return 100;
    case qor::ByteKind::Lead: return 101;
    case qor::ByteKind::Trail: return 102;
  }
  return 100;
}

int32_t TqdStr_InsertAt(char* buffer, int32_t position, const char* text) {
  if (buffer == nullptr || text == nullptr) return -9206;
  size_t len = std::strlen(buffer);
  if (position < 0 || static_cast<size_t>(position) > len) return -9206;
  size_t n = std::strlen(text);
  std::memmove(buffer + position + n, buffer + position, len - static_cast<size_t>(position) + 1);
  std::memcpy(buffer + position, text, n);
  return 0;
}

int32_t TqdDos_AddBackslash(char* path) {
  if (path == nullptr) return -9223;
  std::string_view s(path);
  if (s.empty()) return -9224;
  size_t last = s.size() - 1;
  qor::ByteKind k = qor::byte_kind(s, last);
  // A lone first byte at the end: left alone.
  if (k != qor::ByteKind::Trail && qor::is_lead(static_cast<uint8_t>(s[last]))) return 0;
  if (k == qor::ByteKind::Single && s[last] == '\\') return 0;
  path[s.size()] = '\\';
  path[s.size() + 1] = '\0';
  return 0;
}

}
