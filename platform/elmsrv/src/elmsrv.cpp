/*
 * Answers one fixed-size message in place: the code selects a case, arguments are read from the
 * tail of the buffer and results are written back there. Start and end are taken first, then the
 * kind requests, which need only the kind definitions, and last those that need the entity store.
 * A walk spans several requests, so its state lies in the client's block and not in the handler,
 * and it must be started before it can give an id. Users of one handler share its store, kind
 * definitions and counters.
 */
#include "elmsrv/elmsrv.h"

#include <cstring>
#include <string>

#include "kinds.h"
#include "qcore/text.h"
#include "y4edbdll/y4edbdll.h"

namespace elmsrv {

using namespace qor::edb;
using qor::ld_i16;
using qor::ld_i32;
using qor::st_i16;
using qor::st_i32;
using qor::ld_u32;
using qor::st_u32;

namespace {

// Splits a name part into its head and trailing decimal digits.
bool split_digits(const std::string& s, std::string& head, int32_t& value) {
  // Moves back over the trailing digits: "P012" gives head "P" and value 12, so leading zeros are
  // lost.
  size_t e = s.size();
  while (e > 0 && s[e - 1] >= '0' && s[e - 1] <= '9') --e;
  // No trailing digits, as with an empty string: the outputs are left as they were.
  if (e == s.size()) return false;
  head = s.substr(0, e);
  int64_t v = 0;
  // Held at INT32_MAX on each step, so a long run of digits cannot overflow.
  for (size_t i = e; i < s.size(); ++i) v = std::min<int64_t>(v * 10 + (s[i] - '0'), INT32_MAX);
  value = int32_t(v);
  return true;
}

// A filter of 0 lets any kind through. Both filters look at the same FK byte, so two different
// non-zero ones match nothing.
bool walk_match(EntityStore& s, int32_t id, int fk, int ek) {
  EREC r{};
  if (!s.entity(id, r)) return false;
  int f = uint8_t(r.FK);
  return (fk == 0 || f == fk) && (ek == 0 || f == ek);
}

// Gives the next entity id of the walk kept in b, or 0 when it is over. Several entities can
// answer to one number, so the walk stays on a number until the store has no further id for it,
// then steps on. Each call resumes from the block.
int32_t walk_next(EntityStore& s, uint8_t* b) {
  int fk = uint16_t(ld_i16(b + blk::kWalkFk)) & 0xFF;
  int ek = b[blk::kWalkKind];
  int step = int8_t(b[blk::kWalkStep]);
  while (b[blk::kWalkMode] != 0) {
    int32_t cur = ld_i32(b + blk::kWalkCur);
    int32_t last = ld_i32(b + blk::kWalkLast);
    int32_t after = ld_i32(b + blk::kWalkSub);
    for (;;) {
      int32_t id;
      if (b[blk::kWalkMode] == 1) {
        NameKey k;
        k.mode = kNameNumber;
        k.number = cur;
        id = s.next_by_name(fk, k, after);
      } else {
        id = s.next_by_part(fk, pstr_text(b + blk::kWalkPrefix, 17) + std::to_string(cur), after);
      }
      if (id <= 0) break;
      after = id;
      if (walk_match(s, id, fk, ek)) {
        st_i32(b + blk::kWalkSub, id);
        return id;
      }
    }
    // Compared for equality because the step may be -1: from 3 to 1 the walk takes 3, 2, 1. Mode 0
    // makes later calls give 0 at once.
    if (cur == last) {
      b[blk::kWalkMode] = 0;
      break;
    }
    st_i32(b + blk::kWalkCur, cur + step);
    // The next number is searched from the start of the ids, not from the last hit on the old one.
    st_i32(b + blk::kWalkSub, 0);
  }
  return 0;
}

// Only stores the walk's state; the first id comes from the first walk_next.
void walk_start(uint8_t* b, uint8_t mode, int16_t fk, uint8_t ek, int32_t first, int32_t last,
                const std::string& prefix) {
  b[blk::kWalkMode] = mode;
  st_i16(b + blk::kWalkFk, fk);
  b[blk::kWalkKind] = ek;
  st_i32(b + blk::kWalkCur, first);
  st_i32(b + blk::kWalkLast, last);
  b[blk::kWalkStep] = uint8_t(int8_t(last >= first ? 1 : -1));
  pstr_put(b + blk::kWalkPrefix, 17, prefix);
  st_i32(b + blk::kWalkSub, 0);
}

// The 25-byte kind record: code, name (length byte and 20 bytes), table
// number at 23. An unknown kind gives a record of zeros.
void put_kind(uint8_t* r, const KindDef* k) {
  std::memset(r, 0, 25);
  if (!k) return;
  st_i16(r, k->code);
  pstr_put(r + 2, 21, k->name);
  st_i16(r + 23, k->table);
}

void put_text16(uint8_t* p, const std::string& s) {
  pstr_put(p, 17, s.substr(0, qor::safe_cut(s, 16)));
}

}  // namespace

// The entity-kind requests answer from the kind definitions of the session;
// they do not need the entity store.
bool Handler::serve_kind(int16_t code, uint8_t* a) {
  // False sends the caller on to the requests that use the store.
  if (code != kKind && (code < kKindCount || code > kKindAt)) return false;
  if (!kinds_) kinds_ = std::make_shared<KindSource>();
  const KindDefs& d = kinds_->current();
  switch (code) {
    case kKind: put_kind(a + 6, d.kind(ld_i16(a + 0))); break;
    // The answer field has 16 bits, so the count stops at 32767.
    case kKindCount: st_i16(a + 2, int16_t(std::min<size_t>(d.kinds.size(), INT16_MAX))); break;
    case kKindCode: {
      const KindDef* k = d.kind_at(ld_i16(a + 2));
      st_i16(a + 0, k ? k->code : 0);
      break;
    }
    case kKindTable: {
      const TableDef* t = d.table(ld_i16(a + 2));
      put_text16(a + 31, t ? t->first : std::string());
      put_text16(a + 48, t ? t->second : std::string());
      break;
    }
    case kKindName: {
      const KindDef* k = d.kind(ld_i16(a + 4));
      put_text16(a + 31, k ? k->name : std::string());
      // 0 means found, 1 an unknown kind, whose name is then empty.
      st_i16(a + 2, k ? 0 : 1);
      break;
    }
    case kKindAt: {
      const KindDef* k = d.kind_at(ld_i16(a + 2));
      st_i16(a + 0, k ? 0 : 1);
      put_kind(a + 6, k);
      break;
    }
  }
  return true;
}

// The store is opened by the first request; an empty folder is replaced by the default one only
// then.
Handler::Handler(std::filesystem::path store_dir) : dir_(std::move(store_dir)) {}

void Handler::handle(const uint8_t* request, size_t n, std::vector<uint8_t>& reply) {
  reply.assign(kRequestSize, 0);
  // A request longer than kRequestSize is cut off here.
  std::memcpy(reply.data(), request, std::min(n, kRequestSize));
  serve(reply.data());
}

void Handler::serve(uint8_t* q) {
  // If opening gives no store, the next request tries again.
  if (!store_) {
    if (dir_.empty()) dir_ = EntityStore::default_dir();
    store_ = EntityStore::open(dir_);
  }
  int16_t code = ld_i16(q + kCodeAt);
  uint8_t* a = q + kArgsAt;  // argument area; offsets below are from 1538
  // Answered even without a store, by naming the folder alone.
  if (code == kStart) {
    start_block(q, store_ ? store_->dir() : dir_);
    return;
  }
  if (code == kEnd) {
    // The block's search state ends with its use; the folder stays named.
    std::memset(q + blk::kPos, 0, blk::kCursor + 4 - blk::kPos);
    return;
  }
  if (serve_kind(code, a)) return;
  if (!store_) return;  // nothing can be served: the block goes back as it came
  EntityStore& s = *store_;
  // A block that did not come through the start request gets the search
  // state of a fresh one.
  if (ld_u32(q + blk::kMagic) != kMagicEdb) {
    std::memset(q + 256, 0, 256);
    st_u32(q + blk::kMagic, kMagicEdb);
  }
  switch (code) {
    case kRtn: {
      int32_t id = 0;
      int16_t r = ld_i16(q + blk::kRtn);
      if (r == 0) id = ld_i32(q + blk::kRtnId);
      st_i16(a + 0, r);
      st_i32(a + 2, id);
      break;
    }
    case kPos: op_pos(s, q, ld_i32(a + 2)); break;
    case kGet: {
      EREC r{};
      // Without a hit the record area goes back as it came.
      if (op_get(s, q, r)) std::memcpy(a + 6, &r, sizeof r);
      break;
    }
    case kPut:
    case kPut2: {
      EREC r{};
      std::memcpy(&r, a + 6, sizeof r);
      op_put(s, q, r);
      break;
    }
    case kDelete: {
      int32_t id = ld_i32(a + 2);
      // A negative id counts by its absolute value, as in kRead and kLevel0.
      s.delete_entity(id < 0 ? -id : id);
      break;
    }
    case kChildAdd: {
      GREC g{};
      std::memcpy(&g, a + 4, sizeof g);
      int32_t id = s.add_child(g);
      st_i32(a + 0, id);
      a[16] = id > 0 ? 0 : 1;
      break;
    }
    case kChildChange:
    case kChildChange2: {
      GREC g{};
      std::memcpy(&g, a + 4, sizeof g);
      a[16] = s.change_child(ld_i32(a + 0), g) ? 0 : 1;
      break;
    }
    case kChildDelete: a[16] = s.delete_child(ld_i32(a + 0)) ? 0 : 1; break;
    case kRead: {
      int32_t id = ld_i32(a + 0);
      int32_t l0 = s.level0(id < 0 ? -id : id);
      EREC r{};
      if (l0 > 0 && s.entity(l0, r)) {
        st_i16(a + 4, r.JK);
        st_i16(a + 6, r.FACE_INF);
        st_i32(a + 8, r.OPRC_ID);
        a[12] = r.EFLAG;
        std::memcpy(a + 13, r.ENM, sizeof r.ENM);
        a[54] = uint8_t(r.FK);
        st_i32(a + 55, r.FIP);
        // Bit 0 of this byte is the not-found flag; its other bits are kept.
        a[59] = uint8_t(a[59] & ~1);
      } else {
        a[59] = uint8_t(a[59] | 1);
      }
      break;
    }
    case kFigureSeek: op_fseek(s, q, a[0], ld_i32(a + 1)); break;
    case kNameSeek: op_nseek(s, q, a[0], pstr_text(a + 1, 41)); break;
    case kNumberName: pstr_put(a + 22, 41, op_srcn_num(s, a[0], ld_i32(a + 1))); break;
    case kLevel0: {
      int32_t id = ld_i32(a + 0);
      st_i32(a + 4, s.level0(id < 0 ? -id : id));
      break;
    }
    case kKindList: {
      int jk = ld_i16(a + 0);
      int fk = a[2];
      int32_t after = ld_i32(a + 54);
      int16_t count = 0;
      std::memset(a + 58, 0, 400);
      int32_t top = s.max_id();
      // Gives at most 100 ids above `after`, so a client gets the rest by asking again with the
      // last id it received.
      for (int32_t id = std::max(after, 0) + 1; id <= top && count < 100; ++id) {
        EREC r{};
        if (!s.entity(id, r)) continue;
        if ((jk == 0 || r.JK == jk) && (fk == 0 || uint8_t(r.FK) == fk))
          st_i32(a + 60 + 4 * count++, id);
      }
      st_i16(a + 58, count);
      break;
    }
    case kNewNumber: st_i32(a + 1, s.new_number(a[0])); break;
    case kNextNumber: st_i32(a + 1, s.next_free_number(a[0], ld_i32(a + 1))); break;
    case kViewRefresh:
    case kRemark: ++remarks_; break;
    case kLock: ++lock_depth_; break;
    case kUnlock:
    case kBlockEnd:
      if (lock_depth_ > 0) --lock_depth_;
      break;
    case kWalkNumbers:
      walk_start(q, 1, ld_i16(a + 0), a[2], ld_i32(a + 3), ld_i32(a + 7), {});
      break;
    case kWalkNames: {
      std::string first = pstr_text(a + 11, 17), last = pstr_text(a + 28, 17);
      std::string h1, h2;
      int32_t v1 = 0, v2 = 0;
      // Both names must share their head: "P3" to "P12" walks P3, P4 and on to P12. Otherwise mode
      // 0 is set, which also ends a walk begun earlier.
      if (split_digits(first, h1, v1) && split_digits(last, h2, v2) && h1 == h2) {
        walk_start(q, 2, ld_i16(a + 0), a[2], v1, v2, h1);
      } else {
        q[blk::kWalkMode] = 0;
      }
      break;
    }
    case kWalkNext: st_i32(a + 45, walk_next(s, q)); break;
    case kFigureCheck: {
      // The entity that owns the figure, 0 when none does.
      int32_t fip = ld_i32(a + 1);
      st_i32(a + 5, s.next_by_figure(a[0], fip < 0 ? -fip : fip, 0));
      break;
    }
    default: break;
  }
}

}  // namespace elmsrv
