// The element copy: every live element of the source drawing appended to
// the target, renumbered, with the element numbers that composite elements
// hold (insert definitions, block members, fill borders and holes, set
// members) turned into the target's numbers.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "qcore/record.h"
#include "qcore/text.h"
#include "squeez_log.h"
#include "y4dbcal/layerdata.h"
#include "y4dbcal/y4dbcal.h"
#include "y4squeez/prm_cpy.h"

namespace {

using Bytes = std::vector<uint8_t>;

int base_kind(int16_t kind) {
  int k = std::abs(int(kind));
  return (k >= 51 && k <= 81) ? k - 50 : k;
}

class Copy {
 public:
  Copy(uint8_t* src, uint8_t* tgt, const uint8_t* present, const uint8_t* zero)
      : src_(src), tgt_(tgt) {
    std::memcpy(present_, present, 125);
    std::memcpy(zero_, zero, 125);
    DB_EOF(src_);
    int32_t next = 1;
    DB_RTN(src_, &next);
    count_ = std::max(next - 1, 0);
    map_.assign(size_t(count_) + 1, kUnseen);
  }

  int32_t status = 0;

  void attributes() {
    int16_t n = DB_GET_ATT_MAX(src_);
    for (int16_t i = 1; i <= n && i > 0; ++i) {
      int16_t length = 0;
      DBCAL_ATTDATA rec{};
      DB_GET_ATT_DAT(src_, i, &length, &rec);
      DB_PUT_ATT_DAT(tgt_, i, length, &rec);
    }
  }

  // One pass over the source's element numbers: `pick` chooses by stored
  // kind, base kind and layer.
  template <class Pick>
  void pass(const char* caption, Pick pick) {
    if (status != 0) return;
    qor::PStr title(caption);
    MESSAGE_OPEN(title.raw());
    for (int32_t n = 1; n <= count_ && status == 0; ++n) {
      MESSAGE(int32_t(std::lround(100.0 * n / count_)), int32_t(std::lround(100.0 * n / count_)));
      Status st = status_of(src_, n);
      if (st.live && pick(st.kind, base_kind(st.kind), st.layer)) {
        visits_.clear();
        element(n);
      }
      if (TEISHI_ASK()) status = 1;
    }
    MESSAGE(100, 100);
  }

  void sets() {
    if (status != 0) return;
    qor::PStr title("集合図形検査中");
    MESSAGE_OPEN(title.raw());
    for (int32_t n = 1; n <= count_ && status == 0; ++n) {
      Status st = status_of(src_, n);
      if (!st.live || base_kind(st.kind) != 13) continue;
      visits_.clear();
      element(n);
      if (TEISHI_ASK()) status = 1;
    }
    MESSAGE(100, 100);
  }

  void pasted_images() {
    if (status != 0) return;
    if (DB_PASTIMG_COUNT_GET(tgt_) != pasted_) DB_PASTIMG_COUNT_PUT(tgt_, int16_t(std::min(pasted_, 10)));
  }

 private:
  static constexpr int32_t kUnseen = 0;
  struct Status {
    bool live = false;
    int16_t kind = 0, layer = 0, length = 0;
  };

  static Status status_of(uint8_t* db, int32_t n) {
    Status s;
    uint8_t deleted = 1, written = 0;
    int16_t vfno = 0;
    REP_PRM_STATUS(db, n, &s.length, &deleted, &written, &s.kind, &s.layer, &vfno);
    s.live = deleted == 0 && s.length > 0;
    return s;
  }

  // Layers above 999 are dropped, except the special layers 32765 to
  // 32767; sets, apply areas and blocks carry no layer.
  static bool allowed(int base, int16_t layer) {
    if (base == 13 || base == 24 || base == 28) return true;
    return layer <= 999 || layer >= 32765;
  }

  Bytes read(int32_t n) {
    Bytes b;
    if (DB_SEEK(src_, n) != 0) return b;
    int32_t at = 0;
    if (DB_RTN(src_, &at) != 0 || at != n) return b;
    int16_t rest = 0;
    DB_REST_RECORD(src_, &rest);
    int32_t len = uint16_t(rest);
    b.resize(size_t(len));
    for (int32_t off = 0; off < len;) {
      int16_t piece = int16_t(std::min<int32_t>(len - off, 32000));
      DB_GET(src_, b.data() + off, piece);
      off += piece;
    }
    return b;
  }

  int32_t write(const Bytes& b) {
    DB_EOF(tgt_);
    int32_t number = 0;
    DB_RTN(tgt_, &number);
    for (size_t off = 0; off < b.size();) {
      int16_t piece = int16_t(std::min<size_t>(b.size() - off, 32000));
      DB_PUT(tgt_, b.data() + off, piece);
      off += size_t(piece);
    }
    CUT_SKP(tgt_);
    return number;
  }

  void exdata(int32_t from, int32_t to) {
    int32_t tag = 0;
    int16_t length = 0;
    uint8_t buf[300];
    for (uint8_t first = 1; DB_REP_PRIM_EXDATA(src_, first, from, &tag, &length); first = 0) {
      int16_t got = DB_GET_PRIM_EXDATA(src_, from, tag, buf, int16_t(std::min<int16_t>(length, 300)));
      if (got > 0) DB_PUT_PRIM_EXDATA(tgt_, to, tag, buf, got);
    }
  }

  // The target's number of a referred element, copying it first; -1 when
  // it cannot be copied.
  int32_t refer(int32_t n) {
    if (n <= 0 || n > count_) return -1;
    return element(n);
  }

  // Rewrites the 32-bit element numbers from `from` on: each mapped, the
  // sign kept when `signed_refs`; numbers that map to nothing are left out.
  void members(Bytes& b, size_t from, bool signed_refs) {
    Bytes out(b.begin(), b.begin() + std::ptrdiff_t(std::min(from, b.size())));
    for (size_t at = from; at + 4 <= b.size(); at += 4) {
      int32_t m = qor::ld_i32(b.data() + at);
      int32_t to = refer(signed_refs ? std::abs(m) : m);
      if (to <= 0) continue;
      uint8_t w[4];
      qor::st_i32(w, (signed_refs && m < 0) ? -to : to);
      out.insert(out.end(), w, w + 4);
    }
    b.swap(out);
  }

  void repair_layer(Bytes& b, int base) {
    bool has_layer = (base >= 1 && base <= 12) || (base >= 16 && base <= 20) ||
                     (base >= 25 && base <= 27) || (base >= 29 && base <= 31);
    if (!has_layer || b.size() < 4) return;
    int16_t layer = qor::ld_i16(b.data() + 2);
    if (layer <= 0 || layer >= 32765) return;
    if (!squeez::layer_has(present_, layer) || (base != 25 && squeez::layer_has(zero_, layer)))
      qor::st_i16(b.data() + 2, 0);
  }

  int32_t element(int32_t n) {
    int32_t& slot = map_[size_t(n)];
    if (slot != kUnseen) return slot;
    Status st = status_of(src_, n);
    int base = base_kind(st.kind);
    if (!st.live || !allowed(base, st.layer)) return slot = -1;
    if (std::find(visits_.begin(), visits_.end(), n) != visits_.end()) return -1;
    visits_.push_back(n);
    Bytes b = read(n);
    if (b.size() < 2) return map_[size_t(n)] = -1;
    switch (base) {
      case 25:  // insert: the block it places
        if (b.size() >= 15) qor::st_i32(b.data() + 11, refer(qor::ld_i32(b.data() + 11)));
        break;
      case 28:  // block: its members
        members(b, 40, false);
        break;
      case 29:  // fill of blocks: the border, then the holes (signed)
        if (b.size() >= 30) {
          int32_t border = qor::ld_i32(b.data() + 26);
          int32_t to = refer(std::abs(border));
          qor::st_i32(b.data() + 26, to <= 0 ? -1 : (border < 0 ? -to : to));
        }
        members(b, 80, true);
        break;
      case 16:  // fill: the element that lists its holes, after the last whole item
        if (b.size() >= 10) {
          size_t rest = (b.size() - 10) % 50;
          if (rest >= 4) {
            size_t at = b.size() - rest;
            qor::st_i32(b.data() + at, refer(qor::ld_i32(b.data() + at)));
          }
        }
        break;
      case 13:  // set: its members; a set left empty is dropped
        members(b, 60, false);
        if (b.size() <= 60) return map_[size_t(n)] = -1;
        break;
      default:
        break;
    }
    repair_layer(b, base);
    int32_t to = write(b);
    if (st.kind == 20) ++pasted_;
    exdata(n, to);
    return map_[size_t(n)] = to;
  }

  uint8_t* src_;
  uint8_t* tgt_;
  uint8_t present_[125];
  uint8_t zero_[125];
  int32_t count_ = 0;
  int pasted_ = 0;
  std::vector<int32_t> map_;
  std::vector<int32_t> visits_;
};

}  // namespace

extern "C" void PRM_CPY_MAIN(uint8_t* source, uint8_t* target, const uint8_t* present,
                             const uint8_t* zero, uint8_t mode, int32_t* status) {
  *status = 0;
  bool log = squeez::logout_wanted();
  if (log) squeez::write_element_list(source, "dbsqueez1.csv");
  Copy copy(source, target, present, zero);
  // Elements keep their attribute numbers, so the table goes across by
  // number first.
  copy.attributes();
  if ((mode & 1) == 0) {
    copy.pass("補助図形検査中", [](int16_t kind, int base, int16_t layer) {
      return kind >= 1 && kind <= 49 && base != 13 && base != 28 && layer == 0;
    });
    copy.pass("塗り図形検査中", [](int16_t kind, int, int16_t) { return kind == 16 || kind == 29; });
    // Members of blocks and fills (kinds 51 to 81) come only with the
    // element that refers to them.
    copy.pass("図形形状検査中", [](int16_t kind, int base, int16_t) {
      int k = std::abs(int(kind));
      return k >= 1 && k <= 49 && base != 13 && base != 28;
    });
    copy.pasted_images();
    copy.sets();
  }
  *status = copy.status;
  if (log) squeez::write_element_list(target, "dbsqueez2.csv");
}
