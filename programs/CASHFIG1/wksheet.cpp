// The input work sheet over the sheet-database manager.
#include "wksheet.h"

#include <cstring>

#include "edbsrv.h"
#include "qcore/text.h"

namespace cashfig1 {

namespace {
// Gives typed access to one work sheet: OPN_SHEET fills the SHEET_REC that the other calls take,
// and CLS_SHEET writes the sheet back.
constexpr int16_t kParcels = 7;
constexpr int8_t kParcelFigure = 37;
}  // namespace

void OPN_SHEET(int32_t number, SHEET_REC* sheet, int32_t* status) {
  READ_SHEET(qor::PStr("06288_00").raw(), number, sheet, status);
}

void CLS_SHEET(SHEET_REC* sheet, int32_t* status) { WRITE_SHEET(sheet, status); }

void GET_SHEET(const SHEET_REC* sheet, int16_t item, int16_t record, void* buffer, int16_t length,
               int32_t* status) {
  bool found = false;
  GET_SDBM_DATA(sheet, item, record, buffer, length, &found, status);
}

void PUT_SHEET(const SHEET_REC* sheet, int16_t item, int16_t record, const void* data,
               int16_t length, int32_t* status) {
  PUT_SDBM_DATA(sheet, item, record, data, length, false, status);
}

void GET_SHEET_FONT(const SHEET_REC* sheet, int32_t* f3, int32_t* f4, int32_t* f5, int32_t* f6) {
  int32_t* out[4] = {f3, f4, f5, f6};
  for (int16_t k = 0; k < 4; ++k) {
    uint8_t b[4] = {};
    // Each item has its own status, so one unreadable font becomes 0 without affecting the other
    // three.
    int32_t status = 0;
    GET_SHEET(sheet, int16_t(3 + k), 1, b, 4, &status);
    *out[k] = status == 0 ? qor::ld_i32(b) : 0;
  }
}

void GET_SHEET_COUNTER(const SHEET_REC* sheet, int32_t* n) {
  *n = GET_SDBM_MAXRNO(sheet, kParcels);
}

void GET_SHEET_TOCHI(const SHEET_REC* sheet, int32_t i, uint8_t* name41) {
  uint8_t b[41] = {};
  int32_t status = 0;
  GET_SHEET(sheet, kParcels, int16_t(i), b, 41, &status);
  // The first byte is the text length; above 40 it would claim more than the 41-byte buffer holds,
  // so the name is treated as unread.
  if (status != 0 || b[0] > 40) {
    name41[0] = 0;
    return;
  }
  // The caller's buffer must hold 41 bytes, as all are copied whatever the length.
  std::memcpy(name41, b, 41);
  EDB_ENM_CHG(kParcelFigure, name41);
}

}  // namespace cashfig1
