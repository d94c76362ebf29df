// Call's name list of the older product's build: the names of the
// cabinet's layer-set entries, ten rows at a time, one picked.
#include <algorithm>
#include <cstring>
#include <string>

#include "cabinet/layset_cabinet.h"
#include "cmdtmpl/consrv.h"
#include "ctlgview.h"
#include "qcore/text.h"
#include "warning.h"

using namespace tiertool;

namespace {

constexpr int32_t kRows = 10;
constexpr int32_t kColumns = 22;

// The list window and its state while it is shown.
CCB list_ccb;
int32_t list_max = 0;
int32_t entries = 0;
int16_t list_hits = -1;

std::string dbcs(uint16_t code) { return std::string{char(code >> 8), char(code & 0xFF)}; }

std::string rule(const char* mark, uint16_t corner) {
  std::string r;
  for (int i = 0; i < kColumns / 2; ++i) r += dbcs(0xF0D7);
  if (entries > kRows) r = r.substr(0, 10) + mark + r.substr(12, 8) + dbcs(corner);
  return r;
}

void show(int32_t line, const std::string& text, const std::string& colours) {
  DEF_COLOR(&list_ccb, line, 0, qor::PStr(colours).raw());
  DISP_STR(&list_ccb, line, 0, qor::PStr(text).raw());
}

void hit(int16_t set, int32_t line, int32_t col1, int32_t col2, int32_t code) {
  SET_HIT_LIST(&list_ccb, set, line, col1, line, col2, qor::PStr("").raw(), code);
}

}  // namespace

extern "C" {

void DISP_INF_SET(void) {
  const std::string rule_colours(kColumns, '4');
  show(0, rule("▲", 0xF040), rule_colours);
  show(list_max + 1, rule("▼", 0xF041), rule_colours);
  for (int32_t k = 1; k <= list_max; ++k)
    show(k, std::string(20, ' ') + dbcs(0xF24B), "5555555555555555555544");
  show(list_max + 2, "選択：", "111111");
  if (entries > kRows) {
    int16_t set = 0;
    GET_HITBOX_ID(&list_ccb, &set);
    hit(set, 0, 0, 19, 1);
    hit(set, 0, 20, 21, 10);
    hit(set, kRows + 1, 0, 19, 3);
    hit(set, kRows + 1, 20, 21, 11);
    HIT_BOX_AWAKE(&list_ccb, set);
  }
}

void DISP_DRAFT_LIST(int32_t sno, int16_t* HNO) {
  if (*HNO >= 0) HIT_BOX_KILL(&list_ccb, *HNO);
  GET_HITBOX_ID(&list_ccb, HNO);
  for (int32_t k = 1; k <= list_max; ++k) {
    int32_t cnt = sno + k - 1;
    char name[21] = {};
    if (cnt <= entries) GET_DRAFT_INF(cnt, name);
    const std::string row = view::fit(name, 20);
    DISP_STR(&list_ccb, k, 0, qor::PStr(row).raw());
    hit(*HNO, k, 0, 19, -k);
  }
  HIT_BOX_AWAKE(&list_ccb, *HNO);
}

void GET_FUN_KIND(int32_t* fun) {
  CON_LOCATE(&list_ccb, list_max + 2, 8);
  GET_FUNCTION(&list_ccb);
  *fun = CON_RTN(&list_ccb);
}

void INP_LOAD_FNAME(char* user_name, char* fname, int32_t* func) {
  fname[0] = 0;
  DRAFT_CTL_START();
  GET_DRAFT_CNT_MAX(&entries);
  DRAFT_CTL_END();
  if (entries == 0) {
    DISP_ERROR("図面が見つかりません");
    *func = 7;
    return;
  }
  list_max = std::min(entries, kRows);
  list_ccb = CCB{};
  CON_OPEN(&list_ccb, kColumns, list_max + 3);
  DISP_TITLE(&list_ccb, qor::PStr("名称一覧").raw());
  DISP_INF_SET();
  int32_t SCNT = 1;
  list_hits = -1;
  for (;;) {
    DISP_DRAFT_LIST(SCNT, &list_hits);
    int32_t key = 0;
    GET_FUN_KIND(&key);
    if (key <= -1 && key >= -kRows) {
      int32_t cnt = SCNT - key - 1;
      // A row past the last entry is blank: nothing to choose there.
      if (cnt > entries) continue;
      DRAFT_CTL_START();
      GET_DRAFT_INF(cnt, user_name);
      GET_DRAFT_FNAME(cnt, fname);
      DRAFT_CTL_END();
      *func = 0;
      break;
    }
    bool more = entries > kRows;
    if (key == 1) {
      if (SCNT > 1) --SCNT;
    } else if (key == 3) {
      if (more && SCNT < entries) ++SCNT;
    } else if (key == 10) {
      SCNT = std::max(SCNT - 9, 1);
    } else if (key == 11) {
      if (more && SCNT < entries) SCNT = std::min(SCNT + 9, entries);
    } else if (key == 5 || key == 8 || key == 7) {
      *func = (key != 7 && fname[0] != 0) ? 0 : key;
      break;
    }
  }
  HIT_BOX_ALLKILL(&list_ccb);
  CON_CLOSE(&list_ccb);
}

}  // extern "C"
