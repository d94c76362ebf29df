/*
 * Walks the selection buffer and carries each accepted parcel through an input sheet of its own,
 * which is read, computed, printed and written back, while one output sheet collects the tables of
 * the whole run. `first` stays true until a print callback clears it, so it marks both the list
 * still to be opened and the title still to be set. A rejected pick is skipped before any sheet is
 * made for it.
 */
#include "arearslt/free_list_run.h"

#include <string>

#include "arearslt/checks.h"
#include "arearslt/reader.h"
#include "framework/framework.h"
#include "picked_entity.h"
#include "qcore/text.h"
#include "y4appkit/entities.h"
#include "y4appkit/output_sheet.h"
#include "y4appkit/progress.h"
#include "y4appkit/sheet_db.h"
#include "y4appkit/sheet_names.h"

namespace arearslt {

void FREE_LIST_RUN(int32_t kind, int32_t form_id, int32_t* result, const FreeListEdition& edition) {
  int32_t count = 0;
  if (!edition.only_kinds_2_and_7 || kind == 2 || kind == 7) SB_CNT(int8_t(kind), &count);
  if (count <= 0) return;

  uint8_t form[9] = {};
  SHEET_FORM_SRH(form_id, form);
  STT_FORM_MSG(form, 2, 28);
  const std::string form_name(qor::pstr_view(form));
  const bool a4 = form_name == edition.a4_forms[0] || form_name == edition.a4_forms[1];

  bool first = true, output_open = false;
  uint8_t title[256] = {};
  SHEET_REC output{};
  for (int32_t i = 1; i <= count; ++i) {
    int32_t id = PICKED_ENTITY(kind, i);
    uint8_t name[41] = {};
    if (!ACCEPT_PICK(EDB, &id, name)) continue;

    // Opened at the first accepted pick, so a selection without one makes no output sheet and
    // skips the close after the loop.
    if (!output_open) {
      OPN_MAKE_SHEET(form, -1, &output, result);
      output_open = true;
    }
    uint8_t disp[17] = {};
    SHT_DISP(16, name, disp);
    const std::string shown(qor::pstr_view(disp));
    uint8_t line[81] = {};
    qor::pstr_set(line, std::string("地番") + shown, 80);
    STT_FORM_MSG_ADD(line, 1);

    SHEET_REC input{};
    READ_SHEET(qor::PStr(edition.input_form).raw(), -1, &input, result);
    READ_ENTITY(EDB, id, &input, result, false);
    if (*result == 0) {
      STT_CAL_MSG();
      // A refused parcel prints no table; the run goes on with the next.
      if (edition.compute(EDB, &input, result)) {
        // Set before the print call, which clears `first`; a refused parcel leaves the title to
        // the next one.
        if (first)
          qor::pstr_set(title, std::string(a4 ? edition.title_a4 : edition.title) + shown, 80);
        (a4 ? edition.print_a4 : edition.print)(&input, &output, &first, result);
      }
      END_CAL_MSG();
    }
    WRITE2_SHEET(&input, result);
  }
  if (output_open) CLS_MAKE_SHEET(&output, form, title, result);
  END_FORM_MSG();
}

}  // namespace arearslt
