// The entity-database calls on their parameter blocks: the open stores by
// slot, the seeks, reads and writes, and the return fields they set.

#include <unistd.h>

#include <cstring>
#include <mutex>
#include <vector>

#include "qcore/process.h"
#include "y4edbdll/y4edbdll.h"

namespace qor::edb {

namespace {

// Guards the slot table, not the stores in it. Callers get their own shared_ptr, so a store in use
// outlives the release of its slot.
std::mutex g_slots_mu;
// A zeroed block reads as slot 0, whose null entry makes store_of open the store instead.
std::vector<std::shared_ptr<EntityStore>> g_slots(1);  // slot 0 is never used

uint32_t slot_put(std::shared_ptr<EntityStore> s) {
  std::lock_guard<std::mutex> lock(g_slots_mu);
  // Emptied entries are reused and none is ever removed, so the numbers held in other blocks stay
  // valid: with 1 and 3 in use and 2 empty, the next store gets 2.
  for (size_t i = 1; i < g_slots.size(); ++i) {
    if (!g_slots[i]) {
      g_slots[i] = std::move(s);
      return uint32_t(i);
    }
  }
  g_slots.push_back(std::move(s));
  return uint32_t(g_slots.size() - 1);
}

std::shared_ptr<EntityStore> slot_get(uint32_t i) {
  std::lock_guard<std::mutex> lock(g_slots_mu);
  return i < g_slots.size() ? g_slots[i] : nullptr;
}

// Zeroing the cursor marks the search as ended until found() records a match, so this has to run
// before found(), never after it.
void clear_seek(uint8_t* b, SeekKind kind) {
  b[blk::kSeek] = kind;
  st_i32(b + blk::kCursor, 0);
}

// Records a search result: the position moves to the match.
void found(uint8_t* b, int32_t id, uint8_t pos_kind) {
  if (id > 0) {
    st_i32(b + blk::kPos, id);
    b[blk::kPosKind] = pos_kind;
    st_i32(b + blk::kCursor, id);
    set_rtn(b, true, id);
  } else {
    st_i32(b + blk::kPos, 0);
    b[blk::kPosKind] = 0;
    set_rtn(b, false, 0);
  }
}

}  // namespace

// Empty when the magic word is absent or the length is 0 or above 250; the length is checked
// before any path byte is read. store_of then takes the default folder.
fs::path store_ref(const uint8_t* b) {
  if (ld_u32(b + blk::kStoreRef) != kMagicRef) return {};
  size_t n = ld_u16(b + blk::kStoreRef + 4);
  if (n == 0 || n > blk::kStoreRefMax) return {};
  return fs::path(std::string(reinterpret_cast<const char*>(b + blk::kStoreRef + 6), n));
}

void start_block(uint8_t* b, const fs::path& dir) {
  // Clears offsets 256 to 511, slot, process id and search state included, and leaves the link
  // record below 256 alone.
  std::memset(b + 256, 0, 256);
  st_u32(b + blk::kMagic, kMagicEdb);
  std::string s = dir.string();
  std::memset(b + blk::kStoreRef, 0, 6 + blk::kStoreRefMax);
  uint8_t* f = b + kFdbOffset + blk::kFdbStoreRef;
  std::memset(f, 0, 6 + blk::kStoreRefMax);
  if (s.size() <= blk::kStoreRefMax) {
    for (uint8_t* p : {b + blk::kStoreRef, f}) {
      st_u32(p, kMagicRef);
      st_u16(p + 4, uint16_t(s.size()));
      std::memcpy(p + 6, s.data(), s.size());
    }
  }
}

std::shared_ptr<EntityStore> store_of(uint8_t* b) {
  // A slot number means something only in the process that assigned it. A block that arrives from
  // another process fails the id test and gets a slot of its own here.
  if (ld_u32(b + blk::kMagic) == kMagicEdb && ld_i32(b + blk::kPid) == int32_t(qor::proc::self_pid())) {
    if (auto s = slot_get(ld_u32(b + blk::kSlot))) return s;
  }
  fs::path dir = store_ref(b);
  if (dir.empty()) dir = EntityStore::default_dir();
  auto s = EntityStore::open(dir);
  if (!s) return nullptr;
  // Only a block that was never started is cleared. A started one keeps its position and search,
  // so these survive the move to another process.
  if (ld_u32(b + blk::kMagic) != kMagicEdb) {
    std::memset(b + 256, 0, 256);
    st_u32(b + blk::kMagic, kMagicEdb);
  }
  st_u32(b + blk::kSlot, slot_put(s));
  st_i32(b + blk::kPid, int32_t(qor::proc::self_pid()));
  return s;
}

void set_rtn(uint8_t* b, bool ok, int32_t id) {
  st_i16(b + blk::kRtn, ok ? 0 : 1);
  st_i32(b + blk::kRtnId, ok ? id : 0);
}

void op_pos(EntityStore& s, uint8_t* b, int32_t id) {
  clear_seek(b, kSeekPos);
  // Entities and children are told apart by the position kind, 1 or 2, which later decides whether
  // op_get and op_put accept the position.
  if (id > 0 && s.is_entity(id)) {
    found(b, id, 1);
  } else if (id > 0 && s.is_child(id)) {
    found(b, id, 2);
  } else {
    found(b, 0, 0);
  }
}

bool op_get(EntityStore& s, uint8_t* b, EREC& rec) {
  // A child, an empty position and the end of data hold no information record, so they are refused
  // before the store is asked.
  if (b[blk::kPosKind] != 1) return false;
  return s.entity(ld_i32(b + blk::kPos), rec);
}

void op_fseek(EntityStore& s, uint8_t* b, int32_t fk, int32_t fip) {
  clear_seek(b, kSeekFig);
  st_i32(b + blk::kSeekFk, fk);
  // The magnitude is kept for op_seek2: a search for -12 stores 12.
  st_i32(b + blk::kSeekArg, figure_key(fip));
  found(b, s.next_by_figure(fk, fip, 0), 1);
}

void op_nseek(EntityStore& s, uint8_t* b, int32_t fk, const std::string& name) {
  clear_seek(b, kSeekName);
  st_i32(b + blk::kSeekFk, fk);
  pstr_put(b + blk::kSeekName, 41, name);
  // The block's 41-byte field has room for a length byte and 40 characters. Cutting the name here
  // too makes the first search compare the same text as the later op_seek2 steps.
  found(b, s.next_by_name(fk, parse_name(name.substr(0, 40)), 0), 1);
}

void op_mseek(EntityStore& s, uint8_t* b, int32_t fk, const std::string& part) {
  clear_seek(b, kSeekPart);
  st_i32(b + blk::kSeekFk, fk);
  pstr_put(b + blk::kSeekName, 41, part);
  found(b, s.next_by_part(fk, part.substr(0, 40), 0), 1);
}

void op_cseek(EntityStore& s, uint8_t* b, int32_t eid, int32_t jk) {
  clear_seek(b, kSeekChild);
  // For a child search this field holds the owning entity, not a figure kind; op_seek2 reads it
  // back the same way.
  st_i32(b + blk::kSeekFk, eid);
  st_i32(b + blk::kSeekArg, jk);
  found(b, eid > 0 ? s.next_child(eid, jk, 0) : 0, 2);
}

// Resumes from the block alone: kind of search, arguments and last id found. With matches 3 and 7,
// the seek leaves the cursor at 3, the first step finds 7, and the next finds nothing and clears
// the position.
void op_seek2(EntityStore& s, uint8_t* b) {
  int32_t fk = ld_i32(b + blk::kSeekFk);
  int32_t arg = ld_i32(b + blk::kSeekArg);
  int32_t after = ld_i32(b + blk::kCursor);
  std::string name = pstr_text(b + blk::kSeekName, 41);
  if (after <= 0) {  // the search found nothing before; it stays ended
    found(b, 0, 0);
    return;
  }
  int32_t id = 0;
  uint8_t kind = 1;
  // After op_pos, op_eod or op_put there is no search to continue; these fall to the default and
  // end as not found, even if the cursor holds an id.
  switch (b[blk::kSeek]) {
    case kSeekFig: id = s.next_by_figure(fk, arg, after); break;
    case kSeekName: id = s.next_by_name(fk, parse_name(name), after); break;
    case kSeekPart: id = s.next_by_part(fk, name, after); break;
    case kSeekChild: id = s.next_child(fk, arg, after); kind = 2; break;
    default: break;
  }
  if (id > 0) {
    found(b, id, kind);
  } else {
    // Keep the cursor so that a further step also finds nothing.
    st_i32(b + blk::kPos, 0);
    b[blk::kPosKind] = 0;
    set_rtn(b, false, 0);
  }
}

// Kind 3 is what tells op_put to append. The return code becomes 1 although nothing failed, since
// no record is current.
void op_eod(uint8_t* b) {
  clear_seek(b, kSeekNone);
  st_i32(b + blk::kPos, 0);
  b[blk::kPosKind] = 3;
  set_rtn(b, false, 0);
}

// At any position other than an entity or the end of data nothing is written, and the result is 0
// with a failing return code. After an append the position is the new entity, so a second put
// replaces it; call op_eod again before each further append.
int32_t op_put(EntityStore& s, uint8_t* b, const EREC& rec) {
  int32_t id = 0;
  if (b[blk::kPosKind] == 3) {
    id = s.put_entity(0, rec);
  } else if (b[blk::kPosKind] == 1) {
    id = s.put_entity(ld_i32(b + blk::kPos), rec);
  }
  clear_seek(b, kSeekNone);
  found(b, id, 1);
  return id;
}

// Sets the number mode directly instead of parsing a text, and takes the first match above id 0.
// It gets no block, so the caller's position and search stay as they are.
std::string op_srcn_num(EntityStore& s, int32_t fk, int32_t number) {
  NameKey k;
  k.mode = kNameNumber;
  k.number = number;
  int32_t id = s.next_by_name(fk, k, 0);
  EREC r{};
  if (id > 0 && s.entity(id, r)) return pstr_text(r.ENM, sizeof r.ENM);
  return {};
}

}  // namespace qor::edb

using namespace qor::edb;
using qor::ld_i16;
using qor::ld_i32;
using qor::ld_u32;
using qor::st_i32;
using qor::st_u32;

extern "C" {

void EDB_BLK_ALC(uint8_t* edb) {
  EDB_BLK_FRE(edb);  // a block allocated twice keeps one client state
  // A failure to open is not reported here; later calls go through store_of and try again.
  store_of(edb);
}

void EDB_BLK_FRE(uint8_t* edb) {
  // Another process's slot number could name an unrelated store in this table, so such a block is
  // left alone.
  if (ld_u32(edb + blk::kMagic) != kMagicEdb || ld_i32(edb + blk::kPid) != int32_t(qor::proc::self_pid()))
    return;
  uint32_t i = ld_u32(edb + blk::kSlot);
  {
    std::lock_guard<std::mutex> lock(g_slots_mu);
    if (i > 0 && i < g_slots.size()) g_slots[i].reset();
  }
  // Magic word, position and store reference remain, so a later call on this block simply opens
  // the store again.
  st_u32(edb + blk::kSlot, 0);
}

// A negative id is looked up by its magnitude, -7 as 7.
void EDB_CHK_LVL0(uint8_t* edb, int32_t id, int32_t* lvl0) {
  auto s = store_of(edb);
  *lvl0 = s ? s->level0(id < 0 ? -id : id) : 0;
}

void EDB_POS(uint8_t* edb, int32_t eid) {
  if (auto s = store_of(edb)) op_pos(*s, edb, eid);
}

int32_t EDB_RTN(uint8_t* edb, int32_t* id) {
  int16_t r = ld_i16(edb + blk::kRtn);
  if (ld_u32(edb + blk::kMagic) != kMagicEdb) r = 1;
  // On failure the caller's id is left untouched, so test the return value before using it. An
  // unstarted block always reports 1.
  if (id && r == 0) *id = ld_i32(edb + blk::kRtnId);
  return r;
}

void EDB_GET(uint8_t* edb, EREC* rec) {
  auto s = store_of(edb);
  EREC r{};
  if (s && op_get(*s, edb, r)) std::memcpy(rec, &r, sizeof r);
}

void EDB_READ(uint8_t* edb, int32_t eid, int32_t* jk, int32_t* face, int32_t* oprc_id,
              int32_t* eflag, uint8_t* enm, int32_t* fk, int32_t* fip, uint8_t* flag) {
  auto s = store_of(edb);
  EREC r{};
  // A child's id is resolved to its owner, so the record returned is then the entity's. On failure
  // only bit 0 of the flag changes and the other outputs keep their old values.
  int32_t id = s ? s->level0(eid < 0 ? -eid : eid) : 0;
  if (id == 0 || !s->entity(id, r)) {
    *flag = uint8_t(*flag | 1);
    return;
  }
  *flag = uint8_t(*flag & ~1);
  *jk = r.JK;
  *face = r.FACE_INF;
  *oprc_id = r.OPRC_ID;
  *eflag = r.EFLAG;
  std::memcpy(enm, r.ENM, sizeof r.ENM);
  *fk = r.FK;
  *fip = r.FIP;
}

void EDB_CSEEK(uint8_t* edb, int32_t eid, int32_t jk) {
  if (auto s = store_of(edb)) op_cseek(*s, edb, eid < 0 ? -eid : eid, jk);
}

void EDB_GREP(uint8_t* edb, int32_t jid, GREC* rec, uint8_t* flag) {
  auto s = store_of(edb);
  GREC g{};
  // Unlike EDB_READ, a negative id is refused rather than looked up by magnitude.
  if (s && jid > 0 && s->child(jid, g)) {
    std::memcpy(rec, &g, sizeof g);
    *flag = uint8_t(*flag & ~1);
  } else {
    *flag = uint8_t(*flag | 1);
  }
}

void EDB_FSEEK(uint8_t* edb, int32_t fk, int32_t fip) {
  if (auto s = store_of(edb)) op_fseek(*s, edb, fk, fip);
}

void EDB_NSEEK(uint8_t* edb, int32_t fk, const uint8_t* enm) {
  if (auto s = store_of(edb)) op_nseek(*s, edb, fk, pstr_text(enm, 41));
}

void EDB_MSEEK(uint8_t* edb, int32_t fk, const uint8_t* name) {
  if (auto s = store_of(edb)) op_mseek(*s, edb, fk, pstr_text(name, 41));
}

void EDB_SEEK2(uint8_t* edb) {
  if (auto s = store_of(edb)) op_seek2(*s, edb);
}

// Needs no store, as it changes nothing but the block.
void EDB_EOD(uint8_t* edb) { op_eod(edb); }

void EDB_SRCN_NUM(uint8_t* edb, int32_t fk, int32_t number, uint8_t* enm) {
  auto s = store_of(edb);
  pstr_put(enm, 41, s ? op_srcn_num(*s, fk, number) : std::string());
}

static void srcn_answer(EntityStore& s, uint8_t* edb, int32_t id, uint8_t* enm) {
  EREC r{};
  // This search has a cursor of its own, so it disturbs neither the current position nor the
  // search EDB_SEEK2 continues. Storing 0 on a miss makes EDB_SRCN_NXT answer empty.
  st_i32(edb + blk::kSrcnLast, id);
  if (id > 0 && s.entity(id, r)) {
    std::memcpy(enm, r.ENM, sizeof r.ENM);
  } else {
    pstr_put(enm, 41, {});
  }
}

void EDB_SRCN_NAM(uint8_t* edb, int32_t fk, const uint8_t* name, uint8_t* enm) {
  auto s = store_of(edb);
  if (!s) {
    pstr_put(enm, 41, {});
    return;
  }
  // The name field here is 17 bytes, a length byte and up to 16 characters, against 41 bytes in
  // EDB_MSEEK.
  std::string part = pstr_text(name, 17);
  st_i32(edb + blk::kSrcnFk, fk);
  pstr_put(edb + blk::kSrcnName, 17, part);
  srcn_answer(*s, edb, s->next_by_part(fk, part, 0), enm);
}

void EDB_SRCN_NXT(uint8_t* edb, uint8_t* enm) {
  auto s = store_of(edb);
  int32_t last = ld_i32(edb + blk::kSrcnLast);
  if (!s || last <= 0) {
    pstr_put(enm, 41, {});
    return;
  }
  std::string part = pstr_text(edb + blk::kSrcnName, 17);
  int32_t id = s->next_by_part(ld_i32(edb + blk::kSrcnFk), part, last);
  if (id > 0) {
    srcn_answer(*s, edb, id, enm);
  } else {
    pstr_put(enm, 41, {});  // the cursor stays: further calls also answer empty
  }
}

void EDB_FORDBS_NAMREP(uint8_t* edb, int32_t count, const int32_t* ids, int32_t* numbers1,
                       int32_t* numbers2, int32_t* numbers3) {
  auto s = store_of(edb);
  for (int32_t i = 0; i < count; ++i) {
    EREC r{};
    // Each id is resolved on its own, children to their owner. An unknown id yields zeros rather
    // than being skipped, so the three result arrays stay in step with ids; without a store every
    // entry is zero.
    int32_t id = s ? s->level0(ids[i] < 0 ? -ids[i] : ids[i]) : 0;
    if (id > 0 && s->entity(id, r)) {
      NameKey k = parse_name(pstr_text(r.ENM, sizeof r.ENM));
      numbers1[i] = k.number;
      numbers2[i] = r.FK;
      numbers3[i] = r.JK;
    } else {
      numbers1[i] = numbers2[i] = numbers3[i] = 0;
    }
  }
}

}  // extern "C"
