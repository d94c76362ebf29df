// Module GWKS_CTL, both generations.
#include "coordarea/gwks_ctl.h"

#include <cstring>

#include "coordarea/rdb_mem.h"
#include "qcore/text.h"
#include "survcalc/names.h"
#include "y4appkit/sheet_db.h"

namespace coordarea {

namespace {

// Reads the items and parcel names of a work sheet into one file-level state and hands them out
// through three sets of entry points. All three share that state, so a read through one changes
// what the others return. The sheet is opened first, then a READ call copies its record into the
// state, and only then do the item reads and getters refer to it. FINISH writes the caller's
// record, not the copy.
constexpr const char* kForm = "M8861FOM";
constexpr int32_t kParcelFace = 37;

struct State {
  SHEET_REC sheet{};
  int32_t item1 = 0, item2 = 0, item3 = 0, item8 = 0;
  int32_t system = 0;
  int32_t count = 0;
  GWKS_SETTINGS settings{};
};

State g;

void open(int32_t number, SHEET_REC* sheet, int32_t* status) {
  READ_SHEET(qor::PStr(kForm).raw(), number, sheet, status);
}

void finish(SHEET_REC* sheet, int32_t* status) { WRITE_SHEET(sheet, status); }

// One read; an item record without a value is a failed read (status 1).
void get(int16_t item, int32_t record, void* buffer, int32_t length, int32_t* status) {
  bool found = false;
  *status = -1;
  // Record number and length are narrowed to 16 bits for the call.
  GET_SDBM_DATA(&g.sheet, item, int16_t(record), buffer, int16_t(length), &found, status);
  if (*status == 0 && !found) *status = 1;
}

// A value of record 1 of an item; false when the read failed (the value
// then stays as it was).
template <typename T>
bool read(int16_t item, T& value) {
  // The size of T is the length asked for, so the variable's type must match the item. Item 3
  // therefore goes through a 16-bit local before it reaches the wider field.
  T v = value;
  int32_t st = -1;
  get(item, 1, &v, int32_t(sizeof v), &st);
  if (st == 0) value = v;
  return st == 0;
}

// The parcels of item 9, each under the current name of its entity, into
// the memo table (a record that does not read adds nothing); the status of
// each read goes to `status` when given.
void read_parcels(int32_t* status) {
  const int16_t n = GET_SDBM_MAXRNO(&g.sheet, 9);
  // Counts the records, not the names stored: with five records of which one does not read, the
  // count is 5 and four names go to the memo table.
  g.count = n;
  for (int16_t r = 1; r <= n; ++r) {
    uint8_t name[41] = {};
    int32_t st = -1;
    get(9, r, name, 41, &st);
    // Overwritten on each pass, so the caller sees the status of the last record, and no change
    // when there are no records.
    if (status != nullptr) *status = st;
    if (st != 0) continue;  // a name that did not read is no parcel
    // The first byte is the length; the 41-byte buffer leaves room for 40 characters.
    if (name[0] > 40) name[0] = 40;
    ENM_CHG(kParcelFace, name);
    KAKU_ENM_RDBSET(name);
  }
}

// The items of the sheet; `item16_default` differs by generation.
void read_sheet(SHEET_REC* sheet, int16_t item16_default) {
  g.sheet = *sheet;
  read(1, g.item1);
  read(2, g.item2);
  int16_t item3 = int16_t(g.item3);
  if (read(3, item3)) g.item3 = item3;
  int32_t v = g.settings.item4;
  if (read(4, v)) {
    g.settings.item4 = v;
    // Value 1 maps to system 0, others have 100 taken off: 109 gives 9. Without a readable item 4
    // the system stays as it was.
    g.system = v == 1 ? 0 : v - 100;
  }
  v = g.settings.item5;
  if (read(5, v)) g.settings.item5 = v;
  v = g.settings.item6;
  if (read(6, v)) g.settings.item6 = v;
  v = g.settings.item7;
  if (read(7, v)) g.settings.item7 = v;
  read(8, g.item8);

  read_parcels(nullptr);

  double d = 0;
  int16_t s = 0;
  g.settings.item13 = read(13, d) ? d : 2.5;
  g.settings.item14 = read(14, s) ? s : 2;
  d = 0;
  g.settings.item15 = read(15, d) ? d : 2.0;
  s = 0;
  g.settings.item16 = read(16, s) ? s : item16_default;
  s = 0;
  g.settings.item17 = read(17, s) ? s : 1;
  s = 0;
  g.settings.item18 = read(18, s) ? s : 1;
}

void jyo_ken(GWKS_SETTINGS* settings, int32_t* item8, int32_t* item2) {
  *settings = g.settings;
  *item8 = g.item8;
  *item2 = g.item2;
}

}  // namespace

namespace gen_a {

void GEN_WORK_SHEET_CALC_INIT(int32_t number, SHEET_REC* sheet, int32_t* status) {
  open(number, sheet, status);
}
// The status argument is left untouched. A sheet without item 16 gets 1 here and 0 in the other
// generation; the figure output draws its crossing marks only for 1.
void GEN_WORK_SHEET_READ(SHEET_REC* sheet, int32_t*) { read_sheet(sheet, 1); }
void GEN_WORK_SHEET_CALC_FINISH(SHEET_REC* sheet, int32_t* status) { finish(sheet, status); }
void JYO_KEN_GET(GWKS_SETTINGS* settings, int32_t* item8, int32_t* item2) {
  jyo_ken(settings, item8, item2);
}
void GET_WK_SHEET_DATA(int16_t item, int32_t record, void* buffer, int32_t length,
                       int32_t* status) {
  get(item, record, buffer, length, status);
}

}  // namespace gen_a

namespace gen_b {

void GEN_WORK_SHEET_CALC_INIT(int32_t number, SHEET_REC* sheet, int32_t* status) {
  open(number, sheet, status);
}
void GEN_WORK_SHEET_READ(SHEET_REC* sheet, int32_t*) { read_sheet(sheet, 0); }
void GEN_WORK_SHEET_CALC_FINISH(SHEET_REC* sheet, int32_t* status) { finish(sheet, status); }
void JYO_KEN_GET(GWKS_SETTINGS* settings, int32_t* item8, int32_t* item2) {
  jyo_ken(settings, item8, item2);
}
void GET_WK_SHEET_DATA(int16_t item, int32_t record, void* buffer, int32_t length,
                       int32_t* status) {
  get(item, record, buffer, length, status);
}
void ZKEI_GET(int32_t* system) { *system = g.system; }
void KAKU_HEAD_GET(int32_t* count, int32_t* item1, int32_t* item2, int32_t* item3) {
  *count = g.count;
  *item1 = g.item1;
  *item2 = g.item2;
  *item3 = g.item3;
}
// Resets only the count; the items read earlier stay.
void KAKU_STT() { g.count = 0; }
void KAKU_END() { g.count = 0; }

}  // namespace gen_b

namespace sheet_output {

void GEN_WORK_SHEET_CALC_INIT(int32_t number, SHEET_REC* sheet, int32_t* status) {
  open(number, sheet, status);
}
// Reads just the head items and the parcels, so the settings keep what an earlier full read left.
// Each read overwrites the status, which ends up describing the last one made.
void GEN_WORK_SHEET_READ(SHEET_REC* sheet, int32_t* status) {
  g.sheet = *sheet;
  g.count = 0;
  get(1, 1, &g.item1, int32_t(sizeof g.item1), status);
  get(2, 1, &g.item2, int32_t(sizeof g.item2), status);
  int16_t item3 = int16_t(g.item3);
  get(3, 1, &item3, int32_t(sizeof item3), status);
  // The status here belongs to item 3 alone, since each read sets it anew.
  if (*status == 0) g.item3 = item3;
  read_parcels(status);
}
void GEN_WORK_SHEET_CALC_FINISH(SHEET_REC* sheet, int32_t* status) { finish(sheet, status); }
void GET_WK_SHEET_DATA(int16_t item, int32_t record, void* buffer, int32_t length,
                       int32_t* status) {
  get(item, record, buffer, length, status);
}
void KAKU_HEAD_GET(int32_t* count, int32_t* item1, int32_t* item2, int32_t* item3) {
  gen_b::KAKU_HEAD_GET(count, item1, item2, item3);
}

}  // namespace sheet_output

}  // namespace coordarea
