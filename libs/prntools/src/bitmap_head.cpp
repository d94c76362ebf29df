// Bitmap headers by kind: the Windows header, the OS/2 1.x core header and
// the OS/2 2.x header; every size and offset is checked against the file.
#include "bitmap_head.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "qcore/paths.h"

namespace prnbmp {

namespace {

// Puts the bytes together low byte first, so the result depends on neither the machine's byte
// order nor the alignment of p. The letters B and M (0x42, 0x4D) give 0x4D42 = 19778, the value
// read_head compares with.
uint16_t u16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t u32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}

// The largest image the readers take: sides below 2^20 pixels, rows that
// the file really holds (checked separately).
constexpr int32_t kMaxSide = 1 << 20;

}  // namespace

void put32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

// The rows start right after the table: with 256 entries the offset is 54 + 4 * 256 = 1078. Bytes
// not set here stay 0 from the vector.
std::vector<uint8_t> head_bytes(const TqdBmpDesc& desc) {
  const int32_t entries = TqdBmp_TableEntries(&desc);
  const int64_t image = TqdBmp_RowBytes(desc.header.width, desc.header.bit_count) * desc.header.height;
  std::vector<uint8_t> b(54 + 4 * static_cast<size_t>(entries));
  b[0] = 'B';
  b[1] = 'M';
  put32(b.data() + 2, static_cast<uint32_t>(54 + 4 * entries + image));
  put32(b.data() + 10, static_cast<uint32_t>(54 + 4 * entries));
  TqdBmpInfoHeader h = desc.header;
  h.size = 40;
  std::memcpy(b.data() + 14, &h, 40);
  std::memcpy(b.data() + 54, desc.table, 4 * static_cast<size_t>(entries));
  return b;
}

std::string host(const char* path) {
  if (path == nullptr || *path == 0) return {};
  auto hp = qor::host_path(path);
  if (!hp.ok()) return {};
  return hp.path.string();
}

// A failure is not reported here: fd_ stays -1 and the caller has to test get(). The mode 0644
// counts only when the flags create the file.
Fd::Fd(const char* path, int flags) {
  std::string h = host(path);
  if (!h.empty()) fd_ = ::open(h.c_str(), flags | O_CLOEXEC, 0644);
}

Fd::~Fd() {
  if (fd_ >= 0) ::close(fd_);
}

int64_t Fd::size() const {
  struct stat st{};
  if (fd_ < 0 || ::fstat(fd_, &st) != 0) return -1;
  return st.st_size;
}

// pread may return fewer bytes than asked for, so the loop goes on from `done`. End of file counts
// as failure, and the buffer may then be partly filled.
bool Fd::read_at(int64_t off, void* buf, size_t n) const {
  auto* p = static_cast<uint8_t*>(buf);
  size_t done = 0;
  while (done < n) {
    ssize_t r = ::pread(fd_, p + done, n - done, static_cast<off_t>(off) + static_cast<off_t>(done));
    if (r <= 0) return false;
    done += static_cast<size_t>(r);
  }
  return true;
}

// `kind_code` stays 0 for a file whose kind is known but whose contents do not fit, so the caller
// can tell the two failures apart. The head may be partly filled after a failure.
int32_t read_head(const Fd& fd, Head& head, int32_t& kind_code, bool need_rows) {
  kind_code = 0;
  head = Head{};
  if (fd.get() < 0) {
    kind_code = -9003;
    return -1;
  }
  const int64_t file_size = fd.size();
  // 78 = 14 bytes of file header + 64 of the largest information header. A shorter file leaves
  // zeros behind, so each branch checks `have` before it uses a field.
  uint8_t b[78] = {};
  const size_t have = static_cast<size_t>(file_size < 78 ? (file_size < 0 ? 0 : file_size) : 78);
  if (have > 0 && !fd.read_at(0, b, have)) return -1;
  if (have < 2 || u16(b) != 19778) {
    kind_code = kTqdBmpNotBitmap;
    return -1;
  }
  if (have < 18) {
    kind_code = kTqdBmpOtherHeader;
    return -1;
  }
  const uint32_t hsize = u32(b + 14);
  head.kind = hsize == 40 ? kTqdBmpWindows : hsize == 12 ? kTqdBmpCore : hsize == 64 ? kTqdBmpOs2 : kTqdBmpOtherHeader;
  if (head.kind == kTqdBmpOtherHeader) {
    kind_code = kTqdBmpOtherHeader;
    return -1;
  }
  const int64_t p = u32(b + 10);
  TqdBmpInfoHeader& h = head.desc.header;
  if (head.kind == kTqdBmpCore) {
    // The table fills the gap between header and rows in 3-byte entries. The limit of 256 keeps
    // the read inside the 768 bytes of t: p = 794 gives (794 - 26) / 3 = 256.
    if (have < 26 || p < 26 || (p - 26) / 3 > 256) return -1;
    // The short header is widened to the Windows layout, so the code after this branch handles one
    // form. Fields it lacks, such as the resolution, stay 0.
    h.size = 40;
    h.width = u16(b + 18);
    h.height = u16(b + 20);
    h.planes = u16(b + 22);
    h.bit_count = u16(b + 24);
    const int64_t n = (p - 26) / 3;
    if (p > file_size) return -1;
    uint8_t t[768];
    if (n > 0 && !fd.read_at(26, t, static_cast<size_t>(n * 3))) return -1;
    for (int64_t i = 0; i < n; ++i) head.desc.table[i] = {t[i * 3], t[i * 3 + 1], t[i * 3 + 2], 0};
  } else {
    const int64_t start = head.kind == kTqdBmpWindows ? 54 : 78;
    if (static_cast<int64_t>(have) < start || p < start || (p - start) / 4 > 256 || p > file_size) return -1;
    std::memcpy(&h, b + 14, 40);
    h.size = 40;
    const int64_t n = (p - start) / 4;
    if (n > 0 && !fd.read_at(start, head.desc.table, static_cast<size_t>(n * 4))) return -1;
  }
  // A negative height is refused too, so callers can count rows from the bottom. The limits also
  // keep image_bytes within 64 bits: about 2^22 bytes a row * 2^20 rows * 2^16 planes = 2^58.
  if (h.width <= 0 || h.height <= 0 || h.width >= kMaxSide || h.height >= kMaxSide || h.bit_count == 0 ||
      h.bit_count > 32 || h.planes == 0)
    return -1;
  head.data_offset = p;
  head.row_bytes = TqdBmp_RowBytes(h.width, h.bit_count);
  head.image_bytes = head.row_bytes * h.height * h.planes;
  if (need_rows && head.data_offset + head.image_bytes > file_size) return -1;
  return 0;
}

}  // namespace prnbmp
