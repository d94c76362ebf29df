// Drawing locks and the binder mark over the session's marks.
#include <unistd.h>

#include <string>

#include "qcore/paths.h"
#include "qcore/text.h"
#include "y4cad_et/y4cad_et.h"

namespace {

constexpr const char* kLocks = "locks";
constexpr const char* kBinder = "binder";
constexpr const char* kCurrent = "CURRENT";

std::string key_of(const uint8_t* path) {
  if (path == nullptr) return {};
  return y4cad_et::SessionMarks::key_of(qor::pstr_view(path));
}

std::string holder() { return std::to_string(::getpid()); }

std::string unhex(std::string_view h) {
  auto digit = [](char c) { return c <= '9' ? c - '0' : c - 'A' + 10; };
  std::string out;
  for (size_t i = 0; i + 1 < h.size(); i += 2) out += static_cast<char>(digit(h[i]) * 16 + digit(h[i + 1]));
  return out;
}

}  // namespace

namespace y4cad_et {

std::string current_binder() { return unhex(SessionMarks(kBinder).get(kCurrent)); }

}  // namespace y4cad_et

extern "C" {

bool CADZUMENLOCKING(const uint8_t* path) {
  std::string key = key_of(path);
  return !key.empty() && !y4cad_et::SessionMarks(kLocks).get(key).empty();
}

int32_t CADZUMENLOCK(const uint8_t* path) {
  std::string key = key_of(path);
  if (key.empty()) return -1;
  // A forced open takes the lock over: the last locker holds it.
  return y4cad_et::SessionMarks(kLocks).set(key, holder(), true) ? 0 : -1;
}

int32_t CADZUMENUNLOCK(const uint8_t* path) {
  std::string key = key_of(path);
  if (key.empty()) return -1;
  // Whoever closes the drawing releases its lock, whoever took it.
  return y4cad_et::SessionMarks(kLocks).remove(key) ? 0 : -1;
}

int32_t CADBINDERLOCK(const uint8_t* folder) {
  std::string key = key_of(folder);
  if (key.empty()) return -1;
  return y4cad_et::SessionMarks(kBinder).set(kCurrent, key, true) ? 0 : -1;
}

}  // extern "C"
