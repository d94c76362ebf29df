// The sheet run of RADTRAV2 and RADTRAVS: the selected routes of the radial
// traverse, the outside tasks woken on each route's input sheet, the
// calculation sheet made, copied, computed and output.
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/framework.h"
#include "radtrav/radtrav.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "radtrav/selection.h"
#include "survcalc/sheet_records.h"
#include "taskwin/taskwin.h"
#include "y4appkit/blocks.h"
#include "y4appkit/entities.h"
#include "y4appkit/output_sheet.h"
#include "y4appkit/progress.h"
#include "y4appkit/sheet_db.h"
#include "y4appkit/sheet_names.h"
#include "y4appkit/survey.h"
#include "y4nubexd/y4nubexd.h"

namespace radtrav {

// Tells whether an operation belongs to the program and hands out its sheet number through
// READ_OPEREC. Record type 0 carries the program number as 16 bits behind the type byte; type 2
// carries text from byte 11, searched for the number's decimal digits; other types never match.
bool operation_of_program(int32_t operation_id, int32_t program, int32_t* sheet) {
  int32_t status = 1;
  READ_OPEREC(operation_id, sheet, &status);
  OPEREC rec{};
  GET_OPRC_ID(&PROGRAM_OCB, operation_id, &rec);
  const uint8_t* raw = reinterpret_cast<const uint8_t*>(&rec);
  if (raw[0] == 0) return qor::ld_i16(raw + 1) == program;
  if (raw[0] == 2) {
    const std::string_view text(reinterpret_cast<const char*>(raw + 11), sizeof rec - 11);
    return text.find(std::to_string(program)) != std::string_view::npos;
  }
  return false;
}

bool GET_OPRC_ID_PGM(int32_t operation_id, int32_t* sheet) {
  return operation_of_program(operation_id, kProgram, sheet);
}

// One wake-up: the tag of eight blanks and the input sheet's record, one
// answer byte. A channel that cannot be opened or breaks answers -1, so a
// task that never ran is never taken for one that succeeded.
int32_t awake_task(const char* program, const SHEET_REC* input) {
  char name[15];
  qor::put_fixed(name, 15, program);
  TCB tcb{};
  // The channel is not open at this point, so there is nothing to close.
  if (TSKOPEN(&tcb, name, " ") != 0) return -1;
  uint8_t answer = 0;
  // The order is the exchange itself: tag, sheet record, answer. The first step that fails skips
  // the rest, and the channel is closed either way.
  const bool ok = P_SEND(&tcb, "        ", 8) == 0 && P_SEND(&tcb, input, 28) == 0 &&
                  P_RECV(&tcb, &answer, 1) == 0;
  TSKCLS(&tcb);
  // The answer is one unsigned byte, 0 to 255, so -1 cannot be confused with it.
  return ok ? answer : -1;
}

bool wake_route_tasks(const char* calc_task, const char* write_task, const SHEET_REC* input,
                      int32_t* answer) {
  *answer = awake_task(calc_task, input);
  // The write task is woken only after the calculation task has answered 0. Its own answer is not
  // passed on; the return value speaks for the calculation task alone.
  if (*answer == 0) awake_task(write_task, input);
  return *answer == 0;
}

int32_t AWAKE_CAL_TSK(const SHEET_REC* input) { return awake_task("A:RADCALC1.EXE", input); }
void AWAKE_EWRT_TSK(const SHEET_REC* input) { awake_task("A:RADENTWR.EXE", input); }

// Removes nothing, despite its name: it wakes the two outside tasks for the route and returns true
// when the calculation task answered 0.
bool NET_REMOVE(const SHEET_REC* input, int32_t* answer) {
  return wake_route_tasks("A:RADCALC1.EXE", "A:RADENTWR.EXE", input, answer);
}

std::string route_display(const SHEET_REC* input) {
  const survcalc::SheetLabel head = survcalc::label_of(input, kHeadLabel);
  std::vector<uint8_t> rec(size_t(kInputLayout.head_size));
  // Without a readable header the display is empty, and messages and titles carry no route name.
  if (!survcalc::read_record(head, 1, rec.data(), kInputLayout.head_size)) return {};
  uint8_t name[41], cell[256] = {};
  name_at(rec.data(), kInputLayout.h_route_name, name);
  SHT_DISP(0, name, cell);
  TRIM2(cell);
  return std::string(qor::pstr_view(cell));
}

void report_failed_route(const std::string& display) {
  qor::PStr message("路線名 " + display + " の計算ができませんでした");
  ERRWND(message.raw());
}

void walk_selection(int32_t kind, const std::function<void(int32_t sheet, bool route)>& each) {
  uint8_t edb[1536];
  GET_EBD(edb);
  // Looks up an element's kind and operation. Both are reset first, so a lookup that sets nothing
  // leaves kind 0 and operation -1.
  auto element = [&](int32_t eid, int32_t* jk, int32_t* op) {
    uint8_t enm[41] = {};
    int32_t fk = 0, fip = 0;
    *jk = 0;
    *op = -1;
    RDA_INF_FM_EID(edb, &eid, jk, enm, &fk, &fip, op);
  };
  const int8_t buffer = kind == 2 ? 2 : 7;
  int32_t count = 0;
  SB_CNT(buffer, &count);
  for (int32_t i = 1; i <= count; ++i) {
    SB_ITEM item{};
    SB_REP(buffer, int16_t(i), &item);
    const uint8_t* raw = reinterpret_cast<const uint8_t*>(&item);
    int32_t jk = 0, op = -1, sheet = 0;
    // Kind 2 selects elements, with the element number behind the type byte. Elements of this
    // program that are not routes (kind 105) are still passed on, with route false.
    if (kind == 2) {
      element(qor::ld_i32(raw + 1), &jk, &op);
      if (GET_OPRC_ID_PGM(op, &sheet)) each(sheet, jk == 105);
    } else {
      // The other kinds select operations: program number at byte 1, operation number at byte 3.
      // The way to the sheet goes from the operation to its element and on to the operation that
      // element names.
      if (qor::ld_i16(raw + 1) != kProgram) continue;
      OPEREC rec{};
      GET_OPRC_ID(&PROGRAM_OCB, qor::ld_i32(raw + 3), &rec);
      element(rec.element, &jk, &op);
      if (GET_OPRC_ID_PGM(op, &sheet)) each(sheet, true);
    }
  }
}

namespace {

// One route: a new calculation sheet, the tasks, the copy, the calculation
// and the close.
void make_sheet(Build build, const uint8_t* app, int32_t sheet_number) {
  STT_FORM_MSG(app, 2, 28);
  SHEET_REC calc{}, input{};
  int32_t st = 0;
  OPN_MAKE_SHEET(app, -1, &calc, &st);
  FORM_SET(&calc);
  READ_SHEET(qor::PStr(kInputSheet).raw(), sheet_number, &input, &st);
  const std::string display = route_display(&input);
  STT_FORM_MSG_ADD(qor::PStr("路線名" + display).raw(), 1);
  qor::PStr title;
  int32_t answer = 1;
  if (NET_REMOVE(&input, &answer)) {
    // The Sheet build has a layout of its own, so its data are converted; the Input build shares
    // the input sheet's layout. Both compute on the new sheet, not on the input sheet.
    const bool copied =
        build == Build::Sheet ? DATA_COPY(&input, &calc) : DATA_COPY_SAME(&input, &calc);
    if (copied) {
      STT_CAL_MSG();
      CAL_AP(build, &calc, &answer);
      END_CAL_MSG();
    } else {
      answer = kNoObservation;
    }
    title = qor::PStr("放射計算" + display);
  }
  WRITE_SHEET(&input, &st);
  uint8_t title256[256] = {};
  std::memcpy(title256, title.raw(), 256);
  // Only a computed sheet is closed under its title; the title is still empty when the tasks
  // failed.
  if (answer == 0)
    CLS_MAKE_SHEET_CSK(&calc, app, title256, &st);
  else
    WRITE2_SHEET(&calc, &st);
  END_FORM_MSG();
  if (answer != 0) report_failed_route(display);
}

}  // namespace

// Makes a calculation sheet of its own for each route, where MPE_AP_BOOK gathers all routes in one
// list. Selected sheets that are not routes are passed over.
void MPE_AP1(Build build, int32_t kind, int32_t form_id) {
  uint8_t app[9] = {};
  SHEET_FORM_SRH(form_id, app);
  walk_selection(kind, [&](int32_t sheet, bool route) {
    if (route) make_sheet(build, app, sheet);
  });
}

}  // namespace radtrav
