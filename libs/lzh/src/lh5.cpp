// The "-lh5-" coder: LZSS over an 8 KiB window (matches of 3 to 256
// bytes) with canonical Huffman codes per block, bits most significant
// first.
#include <algorithm>
#include <array>
#include <cstdint>
#include <queue>
#include <string>
#include <string_view>
#include <vector>

#include "lh5.h"

namespace lzh {

namespace {

constexpr int kDicBits = 13;
constexpr size_t kWindow = size_t{1} << kDicBits;
constexpr int kMaxMatch = 256;
constexpr int kThreshold = 3;
constexpr int kNC = 256 + kMaxMatch - kThreshold + 1;  // 510
constexpr int kNP = kDicBits + 1;                       // 14
constexpr int kNT = 19;
constexpr int kTBits = 5, kCBits = 9, kPBits = 4;
constexpr int kMaxLen = 16;
constexpr size_t kBlockCodes = 16384;

class BitWriter {
 public:
  void Put(int bits, uint32_t value) {
    for (int i = bits - 1; i >= 0; --i) {
      acc_ = static_cast<uint8_t>((acc_ << 1) | ((value >> i) & 1));
      if (++n_ == 8) {
        out_ += static_cast<char>(acc_);
        acc_ = 0;
        n_ = 0;
      }
    }
  }
  std::string Finish() {
    if (n_ > 0) out_ += static_cast<char>(acc_ << (8 - n_));
    n_ = 0;
    acc_ = 0;
    return std::move(out_);
  }

 private:
  std::string out_;
  uint8_t acc_ = 0;
  int n_ = 0;
};

// Code lengths (at most 16) for the frequencies; a single used symbol gets
// length 0 (the caller writes it as the only symbol).
std::vector<int> Lengths(std::vector<uint32_t> freq) {
  const int n = static_cast<int>(freq.size());
  for (;;) {
    std::vector<int> len(n, 0);
    struct Node {
      uint64_t w;
      int id;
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
    if (k <= 6) w.Put(3, static_cast<uint32_t>(k));
    else w.Put(k - 3, 0xFFFEu);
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

struct Code {
  uint16_t c;    // literal or 256 + length - 3
  uint16_t pos;  // distance - 1 for a match
};

// The symbols of the code-length table that describe `clen`, in order,
// with the extra bits each carries.
template <typename Emit>
void WalkCLen(const std::vector<int>& clen, int n, Emit emit) {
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
    if (csingle < 0) w.Put(clen[c.c], ccode[c.c]);
    if (c.c < 256) continue;
    const int b = BitLength(c.pos);
    if (psingle < 0) w.Put(plen[b], pcode[b]);
    if (b > 1) w.Put(b - 1, c.pos & ((1u << (b - 1)) - 1));
  }
}

}  // namespace

std::string PackLh5(std::string_view data) {
  BitWriter w;
  std::vector<Code> codes;
  codes.reserve(kBlockCodes);
  constexpr size_t kHash = size_t{1} << 14;
  std::vector<int64_t> head(kHash, -1), prev(data.size(), -1);
  auto hash = [&](size_t i) {
    return ((static_cast<uint8_t>(data[i]) << 8) ^ (static_cast<uint8_t>(data[i + 1]) << 4) ^
            static_cast<uint8_t>(data[i + 2])) & (kHash - 1);
  };
  auto insert = [&](size_t i) {
    if (i + 2 >= data.size()) return;
    const size_t h = hash(i);
    prev[i] = head[h];
    head[h] = static_cast<int64_t>(i);
  };
  size_t i = 0;
  while (i < data.size()) {
    size_t best = 0, best_pos = 0;
    if (i + 2 < data.size()) {
      int chain = 64;
      for (int64_t m = head[hash(i)]; m >= 0 && chain-- > 0; m = prev[m]) {
        const size_t mp = static_cast<size_t>(m);
        if (i - mp > kWindow - 1) break;  // distance - 1 must fit 13 bits
        size_t l = 0;
        const size_t limit = std::min<size_t>(kMaxMatch, data.size() - i);
        while (l < limit && data[mp + l] == data[i + l]) ++l;
        if (l > best) {
          best = l;
          best_pos = mp;
          if (l == limit) break;
        }
      }
    }
    if (best >= static_cast<size_t>(kThreshold)) {
      codes.push_back({static_cast<uint16_t>(256 + best - kThreshold), static_cast<uint16_t>(i - best_pos - 1)});
      for (size_t k = 0; k < best; ++k) insert(i + k);
      i += best;
    } else {
      codes.push_back({static_cast<uint8_t>(data[i]), 0});
      insert(i);
      ++i;
    }
    if (codes.size() == kBlockCodes) {
      WriteBlock(w, codes);
      codes.clear();
    }
  }
  if (!codes.empty()) WriteBlock(w, codes);
  return w.Finish();
}

}  // namespace lzh
