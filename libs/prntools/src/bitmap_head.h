// Reading a bitmap file's headers by kind, shared by the file readers, the
// paste and the crop.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "prntools/bitmap.h"

namespace prnbmp {

// An open file descriptor of a suite path (-1 when it cannot be opened).
class Fd {
 public:
  Fd(const char* path, int flags);
  ~Fd();
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  int64_t size() const;
  // True when all n bytes at off were read.
  bool read_at(int64_t off, void* buf, size_t n) const;

 private:
  int fd_ = -1;
};

// The host path of a suite path; empty when it is not valid.
std::string host(const char* path);

void put32(uint8_t* p, uint32_t v);
// File header, information header (size forced to 40) and colour table of
// a file holding the description's whole image.
std::vector<uint8_t> head_bytes(const TqdBmpDesc& desc);

// What a file's headers give: its kind, the description, where the rows
// start, and the stored rows' size.
struct Head {
  int32_t kind = 0;
  TqdBmpDesc desc{};
  int64_t data_offset = 0;
  int64_t row_bytes = 0;
  int64_t image_bytes = 0;  // planes × row bytes × height
};

// 0 and the head, or: the header-kind code (100, 109 or negative) as
// `kind_code`, or -1 when the file lies (truncated, offsets outside the
// file, a table over 256 entries, sizes that do not fit, and with
// `need_rows` rows missing).
int32_t read_head(const Fd& fd, Head& head, int32_t& kind_code, bool need_rows);

}  // namespace prnbmp
