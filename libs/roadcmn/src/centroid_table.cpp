// The centroid table of "CROAD027.TMP" in memory, and the two hand-over
// files of the measuring commands. Reads never pass the bytes given.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>

#include "roadcmn/centroid.h"

namespace road {

namespace {

GRAV_BLOCK empty_block() {
  GRAV_BLOCK b{};
  b.one = 1;
  for (auto& s : b.slot) s.rec = INIT_GRV_REC();
  return b;
}

bool same_key(double a, double b) { return std::fabs(a - b) < kGravSameKey; }

void recompute_head(GRAV_BLOCK& b) {
  b.one = 1;
  int count = 0;
  double lo = 0, hi = 0;
  for (const auto& s : b.slot) {
    if (s.used != 1) continue;
    if (count == 0 || s.rec.key < lo) lo = s.rec.key;
    if (count == 0 || s.rec.key > hi) hi = s.rec.key;
    ++count;
  }
  b.count = uint8_t(count);
  b.smallest = lo;
  b.largest = hi;
}

}  // namespace

GRAV_RECORD INIT_GRV_REC() {
  GRAV_RECORD r{};
  for (int i = 0; i < 15; ++i)
    for (int k = 0; k < 2; ++k) r.cut[i][k] = r.fill[i][k] = kGravUnset;
  return r;
}

void GV_GETNO(int32_t n, int32_t& block, int32_t& slot) {
  block = (n - 1) / kGravSlots;
  slot = (n - 1) % kGravSlots + 1;
}

int32_t GV_DATNO(int32_t block, int32_t slot) { return block * kGravSlots + slot; }

CentroidTable::CentroidTable() : blocks_(kGravBlocks, empty_block()) {}

int32_t CentroidTable::load(std::span<const uint8_t> bytes) {
  if (bytes.size() != kGravFileSize) return 1;
  std::vector<GRAV_BLOCK> in(kGravBlocks);
  std::memcpy(in.data(), bytes.data(), kGravFileSize);
  for (const auto& b : in) {
    if (b.count > kGravSlots || !std::isfinite(b.smallest) || !std::isfinite(b.largest)) return 1;
    for (int s = 0; s < b.count; ++s)
      if (!std::isfinite(b.slot[s].rec.key)) return 1;
  }
  blocks_ = std::move(in);
  return 0;
}

std::vector<uint8_t> CentroidTable::bytes() const {
  std::vector<uint8_t> out(kGravFileSize);
  std::memcpy(out.data(), blocks_.data(), kGravFileSize);
  return out;
}

bool CentroidTable::search(double key, uint8_t sub, int32_t& n) const {
  for (int32_t b = 0; b < kGravBlocks; ++b) {
    const GRAV_BLOCK& blk = blocks_[size_t(b)];
    if (blk.count == 0) return false;
    if (key < blk.smallest - kGravSameKey || key > blk.largest + kGravSameKey) continue;
    int32_t match = 0;
    for (int32_t s = 1; s <= blk.count && s <= kGravSlots; ++s) {
      const GRAV_RECORD& r = blk.slot[s - 1].rec;
      if (same_key(r.key, key) && r.sub == sub) match = s;
    }
    if (match != 0) {
      n = GV_DATNO(b, match);
      return true;
    }
  }
  return false;
}

int32_t CentroidTable::insert(double key, uint8_t sub) {
  std::vector<GRAV_RECORD> recs;
  recs.reserve(kGravRecords + 1);
  for (int32_t n = 1; n <= kGravRecords; ++n) {
    GRAV_RECORD r;
    if (get(n, r) != 0) break;
    recs.push_back(r);
  }
  // A full table takes no more: the 1001st record has no number.
  if (recs.size() >= size_t(kGravRecords)) return 1;
  size_t p = recs.size();
  for (size_t i = 0; i < recs.size(); ++i) {
    const GRAV_RECORD& r = recs[i];
    if ((same_key(r.key, key) && r.sub == 1 && sub == 0) || key <= r.key - kGravSameKey) {
      p = i;
      break;
    }
  }
  GRAV_RECORD e = INIT_GRV_REC();
  e.key = key;
  e.sub = sub;
  recs.insert(recs.begin() + std::ptrdiff_t(p), e);
  for (size_t i = 0; i < recs.size(); ++i) put(int32_t(i) + 1, recs[i]);
  return 0;
}

int32_t CentroidTable::read(double key, uint8_t sub, GRAV_RECORD& rec) const {
  rec = INIT_GRV_REC();
  int32_t n = 0;
  if (!search(key, sub, n) || n < 1 || n > kGravRecords) return 1;
  return get(n, rec);
}

int32_t CentroidTable::write(double key, const GRAV_RECORD& rec) {
  int32_t n = 0;
  if (!search(key, rec.sub, n)) {
    if (insert(key, rec.sub) != 0 || !search(key, rec.sub, n)) return 1;
  }
  return put(n, rec);
}

int32_t CentroidTable::get(int32_t n, GRAV_RECORD& rec) const {
  if (n < 1 || n > kGravRecords) return 1;
  int32_t b = 0, s = 0;
  GV_GETNO(n, b, s);
  const GRAV_SLOT& slot = blocks_[size_t(b)].slot[s - 1];
  if (slot.used != 1) return 2;
  rec = slot.rec;
  return 0;
}

int32_t CentroidTable::put(int32_t n, const GRAV_RECORD& rec) {
  if (n < 1 || n > kGravRecords) return 1;
  int32_t b = 0, s = 0;
  GV_GETNO(n, b, s);
  GRAV_BLOCK& blk = blocks_[size_t(b)];
  blk.slot[s - 1].rec = rec;
  blk.slot[s - 1].used = 1;
  recompute_head(blk);
  return 0;
}

bool jyusin_centroid(std::span<const uint8_t> bytes, double& x, double& y) {
  double best = 0;
  bool found = false;
  for (size_t at = 0; at + 24 <= bytes.size(); at += 24) {
    const double v = qor::ld_f64(bytes.data() + at);
    const double px = qor::ld_f64(bytes.data() + at + 8);
    const double py = qor::ld_f64(bytes.data() + at + 16);
    if (!std::isfinite(v) || !std::isfinite(px) || !std::isfinite(py)) continue;
    if (v > best) {
      best = v;
      x = px;
      y = py;
      found = true;
    }
  }
  return found;
}

std::string jyusin_record(double value, double x, double y) {
  std::string r(24, '\0');
  qor::st_f64(r.data(), value);
  qor::st_f64(r.data() + 8, x);
  qor::st_f64(r.data() + 16, y);
  return r;
}

std::string kirimori_text(int32_t kind) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%6d\r\n", kind == 1 ? 1 : 0);
  return buf;
}

int32_t kirimori_kind(std::span<const uint8_t> bytes) {
  size_t i = 0;
  while (i < bytes.size() && bytes[i] == ' ') ++i;
  if (i >= bytes.size() || (bytes[i] != '0' && bytes[i] != '1')) return -1;
  const int32_t kind = bytes[i] - '0';
  ++i;
  while (i < bytes.size() && bytes[i] == ' ') ++i;
  if (i < bytes.size() && bytes[i] != '\r' && bytes[i] != '\n') return -1;
  return kind;
}

}  // namespace road
