// The image face and the window look-up.
#include "y4mfserv/image.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "clipboard/clipboard.h"
#include "metafile/device.h"
#include "metafile/player.h"
#include "metafile/size.h"
#include "metafile/wmf.h"
#include "qcore/record.h"
#include "qcore/session_windows.h"
#include "qcore/text.h"

namespace mfs {

namespace {

// The one image session of the process. It is filled in as a local copy and moved to g_image only
// when complete, so a failed start leaves no half-set session behind.
struct Image {
  bool open = false;
  bool from_clipboard = false;
  std::string emf;  // a clipboard metafile, kept for the copy
  int32_t frame[4] = {};
  int32_t dev_px[2] = {}, dev_mm[2] = {};
};

Image g_image;

// The frame, device and record count of an enhanced-metafile header.
bool take_header(const uint8_t* h, Image& im) {
  // A header that counts no records is refused before anything is stored.
  if (qor::ld_u32(h + 52) == 0) return false;
  for (int i = 0; i < 4; ++i) im.frame[i] = qor::ld_i32(h + 24 + 4 * i);
  im.dev_px[0] = qor::ld_i32(h + 72), im.dev_px[1] = qor::ld_i32(h + 76);
  im.dev_mm[0] = qor::ld_i32(h + 80), im.dev_mm[1] = qor::ld_i32(h + 84);
  return true;
}

}  // namespace

}  // namespace mfs

extern "C" {

int32_t CLIPBOARDGETINITFORIMAGE(const char* name) {
  // The old session ends here, whether or not the new one can be opened.
  mfs::g_image = mfs::Image{};
  mfs::Image im;
  const std::string n = name ? name : "";
  metafile::Meta m;
  if (!n.empty()) {
    const std::string upper = qor::upper_sjis(n);
    std::string bytes;
    if (!metafile::read_file(n.c_str(), bytes)) return -1;
    // The test finds ".EMF" anywhere in the upper-cased name, so "a.emf.bak" is read as an
    // enhanced metafile too; other names go to the WMF parser.
    const bool enhanced = upper.find(".EMF") != std::string::npos;
    if (!(enhanced ? metafile::parse_emf(bytes, m) : metafile::parse_wmf(bytes, m))) return -1;
  } else {
    if (!qor_clip_open(0)) return -1;
    const int64_t size = qor_clip_get(QOR_CF_ENHMETAFILE, nullptr, 0);
    if (size > 0) {
      im.emf.resize(size_t(size));
      qor_clip_get(QOR_CF_ENHMETAFILE, im.emf.data(), im.emf.size());
    }
    // Closed before the size is judged, so that the failing path releases the clipboard as well.
    qor_clip_close();
    if (size <= 0 || !metafile::parse_emf(im.emf, m)) return -1;
    im.from_clipboard = true;
  }
  if (!mfs::take_header(m.header, im)) return -1;
  im.open = true;
  mfs::g_image = std::move(im);
  return 0;
}

int32_t CLIPBOARDSHAPEGETFORIMAGE_EX(uint8_t* shape18) {
  const mfs::Image& im = mfs::g_image;
  if (!im.open || !shape18) return -1;
  // The frame's extents go in through w and h, and the device size comes back in the same two
  // variables; without abs a mirrored frame would give negative sizes.
  int32_t w = std::abs(im.frame[2] - im.frame[0]), h = std::abs(im.frame[3] - im.frame[1]);
  metafile::size_on_device(metafile::RefDevice::current().logpixelsy, im.dev_px[0], im.dev_px[1], im.dev_mm[0],
                           im.dev_mm[1], w, h);
  std::memset(shape18, 0, 18);
  qor::st_i16(shape18, 20);
  qor::st_i32(shape18 + 10, w);
  qor::st_i32(shape18 + 14, h);
  return 0;
}

int32_t CLIPBOARDSHAPEGETFORIMAGE(uint8_t* shape18) {
  // The shape is built in a local buffer, so the caller's bytes stay untouched on failure.
  uint8_t own[18];
  const int32_t rc = CLIPBOARDSHAPEGETFORIMAGE_EX(own);
  if (rc == 0) std::memcpy(shape18, own, sizeof own);
  return rc;
}

int32_t CLIPBOARDGETFINISHFORIMAGE(const char* name) {
  // The session is taken out and cleared before the write, so it is over even if the write fails,
  // and a second call returns 0 without writing.
  const mfs::Image im = std::move(mfs::g_image);
  mfs::g_image = mfs::Image{};
  if (im.from_clipboard && !metafile::write_whole(name ? name : "", im.emf)) return -1;
  return 0;
}

int32_t GetHwndByTitle(const char* text, int32_t* hwnd) {
  if (hwnd) *hwnd = 0;
  if (!text) return 0;
  // the window text is compared up to 255 characters
  const std::string want(text, strnlen(text, 255));
  const std::vector<std::string> titles = qor::session_windows();
  for (size_t i = 0; i < titles.size(); ++i)
    if (titles[i].substr(0, 255).find(want) != std::string::npos) {
      // The handle is the window's place in the session list plus one: a match at index 2 gives 3,
      // and 0 stays free for no match.
      if (hwnd) *hwnd = int32_t(i + 1);
      return 1;
    }
  return 0;
}

}  // extern "C"
