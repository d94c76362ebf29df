// The FX cross-section tables: the header table "FXODAN00.DBF" and the
// point table "FXODAT00.DBF" of 62-character field-book rows, one section
// open at a time.
#include <cstddef>
#include <cstring>
#include <string>

#include "qcore/record.h"
#include "qcore/text.h"
#include "roadcmn/henkan.h"
#include "roadcmn/rdb_tables.h"
#include "xsect_set.h"

namespace road {

namespace {

// Reads, writes and deletes the rows of one cross-section at a time. JOF_OTKL_OPEN must come
// before the row calls, which give status 1 while no section is open and 2 when the position has
// no usable row. The position is shared state: the cursor names the record that reads and deletes
// use, the counter the input number that writes use. JOF_OOKL_GET, PUT and DEL move both on after
// success, while GET2 and PUT2 leave the counter where it is.
constexpr int kPackedStructure = 4;
constexpr int32_t kMaxRows = 300;

TCB& link() { return JOSDRCMN.link; }
xsect::Slot<int16_t> counter() { return xsect::area<int16_t>(offsetof(RDB_STRUTURE, fx_counter)); }
void count_on() { counter() = int16_t(counter() + 1); }

// The record of a packed row: section, input number, the row text.
struct QOR_PACKED PackedRecord {
  int32_t no, input;
  uint8_t data[kFxRow + 1];
};
QOR_RECORD(PackedRecord, 71);

xsect::Str80 data_key(int32_t section, int32_t input) {
  xsect::Str80 k{};
  FX_DATA_SEEK_SET(section, input, k.data());
  return k;
}

// After a step on: the next record, or past the end.
void step_on(const xsect::Set& s, int16_t index) {
  int32_t st = 0, record = s.cursor;
  RDBC_SKIP(link(), s.point, index, 1, record, st);
  s.cursor = st == 9 ? xsect::past_end(s.point) : record;
}

}  // namespace

void FX_DATA_SEEK_SET(int32_t section, int32_t input, uint8_t* key) {
  // Section first, then input number, four characters each, so that key order keeps the rows of a
  // section together and in input order.
  qor::pstr_set(key, xsect::right(section, 4) + xsect::right(input, 4), 80);
}

bool JOF_OTKL_SEEK(int32_t mode, int32_t& section, double& distance) {
  return xsect::seek_header(xsect::fx(), mode, section, distance);
}

void JOF_OTKL_OPEN(int32_t section, int32_t& status) {
  xsect::open_set(xsect::fx(), section, status);
  if (status != 0) return;
  uint8_t scratch[kFxRow];
  int32_t ignored = 0;
  // Puts the cursor on the first row. Its status is ignored, so a section without rows still opens
  // with status 0.
  JOF_OOKL_TOP(scratch, ignored);
}

void JOF_OTKL_CLOSE(int32_t& status) { xsect::close_set(xsect::fx(), status); }

void JOF_OTKL_GET(ODAN_HEAD& header, int32_t& status) { xsect::get_header(xsect::fx(), header, status); }

void JOF_OTKL_PUT(const ODAN_HEAD& header, int32_t& status) {
  xsect::put_header(xsect::fx(), header, status);
}

void JOF_OTKL_DEL(int32_t section, int32_t& status) {
  const xsect::Set s = xsect::fx();
  if (s.open && s.section == section) {
    status = 1;
    return;
  }
  JOF_OTKL_OPEN(section, status);
  if (status != 0) return;  // a section outside 1..500: nothing opened
  int32_t record = 0, st = 0;
  RDBC_SEEK(link(), s.head, s.head_idx, xsect::str80(xsect::right(section, 3)).data(), record, st);
  if (st == 0) RDBC_DELETE(link(), s.head, record, st);
  // Opening left the cursor on row 1 and each delete steps on, so the loop ends at the next
  // section's first row, at the end of the table or after 300 rows.
  do JOF_OOKL_DEL(st);
  while (st == 0);
  JOF_OTKL_CLOSE(st);
  status = 0;
}

// Counts by walking the header table in record order. The table is opened and closed here only
// when no section is open, so an open section stays open.
void JOF_O_MAX(int32_t& count) {
  const xsect::Set s = xsect::fx();
  int16_t table = s.head;
  int32_t st = 0, handle = 0, record = 0;
  if (!s.open) {
    RDBC_OPEN(link(), xsect::name(s.head_file).data(), handle, st);
    table = int16_t(handle);
  }
  count = 0;
  RDBC_TOP(link(), table, 0, record, st);
  while (st == 0) {
    ++count;
    RDBC_SKIP(link(), table, 0, 1, record, st);
  }
  if (!s.open) RDBC_CLOSE(link(), table, st);
}

void JOF_OOKL_TOP(uint8_t* row, int32_t& status) {
  const xsect::Set s = xsect::fx();
  if (!s.open) {
    status = 1;
    return;
  }
  int32_t st = 0, record = 0;
  RDBC_SEEK(link(), s.point, s.point_idx, data_key(s.section, 1).data(), record, st);
  s.cursor = record;
  // Set even when no row is found: a PUT into an empty section then writes input number 1.
  counter() = 1;
  if (st == 0) {
    status = 0;
    int32_t ignored = 0;
    JOF_OOKL_GET2(row, ignored);
  } else {
    status = 2;
    s.cursor = xsect::past_end(s.point);
  }
}

void JOF_OOKL_GET2(uint8_t* row, int32_t& status) {
  const xsect::Set s = xsect::fx();
  if (!s.open) {
    status = 1;
    return;
  }
  status = 2;
  uint8_t text[512] = {};
  int32_t st = 0;
  RDBC_READ(link(), s.point, s.cursor, text, st);
  if (st != 0) return;
  uint8_t rec[512] = {};
  RDB_STRUTURE& r = JOSDRCMN.structures;
  PACK_OR_RECORD(true, 2, r.fields[kPackedStructure], rec, text);
  // The cursor may have stepped into the next section, so the record's own section number is
  // compared; row is written only on a match.
  if (qor::ld_i32(rec) == s.section && counter() >= 1 && counter() <= kMaxRows) {
    std::memcpy(row, text + 8, kFxRow);
    status = 0;
  }
}

void JOF_OOKL_GET(uint8_t* row, int32_t& status) {
  JOF_OOKL_GET2(row, status);
  if (status != 0) return;
  const xsect::Set s = xsect::fx();
  step_on(s, s.point_idx);
  count_on();
}

void JOF_OOKL_PUT2(const uint8_t* row, int32_t& status) {
  const xsect::Set s = xsect::fx();
  if (!s.open) {
    status = 1;
    return;
  }
  if (counter() < 1 || counter() > kMaxRows) {
    status = 2;
    return;
  }
  // The counter, not the cursor, picks the target: an existing row with that number is
  // overwritten, a missing one appended.
  const xsect::Str80 key = data_key(s.section, counter());
  int32_t record = 0, st = 0;
  RDBC_SEEK(link(), s.point, s.point_idx, key.data(), record, st);
  PackedRecord p{};
  p.no = s.section;
  p.input = counter();
  uint8_t rec[512] = {};
  std::memcpy(rec, &p, sizeof p);
  uint8_t text[512];
  std::memset(text, ' ', sizeof text);
  PACK_OR_RECORD(false, 2, JOSDRCMN.structures.fields[kPackedStructure], rec, text);
  // Packing also writes the data field, still empty in p, so the row must be copied in afterwards,
  // behind the two four-character numbers.
  std::memcpy(text + 8, row, kFxRow);
  if (st == 0) RDBC_WRITE(link(), s.point, record, text, st);
  else RDBC_APPEND(link(), s.point, record, text, st);
  RDBC_SEEK(link(), s.point, s.point_idx, key.data(), record, st);
  s.cursor = record;
  status = 0;
}

void JOF_OOKL_PUT(const uint8_t* row, int32_t& status) {
  JOF_OOKL_PUT2(row, status);
  if (status != 0) return;
  const xsect::Set s = xsect::fx();
  // Consecutive calls thus write input numbers 1, 2, 3 and so on; after row 300 the counter is 301
  // and the next call gives status 2.
  step_on(s, s.point_idx);
  count_on();
}

void JOF_OOKL_DEL(int32_t& status) {
  const xsect::Set s = xsect::fx();
  if (!s.open) {
    status = 1;
    return;
  }
  uint8_t scratch[kFxRow];
  int32_t st = 0;
  // Makes sure the cursor is on a row of this section, so that a neighbour's row is not deleted.
  JOF_OOKL_GET2(scratch, st);
  if (st != 0) {
    status = 2;
    return;
  }
  RDBC_DELETE(link(), s.point, s.cursor, st);
  // On in key order, as the reads go: in record order a row of the section
  // written after another section's rows would be passed over and survive
  // the section's delete.
  step_on(s, s.point_idx);
  status = 0;
  count_on();
}

}  // namespace road
