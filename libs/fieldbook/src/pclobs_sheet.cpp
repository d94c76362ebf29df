// The parcel observation work sheet "08651_00": its head record and its
// rows, read item by item into the module's buffer.
#include <cstring>
#include <vector>

#include "fieldbook/pclobs.h"
#include "qcore/text.h"
#include "survcalc/names.h"
#include "y4appkit/sheet_db.h"

namespace pclobs {

namespace {

// Copies one work sheet from the sheet database into a single static buffer and hands out copies
// of its head and rows. The tables tie each item number to a byte offset and size, so Head and Row
// must keep exactly the layout the tables give. The calls have an order: WORK_BUF_START makes
// room, IPPITU_WORK_SHEET_READ fills it, the getters read it, and WORK_BUF_END empties the rows.
struct Item {
  int16_t number;
  int16_t offset;
  int16_t size;
};

// Items 1 to 31 of record 1.
constexpr Item kHeadItems[] = {
    {1, 0, 8},    {2, 8, 41},   {3, 49, 41},  {4, 90, 1},   {5, 91, 1},   {6, 92, 8},
    {7, 100, 8},  {8, 108, 8},  {9, 116, 11}, {10, 127, 17}, {11, 144, 17}, {12, 161, 17},
    {13, 178, 1}, {14, 179, 1}, {15, 180, 1}, {16, 181, 1}, {17, 182, 1}, {18, 183, 1},
    {19, 184, 1}, {20, 185, 1}, {21, 186, 1}, {22, 187, 11}, {23, 198, 8}, {24, 206, 2},
    {25, 208, 2}, {26, 210, 2}, {27, 212, 2}, {28, 214, 2}, {29, 216, 2}, {30, 218, 2},
    {31, 220, 2}};
// Items of each row (item 38 is not read).
constexpr Item kRowItems[] = {{33, 0, 41}, {34, 41, 8}, {35, 49, 8}, {36, 57, 8},
                              {37, 65, 8}, {39, 73, 1}, {40, 74, 1}};

// count is the number of rows read, while rows keeps its full size of kRows from start to end.
struct Work {
  Head head{};
  std::vector<Row> rows;
  int32_t count = 0;
};
Work& work() {
  static Work w;
  return w;
}

// Writes straight into the struct's bytes: row item 34 fills bytes 41 to 48, right behind the 41
// bytes of the name.
void read_item(const SHEET_REC* sheet, const Item& item, int16_t record, uint8_t* base) {
  bool found = false;
  int32_t result = 0;
  GET_SDBM_DATA(sheet, item.number, record, base + item.offset, item.size, &found, &result);
}

}  // namespace

// Must come before the read, which refuses a sheet with rows when the buffer is too small for
// them.
void WORK_BUF_START() {
  Work& w = work();
  w.count = 0;
  w.rows.assign(size_t(kRows), Row{});
}

void WORK_BUF_END() {
  Work& w = work();
  w.rows.clear();
  w.rows.shrink_to_fit();
  w.count = 0;
}

void IPPITU_WORK_SHEET_CALC_INIT(int32_t number, SHEET_REC* sheet, int32_t* result) {
  READ_SHEET(qor::PStr(kInputSheet).raw(), number, sheet, result);
}

void IPPITU_WORK_SHEET_READ(SHEET_REC* sheet, int32_t* result) {
  Work& w = work();
  w.count = 0;
  *result = 0;
  w.head = Head{};
  uint8_t* head = reinterpret_cast<uint8_t*>(&w.head);
  for (const Item& item : kHeadItems) {
    read_item(sheet, item, 1, head);
    if (item.number == 2) ENM_CHG(1, w.head.instrument);
    if (item.number == 3) ENM_CHG(1, w.head.backsight);
  }
  // The name item alone decides how many rows there are. With none, the result stays 0 and the
  // head is kept, so such a parcel counts as read.
  const int32_t count = GET_SDBM_MAXRNO(sheet, kNameItem);
  if (count <= 0) return;
  // The buffer holds 500 rows: a sheet of more is refused whole.
  if (count > kRows || w.rows.size() < size_t(count)) {
    *result = 1;
    return;
  }
  for (int32_t r = 1; r <= count; ++r) {
    uint8_t* row = reinterpret_cast<uint8_t*>(&w.rows[size_t(r - 1)]);
    for (const Item& item : kRowItems) {
      read_item(sheet, item, int16_t(r), row);
      if (item.number == kNameItem) ENM_CHG(1, w.rows[size_t(r - 1)].name);
    }
  }
  // Set only after the last row is in; a refused sheet leaves it 0.
  w.count = count;
}

void IPPITU_WORK_SHEET_CALC_FINISH(SHEET_REC* sheet, int32_t* result) { WRITE_SHEET(sheet, result); }

void HEAD_DATA_GET(Head* head) { *head = work().head; }

void MEIS_SU_GET(int32_t* count) { *count = work().count; }

// k counts from 1. Outside 1 to count, *row is left untouched.
void MEIS_ONE_GET(int32_t k, Row* row) {
  const Work& w = work();
  if (k < 1 || k > w.count) return;
  *row = w.rows[size_t(k - 1)];
}

}  // namespace pclobs
