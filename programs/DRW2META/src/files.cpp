// The converter's files (files.h).
#include "files.h"

#include <cstdio>

#include "qcore/clock.h"
#include "qcore/paths.h"
#include "qcore/text.h"
#include "y4nubexd/y4nubexd.h"

namespace drw2meta {

namespace {

// Wraps the suite's file services behind std::string paths, handing names over in PStr buffers.
// Each work_name() call asks for a new name, and work_stem() goes through it, so the two never
// describe the same request.
constexpr int32_t kServerBusy = 58;
constexpr int kCopyTries = 5;

}  // namespace

std::string work_name() {
  qor::PStr n;
  GET_WFNM(n.raw());
  return n.str();
}

std::string work_stem() {
  std::string n = work_name();
  n.erase(0, qor::name_start(n));
  // The stem ends at the first dot: "W000001A.TMP" gives "W000001A".
  size_t dot = n.find('.');
  return dot == std::string::npos ? n : n.substr(0, dot);
}

int32_t copy_file(const std::string& from, const std::string& to) {
  qor::PStr s(from), d(to);
  int32_t r = 0;
  for (int i = 0; i < kCopyTries; ++i) {
    FILECOPY(s.raw(), d.raw(), &r);
    // Any other result, success included, ends the loop; after five refusals the caller gets 58.
    if (r != kServerBusy) break;
    qor::sleep_ms(100);
  }
  return r;
}

void remove_file(const std::string& path) {
  if (path.empty()) return;
  qor::PStr p(path);
  FILEDEL(p.raw());
}

bool readable(const std::string& path) {
  qor::HostPath h = qor::host_path(path);
  if (!h.ok()) return false;
  std::FILE* f = std::fopen(h.path.c_str(), "rb");
  if (!f) return false;
  std::fclose(f);
  return true;
}

}  // namespace drw2meta
