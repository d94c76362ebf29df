// The DXF reader's lines and the pair rule's readings of one line, shared
// by the pair reader (pairs.cpp) and the whole-file check (whole_file.cpp).
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <sys/stat.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace cnvrtr::dxfin::rule {

// The bytes of a line kept before it is converted and cut.
constexpr size_t kLineKeep = 4096;

// The first byte `c` of the `n` bytes at `p`, nullptr when none. DXF
// lines are mostly a few bytes long: their first bytes are looked at eight
// at a time before the library's search is called for the rest.
inline const char* find_byte(const char* p, size_t n, char c) {
  constexpr uint64_t kOnes = 0x0101010101010101ULL, kHighs = 0x8080808080808080ULL;
  const uint64_t pattern = kOnes * static_cast<unsigned char>(c);
  const size_t words = std::min<size_t>(n / 8, 4);
  for (size_t i = 0; i < words; ++i, p += 8, n -= 8) {
    uint64_t w = 0;
    std::memcpy(&w, p, 8);
    const uint64_t x = w ^ pattern;  // a zero byte where `c` is
    const uint64_t hit = (x - kOnes) & ~x & kHighs;  // the lowest set bit marks the first
    if (hit != 0) return p + (std::countr_zero(hit) >> 3);
  }
  if (n > 8) return static_cast<const char*>(std::memchr(p, c, n));
  for (size_t i = 0; i < n; ++i)
    if (p[i] == c) return p + i;
  return nullptr;
}

// The lines of a large file, found in a buffer of 1 MB read whole from its
// descriptor: a line is handed out where it lies in the buffer (a line
// longer than the buffer is gathered, its first kLineKeep bytes kept).
class ChunkLines {
 public:
  ChunkLines() = default;
  ~ChunkLines() { close(); }
  ChunkLines(const ChunkLines&) = delete;
  ChunkLines& operator=(const ChunkLines&) = delete;

  bool open(const char* host) {
    close();
    fd_ = ::open(host, O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) return false;
    if (buf_.size() != kChunk) buf_.assign(kChunk, 0);
    beg_ = end_ = 0;
    eof_ = false;
    off_ = 0;
    stop_ = -1;
    cut_short_ = false;
    return true;
  }
  // The lines of the bytes [begin, end) of the file only (`begin` a line's
  // start, `end` one or the file's end).
  bool open_range(const char* host, int64_t begin, int64_t end) {
    if (!open(host)) return false;
    off_ = begin;
    stop_ = end;
    return true;
  }
  // The lines from `begin` (a line's start) to the end of the file open
  // as `fd`, read through a descriptor of its own by position.
  bool open_at(int fd, int64_t begin) {
    close();
    fd_ = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (fd_ < 0) return false;
    if (buf_.size() != kChunk) buf_.assign(kChunk, 0);
    beg_ = end_ = 0;
    eof_ = false;
    off_ = begin;
    stop_ = std::numeric_limits<int64_t>::max();
    cut_short_ = false;
    return true;
  }
  int fd() const { return fd_; }
  // Whether the range ended before its end (a read that failed).
  bool cut_short() const { return cut_short_; }
  void close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    beg_ = end_ = 0;
  }
  bool is_open() const { return fd_ >= 0; }
  // The file's size in bytes (0 when unknown).
  int64_t size() const {
    struct stat st {};
    return fd_ >= 0 && ::fstat(fd_, &st) == 0 ? static_cast<int64_t>(st.st_size) : 0;
  }

  // The next line without its LF (a CR before it stays: `cr` tells
  // whether its last byte is one) and the bytes it took in the file; false
  // at the end of the file. The view holds at least the first kLineKeep
  // bytes of the line and lasts until the next call.
  bool next(std::string_view* body, bool* cr, size_t* bytes) {
    // A line whose end lies in the buffer is handed out at once.
    if (beg_ < end_) {
      const char* p = &buf_[beg_];
      const char* at = find_byte(p, end_ - beg_, '\n');
      if (at != nullptr) {
        const size_t len = static_cast<size_t>(at - p);
        *body = std::string_view(p, len);
        *cr = len > 0 && p[len - 1] == '\r';
        *bytes = len + 1;
        beg_ += len + 1;
        return true;
      }
    }
    return next_gathered(body, cr, bytes);
  }

 private:
  static constexpr size_t kChunk = size_t(1) << 20;

  // next() for a line whose end is not in the buffer yet.
  bool next_gathered(std::string_view* body, bool* cr, size_t* bytes) {
    if (fd_ < 0) return false;
    bool gathering = false;  // a line longer than the buffer, in long_
    size_t taken = 0;        // its bytes so far
    char last = 0;           // and its last byte
    for (;;) {
      const char* at =
          beg_ < end_ ? static_cast<const char*>(std::memchr(&buf_[beg_], '\n', end_ - beg_)) : nullptr;
      const bool ends = at != nullptr || eof_;
      const size_t len = at != nullptr ? static_cast<size_t>(at - &buf_[beg_]) : end_ - beg_;
      if (ends || gathering || len == buf_.size()) {
        const std::string_view piece(&buf_[beg_], len);
        beg_ += len + (at != nullptr ? 1 : 0);
        if (!gathering && ends) {
          if (at == nullptr && piece.empty()) return false;  // the end of the file
          *body = piece;
          *cr = !piece.empty() && piece.back() == '\r';
          *bytes = len + (at != nullptr ? 1 : 0);
          return true;
        }
        if (!gathering) long_.clear();
        gathering = true;
        if (long_.size() < kLineKeep) long_.append(piece.substr(0, kLineKeep - long_.size()));
        if (!piece.empty()) last = piece.back();
        taken += len;
        if (ends) {
          *body = long_;
          *cr = last == '\r';
          *bytes = taken + (at != nullptr ? 1 : 0);
          return true;
        }
      }
      // No line end in what is held: the rest moves to the front and the
      // buffer is filled up.
      if (beg_ > 0) {
        std::memmove(buf_.data(), &buf_[beg_], end_ - beg_);
        end_ -= beg_;
        beg_ = 0;
      }
      fill();
    }
  }

  void fill() {
    for (;;) {
      ssize_t got = 0;
      if (stop_ >= 0) {
        if (off_ >= stop_) {
          eof_ = true;
          return;
        }
        const size_t want = std::min<size_t>(buf_.size() - end_, static_cast<size_t>(stop_ - off_));
        got = ::pread(fd_, &buf_[end_], want, off_);
        if (got > 0) off_ += got;
      } else {
        got = ::read(fd_, &buf_[end_], buf_.size() - end_);
      }
      if (got > 0) {
        end_ += static_cast<size_t>(got);
        return;
      }
      if (got < 0 && errno == EINTR) continue;
      cut_short_ = stop_ >= 0 && (got < 0 || stop_ != std::numeric_limits<int64_t>::max());
      eof_ = true;  // the end, or a read that failed: the file ends here
      return;
    }
  }

  int fd_ = -1;
  int64_t off_ = 0, stop_ = -1;  // a range: the next offset and its end
  bool cut_short_ = false;
  std::vector<char> buf_;
  size_t beg_ = 0, end_ = 0;
  bool eof_ = false;
  std::string long_;
};

// The pair rule's readings of a line (`body` without its LF, `cr` whether
// its last byte is a CR):
int32_t code_number(std::string_view code);
void stripped_line(std::string_view body, bool cr, std::string& line, std::string& out);
bool reads_eof(std::string_view body, bool cr, std::string& line, std::string& value);
int short_code(std::string_view body, bool cr, int32_t* number);
bool code_in_range(std::string_view code);

}  // namespace cnvrtr::dxfin::rule
