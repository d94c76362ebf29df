/*
 * Serves settings through numbered handles. Opening a subkey files its name under a fresh number,
 * and a query turns the number back into the name and asks the settings for the value, so no value
 * is kept here. The handle table is shared by the whole process and guarded by its mutex.
 */
#include "y4cdssrv/y4cdssrv.h"

#include <cstring>
#include <map>
#include <mutex>
#include <string>

#include "qcore/settings.h"
#include "qcore/text.h"

namespace {

constexpr int32_t kMissing = 2;      // the value or key is not there
constexpr int32_t kBadHandle = 6;    // the key is not open
constexpr size_t kBufferSize = 128;

struct Keys {
  std::mutex mu;
  std::map<uint32_t, std::string> open;  // key -> subkey
  uint32_t next = 1;
};

Keys& keys() {
  static Keys k;
  return k;
}

void put_text(char* buffer, std::string_view s) {
  // One byte is held back for the zero: 126 single bytes and a two-byte character come out as 126,
  // not 127.
  size_t n = qor::safe_cut(s, kBufferSize - 1);
  std::memcpy(buffer, s.data(), n);
  buffer[n] = 0;
}

}  // namespace

extern "C" {

int32_t CdsRegOpenQor(const char* subkey, uint32_t* key) {
  if (!subkey || !key) return kBadHandle;
  std::string path = std::string(qor::reg::kQorKey) + "\\" + subkey;
  Keys& k = keys();
  {
    // The handle is filed before the key is looked for, so an answer of 2 also leaves a handle to
    // close.
    std::lock_guard<std::mutex> lock(k.mu);
    *key = k.next++;
    k.open[*key] = subkey;
  }
  using qor::reg::Hive;
  bool exists = qor::reg::key_exists(Hive::CurrentUser, path) ||
                qor::reg::key_exists(Hive::LocalMachine, path);
  return exists ? 0 : kMissing;
}

int32_t CdsRegQValue(uint32_t key, const char* name, const char* def, char* buffer) {
  std::string subkey;
  {
    // The name is copied out so that the lock is not held while the settings are read.
    Keys& k = keys();
    std::lock_guard<std::mutex> lock(k.mu);
    auto it = k.open.find(key);
    if (it == k.open.end()) return kBadHandle;
    subkey = it->second;
  }
  if (!buffer) return kBadHandle;
  auto v = name ? qor::reg::qor_string(subkey, name) : std::nullopt;
  if (v) {
    put_text(buffer, *v);
    return 0;
  }
  put_text(buffer, def ? def : "");
  return kMissing;
}

int32_t CdsRegClose(uint32_t key) {
  Keys& k = keys();
  std::lock_guard<std::mutex> lock(k.mu);
  return k.open.erase(key) ? 0 : kBadHandle;
}

}  // extern "C"
