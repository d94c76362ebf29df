// The parcel observation book's task on the list template: every selected
// parcel of program 8651 read from its work sheet, computed and printed
// into one output sheet.
#include <string>

#include "fieldbook/angobs.h"
#include "fieldbook/columns.h"
#include "fieldbook/pclobs.h"
#include "framework/framework.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "y4appkit/entities.h"
#include "y4appkit/output_sheet.h"
#include "y4appkit/progress.h"
#include "y4appkit/sheet_db.h"
#include "y4appkit/sheet_names.h"
#include "y4edbdll/y4edbdll.h"

namespace pclobs {

namespace {

// "一筆手簿 " and the parcel's display name in 16 columns.
std::string list_title(int32_t operation) {
  OPEREC rec{};
  GET_OPRC_ID(&PROGRAM_OCB, operation, &rec);
  int32_t eid = 0;
  EDB_CHK_LVL0(EDB, rec.element, &eid);
  uint8_t name[41] = {};
  int32_t jk = 0, fk = 0, fip = 0, op = -1;
  RDA_INF_FM_EID(EDB, &eid, &jk, name, &fk, &fip, &op);
  std::string shown;
  if (eid >= 1) {
    uint8_t cell[256] = {};
    SHT_DISP(101, name, cell);
    shown = std::string(qor::pstr_view(cell));
  }
  fieldbook::ZEN_CUT(shown, 16);
  return "一筆手簿 " + shown;
}

}  // namespace

void MPE_AP(Build build, int32_t kind, int32_t form_id, int32_t* result) {
  *result = 0;
  state().build = build;
  uint8_t form[256] = {};
  SHEET_FORM_SRH(form_id, form);
  if (kind != 7) return;
  int32_t count = 0;
  SB_CNT(7, &count);
  if (count <= 0) return;
  STT_FORM_MSG(form, 2, 28);
  SHEET_REC output{};
  int32_t status = 0;
  OPN_MAKE_SHEET(form, -1, &output, &status);
  bool first = true;
  qor::PStr title("");
  for (int32_t i = 1; i <= count; ++i) {
    SB_ITEM item{};
    SB_REP(7, int16_t(i), &item);
    const uint8_t* raw = reinterpret_cast<const uint8_t*>(&item);
    if (qor::ld_i16(raw + 1) != kProgram) continue;
    const int32_t operation = qor::ld_i32(raw + 3);
    title = qor::PStr(list_title(operation));
    STT_FORM_MSG_ADD(title.raw(), 1);
    STT_CAL_MSG();
    int32_t sheet = 0;
    READ_OPEREC(operation, &sheet, &status);
    WORK_BUF_START();
    SHEET_REC input{};
    int32_t read = 0;
    IPPITU_WORK_SHEET_CALC_INIT(sheet, &input, &read);
    if (read == 0) {
      IPPITU_WORK_SHEET_READ(&input, &read);
      int32_t written = 0;
      IPPITU_WORK_SHEET_CALC_FINISH(&input, &written);
    }
    // A parcel whose work sheet could not be read (or holds more rows
    // than the buffer) is neither printed nor registered.
    if (read == 0) {
      int32_t printed = 0;
      KEISAN_OUT(&output, &first, &printed);
    } else {
      angobs::ERROR_MESSEGE();
    }
    WORK_BUF_END();
    END_CAL_MSG();
  }
  CLS_MAKE_SHEET_CSK(&output, form, title.raw(), &status);
  END_FORM_MSG();
}

}  // namespace pclobs
