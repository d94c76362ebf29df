// The work sheet of the angle-observation books: the programs' table, the
// module state, the conditions and the reading of the input sheet.
#include <cstring>

#include "fieldbook/angobs.h"
#include "qcore/text.h"
#include "y4appkit/conditions.h"
#include "y4appkit/sheet_db.h"
#include "y4appkit/sheet_names.h"
#include "y4appkit/survey.h"

namespace angobs {

// Loads one input sheet into the single book that the steps of a computation share. WORK_SHEET_GET
// clears the old state, reads the header, then the records, and lets column_starts derive where
// each column begins. read_conditions separately fills the rounding settings in the same book. The
// constants here describe the three programs that run on this state.
const Program kAngobsb1{"ANGOBSB1", 6202, "06202_IN", "対回    ", "観　測　手　簿",
                        false,      true, 0,          true,       true,         false};
const Program kAngobsb2{"ANGOBSB2", 6203, "06203_IN", "細部    ", " 細部観測手簿 ",
                        true,       false, 0,         true,       true,         false};
const Program kAngobsb3{"ANGOBSB3", 6202, "06202_IN", "対回    ", "観　測　手　簿",
                        false,      true, 2,          false,      false,        true};

Book& book() {
  static Book b;
  return b;
}

std::string name_text(const uint8_t* name41) {
  return std::string(qor::pstr_view(name41).substr(0, 40));
}

void KETAOCHI_PREVENT(double* value) { MAR_RTN(4, 1, value); }

void read_conditions() {
  Conditions& c = book().cond;
  STT_JKN_WND(1);
  for (int item = 1; item <= 5; ++item) {
    uint8_t v[3] = {};
    // Item 2 carries a third byte, the zenith switch, so one byte more is requested for it.
    RCL_JKN_DATA(item, v, item == 2 ? 3 : 2);
    c.digits[item] = int8_t(v[0]);
    c.method[item] = v[1];
    if (item == 2) c.zenith = v[2] == 2;
  }
  END_JKN_WND();
}

void column_starts() {
  Book& b = book();
  int32_t counts[6] = {};
  // Columns of 6 and above are left out of the counts, which keeps the index inside the array.
  for (const ObsRecord& r : b.obs)
    if (r.column < 6) ++counts[r.column];
  int32_t sum = 0;
  for (int c = 0; c < 6; ++c) {
    // Starts are 1-based and 0 means the column is absent. Counts of 3, 3 and 0 give 1, 4 and 0.
    // This holds when the records stand grouped by ascending column.
    b.first[c] = counts[c] != 0 ? sum + 1 : 0;
    sum += counts[c];
    b.header.first[c] = uint16_t(b.first[c]);
  }
}

void WORK_SHEET_GET(const SHEET_REC* input) {
  Book& b = book();
  b.header = ObsHeader{};
  b.obs.clear();
  b.reobs.clear();
  b.n = 0;
  b.overflow = false;
  b.header_read = false;
  uint8_t handle[6] = {};
  int32_t dbno = 0, result = 1, spare = 0;
  CSD_LABEL_DBNO(input, kHeaderLabel, &dbno, &result);
  CSD_DBH_GET(input, kHeaderLabel, handle, &result);
  CSD_READ_RECORD(handle, 1, &b.header, int16_t(sizeof(ObsHeader)), &spare, &result);
  if (result != 0) {
    // A failed read may have filled part of the header, so it is cleared again; the book then
    // stays empty with header_read false.
    b.header = ObsHeader{};
    column_starts();
    return;
  }
  b.header_read = true;
  double h = b.header.instrument_height;
  KETAOCHI_PREVENT(&h);
  b.header.instrument_height = h;
  CHANGE_ENTITY_NAME(1, b.header.instrument);
  CHANGE_ENTITY_NAME(1, b.header.backsight);
  CSD_DBH_GET(input, kRecordLabel, handle, &result);
  const int32_t count = b.header.count;
  for (int32_t i = 1; i <= count; ++i) {
    ObsRecord r{};
    CSD_READ_RECORD(handle, i, &r, int16_t(sizeof(ObsRecord)), &spare, &result);
    CHANGE_ENTITY_NAME(1, r.target);
    double t = r.target_height;
    KETAOCHI_PREVENT(&t);
    r.target_height = t;
    // Records of kind 2 go to their own block and take no part in b.n or the column starts.
    std::vector<ObsRecord>& block = r.kind == 2 ? b.reobs : b.obs;
    // A block holds 500 records: a sheet with more is refused whole.
    if (int32_t(block.size()) >= kBlock) {
      b.overflow = true;
      continue;
    }
    block.push_back(r);
  }
  b.n = int32_t(b.obs.size());
  column_starts();
  // The header count now covers b.obs alone: 12 records with 2 of kind 2 leave 10.
  b.header.count = uint16_t(b.n);
}

}  // namespace angobs
