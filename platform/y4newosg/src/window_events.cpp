// Window events of the window side: the keyboard's Pause key, pressed by a
// test or by the host after a number of drawing calls, and the messages
// posted to windows, kept in order and written to the device log.
#include <cstdio>

#include "internal.h"

using osg::lib;

namespace {
constexpr int32_t kPauseKey = 0x13;
constexpr int16_t kKeyDown = int16_t(0x8000);
}  // namespace

extern "C" {

void osgw_pause_after(int32_t n) {
  std::lock_guard<std::mutex> g(lib().mu);
  lib().pause_at = n < 0 ? -1 : lib().drawn_calls + n;
}

int16_t osgw_async_key_state(int32_t vk) {
  std::lock_guard<std::mutex> g(lib().mu);
  osg::Library& l = lib();
  if (vk != kPauseKey || l.pause_at < 0 || l.drawn_calls < l.pause_at) return 0;
  l.pause_at = -1;
  return kKeyDown;
}

bool osgw_post_message(int32_t handle, uint32_t msg, int64_t wparam, int64_t lparam) {
  std::lock_guard<std::mutex> g(lib().mu);
  osg::Library& l = lib();
  l.posted.push_back({handle, msg, wparam, lparam});
  char buf[96];
  std::snprintf(buf, sizeof buf, "POST_MESSAGE %d %u %lld %lld", handle, msg, static_cast<long long>(wparam),
                static_cast<long long>(lparam));
  osg::log_line(buf);
  for (const auto& [k, w] : l.windows)
    if (w.handle == handle && handle != 0) return true;
  return false;
}

int32_t osgw_posted_count(void) {
  std::lock_guard<std::mutex> g(lib().mu);
  return int32_t(lib().posted.size());
}

bool osgw_posted_get(int32_t k, int32_t* handle, uint32_t* msg, int64_t* wparam, int64_t* lparam) {
  std::lock_guard<std::mutex> g(lib().mu);
  const auto& p = lib().posted;
  if (k < 0 || size_t(k) >= p.size()) return false;
  if (handle) *handle = p[size_t(k)].handle;
  if (msg) *msg = p[size_t(k)].msg;
  if (wparam) *wparam = p[size_t(k)].wparam;
  if (lparam) *lparam = p[size_t(k)].lparam;
  return true;
}

void osgw_posted_clear(void) {
  std::lock_guard<std::mutex> g(lib().mu);
  lib().posted.clear();
}

}  // extern "C"
