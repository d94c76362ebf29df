// The run of the angle-observation books: the work procedure on the list
// template, the computation of one input sheet, its driver and the error
// window; ANGOBSB3's rebuild of the book by the calculation task ANGCALC1.
#include <algorithm>
#include <cstring>
#include <string>

#include "angobs_tables.h"
#include "fieldbook/angobs.h"
#include "fieldbook/columns.h"
#include "framework/framework.h"
#include "qcore/process.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "y4appkit/console.h"
#include "y4appkit/obs_tables.h"
#include "y4appkit/operations.h"
#include "y4appkit/output_sheet.h"
#include "y4appkit/progress.h"
#include "y4appkit/sheet_db.h"
#include "y4appkit/sheet_names.h"
#include "y4conlib/y4conlib.h"
#include "y4nubexd/nubex.h"
#include "y4nubexd/y4nubexd.h"

namespace angobs {

namespace {

// A one-line message window that waits for a function key.
void message_window(const std::string& text) {
  int32_t width = int32_t(text.size()) + 2;
  width += width % 2;
  CCB ccb{};
  OPN_WND(&ccb, 1, width, 4);
  CHG_ATR(&ccb, 1);
  CDSP_STR(&ccb, 8, 0, 0, qor::PStr(text).raw());
  CON_LOCATE(&ccb, 0, width - 1);
  GET_FUNCTION(&ccb);
  CON_RTN(&ccb);
  CLS_WND(&ccb);
}

// One exchange with ANGCALC1: the tag, the sheet record, the answer byte
// within the time limit. False when the task could not be started, the
// exchange broke, the time ran out or the answer was not 0.
bool run_calc_task(const SHEET_REC* input) {
  char program[15];
  qor::put_fixed(program, sizeof program, "A:ANGCALC1.EXE");
  TCB tcb{};
  if (TSKOPEN(&tcb, program, " ") != 0) return false;
  nubex::Bytes answer;
  const bool sent = P_SEND(&tcb, "        ", 8) == 0 && P_SEND(&tcb, input, 28) == 0;
  const bool answered = sent && nubex::receive(&tcb, answer, kCalcTaskTimeoutMs) == 0 &&
                        answer.size() == 1;
  if (!answered) {
    // A task that keeps the channel past the limit is ended.
    if (const pid_t pid = nubex::task_pid(&tcb); pid > 0) qor::proc::terminate(pid);
  }
  TSKCLS(&tcb);
  return answered && answer[0] == 0;
}

}  // namespace

void ERROR_MESSEGE() {
  CCB ccb{};
  OPN_WND(&ccb, 1, 28, 4);
  CHG_ATR(&ccb, 1);
  CDSP_STR(&ccb, 8, 0, 0, qor::PStr("入力データに誤りがあります").raw());
  CON_LOCATE(&ccb, 0, 27);
  GET_FUNCTION(&ccb);
  CON_RTN(&ccb);
  CLS_WND(&ccb);
}

void MAKE(int16_t program, const SHEET_REC* output, int32_t* result) {
  Book& b = book();
  if (b.overflow) {
    // More records than a block holds: refused as an input error.
    *result = 1;
    ERROR_MESSEGE();
    return;
  }
  *result = SIJUN_DATA_SORT();
  if (*result != 0) return;
  if (b.n <= 1) {
    *result = 0;
    return;
  }
  CCB ccb{};
  const qor::PStr empty;
  OPN_WND_ALL(&ccb, 4, 64, 1, 16, empty.raw(), 0, 0, 0, 0, 0, false, false, false);
  CHG_ATR(&ccb, 1);
  uint8_t shown[256] = {};
  SHT_DISP(101, b.header.instrument, shown);
  CDSP_STR(&ccb, 1, 0, 0, shown);
  STT_TRV_DATA(&distance_table(), &angle_table());
  *result = 0;
  bool go_on = true;
  SYOKI_SET(result);
  for (int32_t i = 2; *result == 0 && go_on && i <= b.n; ++i) {
    if (b.rec(i).column != 0) {
      go_on = false;
    } else {
      KEISAN(i, program, result);
      if (*result == 1) go_on = false;
    }
  }
  if (*result == 0) {
    if (b.column_present(1) && b.vertical_pair_seen)
      b.index_variation = std::min(b.index_max - b.index_min, 999);
    else
      b.vertical_pair_seen = false;
    SYUBO_PRN(output);
    if (b.program->registers) TOUROKU();
  } else {
    ERROR_MESSEGE();
  }
  END_TRV_DATA(&distance_table(), &angle_table());
  CON_CLOSE(&ccb);
}

void CAL_AP(const SHEET_REC* input, const SHEET_REC* output, int16_t program, std::string* title,
            int32_t* result) {
  Book& b = book();
  b.obs.reserve(kBlock);
  b.reobs.reserve(kBlock);
  WORK_SHEET_GET(input);
  std::string name = name_text(b.header.instrument);
  fieldbook::ENM_FORM(name, 10);
  *title = name;
  MAKE(program, output, result);
  b.obs.clear();
  b.obs.shrink_to_fit();
  b.reobs.clear();
  b.reobs.shrink_to_fit();
}

bool REMAKE_YACHO(SHEET_REC* input, int32_t operation_id) {
  uint8_t* ocb = PROGRAM_OCB.raw;
  const int32_t saved_id = GET_NOW_OPRC_ID(ocb);
  const int32_t saved_sense = OPRC_SENSE(ocb);
  OPRC_SENCE_CHG(ocb, 3);
  PUT_NOW_OPRC_ID(ocb, operation_id);
  const bool done = run_calc_task(input);
  OPRC_SENCE_CHG(ocb, uint8_t(saved_sense));
  PUT_NOW_OPRC_ID(ocb, saved_id);
  if (!done) message_window("観測手簿の再計算ができませんでした");
  return done;
}

void MPE_AP(const Program& program, int32_t kind, int32_t form_id, int32_t* result) {
  if (kind != 7) return;
  int32_t count = 0;
  SB_CNT(7, &count);
  if (count == 0) return;
  book().program = &program;
  uint8_t form[256] = {};
  SHEET_FORM_SRH(form_id, form);
  STT_FORM_MSG(form, 1, 20);
  const qor::PStr input_name(program.input_sheet);
  for (int32_t i = 1; i <= count; ++i) {
    SB_ITEM item{};
    SB_REP(7, int16_t(i), &item);
    const uint8_t* raw = reinterpret_cast<const uint8_t*>(&item);
    if (qor::ld_i16(raw + 1) != program.number) continue;
    const int32_t operation = qor::ld_i32(raw + 3);
    int32_t sheet = 0, code = 1;
    READ_OPEREC(operation, &sheet, &code);
    if (code != 0) continue;
    SHEET_REC input{}, output{};
    READ_SHEET(input_name.raw(), sheet, &input, &code);
    if (code != 0) continue;
    OPN_MAKE_SHEET(form, -1, &output, &code);
    std::string title;
    int32_t sheet_result = 1;
    if (!program.remake || REMAKE_YACHO(&input, operation))
      CAL_AP(&input, &output, program.number, &title, &sheet_result);
    // A sheet the calculation task could not rebuild is skipped; the
    // result stays that of the last computed sheet.
    else if (program.remake) sheet_result = -1;
    if (sheet_result != 0) output.sheet = 0;
    if (sheet_result >= 0) *result = sheet_result;
    qor::PStr label(std::string(program.label_prefix) + title);
    CLS_MAKE_SHEET(&output, form, label.raw(), &code);
    WRITE_SHEET(&input, &code);
  }
  END_FORM_MSG();
}

}  // namespace angobs
