// The names in a folder read in large reads straight from its descriptor,
// with no allocation: for the lookups and clean-ups that run on every open.
#pragma once

#include <dirent.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

namespace qor {

// Calls `each(name)` for the names of the folder open as `dfd` in the
// folder's order ("." and ".." left out) until it answers false or the
// names end (a read that fails ends them). The descriptor stays open.
template <class F>
void each_folder_name(int dfd, F each) {
  alignas(8) char buf[8192];
  for (;;) {
    const ssize_t n = ::getdents64(dfd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    for (ssize_t at = 0; at < n;) {
      const auto* e = reinterpret_cast<const dirent64*>(buf + at);
      at += e->d_reclen;
      const std::string_view name(e->d_name);
      if (name == "." || name == "..") continue;
      if (!each(name)) return;
    }
  }
}

}  // namespace qor
