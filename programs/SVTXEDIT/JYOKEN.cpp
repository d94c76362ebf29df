// The list of the calculation-condition kinds the coordinate editor
// offers: "条件リスト", up to six names with their hit boxes, paged by the
// list keys.
#include <algorithm>
#include <string>

#include "qcore/text.h"
#include "svtxedit.h"
#include "y4appkit/console.h"
#include "y4appkit/console_input.h"
#include "y4conlib/y4conlib.h"

namespace {

// Pages through a fixed table of condition kinds and returns the chosen one with its id and name.
// JYOKEN_LIST keeps the index of the first visible entry, and draw rebuilds the rows and hit boxes
// whenever it moves. Status stays 1 unless an entry is picked.
constexpr int32_t kKinds[] = {0, 3, 5, 7};
constexpr int32_t kCount = 4, kShown = 6;

void draw(CCB* ccb, int32_t first, int32_t* group) {
  // The old boxes must go before new ones are registered, or rows now empty would still react.
  if (*group != 0) KILL_HIT(ccb, *group);
  *group = GET_HIT_BID(ccb);
  for (int32_t row = 0; row < kShown; ++row) {
    const int32_t i = first - 1 + row;
    // Sixteen blanks overwrite a name left from the previous page.
    std::string name(16, ' ');
    if (i < kCount) {
      uint8_t id[81] = {}, n[17] = {};
      GET_JYO_NAM(id, n, kKinds[i]);
      name = std::string(qor::pstr_view(n));
      SET_HIT_AREA(ccb, *group, row + 1, 2, row + 1, 17, qor::PStr("").raw(), -(row + 1));
    }
    UDSP_STR(ccb, row + 1, 2, qor::PStr(name).raw());
  }
  STT_HIT(ccb, *group);
}

}  // namespace

extern "C" void JYOKEN_LIST(int32_t* status, uint8_t* id80, uint8_t* name16, int32_t* kind) {
  *status = 1;
  CCB ccb{};
  OPN_WND2(&ccb, 9, 20, qor::PStr("条件リスト").raw(), 2, 3);
  int32_t first = 1, group = 0;
  draw(&ccb, first, &group);
  for (int guard = 0; guard < 100000; ++guard) {
    int32_t aux = -1, code = 0;
    KEY_FUNC(&ccb, 4, 8, &aux, &code);
    if (code == 5 || code == 7 || code == 8) break;
    // With first at 2, code -2 means index 2, kind 5; the bound rejects rows past the table.
    if (code <= -1 && code >= -kShown && first - 1 - code - 1 < kCount) {
      const int32_t k = kKinds[first - 1 + (-code) - 1];
      GET_JYO_NAM(id80, name16, k);
      *kind = k;
      *status = 0;
      break;
    }
    int32_t to = first;
    if (code == 1) to = first - 1;
    else if (code == 3) to = first + 1;
    else if (code == 10) to = first - 5;
    else if (code == 11) to = first + 5;
    // At least one entry stays visible: paging on from 1 gives 6, cut to 4.
    to = std::clamp(to, 1, kCount);
    if (to != first) {
      first = to;
      draw(&ccb, first, &group);
    }
  }
  CLS_WND(&ccb);
}
