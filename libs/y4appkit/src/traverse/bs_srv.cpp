// The observation list of the field-book cut-in window: the angle-table
// records of one point (by sighted or by instrument point) with their
// distance records, one observation read by its three points, and the
// write of a confirmed observation into both tables.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "traverse/fieldbook_cutin.h"
#include "entities/mojsrv.h"
#include "tables/obs_internal.h"
#include "qcore/record.h"
#include "qcore/text.h"

namespace appkit {

namespace {

using obs::blank;
using obs::seek;

// State shared by the BS_ functions, valid between BS_INIT and BS_FINI. The blocks are copies of
// the caller's, and working is a second position on the angle table, so walking the list does not
// disturb lookups through angle. by_sighted must match the order set on working.
struct BufferState {
  RDB_TABLE_BLOCK angle{}, dist{}, working{};
  bool by_sighted = true;
  std::vector<BS_REC> records;  // room for kBsCapacity while allocated
  int32_t count = 0;
} g;

// Field names as the table calls expect them. kDistKey names two fields, from which the distance
// key is built.
const qor::PStr kInstrument("器械点名"), kBacksight("後視点名"), kSighted("視準点名"),
    kBeta("水平角"), kTheta("高低角"), kSlope("斜距離"), kDistKey("器械点名,視準点名");

// A field that cannot be read gives 0, the same value that stands for no point.
int32_t get_n(RDB_TABLE_BLOCK* b, const uint8_t* rec, const qor::PStr& name) {
  int32_t v = 0, st = 0;
  RDB_FIELD_GT2(b, rec, name.raw(), &v, &st);
  return st == RDB_OK ? v : 0;
}

double get_r(RDB_TABLE_BLOCK* b, const uint8_t* rec, const qor::PStr& name) {
  double v = 0;
  int32_t st = 0;
  RDB_FIELD_GT2(b, rec, name.raw(), &v, &st);
  return st == RDB_OK ? v : 0.0;
}

// The status of a single field is dropped; BS_DEF judges the write by the later RDB_CHG or
// RDB_ADD.
void put_n(RDB_TABLE_BLOCK* b, uint8_t* rec, const qor::PStr& name, int32_t v) {
  int32_t st = 0;
  RDB_FIELD_PT2(b, rec, name.raw(), &v, &st);
}

void put_r(RDB_TABLE_BLOCK* b, uint8_t* rec, const qor::PStr& name, double v) {
  int32_t st = 0;
  RDB_FIELD_PT2(b, rec, name.raw(), &v, &st);
}

// The record number sits inside the block itself. BS_DEF writes to the same place to go back to a
// record.
int32_t current_recno(const RDB_TABLE_BLOCK& b) { return qor::ld_i32(b.bytes + kRdbRecnoAt); }

// θ and s of the distance record of an angle record (instrument, sighted).
void distance_of(RDB_TABLE_BLOCK* angle_block, const uint8_t* rec, BS_REC* out) {
  // The key comes from the angle record's own fields. If no distance record is found, θ and s of
  // the output keep the values they had.
  qor::PStr key;
  int32_t st = 0;
  RDB_FIELD_CT2(angle_block, rec, kDistKey.raw(), key.raw(), &st);
  if (st != RDB_OK || !seek(&g.dist, key.str())) return;
  uint8_t drec[kRdbRecordBytes];
  RDB_GET(&g.dist, drec, &st);
  if (st != RDB_OK) return;
  out->theta = get_r(&g.dist, drec, kTheta);
  out->s = get_r(&g.dist, drec, kSlope);
}

// Any earlier order on working has to be ended with RDB_SOF first, as BS_CHENG does.
void set_order(bool by_sighted) {
  int32_t st = 0;
  RDB_SN2(&g.working, (by_sighted ? kSighted : kInstrument).raw(), &st);
  g.by_sighted = by_sighted;
}

}  // namespace

// The angle block comes first here, unlike in the TRV_DATA calls. The result is the status of
// setting the by-sighted order, and the rest of the state is set up whatever it says.
void BS_INIT(const RDB_TABLE_BLOCK* angle, const RDB_TABLE_BLOCK* dist, int32_t* result) {
  g.angle = *angle;
  g.dist = *dist;
  g.working = *angle;
  RDB_SN2(&g.working, kSighted.raw(), result);
  g.by_sighted = true;
  g.records.assign(kBsCapacity, BS_REC{});
  g.count = 0;
}

// Emptying the records also switches BS_MAKE off, since it returns at once when there is no room.
// The caller's tables are not closed here.
void BS_FINI() {
  g.records.clear();
  g.records.shrink_to_fit();
  g.count = 0;
  int32_t st = 0;
  RDB_SOF(&g.working, &st);
}

// Mode 1 orders by sighted point and mode 2 by instrument; the order already in force is left
// alone. The list keeps its old records until BS_MAKE runs again.
void BS_CHENG(int32_t mode) {
  int32_t st = 0;
  if (mode == 1 && !g.by_sighted) {
    RDB_SOF(&g.working, &st);
    set_order(true);
  } else if (mode == 2 && g.by_sighted) {
    RDB_SOF(&g.working, &st);
    set_order(false);
  }
}

int16_t BS_COUNT() { return int16_t(g.count); }

// Indexes count from 1 and are checked against the allocated room, not against the list's count.
void BS_REC_CLR(int32_t index) {
  if (index < 1 || index > int32_t(g.records.size())) return;
  BS_REC& r = g.records[size_t(index - 1)];
  r = BS_REC{};
  r.mark = 1;
}

// An index outside the list leaves the output record untouched.
void BS_REP(BS_REC* rec, int32_t index) {
  if (index >= 1 && index <= g.count) *rec = g.records[size_t(index - 1)];
}

// Builds the angle key from three number parts, with five spaces for a zero. An instrument without
// back-sight is left out: 12, 0 and 30 give ten spaces followed by the part for 30, the key of an
// angle known for the sighted point alone.
void BS_KEY_MAKE(int32_t instrument, int32_t backsight, int32_t sighted, uint8_t* key) {
  auto part = [](int32_t n) {
    if (n == 0) return std::string(5, ' ');
    uint8_t t[256] = {};
    mojsrv::INTSTR(n, 5, t);
    return std::string(qor::pstr_view(t));
  };
  const std::string k = (instrument == 0 || backsight == 0 ? std::string(5, ' ') : part(instrument)) +
                        part(backsight) + part(sighted);
  qor::pstr_set(key, k, 80);
}

void BS_KEY_REP(const uint8_t* instrument, const uint8_t* backsight, const uint8_t* sighted,
                BS_REC* rec) {
  *rec = BS_REC{};
  // The three numbers are set before the lookup, so they are there even when no record exists. A
  // mark of 1 is set only after the angle record was read.
  rec->instrument = edbsrv::ENM_TO_NUM(instrument);
  rec->backsight = edbsrv::ENM_TO_NUM(backsight);
  rec->sighted = edbsrv::ENM_TO_NUM(sighted);
  uint8_t key[256] = {};
  BS_KEY_MAKE(rec->instrument, rec->backsight, rec->sighted, key);
  if (!seek(&g.angle, std::string(qor::pstr_view(key)))) return;
  uint8_t arec[kRdbRecordBytes];
  int32_t st = 0;
  RDB_GET(&g.angle, arec, &st);
  if (st != RDB_OK) return;
  rec->mark = 1;
  // With this number BS_DEF later rewrites the very same record instead of searching by key.
  rec->recno = current_recno(g.angle);
  rec->beta = get_r(&g.angle, arec, kBeta);
  distance_of(&g.angle, arec, rec);
}

void BS_MAKE(const uint8_t* instrument, const uint8_t* sighted) {
  // Cleared first, so that every early return below leaves an empty list.
  g.count = 0;
  if (g.records.empty()) return;
  const uint8_t* name = g.by_sighted ? sighted : instrument;
  const int32_t n = edbsrv::ENM_TO_NUM(name);
  if (n == 0) return;  // no "#", or point 0
  // The name must be the one that matches the current order of working, otherwise the seek would
  // look for a sighted point among instruments.
  if (!seek(&g.working, obs::point_key(name))) return;
  const qor::PStr& order_field = g.by_sighted ? kSighted : kInstrument;
  uint8_t rec[kRdbRecordBytes];
  int32_t st = 0;
  RDB_GET(&g.working, rec, &st);
  while (st == RDB_OK) {
    // The list holds kBsCapacity records; the rest of the point's
    // observations are not listed.
    if (g.count >= kBsCapacity) break;
    ++g.count;
    BS_REC_CLR(g.count);
    BS_REC& r = g.records[size_t(g.count - 1)];
    r.recno = current_recno(g.working);
    r.instrument = get_n(&g.working, rec, kInstrument);
    r.backsight = get_n(&g.working, rec, kBacksight);
    r.sighted = get_n(&g.working, rec, kSighted);
    r.beta = get_r(&g.working, rec, kBeta);
    // Reads through g.dist only, so the position on working stays where the skip below needs it.
    distance_of(&g.working, rec, &r);
    RDB_SKP(&g.working, &st);
    if (st != RDB_OK) break;
    RDB_GET(&g.working, rec, &st);
    if (st != RDB_OK) break;
    // Records of one point lie together in this order, so the first one with another number ends
    // the list.
    const int32_t v = get_n(&g.working, rec, order_field);
    if (v == 0 || v != n) break;
  }
}

// Writes the angle record in one of three ways: a known record number rewrites that record with
// points and β, a record found by key gets a new β only, and otherwise a record is added.
// Instrument and back-sight are stored together or both as 0.
void BS_DEF(const BS_REC* r) {
  const bool both = r->instrument != 0 && r->backsight != 0;
  uint8_t rec[kRdbRecordBytes];
  int32_t st = -1;
  if (r->recno != 0) {
    // Placing the number in the block makes the next RDB_GET read that record without a key
    // search.
    qor::st_i32(g.angle.bytes + kRdbRecnoAt, r->recno);
    RDB_GET(&g.angle, rec, &st);
    if (st == RDB_OK) {
      put_n(&g.angle, rec, kInstrument, both ? r->instrument : 0);
      put_n(&g.angle, rec, kBacksight, both ? r->backsight : 0);
      put_n(&g.angle, rec, kSighted, r->sighted);
      put_r(&g.angle, rec, kBeta, r->beta);
      RDB_CHG(&g.angle, rec, &st);
    }
  } else {
    blank(rec);
    uint8_t key[256] = {};
    BS_KEY_MAKE(r->instrument, r->backsight, r->sighted, key);
    if (seek(&g.angle, std::string(qor::pstr_view(key)))) {
      RDB_GET(&g.angle, rec, &st);
      if (st == RDB_OK) {
        put_r(&g.angle, rec, kBeta, r->beta);
        RDB_CHG(&g.angle, rec, &st);
      }
    } else {
      put_n(&g.angle, rec, kInstrument, both ? r->instrument : 0);
      put_n(&g.angle, rec, kBacksight, both ? r->backsight : 0);
      put_n(&g.angle, rec, kSighted, r->sighted);
      put_r(&g.angle, rec, kBeta, r->beta);
      RDB_ADD(&g.angle, rec, &st);
    }
  }
  if (st != RDB_OK) return;  // no angle record written: no distance either
  // A distance record is written only when θ or s holds a real value, so an observation with just
  // β leaves the distance table alone.
  if (!(std::fabs(r->theta) > 0.00001 || r->s > 0.0001)) return;
  qor::PStr dkey;
  // The key is taken from the angle record as written, so an instrument stored as 0 gives a
  // distance key without instrument as well.
  RDB_FIELD_CT2(&g.angle, rec, kDistKey.raw(), dkey.raw(), &st);
  uint8_t drec[kRdbRecordBytes];
  blank(drec);
  bool found = false;
  if (seek(&g.dist, dkey.str())) {
    RDB_GET(&g.dist, drec, &st);
    found = st == RDB_OK;
    if (!found) return;  // the record vanished under us: leave it
  } else {
    put_n(&g.dist, drec, kInstrument, both ? r->instrument : 0);
    put_n(&g.dist, drec, kSighted, r->sighted);
  }
  // In an existing record a value near zero does not replace the stored one: θ 0 with s 12.5
  // changes s and keeps the old θ. A new record receives both.
  if (std::fabs(r->theta) > 0.00001 || !found) put_r(&g.dist, drec, kTheta, r->theta);
  if (r->s > 0.0001 || !found) put_r(&g.dist, drec, kSlope, r->s);
  if (found) RDB_CHG(&g.dist, drec, &st);
  else RDB_ADD(&g.dist, drec, &st);
}

}  // namespace appkit
