// The server's exports and the handles of the enhanced metafiles it made.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>

#include "metafile/player.h"
#include "metafile/size.h"
#include "qcore/text.h"
#include "y4mfserv/y4mfserv.h"
#include "y4newosg/y4newosg.h"

namespace mfs {

namespace {

// Handles are shared, so a play that is under way keeps its metafile alive when another thread
// deletes the id: the map entry goes at once, the data with its last user.
struct Handle {
  metafile::Meta meta;
  int32_t skipped = 0, drawn = 0;  // of the last play
};

std::mutex g_mu;
std::map<int32_t, std::shared_ptr<Handle>> g_handles;
// Counting starts at 1, which leaves 0 free to mean failure where an id is returned.
int32_t g_next = 1;

// The metafile is moved into its handle before the lock is taken, so g_mu covers just the
// numbering and the map insert.
int32_t keep(metafile::Meta&& m) {
  auto h = std::make_shared<Handle>();
  h->meta = std::move(m);
  std::lock_guard<std::mutex> g(g_mu);
  const int32_t id = g_next++;
  g_handles[id] = std::move(h);
  return id;
}

std::shared_ptr<Handle> find(int32_t id) {
  std::lock_guard<std::mutex> g(g_mu);
  auto it = g_handles.find(id);
  return it == g_handles.end() ? nullptr : it->second;
}

}  // namespace

}  // namespace mfs

extern "C" {

// *handle is cleared first, so a file that cannot be read or parsed leaves 0 there.
int32_t GETEMFHANDLEFROMWMF(const char* name, int32_t* handle) {
  if (handle) *handle = 0;
  std::string bytes;
  metafile::Meta m;
  if (!metafile::read_file(name, bytes) || !metafile::parse_wmf(bytes, m)) return 0;
  const int32_t id = mfs::keep(std::move(m));
  if (handle) *handle = id;
  return 1;
}

int32_t GETMETASIZEONDEVICE(int32_t dc, int32_t ref_w_px, int32_t ref_h_px, int32_t ref_w_mm, int32_t ref_h_mm,
                            int32_t* w, int32_t* h) {
  (void)dc;  // every device of the stand-in has the screen's 96 dots per inch
  if (!w || !h) return 0;
  metafile::size_on_device(96, ref_w_px, ref_h_px, ref_w_mm, ref_h_mm, *w, *h);
  return 0;
}

int32_t mfs_enh_open(const char* name) {
  std::string bytes;
  metafile::Meta m;
  if (!metafile::read_file(name, bytes) || !metafile::parse_emf(bytes, m)) return 0;
  return mfs::keep(std::move(m));
}

bool mfs_enh_header(int32_t handle, uint8_t* header88) {
  auto h = mfs::find(handle);
  if (!h || !header88) return false;
  std::memcpy(header88, h->meta.header, 88);
  return true;
}

// The corners may come in either order and both belong to the area: x0 = 19 and x1 = 10 become 10
// .. 19, 10 pixels wide. The present pixels are read before the play and written back after it, so
// the metafile is played onto what the surface already shows.
bool mfs_enh_play(int32_t handle, int32_t surface, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  auto h = mfs::find(handle);
  int32_t sw = 0, sh = 0;
  if (!h || !osgw_surface_size(surface, &sw, &sh)) return false;
  if (x1 < x0) std::swap(x0, x1);
  if (y1 < y0) std::swap(y0, y1);
  // Taken in 64 bits because corners far apart would overflow 32; the limit of 32767 a side then
  // keeps the casts below in range.
  const int64_t w = int64_t(x1) - x0 + 1, hh = int64_t(y1) - y0 + 1;
  if (w > 32767 || hh > 32767) return false;
  std::vector<uint32_t> px(size_t(w * hh));
  osgw_surface_get_argb(surface, x0, y0, int32_t(w), int32_t(hh), px.data(), int32_t(w));
  metafile::play(h->meta, px.data(), int32_t(w), int32_t(hh));
  osgw_surface_put_argb(surface, x0, y0, int32_t(w), int32_t(hh), px.data(), int32_t(w));
  h->skipped = h->meta.skipped;
  h->drawn = int32_t(h->meta.shapes.size());
  return true;
}

int32_t mfs_enh_skipped(int32_t handle) {
  auto h = mfs::find(handle);
  return h ? h->skipped : 0;
}

int32_t mfs_enh_drawn(int32_t handle) {
  auto h = mfs::find(handle);
  return h ? h->drawn : 0;
}

void mfs_enh_delete(int32_t handle) {
  std::lock_guard<std::mutex> g(mfs::g_mu);
  mfs::g_handles.erase(handle);
}

}  // extern "C"
