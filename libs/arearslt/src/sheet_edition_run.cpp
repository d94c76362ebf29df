#include "arearslt/sheet_edition_run.h"

#include <string>

#include "arearslt/checks.h"
#include "arearslt/reader.h"
#include "framework/framework.h"
#include "picked_entity.h"
#include "qcore/text.h"
#include "y4appkit/obs_tables.h"
#include "y4appkit/output_sheet.h"
#include "y4appkit/progress.h"
#include "y4appkit/sheet_db.h"
#include "y4appkit/sheet_names.h"

namespace arearslt {

namespace {

// 座面積ST of the parcel := the number of its output sheet, the other
// fields as stored (0 when the parcel has no record yet).
void store_sheet_number(RDB_TABLE_BLOCK* area_db, const uint8_t* name, int32_t sheet) {
  double area = 0, triangle = 0;
  int32_t status = 0, triangle_status = 0, got = 0;
  RDB_MENSEKI_GET(area_db, name, &area, &status, &triangle, &triangle_status, &got);
  if (got != 0) area = 0, triangle = 0, triangle_status = 0;
  RDB_MENSEKI_PUT(area_db, name, area, sheet, triangle, triangle_status);
}

}  // namespace

void SHEET_EDITION_RUN(int32_t kind, int32_t form_id, int32_t* result, const SheetEdition& edition) {
  const ListDigits digits = MEN_JKN_GET();
  RDB_TABLE_BLOCK area_db{};
  RDB_MENSEKI_OPEN(&area_db);
  uint8_t form[9] = {};
  SHEET_FORM_SRH(form_id, form);
  int32_t count = 0;
  if (!edition.only_kinds_2_and_7 || kind == 2 || kind == 7) SB_CNT(int8_t(kind), &count);
  if (count > 0) {
    STT_FORM_MSG(form, 2, 28);
    for (int32_t i = 1; i <= count; ++i) {
      int32_t id = PICKED_ENTITY(kind, i);
      uint8_t name[41] = {};
      if (!ACCEPT_PARCEL(EDB, &id, name)) continue;

      uint8_t disp[17] = {};
      SHT_DISP(16, name, disp);
      const std::string shown(qor::pstr_view(disp));
      uint8_t line[81] = {};
      qor::pstr_set(line, std::string("地番") + shown, 80);
      STT_FORM_MSG_ADD(line, 1);

      SHEET_REC sheet{};
      OPN_MAKE_SHEET(form, -1, &sheet, result);
      SHT_MACRO_STT(&sheet);
      edition.layout(&sheet, digits);
      SHT_MACRO_END(&sheet, result);
      READ_ENTITY(EDB, id, &sheet, result, true);
      bool computed = false;
      if (*result == 0) {
        STT_CAL_MSG();
        computed = edition.compute(EDB, &sheet, &area_db, result);
        END_CAL_MSG();
      }
      if (computed) {
        uint8_t title[256] = {};
        qor::pstr_set(title, std::string(edition.title) + shown, 255);
        CLS_MAKE_SHEET(&sheet, form, title, result);
        store_sheet_number(&area_db, name, sheet.sheet);
      } else {
        // A parcel that cannot be read or was refused: its sheet is kept
        // unfinished and not output; the area table is not touched.
        WRITE2_SHEET(&sheet, result);
      }
    }
    END_FORM_MSG();
  }
  RDB_MENSEKI_CLOSE(&area_db);
}

}  // namespace arearslt
