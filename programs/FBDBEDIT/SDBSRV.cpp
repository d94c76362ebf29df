// The sheet record service (module SDBSRV).
#include "sdbsrv.h"

#include <cstring>

#include "edbdel.h"
#include "enmnum.h"
#include "framework/framework.h"
#include "num_memo.h"
#include "qcore/text.h"
#include "rdb_memo.h"
#include "y4appkit/blocks.h"
#include "y4appkit/console.h"
#include "y4appkit/entity_input.h"
#include "y4edbdll/records.h"
#include "y4edbdll/y4edbdll.h"

namespace fbdbedit {
namespace {

int32_t g_list_count = 0;  // lines in the filtered list
int32_t g_line_count = 0;  // lines in the field book
// Set by the calls that change data; SDB_FINI reads it to decide whether the view must be
// refreshed.
bool g_modified = false;

constexpr int32_t kViewRefresh = 524;

// Stake-kind marks 1 to 15.
constexpr uint8_t kMarks[15][2] = {
    {0xF0, 0x4B}, {0x81, 0x9B}, {0xF0, 0x44}, {0xF0, 0x45}, {0xF0, 0x46},
    {0xF0, 0x47}, {0xF0, 0x4C}, {0xF0, 0x42}, {0xF0, 0x43}, {0xF0, 0x48},
    {0xF0, 0x4D}, {0xF0, 0x4E}, {0xF0, 0x49}, {0xF0, 0x4A}, {0xF0, 0x4F}};

int32_t number_of_id(int32_t id) {
  uint8_t name[41];
  EID_TO_ENM(id, name);
  return number_of(name);
}

// The element id of a point number (0 when it has no entity).
int32_t id_of_number(int32_t number) {
  // Number 0 means no point, so there is nothing to look up.
  if (number == 0) return 0;
  uint8_t name[41];
  EDB_SRCN_NUM_SUB(EDB, 1, number, name);
  EDB_NSEEK(EDB, 1, name);
  int32_t id = 0;
  if (EDB_RTN(EDB, &id) != 0) return 0;
  return id;
}

}  // namespace

void SDB_INIT(int32_t* status) {
  g_modified = false;
  EFADB_LNK(EDB);
  EDB_SRV0_INIT(EDB);
  OPRC_LNK(&PROGRAM_OCB);
  COMMON_INIT();
  SSRDB_STT(status);
  // Both counters are read once here and then kept in step by the calls that add, delete or
  // filter.
  SSRDB_RMAX(&g_list_count);
  SSRDB_DMAX(&g_line_count);
  DBLOCK(EDB);
}

void SDB_FINI() {
  // Undoes SDB_INIT in the opposite order, so that each part ends while those it was started after
  // are still there. The view refresh is requested before g_modified is reset.
  DBLOCK_2(EDB);
  if (g_modified) SET_AP_FUNCTION_KIND(kViewRefresh);
  SSRDB_END();
  COMMON_FINI();
  OPRC_UNLNK(&PROGRAM_OCB);
  EDB_SRV0_FINI(EDB);
  EFADB_UNLNK(EDB);
  g_modified = false;
}

int32_t SDB_DSPMAX() { return g_list_count; }
int32_t SDB_DATMAX() { return g_line_count; }
bool SDB_MODIFIED() { return g_modified; }

void SDB_REFRESH() {
  // The filter must run first, because SSRDB_RMAX then counts the lines of the new list.
  SSRDB_FILTER();
  SSRDB_RMAX(&g_list_count);
  // Renumbering writes the tables directly: the line count is taken again.
  SSRDB_DMAX(&g_line_count);
}

// Only the filtered list is emptied. The line count stays until SDB_D_COUNT_CLEA is called.
void SDB_CLEAR() {
  g_list_count = 0;
  SSRDB_CLR();
}

void GET_PROT_MARK(int32_t stake, uint8_t* mark2) {
  // Stakes count from 1 and the table from 0. A value outside 1 to 15 gives two blanks.
  if (stake >= 1 && stake <= 15) {
    mark2[0] = kMarks[stake - 1][0];
    mark2[1] = kMarks[stake - 1][1];
  } else {
    mark2[0] = mark2[1] = ' ';
  }
}

void SDB_READ(int32_t n, uint8_t* backsight41, uint8_t* instrument41, uint8_t* target41,
              double* horizontal, double* vertical, double* slope, uint8_t* site81,
              uint8_t* mark2) {
  // All outputs get empty values before the read, so a line that can't be read appears blank and
  // not with the contents of an earlier one.
  backsight41[0] = instrument41[0] = target41[0] = 0;
  *horizontal = *vertical = *slope = 0;
  qor::pstr_set(site81, "    ", 80);
  mark2[0] = mark2[1] = ' ';
  YACYOU_REC rec;
  REC_INT(&rec);
  // Starts as a failure, so only a read that reports 0 goes on to fill the outputs.
  int32_t status = -1;
  SSRDB_READ(n, &rec, &status);
  if (status != 0) return;
  EDB_SRCN_NUM_SUB(EDB, 1, rec.backsight, backsight41);
  EDB_SRCN_NUM_SUB(EDB, 1, rec.instrument, instrument41);
  EDB_SRCN_NUM_SUB(EDB, 1, rec.target, target41);
  *horizontal = rec.horizontal;
  *vertical = rec.vertical;
  *slope = rec.slope;
  std::memcpy(site81, rec.site, sizeof rec.site);
  GET_PROT_MARK(rec.stake, mark2);
}

// Turns the three ids into point numbers, since the tables are searched by number.
void SDB_RSEK(int32_t backsight_id, int32_t instrument_id, int32_t target_id, int32_t* status) {
  SSRDB_SEK(number_of_id(backsight_id), number_of_id(instrument_id), number_of_id(target_id),
            status);
}

void SDB_RGET(YACYOU_REC* rec) {
  int32_t status = 0;
  SSRDB_GET(rec, &status);
}

// The names aren't used; the record already carries its point numbers.
void SDB_RADD(const uint8_t*, const uint8_t*, const uint8_t*, const YACYOU_REC* rec) {
  g_modified = true;
  int32_t status = 0;
  SSRDB_ADD(rec, &status);
  // The counters show lines that are there: a refused add counts nothing.
  if (status != 0) return;
  ++g_list_count;
  ++g_line_count;
}

void SDB_RCHG(const uint8_t*, const uint8_t*, const uint8_t*, const YACYOU_REC* rec) {
  g_modified = true;
  int32_t status = 0;
  SSRDB_CHG(rec, &status);
}

void SDB_DEL_START() { SSRDB_DEL_START(); }
void SDB_DEL_END() { SSRDB_DEL_END(); }

// Deletes the record found by the seek before it, so SDB_RSEK or SSRDB_SEK must come first. The
// refresh filters the list again and takes both counts anew, even if nothing was deleted.
void SDB_RDEL() {
  g_modified = true;
  int32_t status = 0;
  SSRDB_DEL(&status);
  if (status == 0) --g_line_count;
  SDB_REFRESH();
}

void SDB_RTOP(int32_t* status) { SSRDB_TOP(status); }
void SDB_RSKP(int32_t n, int32_t* status) { SSRDB_SKP(n, status); }

// Reads the whole entity, changes only its name and writes it back, so its other data stay. An
// unknown id changes nothing.
void SDB_NAM_PUT(int32_t id, const uint8_t* name41) {
  EDB_POS(EDB, id);
  int32_t found = 0;
  if (EDB_RTN(EDB, &found) != 0) return;
  EREC rec{};
  EDB_GET(EDB, &rec);
  // Cleared first so that a shorter name leaves no end of the old one behind.
  std::memset(rec.ENM, 0, sizeof rec.ENM);
  qor::pstr_set(rec.ENM, qor::pstr_view(name41), 40);
  E_PUT(EDB, reinterpret_cast<const uint8_t*>(&rec));
  g_modified = true;
}

void SDB_BS_LIST(int32_t* backsight_id, int32_t* instrument_id, int32_t target_id,
                 int32_t* status, uint8_t* backsight41, uint8_t* instrument41) {
  const int32_t target = number_of_id(target_id);
  int32_t instrument = 0, backsight = 0;
  SSRDB_BS_LIST(&instrument, &backsight, target, status);
  // Without a station for this target the ids and names keep what the caller put in them.
  if (*status != 0) return;
  // Points without an entity get one only when their line is stored.
  uint8_t name[41] = {};
  EDB_SRCN_NUM_SUB(EDB, 1, instrument, name);
  *instrument_id = instrument == 0 ? 0 : FIND_ENM_EID(name);
  // Copied before the next lookup, which uses the same buffer. Callers that don't need the names
  // pass null.
  if (instrument41 != nullptr) std::memcpy(instrument41, name, 41);
  EDB_SRCN_NUM_SUB(EDB, 1, backsight, name);
  *backsight_id = backsight == 0 ? 0 : FIND_ENM_EID(name);
  if (backsight41 != nullptr) std::memcpy(backsight41, name, 41);
}

// The count goes in as well as out: new hits are added behind the lines already listed, so call
// SDB_CLEAR first for a fresh list.
void SDB_KNOFROM(int32_t a, int32_t b) { SSRDB_KNOFROM(a, b, &g_list_count); }

void SDB_BNOFROM(const uint8_t* instrument41, int32_t a, int32_t b) {
  SSRDB_BNOFROM(number_of(instrument41), a, b, &g_list_count);
}

void SDB_SNOFROM(const uint8_t* instrument41, const uint8_t* backsight41, int32_t a, int32_t b) {
  SSRDB_SNOFROM(number_of(instrument41), number_of(backsight41), a, b, &g_list_count);
}

void EDB_PUT_SUB(const uint8_t* name41) {
  const EREC rec = new_entity_record(1, 0, name41);
  // Moving to the end makes the write below add a new entity, whereas SDB_NAM_PUT writes at the
  // position of an existing one.
  EDB_EOD(EDB);
  E_PUT(EDB, reinterpret_cast<const uint8_t*>(&rec));
}

void SDB_RDBEID_GET(int32_t* backsight_id, int32_t* instrument_id, int32_t* target_id) {
  int32_t backsight = 0, instrument = 0, target = 0, status = 0;
  SSRDB_GET2(&backsight, &instrument, &target, &status);
  *backsight_id = id_of_number(backsight);
  *instrument_id = id_of_number(instrument);
  *target_id = id_of_number(target);
}

// Works in two passes: the keys are noted first and the records deleted afterwards, so that
// deleting can't disturb the walk through the table. An empty target name means every line of the
// pair.
void SDB_RDEL2(const uint8_t* backsight41, const uint8_t* instrument41, const uint8_t* target41) {
  const int32_t backsight = number_of(backsight41), instrument = number_of(instrument41);
  const int32_t target = target41[0] ? number_of(target41) : 0;
  EMEM_INIT();
  int32_t n = 0;
  if (target41[0]) {
    int32_t status = 0;
    SSRDB_SEK(backsight, instrument, target, &status);
    if (status == 0 && EMEM_DEF(n + 1, backsight, instrument, target)) ++n;
  } else {
    // Every line of the pair, read forward from the pair's lowest key. The
    // number memo holds 25000 lines; a pair with more keeps the rest for a
    // further call.
    int32_t status = 0;
    // An exact hit on target 0 isn't needed, so the status isn't tested; the seek only sets where
    // the walk begins. The copy of the table block must be taken after it to start there.
    SSRDB_SEK(backsight, instrument, 0, &status);
    RDB_TABLE_BLOCK walk = *SSRDB_ANGLE_TABLE();
    for (;;) {
      int32_t st = 0;
      RDB_SK2(&walk, 0, &st);
      if (st != 0) break;
      int32_t b = 0, i = 0, t = 0;
      NUM3GET(&walk, &i, &b, &t, &st);
      // The first line of another pair ends the walk.
      if (st != 0 || i != instrument || b != backsight) break;
      if (!EMEM_DEF(n + 1, b, i, t)) break;
      ++n;
      RDB_SKP(&walk, &st);
      if (st != 0) break;
    }
  }
  SSRDB_DEL_START();
  for (int32_t k = 1; k <= n; ++k) {
    int32_t b = 0, i = 0, t = 0, status = 0;
    EMEM_REP(k, &b, &i, &t);
    // Each record is sought again, as SSRDB_DEL works on the current one. A key that has gone or
    // can't be deleted is passed over and leaves the counters alone.
    SSRDB_SEK(b, i, t, &status);
    if (status != 0) continue;
    SSRDB_DEL(&status);
    if (status != 0) continue;
    g_modified = true;
    --g_list_count;
    --g_line_count;
  }
  SSRDB_DEL_END();
  EMEM_FINI();
}

void SDB_TENBAN_CHENG(uint8_t* old_backsight41, uint8_t* old_instrument41,
                      uint8_t* old_target41, const uint8_t* new_backsight41,
                      const uint8_t* new_instrument41, const uint8_t* new_target41) {
  int32_t count = 0;
  SSRDB_RMAX(&count);
  // The entry is overwritten where it stands, so the line keeps its place in the list without a
  // new filter run. If the old numbers aren't listed, pos is count + 1 and the list stays as it
  // is.
  int32_t pos = EMEM2SEK(count, number_of(old_instrument41), number_of(old_backsight41),
                         number_of(old_target41));
  if (pos <= count)
    EMEM2DEF(pos, number_of(new_instrument41), number_of(new_backsight41),
             number_of(new_target41));
  // The caller's old names become the new ones in either case, so a following call starts from the
  // current state.
  std::memcpy(old_backsight41, new_backsight41, 41);
  std::memcpy(old_instrument41, new_instrument41, 41);
  std::memcpy(old_target41, new_target41, 41);
}

void SDB_D_COUNT_CLEA() { g_line_count = 0; }

}  // namespace fbdbedit
