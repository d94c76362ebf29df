// The host's window of a task (`qorhost run NAME --window`): one main
// window with the host's view (window 1 of the graphics library's window
// side, drawn live from its surface) and the task's console, whose screen
// the console sends over a socket (y4conlib/window_link.h). Qt lives only
// inside this library; its callers see plain C++.
#pragma once

#include <functional>
#include <string>

// The host loads the library at run time (qcore/library.h) and finds these
// by name, so that a host that shows no window never loads Qt.
extern "C" {

// 1 when a window can be shown: an X display that answers (DISPLAY), a
// Wayland one (WAYLAND_DISPLAY), or a Qt platform named by QT_QPA_PLATFORM;
// else 0 with the reason a person reads in `why` (UTF-8, cut to `size`).
int conwindow_display_available(char* why, int size);

// Shows the window on this (the process's main) thread and runs
// `body(arg)` on a thread of its own; the window goes when `body` returns,
// whose result this returns. `title` is UTF-8. Closing the window calls
// `on_close` (on the window's thread); the window stays until `body` ends.
int conwindow_run(const char* title, int (*body)(void*), void* arg, void (*on_close)(void));

// The window serves the console at the other end of `fd` from now on (the
// host's end of the task's socket; the window closes it when it goes).
void conwindow_attach_console(int fd);

}  // extern "C"

namespace conwindow {

// The drawing point under a pixel of the view: the pixel's centre mapped
// back through the view's window matrix (pixel = m · point - origin, rows
// m[0..2], m[3..5]). False when the matrix has no inverse.
bool view_point(const double m[9], double origin_x, double origin_y, double px, double py, double& x, double& y);
// The window matrix `m` zoomed by `factor` about the pixel (px, py): the
// drawing point under it stays there.
void zoom_wmatrix(double m[9], double origin_x, double origin_y, double factor, double px, double py);

}  // namespace conwindow
