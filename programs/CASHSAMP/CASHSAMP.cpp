// Sample computation-sheet task on the sheet and list template. The sheet
// number it is given (form_id) names a general work sheet "M8861FOM"; the
// kind chooses its reader: 1 generation A, 2 generation B, 3 the reduced
// reader of the sheet-output editions. The parcels go into the memo table
// and come out, in its order, as the rows of a sheet document
// "面計<sheet number>" on the form "06288_14":
//   fields 1 to 3   items 1, 2 and 3 of the work sheet (decimal)
//   field 4         the settings 13 to 18 ("-" for the reduced reader)
//   field 5         the coordinate system (generation B; else "-")
//   group 8         the drawing file "DRAFTBKN.001"
//   rows of 1001    cell 9 the land-number key (trailing blanks removed),
//                   cell 10 the parcel number
// The document is closed for output (NZ_CLS_MAKE_SHEET), or discarded when
// no parcel was listed. The result is the work sheet's open status, else
// the close's result.
#include <cstdio>
#include <string>

#include "coordarea/gwks_ctl.h"
#include "coordarea/newapi.h"
#include "coordarea/rdb_mem.h"
#include "framework/framework.h"
#include "framework/outside.h"
#include "qcore/text.h"
#include "qcore/usage.h"
#include "y4appkit/sheet_db.h"

namespace {

using namespace coordarea;

constexpr int16_t kTable = 1001;

void field(int16_t item, const std::string& text) {
  qor::PStr t(text);
  int32_t r = 0;
  NZ_PUT_SDBM_DATA_ALL(item, t.raw(), &r);
}

void cell(int16_t item, const std::string& text) {
  qor::PStr t(text);
  int32_t r = 0;
  NZ_CSD_WRITE_RECORD_MID(item, t.raw(), &r);
}

std::string settings_text(const GWKS_SETTINGS& s) {
  char b[96];
  std::snprintf(b, sizeof b, "%.1f %d %.1f %d %d %d", s.item13, s.item14, s.item15, s.item16,
                s.item17, s.item18);
  return b;
}

int32_t run(int32_t kind, int32_t number) {
  using Init = void (*)(int32_t, SHEET_REC*, int32_t*);
  using Sheet = void (*)(SHEET_REC*, int32_t*);
  Init init = kind == 1 ? gen_a::GEN_WORK_SHEET_CALC_INIT
              : kind == 2 ? gen_b::GEN_WORK_SHEET_CALC_INIT
                          : sheet_output::GEN_WORK_SHEET_CALC_INIT;
  Sheet read = kind == 1 ? gen_a::GEN_WORK_SHEET_READ
               : kind == 2 ? gen_b::GEN_WORK_SHEET_READ
                           : sheet_output::GEN_WORK_SHEET_READ;
  Sheet finish = kind == 1 ? gen_a::GEN_WORK_SHEET_CALC_FINISH
                 : kind == 2 ? gen_b::GEN_WORK_SHEET_CALC_FINISH
                             : sheet_output::GEN_WORK_SHEET_CALC_FINISH;
  RDB_MEMO_INIT();
  SHEET_REC sheet{};
  int32_t status = 0;
  init(number, &sheet, &status);
  if (status != 0) {
    RDB_MEMO_FINI();
    return status;
  }
  int32_t read_status = 0;
  read(&sheet, &read_status);

  int32_t result = 0;
  const qor::PStr form("06288_14"), name("面計" + std::to_string(number));
  NZ_OPN_MAKE_SHEET(form.raw(), name.raw(), &result);
  if (result == 0) {
    int32_t count = 0, i1 = 0, i2 = 0, i3 = 0;
    std::string settings = "-", system = "-";
    if (kind == 3) {
      sheet_output::KAKU_HEAD_GET(&count, &i1, &i2, &i3);
    } else {
      GWKS_SETTINGS s{};
      int32_t item8 = 0;
      (kind == 1 ? gen_a::JYO_KEN_GET : gen_b::JYO_KEN_GET)(&s, &item8, &i2);
      settings = settings_text(s);
      gen_b::KAKU_HEAD_GET(&count, &i1, &i2, &i3);
      if (kind == 2) {
        int32_t z = 0;
        gen_b::ZKEI_GET(&z);
        system = std::to_string(z);
      }
    }
    field(1, std::to_string(i1));
    field(2, std::to_string(i2));
    field(3, std::to_string(i3));
    field(4, settings);
    field(5, system);
    NZ_PUTGRP(8, qor::PStr("DRAFTBKN.001").raw());
    int rows = 0;
    RDB_MEMO_REP_STT();
    uint8_t land[81] = {};
    int32_t parcel = 0;
    while (RDB_MEMO_REP(land, &parcel)) {
      NZ_CSD_WRITE_RECORD_STT(kTable);
      cell(9, std::string(qor::trim_right(qor::pstr_view(land))));
      cell(10, std::to_string(parcel));
      NZ_CSD_WRITE_RECORD_END();
      ++rows;
    }
    if (rows > 0)
      NZ_CLS_MAKE_SHEET(&result);
    else
      NZ_CLS_MAKE_SHEET_DEL(&result);
  }
  finish(&sheet, &status);
  RDB_MEMO_FINI();
  return result;
}

}  // namespace

extern "C" void MPE_AP(int32_t kind, int32_t sheet, int32_t* result) {
  std::string d = std::to_string(kind) + " " + std::to_string(sheet);
  fw::call_log("MPE_AP", d.c_str());
  *result = kind >= 1 && kind <= 3 ? run(kind, sheet) : 99;
}

extern "C" void PGM_END() { fw::call_log("PGM_END"); }

int main(int argc, char** argv) {
  if (qor::help_asked(argc, argv,
                      qor::task_usage("CASHSAMP",
                                      "a sample computation-sheet task on the sheet and list template.",
                                      "Reads: the general work sheet it is given. Writes: its output "
                                      "sheet.")))
    return 0;
  return TASKHEAD();
}
