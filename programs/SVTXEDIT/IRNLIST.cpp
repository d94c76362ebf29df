// The two pick lists of the editor: the leader kinds ("引出一覧") and the
// leader line-end kinds ("線種一覧").
#include <cstdio>
#include <string>

#include "qcore/text.h"
#include "svtxedit.h"
#include "y4appkit/console.h"
#include "y4appkit/console_input.h"
#include "y4conlib/y4conlib.h"

namespace {

// Shows two modal pick lists and returns the chosen kind with a status. Both open a window,
// register one hit box per entry, and loop until an entry is chosen or code 5, 7 or 8 closes the
// list. Status 0 means that kind was written; otherwise kind is left alone and the status holds
// the closing code.
void show(CCB* ccb, int32_t row, int32_t col, const std::string& t) { UDSP_STR(ccb, row, col, qor::PStr(t).raw()); }

}  // namespace

extern "C" {

void INP_HIKI_FM_IRN(int32_t* status, int32_t* kind, int32_t list) {
  // List 2 offers four kinds in two rows; other values offer six in three.
  const bool word = list != 2;
  const int32_t rows = word ? 3 : 2;
  CCB ccb{};
  OPN_WND2(&ccb, rows + 1, 12, qor::PStr("引出一覧").raw(), 2, 3);
  const int32_t group = GET_HIT_BID(&ccb);
  for (int32_t r = 0; r < rows; ++r) {
    for (int32_t side = 0; side < 2; ++side) {
      // Kinds run left to right, then down: row 2, right side is kind 6, whose box returns 86.
      const int32_t k = 2 * r + side + 1;
      uint8_t l[5] = {};
      GET_HIKIDASI_POS_ST(l, k);
      const int32_t col = side == 0 ? 1 : 7;
      show(&ccb, r, col, std::string(qor::pstr_view(l)));
      SET_HIT_AREA(&ccb, group, r, col, r, col + 3, qor::PStr("").raw(), 80 + k);
    }
  }
  show(&ccb, rows, 0, "確認：");
  SET_HIT_AREA(&ccb, group, rows, 0, rows, 5, qor::PStr("").raw(), -101);
  STT_HIT(&ccb, group);
  *status = 7;
  // The loop is bounded; if it runs out, the status stays 7, as if closed with that code.
  for (int guard = 0; guard < 100000; ++guard) {
    int32_t aux = -1, code = 0;
    KEY_FUNC(&ccb, rows, 6, &aux, &code);
    if (code == 5 || code == 7 || code == 8) {
      *status = code;
      break;
    }
    // Codes 85 and 86 count only when the third row is shown.
    if ((code >= 81 && code <= 84) || (word && (code == 85 || code == 86))) {
      *kind = code - 80;
      *status = 0;
      break;
    }
  }
  CLS_WND(&ccb);
}

void INP_LINE_FM_IRN(int32_t* status, int32_t* kind) {
  CCB ccb{};
  OPN_WND2(&ccb, 11, 16, qor::PStr("線種一覧").raw(), 2, 3);
  show(&ccb, 0, 0, "No.[  ]");
  const int32_t group = GET_HIT_BID(&ccb);
  for (int32_t k = 0; k <= 17; ++k) {
    // Kinds 0 to 8 fill the left column and 9 to 17 the right: kind 12 lands in row 4, column 8.
    const int32_t row = 1 + k % 9, col = k < 9 ? 0 : 8;
    char number[8];
    std::snprintf(number, sizeof number, "%2d:", k);
    uint8_t l[5] = {};
    GET_DRAGOUTLINE_POS_ST(l, k);
    show(&ccb, row, col, std::string(number) + std::string(qor::pstr_view(l)));
    SET_HIT_AREA(&ccb, group, row, col, row, col + 6, qor::PStr("").raw(), -100 - k);
  }
  show(&ccb, 10, 0, "確認：");
  SET_HIT_AREA(&ccb, group, 10, 0, 10, 5, qor::PStr("").raw(), -101);
  STT_HIT(&ccb, group);
  *status = 7;
  for (int guard = 0; guard < 100000; ++guard) {
    CON_LOCATE(&ccb, 0, 4);
    // Starting at -1, outside the valid range, makes an entry that leaves v unset end in the
    // buzzer instead of choosing kind 0.
    int32_t v = -1;
    GET_INT(&ccb, &v, 2);
    const int32_t code = CON_RTN(&ccb);
    if (code == 5 || code == 7 || code == 8) {
      *status = code;
      break;
    }
    if (code == 0) {
      if (v >= 0 && v <= 17) {
        *kind = v;
        *status = 0;
        break;
      }
      BUZZER(&ccb);
    } else if (code <= -100 && code >= -117) {
      *kind = -code - 100;
      *status = 0;
      break;
    }
  }
  CLS_WND(&ccb);
}

}  // extern "C"
