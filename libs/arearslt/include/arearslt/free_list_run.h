// The task run the free-print area results tables share (ARRSDMFR,
// ARRSLDFR): every picked parcel of the selection buffer is read into an
// input sheet, computed and printed into one output sheet of the chosen
// form, titled by the first printed parcel.
#pragma once

#include <cstdint>

#include "shtdbmgr/records.h"

namespace arearslt {

struct FreeListEdition {
  const char* input_form;          // the input sheet ("06253_00")
  const char* a4_forms[2];         // output forms printed in the A4 layout
  const char* title;               // title of the full-width layout
  const char* title_a4;            // title of the A4 layout
  bool only_kinds_2_and_7;         // other selection kinds give nothing
  // False when the parcel was refused (nothing computed, nothing to print).
  bool (*compute)(void* edb, const SHEET_REC* input, int32_t* result);
  void (*print)(const SHEET_REC* input, const SHEET_REC* output, bool* first, int32_t* result);
  void (*print_a4)(const SHEET_REC* input, const SHEET_REC* output, bool* first,
                   int32_t* result);
};

// MPE_AP of the two programs: `kind` the selection buffer, `form_id` the
// output form.
void FREE_LIST_RUN(int32_t kind, int32_t form_id, int32_t* result, const FreeListEdition& edition);

}  // namespace arearslt
