/*
 * Makes an output sheet for each operation item that carries kAccProgram. The item leads to its
 * input sheet, CAL_AP1 turns that sheet into data, and make_list writes the list into the output
 * sheet. The lists share this frame and differ in form, title suffix and make_list.
 */
#include "cadlist/acc_task.h"

#include <string>

#include "fieldbook/columns.h"
#include "framework/framework.h"
#include "landreg/landreg.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "y4appkit/output_sheet.h"
#include "y4appkit/progress.h"
#include "y4appkit/sheet_db.h"

namespace cadlist {

void ACC_MPE_AP(int32_t kind, int32_t form_id, int32_t* result, const char* title_suffix,
                MakeList make_list) {
  uint8_t form[256] = {};
  SHEET_FORM_SRH(form_id, form);
  *result = 0;
  if (kind != 7) return;
  int32_t count = 0;
  SB_CNT(7, &count);
  // The district lookup stays open around the whole loop because CAL_AP1 calls CKU_GET; CKU_END
  // closes it even when there are no items.
  CKU_STT();
  if (count > 0) {
    STT_FORM_MSG(form, 1, 28);
    const qor::PStr input_name(kAccInputSheet);
    for (int32_t i = 1; i <= count; ++i) {
      SB_ITEM item{};
      SB_REP(7, int16_t(i), &item);
      const uint8_t* raw = reinterpret_cast<const uint8_t*>(&item);
      if (qor::ld_i16(raw + 1) != kAccProgram) continue;
      STT_CAL_MSG();
      SHEET_REC output{}, input{};
      OPN_MAKE_SHEET(form, -1, &output, result);
      int32_t sheet = 0;
      READ_OPEREC(item.operation_id, &sheet, result);
      READ_SHEET(input_name.raw(), sheet, &input, result);
      AccSheet data;
      std::string name;
      CAL_AP1(&input, &data, &name);
      make_list(data, &output);
      // A result of 1 clears the sheet number before CLS_MAKE_SHEET receives the output.
      if (*result == 1) output.sheet = 0;
      WRITE_SHEET(&input, result);
      fieldbook::ZEN_CUT(name, 10);
      uint8_t title[256] = {};
      qor::pstr_set(title, name + title_suffix, 255);
      CLS_MAKE_SHEET(&output, form, title, result);
      END_CAL_MSG();
    }
    END_FORM_MSG();
  }
  CKU_END();
}

}  // namespace cadlist
