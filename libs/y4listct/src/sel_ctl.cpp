// The confirmation screen "確認" of a delete or a bulk change.
#include <algorithm>
#include <string>

#include "coordarea/mojsrv.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "select_module.h"
#include "taskwin/taskwin.h"
#include "y4appkit/entity_input.h"
#include "y4conlib/y4conlib.h"
#include "y4listct/keyed.h"
#include "y4listct/position.h"
#include "y4listct/screen.h"
#include "y4zvqsub/y4zvqsub.h"
#include "zvq_calls.h"

namespace y4listct {
namespace {

constexpr int32_t kWidth = 22;
constexpr int32_t kRows = 10;
constexpr int32_t kPrompt = -201;
constexpr int32_t kFirstRowField = -202;
constexpr const char* kCheck = "\xF3\xA0";

void line(CCB* ccb, int32_t row, const std::string& text, const char* colours) {
  CS_CLRSET_ONE(ccb, qor::PStr(colours).raw(), row);
  CS_MSGSET_ONE(ccb, qor::PStr(text).raw(), row);
}

// Row r shows the (r + first - 1)-th selected entry: its mark and item 1.
void SEL_LIST_DISP(uint8_t* edb, const FORM_TABLE* form, const TBL_POS_TABLE* positions,
                   RDB_ACS_BLOCK* access, CCB* ccb, int32_t first) {
  const int32_t selected = TBL_POS_ACT_MAX_GET(positions);
  for (int32_t r = 1; r <= kRows; ++r) {
    std::string text(20, ' ');
    const int32_t k = r + first - 1;
    const int32_t p = k <= selected ? TBL_POS_ACT_CHG(positions, k) : 0;
    if (p > 0) {
      const int32_t key = TBL_POS_GET(positions, p);
      ITEM_VALUES values;
      IBUFF_CLR(form, &values);
      int32_t rc = 0;
      RDB_ACS_GET(access, form, key, &values, &rc);
      uint8_t value[81];
      qor::pstr_set(value, std::string(40, ' '), 80);
      const char kind = form->items[0].kind;
      if (rc == 0) {
        MAKE_MSG(edb, form, &values, value, 1, 1);
        qor::pstr_set(value, qor::pstr_view(value).substr(1), 80);
      } else if (edb && (kind == 'P' || kind == 'F')) {
        uint8_t name[81] = {};
        EDB_NUM_SRC0(edb, key, kind == 'P' ? 1 : 37, name);
        zvq::enm_format(name, value);
      }
      coordarea::STR_FOM(value, 18);
      text = std::string(TBL_POS_ACT_FLG_GET(positions, p) == 2 ? "□" : kCheck) +
             std::string(qor::pstr_view(value));
    }
    text.resize(size_t(qor::safe_cut(text, 20)));
    text.resize(20, ' ');
    line(ccb, r, text + "\xF2\x4B", "4455555555555555555544");
  }
  OINT(ccb, 0, 8, 5, first);
  OINT(ccb, 0, 14, 5, selected);
}

}  // namespace

int32_t TBL_POS_ACT_CHG(const TBL_POS_TABLE* positions, int32_t k) {
  int32_t seen = 0;
  for (int32_t p = 1; p <= TBL_POS_MAX_GET(positions); ++p)
    if (TBL_POS_ACT_FLG_GET(positions, p) != 0 && ++seen == k) return p;
  return 0;
}

bool SEL_CTL(uint8_t* edb, const FORM_TABLE* form, TBL_POS_TABLE* positions,
             RDB_ACS_BLOCK* access, const uint8_t* operation80) {
  const int32_t selected = TBL_POS_ACT_MAX_GET(positions);
  if (selected == 0) return false;
  CCB ccb{};
  CON_OPEN(&ccb, kWidth, 14);
  DSP_TITLE(&ccb, qor::PStr("確認").raw());
  line(&ccb, 0, "\xF0\xD7\xF0\xD7▲ [     /     ]\xF0\x40", "4444444422222422222444");
  line(&ccb, 11, "\xF0\xD7\xF0\xD7▼\xF0\xD7\xF0\xD7\xF0\xD7\xF0\xD7\xF0\xD7\xF0\xD7\xF0\xD7\xF0\x41",
       "4444444444444444444444");
  std::string ask = std::string("上記") + kCheck + "ﾃﾞｰﾀを" +
                    std::string(qor::pstr_view(operation80)) + "します";
  ask.resize(size_t(qor::safe_cut(ask, kWidth)));
  ask.resize(kWidth, ' ');
  line(&ccb, 12, ask, "6666446666666666666666");
  line(&ccb, 13, "よろしいですか？      ", "6666666666666666666666");
  int16_t box = 0;
  GET_HITBOX_ID(&ccb, &box);
  auto hit = [&](int32_t row, int32_t first, int32_t last, int32_t code) {
    SET_HIT_LIST(&ccb, box, row, first, row, last, qor::PStr("").raw(), code);
  };
  hit(13, 16, 17, kPrompt);
  hit(0, 8, 12, kFirstRowField);
  hit(0, 0, 5, 1);
  hit(11, 0, 19, 3);
  hit(0, 20, 21, 10);
  hit(11, 20, 21, 11);
  for (int32_t r = 1; r <= kRows; ++r) hit(r, 0, 19, -100 - r);
  HIT_BOX_AWAKE(&ccb, box);

  int32_t first = 1, mode = kPrompt, key = 0;
  SEL_LIST_DISP(edb, form, positions, access, &ccb, first);
  for (;;) {
    int32_t n = first;
    if (mode == kPrompt)
      IFUN(&ccb, 13, 16, &key);
    else
      IINT(&ccb, 0, 8, 5, &n, &key);
    if (key == 5 || key == 7 || key == 8) break;
    int32_t step = 0;
    if (key == 0 && mode == kFirstRowField) {
      if (n >= 1 && n <= selected) {
        first = n;
        mode = kPrompt;
      } else {
        BUZZER(&ccb);
      }
    } else if (key == 1 || key == 3) {
      step = key == 1 ? -1 : 1;
    } else if (key == 10 || key == 12 || key == 11 || key == 13) {
      step = key == 10 || key == 12 ? -9 : 9;
    } else if (key == kPrompt || key == kFirstRowField) {
      mode = key;
    } else if (key <= -101 && key >= -100 - kRows) {
      const int32_t p = TBL_POS_ACT_CHG(positions, -100 - key + first - 1);
      if (p > 0)
        TBL_POS_ACT_FLG_PUT(positions, p, TBL_POS_ACT_FLG_GET(positions, p) == 1 ? 2 : 1);
    }
    first = std::clamp(first + step, 1, selected);
    SEL_LIST_DISP(edb, form, positions, access, &ccb, first);
  }
  CON_CLOSE(&ccb);
  return key != 7;
}

}  // namespace y4listct
