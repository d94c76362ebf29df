// The offset-point field book's run on the list template: every selected
// operation of program 8642, its input sheet computed, registered and
// printed into an output sheet of the host's form.
#include <cstring>
#include <string>

#include "fieldbook/offstbk.h"
#include "framework/framework.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "y4appkit/entities.h"
#include "y4appkit/output_sheet.h"
#include "y4appkit/progress.h"
#include "y4appkit/sheet_db.h"
#include "y4appkit/sheet_names.h"
#include "y4edbdll/y4edbdll.h"

namespace offstbk {

namespace {

// The item title: the element's display name and "突出し点".
std::string item_title(int32_t operation) {
  OPEREC rec{};
  GET_OPRC_ID(&PROGRAM_OCB, operation, &rec);
  int32_t eid = 0;
  EDB_CHK_LVL0(EDB, rec.element, &eid);
  uint8_t name[41] = {};
  int32_t jk = 0, fk = 0, fip = 0, op = -1;
  RDA_INF_FM_EID(EDB, &eid, &jk, name, &fk, &fip, &op);
  if (eid == 0) return "突出し点";
  uint8_t shown[256] = {};
  SHT_DISP(101, name, shown);
  return std::string(qor::pstr_view(shown)) + "突出し点";
}

}  // namespace

void ALL_DATA_INIT() {
  Book& b = book();
  b = Book{};
}

int32_t CAL_AP1(const SHEET_REC* input) {
  ALL_DATA_INIT();
  book().obs.reserve(kBlock);
  WORK_SHEET_GET(input);
  return MAKE();
}

void MPE_AP(int32_t kind, int32_t form_id, int32_t* result) {
  *result = 0;
  uint8_t form[256] = {};
  SHEET_FORM_SRH(form_id, form);
  if (kind != 7) return;
  int32_t count = 0;
  SB_CNT(7, &count);
  if (count <= 0) return;
  STT_FORM_MSG(form, 2, 28);
  const qor::PStr input_name(kInputSheet);
  for (int32_t i = 1; i <= count; ++i) {
    SB_ITEM item{};
    SB_REP(7, int16_t(i), &item);
    const uint8_t* raw = reinterpret_cast<const uint8_t*>(&item);
    if (qor::ld_i16(raw + 1) != kProgram) continue;
    const int32_t operation = qor::ld_i32(raw + 3);
    qor::PStr title(item_title(operation));
    STT_FORM_MSG_ADD(title.raw(), 1);
    STT_CAL_MSG();
    SHEET_REC input{}, output{};
    OPN_MAKE_SHEET(form, -1, &output, result);
    int32_t sheet = 0;
    READ_OPEREC(operation, &sheet, result);
    READ_SHEET(input_name.raw(), sheet, &input, result);
    // An input sheet that could not be read is neither computed nor
    // written back; its list stays empty.
    const bool read = *result == 0;
    if (read) CAL_AP1(&input);
    MEISAI_DATA_MAKE(&output, result);
    if (read) WRITE_SHEET(&input, result);
    Book& b = book();
    b.obs.clear();
    b.obs.shrink_to_fit();
    CLS_MAKE_SHEET_CSK(&output, form, title.raw(), result);
    END_CAL_MSG();
  }
  END_FORM_MSG();
}

}  // namespace offstbk
