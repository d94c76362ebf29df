/*
 * Fills the data of one input sheet: the head record from item 1, the selection from item 7, and
 * the name of the first entry read whose code is found. Everything starts from INIT_ALL_DATA, so a
 * record that cannot be read leaves the defaults in place.
 */
#include "cadlist/acc_sheet.h"

#include "landreg/landreg.h"
#include "qcore/text.h"
#include "y4appkit/sheet_db.h"

namespace cadlist {

AccSheet INIT_ALL_DATA() {
  AccSheet s;
  s.head.year = 9999;
  s.head.month = 99;
  s.head.day = 99;
  return s;
}

void CAL_AP1(const SHEET_REC* sheet, AccSheet* out, std::string* name) {
  *out = INIT_ALL_DATA();
  name->clear();
  uint8_t handle[6] = {};
  int32_t dbno = 0, rc = 0, spare = 0;
  CSD_LABEL_DBNO(sheet, 1, &dbno, &rc);
  CSD_DBH_GET(sheet, 1, handle, &rc);
  // Reading into a copy keeps a failed read from leaving a half-filled head.
  HEAD_REC head = out->head;
  CSD_READ_RECORD(handle, 1, &head, sizeof head, &spare, &rc);
  if (rc == 0) out->head = head;
  CSD_LABEL_DBNO(sheet, 7, &dbno, &rc);
  CSD_DBH_GET(sheet, 7, handle, &rc);
  const int32_t n = GET_SDBM_MAXRNO(sheet, 7);
  for (int32_t j = 1; j <= n && j <= kSelEntries; ++j) {
    SEL_ENTRY e = out->selection[size_t(j - 1)];
    CSD_READ_RECORD(handle, j, &e, sizeof e, &spare, &rc);
    if (rc != 0) continue;
    out->selection[size_t(j - 1)] = e;
    if (name->empty()) {
      CKU_REC r{};
      int32_t st = 1;
      // 大字 12 is looked up as district code 12000.
      CKU_GET(e.code * 1000, &r, &st);
      if (st == 0) *name = std::string(qor::pstr_view(r.name));
    }
  }
}

}  // namespace cadlist
