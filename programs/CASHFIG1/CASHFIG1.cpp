// CASHFIG1: the coordinate-area computation sheet with figure. On the
// sheet and list template: selection kind 7 makes the documents of the
// input sheets of the selected items, kind 5 those of the parcel list of
// "d6288prn.txt"; the chosen sheet form names the output form.
#include <string>

#include "framework/framework.h"
#include "out_main.h"
#include "qcore/text.h"
#include "qcore/usage.h"
#include "y4appkit/output_sheet.h"

namespace {

std::string form_name(int32_t form_id) {
  uint8_t name[9] = {};
  SHEET_FORM_SRH(form_id, name);
  return std::string(qor::pstr_view(name));
}

}  // namespace

extern "C" void MPE_AP(int32_t kind, int32_t form_id, int32_t* result) {
  *result = 0;
  if (kind == 7) {
    int32_t count = 0;
    SB_CNT(7, &count);
    if (count <= 0) return;
    const std::string form = form_name(form_id);
    for (int32_t i = 1; i <= count; ++i) {
      SB_ITEM item{};
      SB_REP(7, int16_t(i), &item);
      OPEREC rec{};
      GET_OPRC_ID(&PROGRAM_OCB, item.operation_id, &rec);
      int32_t sheet = 0;
      READ_OPEREC(item.operation_id, &sheet, result);
      cashfig1::OUT_MAIN(sheet, form);
    }
  } else if (kind == 5) {
    cashfig1::OUT_MAIN(-1, form_name(form_id));
  }
}

extern "C" void PGM_END() {}

int main(int argc, char** argv) {
  if (qor::help_asked(argc, argv,
                      qor::task_usage("CASHFIG1",
                                      "the coordinate-area computation sheet with its figure.",
                                      "Reads: the input sheets or the parcel list. Writes: the sheet "
                                      "documents.")))
    return 0;
  return TASKHEAD();
}
