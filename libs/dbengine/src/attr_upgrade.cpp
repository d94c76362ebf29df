// Bringing the stored attribute records of an older drawing to the current
// layouts at drawing open (the element format conversion of an older or a
// 20010501 drawing). Every record whose stored length differs from its
// kind's current length is rebuilt, written at the end of the attribute
// data area and its directory entry repointed; the old bytes are abandoned.
#include <cmath>
#include <cstring>

#include "engine.h"

namespace dbeng {

namespace {

using namespace drawfile;

// Indexed by record kind. Slot 0 is a filler, since kinds below 1 are skipped before the lookup.
constexpr uint16_t kCurrentLen[7] = {0, 8, 59, 12, 35, 28, 40};

// Rounds to the nearest hundredth and clamps to 1..32767, so a zero or negative length still gives
// 1: 0.254 becomes 25, 0 becomes 1 and 400.0 becomes 32767.
int16_t hundredths(double v) {
  long r = std::lround(v * 100.0);
  if (r < 1) r = 1;
  if (r > 32767) r = 32767;
  return int16_t(r);
}

bool basic_font(int16_t f) {
  for (int16_t k : {-1, 0, 1, 2, 10, 11, 12, 98, 99, 100, 101})
    if (f == k) return true;
  return false;
}

// The basic line part from the extended part.
void line_basic(AttLine& l) {
  int16_t k = l.kind;
  l.old_pen = l.pen;
  double v[3] = {0, 0, 0};
  int16_t ok = k;
  auto seg = [&](int i) { return l.segs[i] / 100.0; };
  // Kinds 5 and 6 fall back to kind 2 with their first two segments. Kinds 3 and 4 keep their
  // number and three lengths, and any other kind keeps its number with zero lengths.
  if (k == 2 || k == 5 || k == 6) {
    ok = 2;
    v[0] = seg(0);
    v[1] = seg(1);
  } else if (k == 3 || k == 4) {
    v[0] = seg(0);
    v[1] = seg(1);
    v[2] = seg(2);
  }
  l.old_kind = ok;
  for (int i = 0; i < 3; ++i) std::memcpy(reinterpret_cast<uint8_t*>(&l) + 4 + 8 * i, &v[i], 8);
}

}  // namespace

// Walks the ids in ascending order and rewrites only records of an outdated length. A rewritten
// record then has an accepted length, so a second pass leaves it alone.
void Engine::attr_upgrade_all() {
  auto h = qor::ld_rec<AreaDesc>(hdr_ + 26);
  int32_t cached_j = 0, cached_page = 0;
  // Maps directory page number j (from 1) to a physical page. The first h.run pages are
  // contiguous; later ones are reached by links. With first 10 and run 2, j = 2 gives 11 and j = 3
  // follows the link in page 11. The last page reached is cached, so ascending ids do not walk the
  // chain from its start each time. A result of 0 means the page was not reached.
  auto dir_page = [&](int32_t j) -> int32_t {
    if (j <= h.run) return int32_t(h.first) + j - 1;
    int32_t cur = cached_j >= h.run && cached_j <= j && cached_page > 0 ? cached_page : int32_t(h.first) + h.run - 1;
    int32_t at = cached_j >= h.run && cached_j <= j && cached_page > 0 ? cached_j : h.run;
    while (at < j && cur > 0) {
      uint8_t link[8];
      if (!page_get(cur, 255 * 8 + 1, 8, link)) return 0;
      cur = qor::ld_u16(link + 4);
      ++at;
    }
    cached_j = j;
    cached_page = cur;
    return cur;
  };
  for (int32_t id = 1; id <= h.count; ++id) {
    // The last of the 256 slots in a directory page holds the link to the next page, not an entry.
    if (id % 256 == 0) continue;
    int32_t phys = dir_page((id - 1) / 256 + 1);
    if (phys <= 0) continue;
    // Offsets count from 1: id 255 is at 2033 on the first page, id 257 at 1 on the second.
    int32_t eoff = ((id - 1) % 256) * 8 + 1;
    AttrDirEntry e{};
    page_get(phys, eoff, 8, &e);
    // The kind check also keeps the kCurrentLen index in range.
    if (e.page == 0 || e.kind < 1 || e.kind > 6) continue;
    if (e.len == kCurrentLen[e.kind] || (e.kind == kAttArrow && e.len == 28)) continue;
    uint8_t old[64] = {};
    int32_t p = e.page, o = e.off;
    area_read(p, o, std::min<int32_t>(e.len, 59), old, 2);
    uint8_t rec[64] = {};
    uint16_t len = kCurrentLen[e.kind];
    switch (e.kind) {
      case kAttPoint: {
        AttPoint r{};
        r.old_pen = e.len == 2 ? qor::ld_i16(old) : 1;
        r.stamp = kAttrStamp;
        r.pen = r.old_pen;
        qor::st_rec(rec, r);
        break;
      }
      case kAttFace: {
        AttFace r{};
        r.old_v1 = e.len == 4 ? qor::ld_i16(old) : 0;
        r.old_v2 = e.len == 4 ? qor::ld_i16(old + 2) : 1;
        r.stamp = kAttrStamp;
        r.v1 = r.old_v1;
        r.v2 = r.old_v2;
        qor::st_rec(rec, r);
        break;
      }
      case kAttLine: {
        AttLine r{};
        r.stamp = kAttrStamp;
        if (e.len == 28) {
          r.pen = qor::ld_i16(old);
          r.kind = qor::ld_i16(old + 2);
          double v[3] = {qor::ld_f64(old + 4), qor::ld_f64(old + 12), qor::ld_f64(old + 20)};
          // Expands the three old lengths into the full dash sequence: kind 3 with 5.0, 1.0 and
          // 0.5 becomes 500, 100, 50, 100.
          static const int8_t pat[6][8] = {{}, {}, {0, 1}, {0, 1, 2, 1}, {0, 1, 2, 1, 2, 1}, {0, 1, 2, 1, 2, 1, 2, 1}};
          static const uint8_t cnt[6] = {0, 0, 2, 4, 6, 8};
          uint8_t n = (r.kind >= 2 && r.kind <= 5) ? cnt[r.kind] : 0;
          r.nseg = n;
          for (int i = 0; i < n; ++i) {
            uint16_t s = uint16_t(hundredths(v[pat[r.kind][i]]));
            std::memcpy(reinterpret_cast<uint8_t*>(&r) + 37 + 2 * i, &s, 2);
          }
        } else {
          r.pen = 1;
          r.kind = 0;
        }
        line_basic(r);
        qor::st_rec(rec, r);
        break;
      }
      case kAttSymb: {
        AttSymb r{};
        bool have = e.len == 12;
        r.pen = have ? qor::ld_i16(old) : 1;
        r.font = have ? qor::ld_i16(old + 2) : 100;
        r.size = have ? qor::ld_f64(old + 4) : 5.3;
        r.stamp = kAttrStamp;
        r.ratio = 100;
        r.old_pen = r.pen;
        // A font outside the basic set stays in font, while old_font gets 10.
        r.old_font = basic_font(r.font) ? r.font : 10;
        r.old_size = r.size;
        qor::st_rec(rec, r);
        break;
      }
      case kAttMark: {
        AttMark r{};
        bool have = e.len == 12;
        r.pen = have ? qor::ld_i16(old) : 1;
        r.mark = have ? qor::ld_i16(old + 2) : 1;
        r.size = have ? qor::ld_f64(old + 4) : 5.3;
        r.stamp = kAttrStamp;
        r.old_pen = r.pen;
        r.old_mark = r.mark;
        r.old_size = r.size;
        qor::st_rec(rec, r);
        break;
      }
      case kAttArrow: {
        // No usable older form: an arrow without heads, in the short layout.
        len = 28;
        qor::st_i16(rec + 2, 0);
        qor::st_f64(rec + 4, 5.3);
        qor::st_i32(rec + 12, kAttrStamp);
        qor::st_i16(rec + 18, 0);
        qor::st_f64(rec + 20, 5.3);
        break;
      }
    }
    Pos at = hwm_[2];
    if (at.page < 1) at = {1, 1};
    // Copies go to the write call, so at still holds the record's start for the directory entry.
    int32_t wp = at.page, wo = at.off;
    area_write(wp, wo, len, rec, 2);
    e.page = uint16_t(at.page);
    e.off = uint16_t(at.off);
    e.len = uint8_t(len);
    // The entry is stored after the record's bytes, so it is not repointed before the write has
    // been issued.
    page_put(phys, eoff, 8, &e);
  }
}

}  // namespace dbeng
