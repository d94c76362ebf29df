// Placeable Windows-metafile files.
#include <unistd.h>

#include <algorithm>

#include "metafile/device.h"
#include "metafile/wmf.h"
#include "qcore/file_replace.h"
#include "qcore/paths.h"
#include "qcore/record.h"

namespace metafile {

// Writes an enhanced metafile out as a placeable Windows metafile, a 22-byte header followed by
// the converted records. write_placeable takes the frame from the enhanced header, has
// placeable_header turn it into reference pixels, and passes the joined bytes to write_whole,
// which commits the new file only once all of them are written.
uint16_t placeable_checksum(const void* header22) {
  uint16_t x = 0;
  for (int k = 0; k < 10; ++k) x ^= qor::ld_u16(static_cast<const char*>(header22) + 2 * k);
  return x;
}

std::string placeable_header(const RefDevice& dev, int32_t l, int32_t t, int32_t r, int32_t b,
                             int32_t units_per_inch) {
  std::string h(22, '\0');
  // Clamping makes an oversized frame stop at the 16-bit limits instead of wrapping. At 4 pixels
  // per millimetre, 1000 hundredths become 40.
  auto px = [](int32_t v, double per_mm) { return int16_t(std::clamp(round_half(v * 0.01 * per_mm), -32768, 32767)); };
  qor::st_u32(h.data(), kPlaceableKey);
  qor::st_i16(h.data() + 6, px(l, dev.px_per_mm_x()));
  qor::st_i16(h.data() + 8, px(t, dev.px_per_mm_y()));
  qor::st_i16(h.data() + 10, px(r, dev.px_per_mm_x()));
  qor::st_i16(h.data() + 12, px(b, dev.px_per_mm_y()));
  qor::st_u16(h.data() + 14, uint16_t(units_per_inch));
  // Comes last, since the checksum covers the 20 bytes before it.
  qor::st_u16(h.data() + 20, placeable_checksum(h.data()));
  return h;
}

bool write_whole(const char* name, const std::string& bytes) {
  if (!name || !*name) return false;
  const qor::HostPath hp = qor::host_path(name);
  if (!hp.ok()) return false;
  qor::FileReplacement out;
  if (!out.begin(hp.path, ".mftmp")) return false;
  // A write may take fewer bytes than asked, so each round goes on from done.
  for (size_t done = 0; done < bytes.size();) {
    const ssize_t n = ::write(out.fd(), bytes.data() + done, bytes.size() - done);
    if (n <= 0) return false;  // the replacement drops its temporary
    done += size_t(n);
  }
  return out.commit();
}

bool write_placeable(const std::string& emf, const char* name) {
  const std::string wmf = emf_to_wmf(emf);
  if (wmf.empty()) return false;
  const RefDevice dev = RefDevice::current();
  const char* h = emf.data();
  const std::string head = placeable_header(dev, qor::ld_i32(h + 24), qor::ld_i32(h + 28), qor::ld_i32(h + 32),
                                            qor::ld_i32(h + 36), dev.logpixelsy);
  return write_whole(name, head + wmf);
}

}  // namespace metafile
