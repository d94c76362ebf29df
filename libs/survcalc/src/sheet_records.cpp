// Item, name and record access of the survey programs' sheets.
#include "survcalc/sheet_records.h"

#include <cstring>
#include <string>

#include "qcore/text.h"
#include "survcalc/names.h"
#include "y4appkit/sheet_db.h"

namespace survcalc {

// Wraps the sheet calls so that callers get a plain return value instead of output arguments.
// Items and names are read straight from a sheet, while records go through a label that label_of
// must fetch first. Status variables start at a failure value, so a call that sets nothing counts
// as failed.
int32_t get_item(const SHEET_REC* sheet, int32_t item, int32_t row, void* dest, int32_t length) {
  bool found = false;
  int32_t status = -1;
  GET_SDBM_DATA(sheet, int16_t(item), int16_t(row), dest, int16_t(length), &found, &status);
  return status;
}

int32_t put_item(const SHEET_REC* sheet, int32_t item, int32_t row, const void* data,
                 int32_t length) {
  int32_t status = -1;
  PUT_SDBM_DATA(sheet, int16_t(item), int16_t(row), data, int16_t(length), false, &status);
  return status;
}

int32_t read_name(const SHEET_REC* sheet, int32_t item, int32_t row, int32_t kind, uint8_t* enm) {
  std::memset(enm, 0, 41);
  const int32_t status = get_item(sheet, item, row, enm, 41);
  // The buffer is a length byte and 40 text bytes, so a larger length would point past its end.
  if (enm[0] > 40) {
    // The text goes on past the field: cut it at 40 bytes, or at 39 when
    // the 40th is the first byte of a double-byte character.
    std::string text(reinterpret_cast<const char*>(enm + 1), 40);
    text.push_back(' ');
    enm[0] = uint8_t(qor::safe_cut(text, 40));
  }
  // The conversion is left out for a failed read or an empty name.
  if (status == 0 && enm[0] > 0) ENM_CHG(kind, enm);
  return status;
}

SheetLabel label_of(const SHEET_REC* sheet, int16_t label) {
  SheetLabel l;
  int32_t result = 1;
  CSD_DBH_GET(sheet, label, l.handle, &result);
  l.ok = result == 0;
  return l;
}

int32_t record_count(const SheetLabel& label) {
  // A bad label and a failed count both answer 0, just like an empty sheet.
  if (!label.ok) return 0;
  int32_t count = 0, result = 1;
  CSD_RECORD_CNT(label.handle, &count, &result);
  return result == 0 ? count : 0;
}

bool read_record(const SheetLabel& label, int32_t recno, uint8_t* record, int size) {
  int32_t spare = 0, result = 1;
  // With a bad label nothing is called, result keeps its 1 and the answer is false.
  if (label.ok) CSD_READ_RECORD(label.handle, recno, record, int16_t(size), &spare, &result);
  return result == 0;
}

bool write_record(const SheetLabel& label, int32_t recno, const uint8_t* record, int size) {
  int32_t spare = 0, result = 1;
  if (label.ok) CSD_WRITE_RECORD(label.handle, recno, record, int16_t(size), &spare, &result);
  return result == 0;
}

}  // namespace survcalc
