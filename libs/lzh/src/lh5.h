// The "-lh5-" coder of the writer.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace lzh {

class BitWriter;

// One coded symbol: a literal byte, or 256 + length - 3 with the
// distance - 1 of its match.
struct Lh5Symbol {
  uint16_t c;
  uint16_t pos;
};

// Packs a stream fed in pieces of any size, handing the packed bytes to
// the sink as they are made. It keeps only the window and its links (a
// few hundred KiB whatever the stream's length).
class Lh5Packer {
 public:
  // False from the sink stops the packing (Add and Finish answer false).
  using Sink = std::function<bool(const char* data, size_t size)>;
  explicit Lh5Packer(Sink sink);
  ~Lh5Packer();
  Lh5Packer(const Lh5Packer&) = delete;
  Lh5Packer& operator=(const Lh5Packer&) = delete;

  bool Add(const char* data, size_t size);
  // Codes the rest and hands on the last bytes.
  bool Finish();

 private:
  size_t Hash(uint64_t i) const;
  void Insert(uint64_t i);
  bool Step(bool last);
  bool Flush(bool all);

  Sink sink_;
  std::unique_ptr<BitWriter> bits_;
  std::vector<Lh5Symbol> codes_;
  std::vector<int64_t> head_, prev_;  // positions by hash, and the links
  std::string buf_;                    // the stream from base_ on
  uint64_t base_ = 0, end_ = 0, i_ = 0;
  bool ok_ = true;
};

}  // namespace lzh
