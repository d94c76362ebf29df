// Module WINISRV: private-profile reads and writes with length-prefixed
// texts, over the suite's INI layer.
#include <algorithm>
#include <string>

#include "qcore/paths.h"
#include "qcore/settings.h"
#include "qcore/winisrv.h"

namespace {
// The first byte is the length and the text follows; a null pointer counts as empty text.
std::string z(const uint8_t* p) { return p ? std::string(reinterpret_cast<const char*>(p + 1), p[0]) : std::string(); }
}  // namespace

extern "C" {

int32_t W32SGETPRIVATEPROFILESTRING(const uint8_t* section, const uint8_t* key, const uint8_t* def,
                                    uint8_t* value, int32_t size, const uint8_t* file) {
  // Emptied first, so that a bad path, a size of zero or less, or an empty result leaves a valid
  // empty string.
  value[0] = 0;
  auto host = qor::host_path(z(file));
  if (!host.ok() || size <= 0) return 0;
  char buf[256] = {};
  std::string s = z(section), k = z(key), d = z(def);
  // The size is capped at the 256 bytes of buf, whatever the caller passes.
  size_t count = qor::ini::get_string(host.path, s.c_str(), k.c_str(), d.c_str(), buf,
                                      size_t(std::min<int32_t>(size, 256)));
  if (count > 0) {
    // The length byte holds at most 255; value needs room for that byte plus n bytes of text.
    size_t n = std::min<size_t>(count, 255);
    value[0] = uint8_t(n);
    std::copy(buf, buf + n, value + 1);
  }
  return int32_t(count);
}

int32_t W32SWRITEPRIVATEPROFILESTRING(const uint8_t* section, const uint8_t* key,
                                      const uint8_t* value, const uint8_t* file) {
  auto host = qor::host_path(z(file));
  if (!host.ok()) return 0;
  std::string s = z(section), k = z(key), v = z(value);
  // Gives 1 when the write succeeds and 0 when it fails, the same 0 as for an unusable path.
  return qor::ini::write_string(host.path, s.c_str(), k.c_str(), v.c_str()) ? 1 : 0;
}

}  // extern "C"
