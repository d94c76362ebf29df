// DISTTOTL, the district parcel list (地積成果), a task program on the
// sheet and list template. Selection kind 7: one output sheet of the form
// chosen, holding the list of every selected item of program 8662 made
// from its input sheet "M8662FOM"; the sheet is titled after the first
// district of the last item listed.
#include <string>

#include "fieldbook/columns.h"
#include "framework/framework.h"
#include "input_sheet.h"
#include "landreg/landreg.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "qcore/usage.h"
#include "seika_out.h"
#include "y4appkit/output_sheet.h"
#include "y4appkit/progress.h"
#include "y4appkit/sheet_db.h"
#include "y4nam_ma/y4nam_ma.h"

namespace {

constexpr int16_t kProgram = 8662;

// The coordinate fields of the sheet (items 11, 12, 19 and 20) in format 3.
void LAY_OUT_CHANGE(const SHEET_REC* sheet) {
  for (int16_t item = 1; item <= 21; ++item)
    if (item == 11 || item == 12 || item == 19 || item == 20) MAKE_SHT_ZHY_FORM(sheet, item, 3);
}

std::string title_of(int32_t district) {
  CKU_REC r{};
  int32_t st = 1;
  CKU_GET(district, &r, &st);
  std::string name = st == 0 ? std::string(qor::pstr_view(r.name)) : std::string();
  fieldbook::ZEN_CUT(name, 10);
  return "地積成果 " + name;
}

}  // namespace

extern "C" void MPE_AP(int32_t kind, int32_t form_id, int32_t* result) {
  *result = 0;
  CKU_STT();
  uint8_t form[256] = {};
  SHEET_FORM_SRH(form_id, form);
  int32_t count = 0;
  if (kind == 7) {
    STT_NAM_MAKE();
    SB_CNT(7, &count);
  }
  if (count > 0) {
    STT_FORM_MSG(form, 1, 28);
    SHEET_REC output{};
    int32_t rc = 0;
    OPN_MAKE_SHEET(form, -1, &output, &rc);
    if (rc != 0) {
      *result = rc;
    } else {
      SHT_MACRO_STT(&output);
      LAY_OUT_CHANGE(&output);
      SHT_MACRO_END(&output, &rc);
      disttotl::OutputPosition at;
      std::string title;
      const qor::PStr input_name(disttotl::kInputSheet);
      for (int32_t i = 1; i <= count; ++i) {
        SB_ITEM item{};
        SB_REP(7, int16_t(i), &item);
        const uint8_t* raw = reinterpret_cast<const uint8_t*>(&item);
        if (qor::ld_i16(raw + 1) != kProgram) continue;
        STT_CAL_MSG();
        int32_t sheet = 0, code = 1;
        READ_OPEREC(item.operation_id, &sheet, &code);
        SHEET_REC input{};
        READ_SHEET(input_name.raw(), sheet, &input, &code);
        if (code == 0) {
          int32_t first = 0, status = 1;
          disttotl::SEIKA_OUT(&input, &output, &at, &first, &status);
          if (status == 0) title = title_of(first);
          WRITE_SHEET(&input, &code);
        }
      }
      uint8_t label[256] = {};
      qor::pstr_set(label, title, 255);
      CLS_MAKE_SHEET_CSK(&output, form, label, &rc);
      if (rc != 0) *result = rc;
      END_CAL_MSG();
    }
    END_FORM_MSG();
  }
  CKU_END();
}

extern "C" void PGM_END() {}

int main(int argc, char** argv) {
  if (qor::help_asked(argc, argv,
                      qor::task_usage("DISTTOTL",
                                      "the district parcel list and land-category totals.",
                                      "Reads: the selected items and their input sheets. Writes: the output "
                                      "sheet.")))
    return 0;
  return TASKHEAD();
}
