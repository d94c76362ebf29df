// The field-book tables (module RDBSRV).
#include "rdbsrv.h"

#include <cmath>
#include <cstring>
#include <string>

#include "bs_list.h"
#include "consrv.h"
#include "dspjkn.h"
#include "edbdel.h"
#include "framework/framework.h"
#include "qcore/text.h"
#include "rdb_memo.h"
#include "y4appkit/lookups.h"
#include "y4appkit/obs_tables.h"
#include "y4appkit/subprc.h"

namespace fbdbedit {
namespace {

// An angle line is identified by instrument, backsight and target, a distance record by instrument
// and target alone. Lines that differ only in the backsight therefore share one distance record,
// which is why deletes and writes below treat the two tables differently. Both blocks also carry
// the current position that the SSRDB calls work on.
RDB_TABLE_BLOCK g_angle;
RDB_TABLE_BLOCK g_distance;
// Copies of the angle block ordered on target, instrument and backsight,
// for the reference checks of a delete.
RDB_TABLE_BLOCK g_refs[3];
// True only between SSRDB_DEL_START and SSRDB_DEL_END; without it check_point_unused does nothing.
bool g_refs_open = false;
int32_t g_count = 0;  // lines in the record list
// Counts from 1 and stays 1 for an empty list, so g_count has to be looked at too.
int32_t g_index = 1;  // current list index

// Field names and numbers of the two tables.
const qor::PStr kInstrumentField("器械点名");
const qor::PStr kBacksightField("後視点名");
const qor::PStr kTargetField("視準点名");
const qor::PStr kDistanceKeyFields("器械点名,視準点名");
// Fields 1 to 3 of the angle table are instrument, backsight and target, in that order.
enum { kAngleHorizontal = 4, kAngleCorrected = 5, kAngleSite = 6 };
enum { kDistVertical = 3, kDistSlope, kDistInstrumentH, kDistTargetH, kDistProvisional,
       kDistSpherical, kDistScale, kDistCorrected };

qor::PStr number_text(int32_t n, int32_t width) {
  qor::PStr t;
  INTSTR(n, width, t.raw());
  return t;
}

// The status starts as a failure, so a search that sets none is not taken for a hit.
int32_t seek(RDB_TABLE_BLOCK* table, const uint8_t* key) {
  int32_t st = RDB_NO_TABLE;
  RDB_SEK(table, key, &st);
  return st;
}

// Opens one table in the sheet data folder (made when it cannot be opened)
// and its index in the work folder; the first failing status, else 0.
int32_t open_table(RDB_TABLE_BLOCK* table, const char* file, const char* index, const char* key,
                   void (*make)()) {
  RDB_ACCESS_START(table);
  qor::PStr bare(file), path;
  GET_FULLNAME(bare.raw(), path.raw());
  int32_t st = RDB_NO_TABLE;
  RDB_FULLNAME_OPN(table, path.raw(), &st);
  if (st != RDB_OK) {
    // The table is made once and the open tried again. If that fails too, the index is not
    // attempted.
    make();
    RDB_FULLNAME_OPN(table, path.raw(), &st);
  }
  if (st != RDB_OK) return st;
  qor::PStr index_path(index), key_text(key);
  // SSRDB_WORKFULL.
  ZOKSEI_WORKFULL(index_path.raw());
  RDB_OPN_INDEX(table, index_path.raw(), key_text.raw(), &st);
  return st;
}

// Undoes open_table. The statuses are dropped so that one failing step does not keep the later
// ones from running.
void close_table(RDB_TABLE_BLOCK* table) {
  int32_t st = 0;
  RDB_SOF(table, &st);
  RDB_CLS(table, &st);
  RDB_ACCESS_END(table);
}

int32_t get_int(RDB_TABLE_BLOCK* t, const uint8_t* rec, const qor::PStr& name) {
  int32_t v = 0, st = 0;
  RDB_FIELD_GT2(t, rec, name.raw(), &v, &st);
  return v;
}
double get_real(RDB_TABLE_BLOCK* t, const uint8_t* rec, int32_t field) {
  double v = 0;
  int32_t st = 0;
  RDB_FIELD_GET(t, rec, field, &v, &st);
  return v;
}
void put_int(RDB_TABLE_BLOCK* t, uint8_t* rec, const qor::PStr& name, int32_t v) {
  int32_t st = 0;
  RDB_FIELD_PT2(t, rec, name.raw(), &v, &st);
}
void put_real(RDB_TABLE_BLOCK* t, uint8_t* rec, int32_t field, double v) {
  int32_t st = 0;
  RDB_FIELD_PUT(t, rec, field, &v, &st);
}

// The site attribute (right-aligned in 4) and the stake kind of a target,
// when the point has an attribute record (most points have none).
void read_point_attributes(int32_t target, YACYOU_REC* rec) {
  // Without an attribute record the site keeps the four blanks from REC_INT and the stake stays 0.
  int32_t status = 0;
  TEN_SEK(target, &status);
  if (status != 0) return;
  TEN_REC t{};
  TEN_GET(target, &t, &status);
  if (status != 0) return;
  INTSTR(t.site, 4, rec->site);
  rec->stake = t.stake;
}

// Enters a written line in the record list when it is not there yet; the
// cursor goes to it.
void enter_in_list(const YACYOU_REC* rec) {
  // A position beyond g_count means the line is not listed. With 5 lines, position 6 adds the line
  // and makes the count 6, while position 3 only moves the cursor. When the list is full, count
  // and cursor both stay.
  int32_t pos = EMEM2SEK(g_count, rec->instrument, rec->backsight, rec->target);
  if (pos > g_count) {
    if (!EMEM2DEF(pos, rec->instrument, rec->backsight, rec->target)) return;  // list full
    ++g_count;
  }
  g_index = pos;
}

// The three numbers of an angle-table line.
void get_numbers(const uint8_t* buf, int32_t* backsight, int32_t* instrument, int32_t* target) {
  *backsight = get_int(&g_angle, buf, kBacksightField);
  *instrument = get_int(&g_angle, buf, kInstrumentField);
  *target = get_int(&g_angle, buf, kTargetField);
}

// The angle-table fields of a line: its three numbers and both horizontal
// angles.
void put_angle_fields(uint8_t* buf, const YACYOU_REC* rec) {
  // The site field is left out on purpose of both callers: SSRDB_ADD puts it itself, SSRDB_CHG
  // keeps the stored one.
  put_int(&g_angle, buf, kBacksightField, rec->backsight);
  put_int(&g_angle, buf, kInstrumentField, rec->instrument);
  put_int(&g_angle, buf, kTargetField, rec->target);
  put_real(&g_angle, buf, kAngleHorizontal, rec->horizontal);
  put_real(&g_angle, buf, kAngleCorrected, rec->corrected_horizontal);
}

// A line just written to the angle table: its distances under its key,
// and the line in the filtered list.
void line_written(uint8_t* buf, const YACYOU_REC* rec) {
  int32_t st = 0;
  qor::PStr key;
  RDB_FIELD_CT2(&g_angle, buf, kDistanceKeyFields.raw(), key.raw(), &st);
  SSLNG_CHG(key.raw(), rec);
  // SSLNG_CHG enters the line only when it wrote a distance, so it is entered here for lines
  // without one. If it is already listed, this just sets the cursor again.
  enter_in_list(rec);
}

// The angle record of list entry n.
void seek_entry(int32_t n, int32_t* status) {
  // EMEM2REP hands the numbers out in key order, instrument, backsight, target, unlike the SSRDB
  // calls, which take the backsight first.
  int32_t instrument = 0, backsight = 0, target = 0;
  EMEM2REP(n, &instrument, &backsight, &target);
  *status = seek(&g_angle, qor::PStr(angle_key(instrument, backsight, target)).raw());
}

bool key_found(RDB_TABLE_BLOCK* table, const uint8_t* key) { return seek(table, key) == RDB_OK; }

// Step 4 of a delete: the point-erase check once no line uses the point.
// The point goes only when all three searches answer "not found": outside
// the delete bracket, or when a table does not answer, it stays.
void check_point_unused(const uint8_t* text) {
  if (!g_refs_open) return;
  for (auto& ref : g_refs)
    if (seek(&ref, text) != RDB_NOT_FOUND) return;
  // The same text served as search key in the three orders; here it is turned back into the point
  // number.
  EDB_CHECK_ERASE(STR_INT(text));
}

// Steps 1 to 3 of a delete; the target's number text for step 4.
void delete_current(int32_t* status, qor::PStr* target_text) {
  // Works on the current angle record, so a successful search must come before. The record is read
  // first because its key texts are still needed from the buffer after it is gone.
  uint8_t buf[kRdbRecordBytes];
  DAT_TBL_INT(buf);
  RDB_GET(&g_angle, buf, status);
  if (*status != RDB_OK) return;
  RDB_DEL(&g_angle, status);
  if (*status != RDB_OK) return;
  int32_t st = 0;
  qor::PStr t1, t3, t13;
  RDB_FIELD_CAT(&g_angle, buf, qor::PStr("1").raw(), t1.raw(), &st);
  RDB_FIELD_CAT(&g_angle, buf, qor::PStr("3").raw(), t3.raw(), &st);
  RDB_FIELD_CAT(&g_angle, buf, qor::PStr("01,03").raw(), t13.raw(), &st);
  const int32_t instrument = get_int(&g_angle, buf, kInstrumentField);
  const int32_t target = get_int(&g_angle, buf, kTargetField);

  // Another backsight of the same instrument and target still uses the
  // distance record.
  RDB_TABLE_BLOCK walk = g_angle;
  // The walk uses a copy of the table block, starting below every line of the instrument. For
  // instrument 12 the key is "   12    0    0".
  std::string low(qor::pstr_view(t1.raw()));
  low += "    0    0";
  seek(&walk, qor::PStr(low).raw());
  bool shared = false;
  uint8_t other[kRdbRecordBytes];
  for (;;) {
    RDB_SK2(&walk, 0, &st);
    if (st != RDB_OK) break;
    RDB_GET(&walk, other, &st);
    // Lines stand in instrument order, so the first one of another instrument ends the walk. If
    // 12/3/7 (instrument/backsight/target) was deleted and 12/5/7 remains, target 7 is met again
    // and the distance record stays.
    if (st != RDB_OK || get_int(&walk, other, kInstrumentField) != instrument) break;
    if (get_int(&walk, other, kTargetField) == target) {
      shared = true;
      break;
    }
    RDB_SKP(&walk, &st);
    if (st != RDB_OK) break;
  }
  // key_found also makes the distance record current, which RDB_DEL needs. Its result goes to st:
  // the caller's status speaks for the angle record alone.
  if (!shared && key_found(&g_distance, t13.raw())) RDB_DEL(&g_distance, &st);
  *target_text = t3;
}

}  // namespace

void REC_INT(YACYOU_REC* rec) {
  // Clears first and sets the site afterwards; the other way round the blanks would be lost.
  std::memset(rec, 0, sizeof *rec);
  qor::pstr_set(rec->site, "    ", 80);
}

// Record buffers start as blanks, not zeros.
void DAT_TBL_INT(uint8_t* buffer512) { std::memset(buffer512, ' ', kRdbRecordBytes); }

RDB_TABLE_BLOCK* SSRDB_ANGLE_TABLE() { return &g_angle; }
RDB_TABLE_BLOCK* SSRDB_DISTANCE_TABLE() { return &g_distance; }

// Both tables are opened even if the first one fails, and the first failing status is reported; a
// null status is allowed. SSRDB_FILTER comes last because it needs the open angle table and the
// list set up by EMEM2INIT.
void SSRDB_STT(int32_t* status) {
  int32_t first = open_table(&g_angle, kAngleTableName, kAngleIndexName, kAngleKey,
                             RDB_HORIZON_GEN);
  int32_t st = open_table(&g_distance, kDistanceTableName, kDistanceIndexName, kDistanceKey,
                          RDB_KYORI_GEN);
  if (first == RDB_OK) first = st;
  TEN_STT();
  EMEM2INIT();
  g_count = 0;
  SSRDB_FILTER();
  if (status) *status = first;
}

void SSRDB_END() {
  EMEM2FINI();
  close_table(&g_angle);
  close_table(&g_distance);
  TEN_END();
  g_count = 0;
  g_index = 1;
  g_refs_open = false;
}

void SSRDB_FILTER() {
  bool flat = true;
  int32_t target_from = 0, target_to = 0, instrument_from = 0, instrument_to = 0, order = 2;
  uint8_t target_pattern[81] = {}, instrument_pattern[81] = {};
  DSP_JOUHOU_REP(&flat, &target_from, &target_to, target_pattern, &instrument_from,
                 &instrument_to, instrument_pattern, &order);
  g_count = 0;
  EMEM2READING(&g_angle, EDB, flat, target_from, target_to, target_pattern, instrument_from,
               instrument_to, instrument_pattern, order, &g_count);
  g_index = 1;
}

// Drops only the count and cursor, not the stored entries. That is enough, since SSRDB_READ
// refuses numbers above g_count.
void SSRDB_CLR() {
  g_count = 0;
  g_index = 1;
}

void SSRDB_SEK(int32_t backsight, int32_t instrument, int32_t target, int32_t* status) {
  *status = seek(&g_angle, qor::PStr(angle_key(instrument, backsight, target)).raw());
}

void SSRDB_SEK2(const uint8_t* key80, int32_t* status) { *status = seek(&g_angle, key80); }

// Reads the current record, so it belongs after a successful SSRDB_SEK or SSRDB_SEK2. On failure
// rec is left in its empty state.
void SSRDB_GET(YACYOU_REC* rec, int32_t* status) {
  REC_INT(rec);
  uint8_t buf[kRdbRecordBytes];
  DAT_TBL_INT(buf);
  RDB_GET(&g_angle, buf, status);
  if (*status != RDB_OK) return;
  get_numbers(buf, &rec->backsight, &rec->instrument, &rec->target);
  rec->horizontal = get_real(&g_angle, buf, kAngleHorizontal);
  rec->corrected_horizontal = get_real(&g_angle, buf, kAngleCorrected);

  // The line is read: a missing distance or point-attribute record leaves
  // those values empty, the line is still the one read.
  qor::PStr key;
  int32_t st = 0;
  RDB_FIELD_CT2(&g_angle, buf, kDistanceKeyFields.raw(), key.raw(), &st);
  if (seek(&g_distance, key.raw()) == RDB_OK) {
    uint8_t dist[kRdbRecordBytes];
    RDB_GET(&g_distance, dist, &st);
    if (st == RDB_OK) {
      rec->vertical = get_real(&g_distance, dist, kDistVertical);
      rec->slope = get_real(&g_distance, dist, kDistSlope);
      rec->instrument_height = get_real(&g_distance, dist, kDistInstrumentH);
      rec->target_height = get_real(&g_distance, dist, kDistTargetH);
      rec->provisional_elevation = get_real(&g_distance, dist, kDistProvisional);
      rec->spherical = get_real(&g_distance, dist, kDistSpherical);
      rec->scale = get_real(&g_distance, dist, kDistScale);
      rec->corrected_distance = get_real(&g_distance, dist, kDistCorrected);
    }
  }
  read_point_attributes(rec->target, rec);
}

// On failure the three numbers keep what the caller had in them; SSRDB_BKS_NUMGET sets them to 0
// beforehand.
void SSRDB_GET2(int32_t* backsight, int32_t* instrument, int32_t* target, int32_t* status) {
  uint8_t buf[kRdbRecordBytes];
  DAT_TBL_INT(buf);
  RDB_GET(&g_angle, buf, status);
  if (*status != RDB_OK) return;
  get_numbers(buf, backsight, instrument, target);
}

void SSRDB_BKS_NUMGET(int32_t* backsight, int32_t* instrument, int32_t* target,
                      int32_t* status) {
  *backsight = *instrument = *target = 0;
  SSRDB_GET2(backsight, instrument, target, status);
}

void SSRDB_READ(int32_t n, YACYOU_REC* rec, int32_t* status) {
  // Refuses numbers outside the list before anything is touched: cursor, rec and status all stay
  // as they were.
  if (n > g_count || n < 1) return;
  g_index = n;
  REC_INT(rec);
  // A seek that misses stands on the next line: that line is not read in
  // the entry's place.
  seek_entry(n, status);
  if (*status != RDB_OK) return;
  uint8_t buf[kRdbRecordBytes];
  DAT_TBL_INT(buf);
  RDB_GET(&g_angle, buf, status);
  if (*status != RDB_OK) return;
  int32_t st = 0;
  RDB_FIELD_GET(&g_angle, buf, 1, &rec->instrument, &st);
  RDB_FIELD_GET(&g_angle, buf, 2, &rec->backsight, &st);
  RDB_FIELD_GET(&g_angle, buf, 3, &rec->target, &st);
  // A shorter read than SSRDB_GET: the corrected angle, heights, scale and the other distance
  // values stay 0. Passing such a record to SSRDB_CHG would store that 0 as the corrected angle.
  rec->horizontal = get_real(&g_angle, buf, kAngleHorizontal);

  qor::PStr key;
  RDB_FIELD_CAT(&g_angle, buf, qor::PStr("1,3").raw(), key.raw(), &st);
  if (seek(&g_distance, key.raw()) == RDB_OK) {
    uint8_t dist[kRdbRecordBytes];
    RDB_GET(&g_distance, dist, &st);
    if (st == RDB_OK) {
      rec->vertical = get_real(&g_distance, dist, kDistVertical);
      rec->slope = get_real(&g_distance, dist, kDistSlope);
    }
  }
  read_point_attributes(rec->target, rec);
}

// The distances and the list are touched only after the angle record has been added, so a refused
// add leaves both alone.
void SSRDB_ADD(const YACYOU_REC* rec, int32_t* status) {
  uint8_t buf[kRdbRecordBytes];
  DAT_TBL_INT(buf);
  put_angle_fields(buf, rec);
  int32_t st = 0;
  RDB_FIELD_PUT(&g_angle, buf, kAngleSite, rec->site, &st);
  RDB_ADD(&g_angle, buf, status);
  if (*status != RDB_OK) return;
  line_written(buf, rec);
}

void SSRDB_CHG(const YACYOU_REC* rec, int32_t* status) {
  // The current record is the base, so that its site-attribute text (which
  // the sheet does not edit here) stays as stored.
  uint8_t buf[kRdbRecordBytes];
  DAT_TBL_INT(buf);
  // The change applies to the current record, which must have been found beforehand.
  RDB_GET(&g_angle, buf, status);
  if (*status != RDB_OK) return;
  put_angle_fields(buf, rec);
  RDB_CHG(&g_angle, buf, status);
  if (*status != RDB_OK) return;
  line_written(buf, rec);
}

// Writes the distance record under key80 if there is a vertical angle or slope worth storing. A
// value within its threshold does not replace a stored one: slope 25.5 with vertical 0 updates the
// slope and keeps the old vertical angle. A fresh record gets all its fields.
void SSLNG_CHG(const uint8_t* key80, const YACYOU_REC* rec) {
  const bool has_vertical = std::fabs(rec->vertical) > 0.00001;
  const bool has_slope = rec->slope > 0.0001;
  if (has_vertical || has_slope) {
    uint8_t buf[kRdbRecordBytes];
    DAT_TBL_INT(buf);
    int32_t st = 0;
    bool fresh = seek(&g_distance, key80) != RDB_OK;
    if (!fresh) {
      RDB_GET(&g_distance, buf, &st);
      fresh = st != RDB_OK;
      // The failed read may have left something in the buffer, so it is blanked again and filled
      // like a new record.
      if (fresh) DAT_TBL_INT(buf);
    }
    if (fresh) {
      put_int(&g_distance, buf, kInstrumentField, rec->instrument);
      put_int(&g_distance, buf, kTargetField, rec->target);
    }
    if (has_vertical || fresh) put_real(&g_distance, buf, kDistVertical, rec->vertical);
    if (has_slope || fresh) put_real(&g_distance, buf, kDistSlope, rec->slope);
    // Heights, elevation and corrections of an existing record are overwritten only while
    // DSPMODE_REP answers true; otherwise the stored ones stay.
    if (DSPMODE_REP() || fresh) {
      put_real(&g_distance, buf, kDistInstrumentH, rec->instrument_height);
      put_real(&g_distance, buf, kDistTargetH, rec->target_height);
      put_real(&g_distance, buf, kDistProvisional, rec->provisional_elevation);
      put_real(&g_distance, buf, kDistSpherical, rec->spherical);
      put_real(&g_distance, buf, kDistScale, rec->scale);
      put_real(&g_distance, buf, kDistCorrected, rec->corrected_distance);
    }
    // Searched again to choose between change and add, and to stand on the record that is changed.
    if (seek(&g_distance, key80) == RDB_OK)
      RDB_CHG(&g_distance, buf, &st);
    else
      RDB_ADD(&g_distance, buf, &st);
    if (st == RDB_OK) enter_in_list(rec);
  }
  // The target's site attribute, whether or not a distance was written.
  TEN_REC t{};
  int32_t st = 0;
  // The attribute record is read first so that its other values, such as the stake, go back
  // unchanged with the new site.
  TEN_GET(rec->target, &t, &st);
  t.number = rec->target;
  t.site = STR_INT(rec->site);
  TEN_PUT(rec->target, &t, &st);
}

// Opens the delete bracket. The copies are taken from g_angle, so the tables must be open. Each
// copy leads with another field: 3 is the target, 1 the instrument, 2 the backsight, so a point
// number can be looked up in any role.
void SSRDB_DEL_START() {
  static const char* const kOrders[3] = {"03,", "01,", "02,"};
  for (int i = 0; i < 3; ++i) {
    g_refs[i] = g_angle;
    int32_t st = 0;
    RDB_SON(&g_refs[i], qor::PStr(kOrders[i]).raw(), &st);
  }
  g_refs_open = true;
}

void SSRDB_DEL_END() {
  for (auto& ref : g_refs) {
    int32_t st = 0;
    RDB_SOF(&ref, &st);
  }
  g_refs_open = false;
}

// The record list is not shortened: the deleted line keeps its entry until the list is rebuilt,
// and reading that entry reports the missed search.
void SSRDB_DEL(int32_t* status) {
  qor::PStr target;
  delete_current(status, &target);
  if (*status == RDB_OK) check_point_unused(target.raw());
}

// Deletes the line but leaves out the point check, which SSRDB_DEL_NAME_ONLY can do separately.
void SSRDB_DEL_NOT_NAME_DEL(int32_t* status) {
  qor::PStr target;
  delete_current(status, &target);
}

void SSRDB_DEL_NAME_ONLY(int32_t number, int32_t* status) {
  *status = 0;
  // The number is padded to 5 characters, the width of a number in the keys: 7 becomes "    7".
  check_point_unused(number_text(number, 5).raw());
}

// With an empty list the status is -1. Otherwise it is that of RDB_TOP, and the table is then
// moved from its own first record to the first list entry.
void SSRDB_TOP(int32_t* status) {
  RDB_TOP(&g_angle, status);
  g_index = 1;
  if (g_count == 0) {
    *status = -1;
    return;
  }
  int32_t st = 0;
  seek_entry(1, &st);
}

void SSRDB_SKP(int32_t n, int32_t* status) {
  g_index += n;
  *status = 0;
  if (g_index > g_count) {
    *status = -1;
    g_index = g_count;
  }
  // Must follow the upper test: with an empty list that one sets the cursor to 0 and this one
  // brings it back to 1.
  if (g_index < 1) {
    *status = -1;
    g_index = 1;
  }
  if (g_count == 0) return;
  int32_t st = 0;
  seek_entry(g_index, &st);
}

// Counts the keys of the whole angle table, whatever the list shows; SSRDB_RMAX gives the listed
// lines.
void SSRDB_DMAX(int32_t* n) {
  int32_t st = 0;
  *n = 0;
  RDB_KEY_COUNT(&g_angle, n, &st);
  if (st != RDB_OK) *n = 0;
}

void SSRDB_RMAX(int32_t* n) { *n = g_count; }

int32_t SSRDB_INDEX() { return g_index; }

// Replaces the current list, cursor included. The two functions below do the same, with the
// instrument, or instrument and backsight, given.
void SSRDB_KNOFROM(int32_t a, int32_t b, int32_t* count) {
  g_count = 0;
  EMEM2KNOFROM(&g_angle, a, b, &g_count);
  g_index = 1;
  *count = g_count;
}

void SSRDB_BNOFROM(int32_t instrument, int32_t a, int32_t b, int32_t* count) {
  g_count = 0;
  EMEM2BNOFROM(&g_angle, instrument, a, b, &g_count);
  g_index = 1;
  *count = g_count;
}

void SSRDB_SNOFROM(int32_t instrument, int32_t backsight, int32_t a, int32_t b, int32_t* count) {
  g_count = 0;
  EMEM2SNOFROM(&g_angle, instrument, backsight, a, b, &g_count);
  g_index = 1;
  *count = g_count;
}

void SSRDB_RECNUM(int32_t backsight, int32_t instrument, int32_t target, int32_t* record,
                  int32_t* status) {
  // The record number is taken from the table block even after a miss, so it belongs to the line
  // only when status is 0.
  SSRDB_SEK(backsight, instrument, target, status);
  *record = qor::ld_i32(g_angle.bytes + kRdbRecnoAt);
}

// Changes only the number in the block; no record is read here.
void SSRDB_RECNUM_SET(int32_t record) { qor::st_i32(g_angle.bytes + kRdbRecnoAt, record); }

void SSRDB_BS_LIST(int32_t* instrument, int32_t* backsight, int32_t target, int32_t* status) {
  // Works on local copies: the caller's target is not changed, and both results are 0 unless the
  // status is 0.
  int32_t i = 0, b = 0, t = target;
  BS_LIST(SSRDB_ANGLE_TABLE(), SSRDB_DISTANCE_TABLE(), &i, &b, &t, status);
  *instrument = *status == 0 ? i : 0;
  *backsight = *status == 0 ? b : 0;
}

}  // namespace fbdbedit
