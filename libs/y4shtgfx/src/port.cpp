/*
 * Registers each port under a serial number while it exists, so a holder of the number can find
 * out whether the port is still there.
 */
#include <map>
#include <mutex>

#include "y4shtgfx/port.h"

namespace shtgfx {

namespace {
std::mutex g_mu;
uint64_t g_next = 1;
std::map<uint64_t, Port*>& live() {
  // Never freed, so ports destroyed during process exit still find it.
  static std::map<uint64_t, Port*>* s = new std::map<uint64_t, Port*>;
  return *s;
}
}  // namespace

Port::Port() {
  std::lock_guard<std::mutex> g(g_mu);
  serial_ = g_next++;
  live()[serial_] = this;
}

Port::~Port() {
  std::lock_guard<std::mutex> g(g_mu);
  live().erase(serial_);
}

Port* Port::alive(uint64_t serial) {
  std::lock_guard<std::mutex> g(g_mu);
  auto it = live().find(serial);
  return it == live().end() ? nullptr : it->second;
}

}  // namespace shtgfx
