// The offset-point field book's observation area and its input sheet.
#include <cstring>

#include "fieldbook/angobs.h"
#include "fieldbook/offstbk.h"
#include "fieldbook/sort.h"
#include "survcalc/names.h"
#include "y4appkit/sheet_db.h"

namespace offstbk {

namespace {

void reset_header(OffsetHeader& h) {
  h = OffsetHeader{};
  h.unused[0] = h.unused[1] = 1;
  h.scale = 1.0;
  std::memset(h.start, 99, sizeof h.start);
  std::memset(h.end, 99, sizeof h.end);
}

// The first index of each column from the records' columns (the sort puts
// the columns in order).
void column_starts(Book& b) {
  int32_t counts[6] = {};
  for (const OffsetRecord& r : b.obs)
    if (r.column < 6) ++counts[r.column];
  int32_t sum = 0;
  for (int c = 0; c < 6; ++c) {
    b.first[c] = counts[c] != 0 ? sum + 1 : 0;
    sum += counts[c];
  }
}

}  // namespace

Book& book() {
  static Book b;
  return b;
}

void WORK_SHEET_GET(const SHEET_REC* input) {
  Book& b = book();
  reset_header(b.header);
  b.obs.clear();
  b.n = 0;
  b.overflow = false;
  b.header_read = false;
  std::memset(b.first, 0, sizeof b.first);
  uint8_t handle[6] = {};
  int32_t dbno = 0, result = 1, spare = 0;
  CSD_LABEL_DBNO(input, kHeadLabel, &dbno, &result);
  CSD_DBH_GET(input, kHeadLabel, handle, &result);
  CSD_READ_RECORD(handle, 1, &b.header, int16_t(sizeof(OffsetHeader)), &spare, &result);
  double h = b.header.instrument_height;
  angobs::KETAOCHI_PREVENT(&h);
  b.header.instrument_height = h;
  if (result != 0) {
    reset_header(b.header);
    return;
  }
  b.header_read = true;
  ENM_CHG(1, b.header.instrument);
  ENM_CHG(1, b.header.backsight);
  const int32_t count = b.header.count;
  // The block holds 500 records: a sheet with more is refused whole.
  if (count > kBlock) {
    b.overflow = true;
    return;
  }
  CSD_LABEL_DBNO(input, kRecordLabel, &dbno, &result);
  CSD_DBH_GET(input, kRecordLabel, handle, &result);
  b.obs.reserve(size_t(count));
  for (int32_t i = 1; i <= count; ++i) {
    OffsetRecord r{};
    r.kind = 9;
    CSD_READ_RECORD(handle, i, &r, int16_t(sizeof(OffsetRecord)), &spare, &result);
    ENM_CHG(1, r.target);
    double t = r.target_height;
    angobs::KETAOCHI_PREVENT(&t);
    r.target_height = t;
    b.obs.push_back(r);
  }
  b.n = count;
  column_starts(b);
}

int32_t SIJUN_DATA_SORT() {
  Book& b = book();
  int32_t kept = b.n;
  const int32_t code = fieldbook::sort_observations(
      fieldbook::SortVariant::OffsetBook, reinterpret_cast<uint8_t*>(b.obs.data()),
      sizeof(OffsetRecord), b.n, b.header.backsight, &kept);
  // Records of no column have no place in the book: dropped, not left
  // behind it.
  if (code == 0 && kept < b.n) {
    b.obs.resize(size_t(kept));
    b.n = kept;
  }
  if (code == 0) {
    column_starts(b);
    b.header.count = uint16_t(b.n);
  }
  return code;
}

}  // namespace offstbk
