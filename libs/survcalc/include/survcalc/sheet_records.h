// The survey programs' access to their sheets: items of a row by item
// number, entity names read from an item and normalised, and the records of
// a sheet-data label (handle, count, read, write). Every survey library and
// program reads its sheets through this module.
#pragma once

#include <cstdint>

#include "shtdbmgr/records.h"

namespace survcalc {

// ------------------------------------------------------------------- items

// Reads `length` bytes of one item of one row (rows counted from 1). Status
// 0 when read; the destination is left as it was otherwise.
int32_t get_item(const SHEET_REC* sheet, int32_t item, int32_t row, void* dest, int32_t length);
// Writes one item of one row (write mode 0); the server's status.
int32_t put_item(const SHEET_REC* sheet, int32_t item, int32_t row, const void* data,
                 int32_t length);

// An entity-name item (41 bytes, length-prefixed) into `enm`: cleared first,
// the text kept to 40 bytes without splitting a double-byte character and,
// when read and not empty, replaced by the registered entity name of its
// number and kind (ENM_CHG; kind 1 points, 41 routes). The read's status.
int32_t read_name(const SHEET_REC* sheet, int32_t item, int32_t row, int32_t kind, uint8_t* enm);

// ----------------------------------------------------------------- records

// The handle of a sheet-data label; `ok` when the sheet server gave it.
struct SheetLabel {
  uint8_t handle[6] = {};
  bool ok = false;
};
SheetLabel label_of(const SHEET_REC* sheet, int16_t label);
// Records of the label, 0 when it has no handle or the count was refused.
int32_t record_count(const SheetLabel& label);
// Reads and writes of one record (numbered from 1); false when the label
// has no handle or the sheet server refused.
bool read_record(const SheetLabel& label, int32_t recno, uint8_t* record, int size);
bool write_record(const SheetLabel& label, int32_t recno, const uint8_t* record, int size);

}  // namespace survcalc
