// LNDRDJS3, the map-sheet parcel list (図郭一覧), a task program on the
// sheet and list template: one output sheet for every selected item of
// program 8668, made from its input sheet "08668_00" and titled
// "<first map sheet> 図郭一覧 ".
#include <string>

#include "fieldbook/columns.h"
#include "framework/framework.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "qcore/usage.h"
#include "y4appkit/output_sheet.h"
#include "y4appkit/progress.h"
#include "y4appkit/sheet_db.h"
#include "y4nam_ma/y4nam_ma.h"
#include "zukaku_list.h"

namespace {

// The area fields (items 17, 8 and 9) in the distance-field form 7.
void LAYOUT_CHG(const SHEET_REC* sheet) {
  for (int16_t item : {17, 8, 9}) MAKE_SHT_KYORI_FORM(sheet, item, 7);
}

}  // namespace

extern "C" void MPE_AP(int32_t kind, int32_t form_id, int32_t* result) {
  if (kind != 7) return;
  int32_t count = 0;
  SB_CNT(7, &count);
  uint8_t form[256] = {};
  SHEET_FORM_SRH(form_id, form);
  if (count == 0) return;
  STT_NAM_MAKE();
  STT_FORM_MSG(form, 1, 28);
  const qor::PStr input_name(lndrdjs3::kInputSheet);
  for (int32_t i = 1; i <= count; ++i) {
    SB_ITEM item{};
    SB_REP(7, int16_t(i), &item);
    const uint8_t* raw = reinterpret_cast<const uint8_t*>(&item);
    if (qor::ld_i16(raw + 1) != lndrdjs3::kProgram) continue;
    int32_t sheet = 0, rc = 0;
    READ_OPEREC(item.operation_id, &sheet, &rc);
    SHEET_REC input{}, output{};
    READ_SHEET(input_name.raw(), sheet, &input, &rc);
    STT_CAL_MSG();
    OPN_MAKE_SHEET(form, -1, &output, &rc);
    SHT_MACRO_STT(&output);
    LAYOUT_CHG(&output);
    SHT_MACRO_END(&output, &rc);
    std::string title;
    int32_t made = 0;
    lndrdjs3::CAL_LOAD(&input, &output, &title, &made);
    fieldbook::ZEN_CUT(title, 10);
    uint8_t label[256] = {};
    qor::pstr_set(label, title + "図郭一覧 ", 255);
    if (made != 0) output.sheet = 0;
    CLS_MAKE_SHEET_CSK(&output, form, label, &rc);
    WRITE_SHEET(&input, &rc);
    END_CAL_MSG();
  }
  END_FORM_MSG();
}

extern "C" void PGM_END() {}

int main(int argc, char** argv) {
  if (qor::help_asked(argc, argv,
                      qor::task_usage("LNDRDJS3",
                                      "the map-sheet parcel list of land readjustment.",
                                      "Reads: the selected items and their input sheets. Writes: the output "
                                      "sheets.")))
    return 0;
  return TASKHEAD();
}
