// The "-lh5-" coder: LZSS over an 8 KiB window (matches of 3 to 256
// bytes) with canonical Huffman codes per block, bits most significant
// first.
#include <algorithm>
#include <memory>
#include <array>
#include <cstdint>
#include <queue>
#include <string>
#include <string_view>
#include <vector>

#include "lh5.h"

namespace lzh {

namespace {

// Turns a byte stream into Huffman-coded blocks as the bytes arrive. Lh5Packer::Add appends input
// to buf_, Step replaces it with literal and match symbols in codes_, WriteBlock codes a full set
// of symbols into the BitWriter, and Flush hands the bytes to the sink. Positions are absolute
// stream offsets, so an index into buf_ is the position minus base_. Finish must follow the last
// Add, since the final symbols, a partial block and the last odd bits wait for it.
constexpr int kDicBits = 13;
constexpr size_t kWindow = size_t{1} << kDicBits;
constexpr int kMaxMatch = 256;
constexpr int kThreshold = 3;
// Literals take 0 to 255 and match lengths 3 to 256 take 256 to 509.
constexpr int kNC = 256 + kMaxMatch - kThreshold + 1;  // 510
// One symbol for each bit length, 0 to 13, of distance - 1.
constexpr int kNP = kDicBits + 1;                       // 14
// Symbols 0 to 2 stand for zero lengths and runs of them; a code length k is symbol k + 2, so 16
// becomes 18.
constexpr int kNT = 19;
constexpr int kTBits = 5, kCBits = 9, kPBits = 4;
constexpr int kMaxLen = 16;
constexpr size_t kBlockCodes = 16384;
constexpr size_t kHash = size_t{1} << 14;
constexpr uint64_t kRing = uint64_t{1} << 14;  // links kept: more than a window
constexpr size_t kChunk = size_t{1} << 16;

}  // namespace

// Bits most significant first into a buffer that the packer hands on.
class BitWriter {
 public:
  // The mask lets callers pass a value wider than the field. Fewer than 8 bits stay pending
  // between calls; bits already written out drift up in acc_ and do no harm.
  void Put(int bits, uint32_t value) {
    acc_ = (acc_ << bits) | (value & ((uint64_t{1} << bits) - 1));
    n_ += bits;
    while (n_ >= 8) {
      n_ -= 8;
      out_ += static_cast<char>(static_cast<uint8_t>(acc_ >> n_));
    }
  }
  // The last byte, its unused low bits zero.
  void Finish() {
    if (n_ > 0) out_ += static_cast<char>(static_cast<uint8_t>(acc_ << (8 - n_)));
    n_ = 0;
    acc_ = 0;
  }
  std::string& bytes() { return out_; }

 private:
  std::string out_;
  uint64_t acc_ = 0;
  int n_ = 0;
};

namespace {

// Code lengths (at most 16) for the frequencies; a single used symbol gets
// length 0 (the caller writes it as the only symbol).
std::vector<int> Lengths(std::vector<uint32_t> freq) {
  // Builds a Huffman tree and takes each leaf's depth as its length. If one exceeds 16, the
  // frequencies are halved and the tree is built again. Rounding up keeps a used symbol used (1
  // stays 1, 5 becomes 3), and the flatter weights end in a shallow tree.
  const int n = static_cast<int>(freq.size());
  for (;;) {
    std::vector<int> len(n, 0);
    struct Node {
      uint64_t w;
      int id;
      // The id breaks ties, so equal weights give the same tree on each run.
      bool operator>(const Node& o) const { return w != o.w ? w > o.w : id > o.id; }
    };
    std::priority_queue<Node, std::vector<Node>, std::greater<Node>> heap;
    std::vector<int> parent(2 * n, -1);
    for (int i = 0; i < n; ++i)
      if (freq[i]) heap.push({freq[i], i});
    if (heap.size() < 2) return len;
    int next = n;
    while (heap.size() > 1) {
      const Node a = heap.top();
      heap.pop();
      const Node b = heap.top();
      heap.pop();
      parent[a.id] = parent[b.id] = next;
      heap.push({a.w + b.w, next++});
    }
    int longest = 0;
    for (int i = 0; i < n; ++i) {
      if (!freq[i]) continue;
      int d = 0;
      for (int p = parent[i]; p != -1; p = parent[p]) ++d;
      len[i] = d;
      longest = std::max(longest, d);
    }
    if (longest <= kMaxLen) return len;
    for (auto& f : freq)
      if (f) f = (f + 1) / 2;
  }
}

// Canonical codes: shorter lengths first, then symbol order, so the lengths alone describe them.
// Lengths 1, 2, 2 give start[2] = (0 + 1) << 1 = 2 and the codes 0, 10, 11.
std::vector<uint16_t> Codes(const std::vector<int>& len) {
  std::array<int, kMaxLen + 2> count{};
  for (int l : len) count[l]++;
  count[0] = 0;
  std::array<uint32_t, kMaxLen + 2> start{};
  for (int i = 1; i <= kMaxLen; ++i) start[i + 1] = (start[i] + count[i]) << 1;
  std::vector<uint16_t> code(len.size(), 0);
  for (size_t i = 0; i < len.size(); ++i)
    if (len[i]) code[i] = static_cast<uint16_t>(start[len[i]]++);
  return code;
}

// The one used symbol, 0 when none is used, or -1 for two or more. Callers take any result from 0
// up as a table written without lengths.
int Single(const std::vector<uint32_t>& freq) {
  int used = 0, last = 0;
  for (size_t i = 0; i < freq.size(); ++i)
    if (freq[i]) {
      ++used;
      last = static_cast<int>(i);
    }
  return used == 1 ? last : (used == 0 ? 0 : -1);
}

void WritePtLen(BitWriter& w, std::vector<int> len, int nbits, int special) {
  int n = static_cast<int>(len.size());
  while (n > 0 && len[n - 1] == 0) --n;
  w.Put(nbits, static_cast<uint32_t>(n));
  int i = 0;
  while (i < n) {
    const int k = len[i++];
    // Lengths up to 6 fit 3 bits. Longer ones are a run of ones closed by a zero, cut from 0xFFFE
    // by Put's mask: 7 is 1110, 8 is 11110.
    if (k <= 6) w.Put(3, static_cast<uint32_t>(k));
    else w.Put(k - 3, 0xFFFEu);
    // After the third length, 2 bits tell how many of the next three are zero and skipped: zeros
    // at 3 and 4 with a length at 5 write 2.
    if (i == special) {
      while (i < 6 && len[i] == 0) ++i;
      w.Put(2, static_cast<uint32_t>(i - 3));
    }
  }
}

int BitLength(uint32_t p) {
  int c = 0;
  while (p) {
    ++c;
    p >>= 1;
  }
  return c;
}

using Code = Lh5Symbol;

// The symbols of the code-length table that describe `clen`, in order,
// with the extra bits each carries.
template <typename Emit>
void WalkCLen(const std::vector<int>& clen, int n, Emit emit) {
  // WriteBlock walks the same lengths twice, first to count the symbols and then to write them, so
  // both walks must emit the same sequence.
  int i = 0;
  while (i < n) {
    const int k = clen[i++];
    if (k != 0) {
      emit(k + 2, 0, 0);
      continue;
    }
    int count = 1;
    while (i < n && clen[i] == 0) {
      ++i;
      ++count;
    }
    if (count <= 2) {
      for (int j = 0; j < count; ++j) emit(0, 0, 0);
    } else if (count <= 18) {
      emit(1, 4, count - 3);
    } else if (count == 19) {
      // A run of 19 fits neither form: 4 bits reach 18 and the 9-bit form starts at 20. It goes
      // out as one zero and a run of 18.
      emit(0, 0, 0);
      emit(1, 4, 15);
    } else {
      emit(2, kCBits, count - 20);
    }
  }
}

void WriteBlock(BitWriter& w, const std::vector<Code>& codes) {
  std::vector<uint32_t> cf(kNC, 0), pf(kNP, 0);
  for (const auto& c : codes) {
    cf[c.c]++;
    if (c.c >= 256) pf[BitLength(c.pos)]++;
  }
  // The count field has 16 bits, so a block must stay below 65536 symbols; kBlockCodes does.
  w.Put(16, static_cast<uint32_t>(codes.size()));
  std::vector<int> clen = Lengths(cf);
  const int csingle = Single(cf);
  if (csingle >= 0) {
    w.Put(kTBits, 0);
    w.Put(kTBits, 0);
    w.Put(kCBits, 0);
    w.Put(kCBits, static_cast<uint32_t>(csingle));
  } else {
    int n = kNC;
    while (n > 0 && clen[n - 1] == 0) --n;
    std::vector<uint32_t> tf(kNT, 0);
    WalkCLen(clen, n, [&](int t, int, int) { tf[t]++; });
    const int tsingle = Single(tf);
    std::vector<int> tlen = Lengths(tf);
    std::vector<uint16_t> tcode = Codes(tlen);
    if (tsingle >= 0) {
      w.Put(kTBits, 0);
      w.Put(kTBits, static_cast<uint32_t>(tsingle));
    } else {
      WritePtLen(w, tlen, kTBits, 3);
    }
    w.Put(kCBits, static_cast<uint32_t>(n));
    WalkCLen(clen, n, [&](int t, int bits, int extra) {
      if (tsingle < 0) w.Put(tlen[t], tcode[t]);
      if (bits) w.Put(bits, static_cast<uint32_t>(extra));
    });
  }
  std::vector<uint16_t> ccode = Codes(clen);
  std::vector<int> plen = Lengths(pf);
  std::vector<uint16_t> pcode = Codes(plen);
  const int psingle = Single(pf);
  if (psingle >= 0) {
    w.Put(kPBits, 0);
    w.Put(kPBits, static_cast<uint32_t>(psingle));
  } else {
    WritePtLen(w, plen, kPBits, -1);
  }
  for (const auto& c : codes) {
    // With a single symbol the table already names it, and its occurrences cost no bits.
    if (csingle < 0) w.Put(clen[c.c], ccode[c.c]);
    if (c.c < 256) continue;
    const int b = BitLength(c.pos);
    if (psingle < 0) w.Put(plen[b], pcode[b]);
    // The bit length implies the top bit, so just the bits below it follow: 5 (101) has b = 3 and
    // writes 01.
    if (b > 1) w.Put(b - 1, c.pos & ((1u << (b - 1)) - 1));
  }
}

}  // namespace

Lh5Packer::Lh5Packer(Sink sink)
    : sink_(std::move(sink)), bits_(std::make_unique<BitWriter>()), head_(kHash, -1), prev_(kRing, -1) {
  codes_.reserve(kBlockCodes);
}

// Defined here because BitWriter is incomplete in the header, where unique_ptr could not delete
// it.
Lh5Packer::~Lh5Packer() = default;

// Needs three buffered bytes from i. Different triples may share a hash; Step compares the bytes
// themselves.
size_t Lh5Packer::Hash(uint64_t i) const {
  const char* d = buf_.data() + (i - base_);
  return ((static_cast<uint8_t>(d[0]) << 8) ^ (static_cast<uint8_t>(d[1]) << 4) ^ static_cast<uint8_t>(d[2])) &
         (kHash - 1);
}

void Lh5Packer::Insert(uint64_t i) {
  if (i + 2 >= end_) return;
  const size_t h = Hash(i);
  prev_[i & (kRing - 1)] = head_[h];
  head_[h] = static_cast<int64_t>(i);
}

bool Lh5Packer::Add(const char* data, size_t size) {
  if (!ok_) return false;
  while (size > 0) {
    // Room for a chunk beside the window and the look-ahead.
    const size_t take = std::min(size, kChunk);
    buf_.append(data, take);
    end_ += take;
    data += take;
    size -= take;
    if (!Step(false)) return false;
  }
  return true;
}

bool Lh5Packer::Finish() {
  if (!ok_ || !Step(true)) return false;
  // An empty stream has no symbols, so it writes no block and the sink is not called.
  if (!codes_.empty()) WriteBlock(*bits_, codes_);
  codes_.clear();
  bits_->Finish();
  return Flush(true);
}

// Codes every position whose matches are known: all of them at the end,
// else those with a full match's look-ahead after them. A position's
// matches reach back one window, so only the window before the next
// position stays in the buffer.
bool Lh5Packer::Step(bool last) {
  // The 3 bytes beyond a full match let Insert hash all 256 positions it covers, so the coded
  // bytes do not depend on how the input was cut.
  while (i_ < end_ && (last || end_ - i_ >= kMaxMatch + kThreshold)) {
    const uint64_t i = i_;
    const char* here = buf_.data() + (i - base_);
    size_t best = 0;
    uint64_t best_pos = 0;
    if (i + 2 < end_) {
      int chain = 64;
      const size_t limit = static_cast<size_t>(std::min<uint64_t>(kMaxMatch, end_ - i));
      for (int64_t m = head_[Hash(i)]; m >= 0 && chain-- > 0; m = prev_[static_cast<uint64_t>(m) & (kRing - 1)]) {
        const uint64_t mp = static_cast<uint64_t>(m);
        // Links run from newer to older, so the rest of the chain is too far as well. Stopping
        // here also keeps reads inside buf_ and away from links the ring has overwritten.
        if (i - mp > kWindow - 1) break;  // distance - 1 must fit 13 bits
        const char* there = buf_.data() + (mp - base_);
        size_t l = 0;
        while (l < limit && there[l] == here[l]) ++l;
        // Strictly longer, so among equal lengths the nearest match wins, with its smaller
        // distance.
        if (l > best) {
          best = l;
          best_pos = mp;
          if (l == limit) break;
        }
      }
    }
    if (best >= static_cast<size_t>(kThreshold)) {
      // A match may overlap its own output: "abababab" gives a, b, then length 6 at distance 2,
      // coded as symbol 259 with pos 1.
      codes_.push_back({static_cast<uint16_t>(256 + best - kThreshold), static_cast<uint16_t>(i - best_pos - 1)});
      // Positions inside the match are linked too, so later matches can start there.
      for (size_t k = 0; k < best; ++k) Insert(i + k);
      i_ += best;
    } else {
      codes_.push_back({static_cast<uint8_t>(*here), 0});
      Insert(i);
      ++i_;
    }
    if (codes_.size() == kBlockCodes) {
      WriteBlock(*bits_, codes_);
      codes_.clear();
      if (!Flush(false)) return false;
    }
  }
  // Drop what lies more than a window before the next position.
  const uint64_t keep_from = i_ > kWindow ? i_ - kWindow : 0;
  // Erasing moves the remaining bytes, so it waits until 64 KiB can go at once; base_ must move
  // with it.
  if (keep_from > base_ && keep_from - base_ >= kChunk) {
    buf_.erase(0, static_cast<size_t>(keep_from - base_));
    base_ = keep_from;
  }
  return true;
}

bool Lh5Packer::Flush(bool all) {
  std::string& out = bits_->bytes();
  if (out.empty() || (!all && out.size() < kChunk)) return true;
  // A refusal sticks: ok_ stays false and later Add and Finish calls fail at once.
  if (!sink_(out.data(), out.size())) return ok_ = false;
  out.clear();
  return true;
}

}  // namespace lzh
