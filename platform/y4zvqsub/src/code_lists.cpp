// The two code lists of the list screens, their checks and their pick
// windows.
#include <algorithm>
#include <string>
#include <vector>

#include "internal.h"
#include "qcore/text.h"
#include "y4zvqsub/y4zvqsub.h"

namespace {

// Two fixed code lists are served through four exports: a check that turns a code into its name,
// and a window where the user picks or types a code. Both lists run through the same check and
// pick code, so an export only chooses the list and, for a window, its title. The lists are built
// on first use and not changed afterwards. Their order decides the line order in the window and
// the answer of each line's hit area.
struct Code {
  int32_t code;
  const char* name;
};

const std::vector<Code>& work_kinds() {
  static const std::vector<Code> list = {
      {1, "新設"}, {2, "復元"}, {3, "既設"}, {4, "亡失"}, {5, "移設"}};
  return list;
}

const std::vector<Code>& stake_kinds() {
  static const std::vector<Code> list = {{1, "コンクリート杭"}, {2, "金属標"},
                                         {3, "プラスチック杭"}, {4, "木杭"},
                                         {5, "鋲"},             {9, "その他"}};
  return list;
}

// A hit gives a name filled out to 16 bytes, a miss an empty text, so a name left in the buffer by
// an earlier call does not survive.
bool check(const std::vector<Code>& list, int32_t code, uint8_t* name80) {
  for (const Code& c : list)
    if (c.code == code) {
      qor::pstr_set(name80, y4zvqsub::fitted(c.name, 16), 80);
      return true;
    }
  qor::pstr_set(name80, "", 80);
  return false;
}

// A window of the entries "code:name" over a field for a typed code; a
// picked line answers -101 - k.
bool pick(const std::vector<Code>& list, const char* title, int32_t* code) {
  const int32_t n = int32_t(list.size());
  const int32_t width = 22;
  CCB ccb{};
  CON_OPEN(&ccb, width, n + 1);
  DSP_TITLE(&ccb, qor::PStr(title).raw());
  for (int32_t k = 0; k < n; ++k) {
    const std::string line =
        y4zvqsub::fitted(std::to_string(list[size_t(k)].code), 3) + ":" + list[size_t(k)].name;
    CON_LOCATE(&ccb, k, 0);
    DSP_STRING(&ccb, int32_t(line.size()), line.data());
  }
  CON_LOCATE(&ccb, n, 0);
  DSP_STRING(&ccb, 5, "[   ]");
  int16_t box = 0;
  GET_HITBOX_ID(&ccb, &box);
  for (int32_t k = 0; k < n; ++k)
    SET_HIT_LIST(&ccb, box, k, 0, k, width - 1, qor::PStr("").raw(), -101 - k);
  HIT_BOX_AWAKE(&ccb, box);
  bool chosen = false;
  for (;;) {
    // Each round starts from 0, which is a code of neither list, so a value refused before is not
    // offered again.
    int32_t value = 0;
    CON_LOCATE(&ccb, n, 1);
    GET_INT(&ccb, &value, 3);
    const int32_t key = CON_RTN(&ccb);
    if (key == 0) {
      const bool known = std::any_of(list.begin(), list.end(),
                                     [&](const Code& c) { return c.code == value; });
      if (known) {
        *code = value;
        chosen = true;
        break;
      }
      BUZZER(&ccb);
      // Blanks the three columns between the brackets and leaves the brackets standing.
      CON_LOCATE(&ccb, n, 1);
      DSP_STRING(&ccb, 3, "   ");
    } else if (key <= -101 && key > -101 - n) {
      *code = list[size_t(-101 - key)].code;
      chosen = true;
      break;
    } else if (key == 7) {
      // The end key leaves *code as the caller set it. A key that matches no branch goes round the
      // loop again.
      break;
    }
  }
  // Every way out of the loop passes here, so the window is closed whether or not a code was
  // chosen.
  CON_CLOSE(&ccb);
  return chosen;
}

}  // namespace

extern "C" bool WRK_CHK(int32_t code, uint8_t* name80) { return check(work_kinds(), code, name80); }
extern "C" bool KUI_CHK(int32_t code, uint8_t* name80) { return check(stake_kinds(), code, name80); }
extern "C" bool WRK_LST(int32_t* code) { return pick(work_kinds(), "作業区分", code); }
extern "C" bool KUI_LST(int32_t* code) { return pick(stake_kinds(), "杭種", code); }
