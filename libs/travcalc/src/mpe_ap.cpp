// The work procedure of TRAVTSK2 and TRAVBOOK: the selected traverse
// routes, each route's input sheet read, (TRAVBOOK) the outside tasks woken
// and the route computed, the book printed into the output sheet and the
// input sheet written back. A route that fails is reported by a message;
// the task's answer stays 0.
#include <cstring>
#include <string>
#include <string_view>

#include "framework/framework.h"
#include "internal.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "taskwin/taskwin.h"
#include "y4appkit/blocks.h"
#include "y4appkit/entities.h"
#include "y4appkit/output_sheet.h"
#include "y4appkit/progress.h"
#include "y4appkit/sheet_db.h"
#include "y4appkit/sheet_names.h"
#include "y4appkit/survey.h"

namespace travcalc {

bool GET_OPRC_ID_PGM(int32_t operation_id, int32_t* sheet) {
  return radtrav::operation_of_program(operation_id, kProgram, sheet);
}

namespace {

// The state of one run.
struct Run {
  Program program = Program::Book;
  uint8_t app[9] = {};
  SHEET_REC out{};
  SheetPlace place;
  bool printed = false, first = true;
  std::string title;

  bool a4() const {
    const std::string_view a(reinterpret_cast<const char*>(app + 1), app[0]);
    return a == "08833_A4" || a == "Z08833A4";
  }

  void open() {
    STT_FORM_MSG(app, 2, 28);
    int32_t st = 0;
    OPN_MAKE_SHEET(app, -1, &out, &st);
    place = SheetPlace{};
    printed = false;
  }
  void close() {
    int32_t st = 0;
    if (printed) {
      uint8_t t[256] = {};
      std::memcpy(t, qor::PStr(title).raw(), 256);
      CLS_MAKE_SHEET_CSK(&out, app, t, &st);
    } else {
      WRITE2_SHEET(&out, &st);
    }
    END_FORM_MSG();
  }

  // One route: its input sheet, the calculation (TRAVBOOK) and the book.
  void route(const uint8_t* name, int32_t sheet_number) {
    SHEET_REC input{};
    int32_t st = 1;
    READ_SHEET(qor::PStr(kInputSheet).raw(), sheet_number, &input, &st);
    uint8_t cell[17] = {};
    SHT_DISP(0, name, cell);
    TRIM2(cell);
    const std::string display(qor::pstr_view(cell));
    std::string label = "路線名" + display;
    STT_FORM_MSG_ADD(qor::PStr(label.substr(0, qor::safe_cut(label, 80))).raw(), 1);
    int32_t result = st;
    bool ok = false;
    if (program == Program::Tsk2) {
      ok = st == 0;  // NET_REMOVE of TRAVTSK2
      if (ok) {
        STT_CAL_MSG();
        END_CAL_MSG();
        title = "多角成果(杭)" + display;
      }
    } else if (st == 0 && NET_REMOVE(&input, &result)) {
      STT_CAL_MSG();
      CAL_AP2(input, &result);
      END_CAL_MSG();
      if (first) title = "結合(複)" + display;
    }
    if (title.size() > 80) title.resize(qor::safe_cut(title, 80));
    if (result == 0) {
      if (program == Program::Tsk2)
        KEISAN_OUT_SHEET(&input, &out, &place, &result);
      else if (a4())
        KEISAN_OUT_A4(&input, &out, &first, &result);
      else
        KEISAN_OUT(&input, &out, &first, &result);
      if (result == 0) printed = true;
    }
    if (st == 0) WRITE_SHEET(&input, &st);
    if (result == 0) return;
    if (program == Program::Book)
      radtrav::report_failed_route(display);
    else
      ERRWND(qor::PStr("路線名 " + display + " の多角成果(杭)を作成できませんでした").raw());
  }
};

}  // namespace

bool NET_REMOVE(const SHEET_REC* input, int32_t* answer) {
  return radtrav::wake_route_tasks("A:TRVCALC1.EXE", "A:TRVENTWR.EXE", input, answer);
}

void MPE_AP(Program program, int32_t kind, int32_t form_id) {
  Run run;
  run.program = program;
  SHEET_FORM_SRH(form_id, run.app);
  uint8_t edb[1536];
  GET_EBD(edb);
  const int8_t buffer = kind == 2 ? 2 : 7;
  int32_t count = 0;
  SB_CNT(buffer, &count);
  if (count <= 0) return;
  const bool per_item = kind != 2 && program == Program::Tsk2;
  if (!per_item) run.open();
  for (int32_t i = 1; i <= count; ++i) {
    SB_ITEM item{};
    SB_REP(buffer, int16_t(i), &item);
    const uint8_t* raw = reinterpret_cast<const uint8_t*>(&item);
    int32_t eid = 0, operation = -1;
    if (kind == 2) {
      eid = qor::ld_i32(raw + 1);
    } else {
      if (qor::ld_i16(raw + 1) != kProgram) continue;
      operation = qor::ld_i32(raw + 3);
      OPEREC rec{};
      GET_OPRC_ID(&PROGRAM_OCB, operation, &rec);
      eid = rec.element;
    }
    uint8_t name[41] = {};
    int32_t jk = 0, fk = 0, fip = 0, element_op = -1, sheet = 0;
    RDA_INF_FM_EID(edb, &eid, &jk, name, &fk, &fip, &element_op);
    // The two values of a kind-2 item overlap; the element's own operation
    // record names its input sheet.
    if (kind == 2) operation = element_op;
    if (!GET_OPRC_ID_PGM(operation, &sheet)) continue;
    if (kind == 2 && jk != 105) continue;
    if (per_item) run.open();
    run.route(name, sheet);
    if (per_item) run.close();
  }
  if (!per_item) run.close();
}

}  // namespace travcalc
