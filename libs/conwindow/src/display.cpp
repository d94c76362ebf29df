// Whether the host's window can be shown at all, asked before Qt is
// started (Qt ends the process when its display does not answer).
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "conwindow/conwindow.h"

namespace {

bool display_available(std::string& why) {
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  if (platform && *platform && std::string(platform).rfind("xcb", 0) != 0) return true;  // named by the user
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if (wayland && *wayland && !platform) return true;
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) {
    why = "no display (DISPLAY is not set)";
    return false;
  }
  xcb_connection_t* c = xcb_connect(display, nullptr);
  const bool ok = c && xcb_connection_has_error(c) == 0;
  if (c) xcb_disconnect(c);
  if (!ok) why = std::string("the display ") + display + " does not answer";
  return ok;
}

}  // namespace

int conwindow_display_available(char* why, int size) {
  std::string w;
  const bool ok = display_available(w);
  if (why && size > 0) {
    const size_t n = std::min(w.size(), size_t(size - 1));
    w.copy(why, n);
    why[n] = 0;
  }
  return ok ? 1 : 0;
}
