// The main procedure of the computation-sheet programs, both generations.
#include "coordarea/cashbk.h"

#include <string>

#include "coordarea/calc_utl.h"
#include "coordarea/gwks_ctl.h"
#include "coordarea/hyouout_b.h"
#include "coordarea/keisan.h"
#include "coordarea/rdb_mem.h"
#include "framework/framework.h"
#include "qcore/text.h"
#include "y4appkit/output_sheet.h"
#include "y4nam_ma/y4nam_ma.h"

namespace coordarea {

// Prints the computation sheets for the selected work sheets, one memo table per work sheet. Each
// pass resolves the selected item to its operation number, reads that work sheet through the
// generation's three GEN_WORK_SHEET calls and hands over to its output control. The chosen
// generation's tables are set up once before the loop and released once after it.
void CASHBK_MPE_AP(int32_t kind, int32_t form_id, int32_t* result, hyou::Edition edition,
                   Generation generation) {
  const bool b = generation == Generation::B;
  STT_NAM_MAKE();
  *result = 0;
  if (kind != 7) return;
  int32_t count = 0;
  SB_CNT(7, &count);
  // Returning before the working tables are set up means that no release call is owed here.
  if (count <= 0) return;
  uint8_t form[9] = {};
  SHEET_FORM_SRH(form_id, form);
  const std::string form_name(qor::pstr_view(form));
  if (b)
    gen_b::CALC_MAIN_HEAP();
  else
    book::KEISAN_HEAP();
  for (int32_t i = 1; i <= count; ++i) {
    RDB_MEMO_INIT();
    SB_ITEM item{};
    SB_REP(7, int16_t(i), &item);
    OPEREC rec{};
    GET_OPRC_ID(&PROGRAM_OCB, item.operation_id, &rec);
    int32_t number = 0, status = 0;
    READ_OPEREC(item.operation_id, &number, &status);
    SHEET_REC sheet{};
    if (b) {
      gen_b::GEN_WORK_SHEET_CALC_INIT(number, &sheet, &status);
      gen_b::GEN_WORK_SHEET_READ(&sheet, &status);
      gen_b::GEN_WORK_SHEET_CALC_FINISH(&sheet, &status);
      hyou_b::HYOU_OUT_CONTROL(EDB, form_name, edition);
    } else {
      gen_a::GEN_WORK_SHEET_CALC_INIT(number, &sheet, &status);
      gen_a::GEN_WORK_SHEET_READ(&sheet, &status);
      gen_a::GEN_WORK_SHEET_CALC_FINISH(&sheet, &status);
      hyou::HYOU_OUT_CONTROL(EDB, form_name, edition);
    }
    // Dropped on every pass, so the parcels of one work sheet do not run into the next one's
    // output.
    RDB_MEMO_FINI();
  }
  if (b)
    gen_b::CALC_MAIN_FINE();
  else
    book::KEISAN_FINE();
}

}  // namespace coordarea
