// The sort settings screen "並替項目設定": the offered items on the left,
// the chosen keys with their directions on the right.
#include <algorithm>
#include <string>

#include "qcore/text.h"
#include "sort_module.h"
#include "taskwin/taskwin.h"
#include "y4appkit/console_input.h"
#include "y4conlib/y4conlib.h"
#include "y4listct/form.h"

namespace y4listct {
namespace {

constexpr int32_t kRows = 10;
constexpr const char* kPiece = "\xF0\xD7";
constexpr int32_t kReset = -701;

struct Screen {
  FORM_TABLE* form;
  CCB ccb{};
  int32_t w = 10;
  int32_t item_first = 1, key_first = 1;
  int16_t item_box = 0, key_box = 0, up_box = 0, down_box = 0;
  bool item_fresh = true, key_fresh = true;

  int32_t width() const { return 2 * w + 22; }

  std::string label(int16_t item, int16_t kind) const {
    uint8_t name[81] = {};
    char k = 0;
    FORM_GET_KOU_NAME(form, item, name, &k);
    std::string t(qor::pstr_view(name));
    if (kind == SORT_BY_NUMBER) t += "ＮＯ";
    if (kind == SORT_BY_NAME) t += "名称";
    t.resize(size_t(qor::safe_cut(t, w)));
    t.resize(size_t(w), ' ');
    return t;
  }

  void box(int16_t* id, bool fresh) {
    if (!fresh) KILL_HIT(&ccb, *id);
    GET_HITBOX_ID(&ccb, id);
  }

  void hit(int16_t id, int32_t line, int32_t first, int32_t last, int32_t code) {
    SET_HIT_LIST(&ccb, id, line, first, line, last, qor::PStr("").raw(), code);
  }

  void SORT_LIST_DISPF() {
    box(&item_box, item_fresh);
    item_fresh = false;
    const int32_t count = KOU_TBL_MAX_GET();
    for (int32_t r = 1; r <= kRows; ++r) {
      const int32_t e = r + item_first - 1;
      int16_t item = 0, kind = 0;
      KOU_TBL_GET(e, &item, &kind);
      std::string t(size_t(w), ' ');
      if (e <= count && item <= FORM_MAX_GET(form)) {
        t = label(item, kind);
        hit(item_box, r + 1, 2, w + 1, -200 - r);
      }
      OMSG(&ccb, r + 1, 2, qor::PStr(t).raw());
    }
    OINT(&ccb, 1, w - 4, 2, item_first);
    OINT(&ccb, 1, w - 1, 2, count);
    HIT_BOX_AWAKE(&ccb, item_box);
  }

  void SORT_LIST_DISPK() {
    box(&key_box, key_fresh);
    box(&up_box, key_fresh);
    box(&down_box, key_fresh);
    key_fresh = false;
    const int32_t count = SORT_TBL_MAX_GET();
    for (int32_t r = 1; r <= kRows; ++r) {
      const int32_t e = r + key_first - 1;
      if (e > count) {
        OMSG(&ccb, r + 1, w + 6, qor::PStr(std::string(size_t(w + 14), ' ')).raw());
        continue;
      }
      int16_t item = 0, kind = 0;
      bool ascending = true;
      SORT_TBL_GET(e, &item, &kind, &ascending);
      std::string number = std::to_string(e);
      if (number.size() < 2) number.insert(0, 2 - number.size(), ' ');
      OMSG(&ccb, r + 1, w + 6, qor::PStr("(" + number + ")" + label(item, kind) + " ").raw());
      OMSG_ATTR(&ccb, r + 1, 2 * w + 11, qor::PStr("昇順").raw(), ascending ? 2 : 0);
      OMSG(&ccb, r + 1, 2 * w + 15, qor::PStr("/").raw());
      OMSG_ATTR(&ccb, r + 1, 2 * w + 16, qor::PStr("降順").raw(), ascending ? 0 : 2);
      hit(key_box, r + 1, w + 6, 2 * w + 10, -300 - r);
      hit(up_box, r + 1, 2 * w + 11, 2 * w + 14, -400 - r);
      hit(down_box, r + 1, 2 * w + 16, 2 * w + 19, -500 - r);
    }
    OINT(&ccb, 1, 2 * w + 14, 2, key_first);
    OINT(&ccb, 1, 2 * w + 17, 2, count);
    for (int16_t id : {key_box, up_box, down_box}) HIT_BOX_AWAKE(&ccb, id);
  }

  void frame() {
    const int32_t W = width();
    std::string l0(size_t(W - 7), ' ');
    l0 += "初期化 ";
    std::string c0 = std::string(size_t(W - 7), '1') + "5555555";
    // Frame lines: corner pieces, the triangle, the counters.
    auto frame_line = [&](const char* triangle, bool counters) {
      std::string s = kPiece;
      s += triangle;
      s.append(size_t(w - 9), ' ');
      s += counters ? "[  /  ]" : "       ";
      s += std::string(kPiece) + kPiece;
      s += triangle;
      s.append(size_t(w + 5), ' ');
      s += counters ? "[  /  ]" : "       ";
      s += kPiece;
      return s;
    };
    std::string digits = std::string(size_t(w - 4), '4') + "2242244";
    digits += std::string(size_t(2 * w + 13 - int32_t(digits.size())), '4') + "224224444";
    digits.resize(size_t(W), '4');
    std::string row_colours =
        "44" + std::string(size_t(w), '5') + "4444" + std::string(size_t(w + 14), '5') + "44";
    BUFFER(&ccb);
    BUFFER_STR_SET(&ccb, qor::PStr(c0).raw());
    BUFFER_STR_SET(&ccb, qor::PStr(digits).raw());
    for (int32_t r = 0; r < kRows; ++r) BUFFER_STR_SET(&ccb, qor::PStr(row_colours).raw());
    BUFFER_STR_SET(&ccb, qor::PStr(std::string(size_t(W), '4')).raw());
    BUFFER_STR_SET(&ccb, qor::PStr(std::string(size_t(W), '1')).raw());
    BUFFER_COLOR_OUT(&ccb, 0);
    std::string row = std::string(kPiece) + std::string(size_t(w), ' ') + kPiece + kPiece +
                      std::string(size_t(w + 14), ' ') + kPiece;
    std::string prompt = "確認：";
    prompt.resize(size_t(W), ' ');
    BUFFER_NEW2(&ccb);
    BUFFER_STR_SET2(&ccb, qor::PStr(l0).raw());
    BUFFER_STR_SET2(&ccb, qor::PStr(frame_line("▲", true)).raw());
    for (int32_t r = 0; r < kRows; ++r) BUFFER_STR_SET2(&ccb, qor::PStr(row).raw());
    BUFFER_STR_SET2(&ccb, qor::PStr(frame_line("▼", false)).raw());
    BUFFER_STR_SET2(&ccb, qor::PStr(prompt).raw());
    BUFFER_STR_OUT(&ccb, 0);
    int16_t buttons = 0;
    GET_HITBOX_ID(&ccb, &buttons);
    hit(buttons, 1, 2, w - 6, -101);
    hit(buttons, 12, 2, w + 1, -102);
    hit(buttons, 1, w + 6, W - 10, -103);
    hit(buttons, 12, w + 6, W - 3, -104);
    hit(buttons, 0, W - 7, W - 2, kReset);
    HIT_BOX_AWAKE(&ccb, buttons);
  }

  void both() {
    SORT_LIST_DISPF();
    SORT_LIST_DISPK();
  }

  void handle(int32_t code) {
    if (code == kReset && SORT_TBL_MAX_GET() > 0) {
      if (!ERRWND2(qor::PStr(std::string("並替のｷｰ項目を初期化します") + '\0' + "よろしいですか？").raw()))
        return;
      for (int32_t k = 1; k <= SORT_TBL_MAX_GET(); ++k) {
        int16_t item = 0, kind = 0;
        bool ascending = true;
        SORT_TBL_GET(k, &item, &kind, &ascending);
        KOU_TBL_FUKKI(k, item, kind);
      }
      while (SORT_TBL_MAX_GET() > 0) SORT_TBL_DEL(SORT_TBL_MAX_GET());
      key_first = 1;
      both();
    } else if (code <= -201 && code >= -200 - kRows) {
      const int32_t e = -200 - code + item_first - 1;
      if (e > KOU_TBL_MAX_GET()) return;
      int16_t item = 0, kind = 0;
      KOU_TBL_GET(e, &item, &kind);
      if (SORT_TBL_EXIST(item, kind)) {
        ERRWND(qor::PStr("その項目は既に指定されています").raw());
        return;
      }
      KOU_TBL_DEL(e);
      if (KOU_TBL_MAX_GET() != 0) item_first = std::min(item_first, KOU_TBL_MAX_GET());
      SORT_TBL_ADD(item, kind);
      both();
    } else if (code <= -301 && code >= -300 - kRows) {
      const int32_t e = -300 - code + key_first - 1;
      if (e > SORT_TBL_MAX_GET()) return;
      int16_t item = 0, kind = 0;
      bool ascending = true;
      SORT_TBL_GET(e, &item, &kind, &ascending);
      KOU_TBL_FUKKI(e, item, kind);
      SORT_TBL_DEL(e);
      if (SORT_TBL_MAX_GET() != 0) key_first = std::min(key_first, SORT_TBL_MAX_GET());
      both();
    } else if (code <= -401 && code >= -400 - kRows) {
      if (SORT_TBL_SYOKO_CHG(-400 - code + key_first - 1, true)) SORT_LIST_DISPK();
    } else if (code <= -501 && code >= -500 - kRows) {
      if (SORT_TBL_SYOKO_CHG(-500 - code + key_first - 1, false)) SORT_LIST_DISPK();
    } else if (code == -101 || code == -102) {
      item_first = std::clamp(item_first + (code == -101 ? -1 : 1), 1,
                              std::max(KOU_TBL_MAX_GET(), 1));
      SORT_LIST_DISPF();
    } else if (code == -103 || code == -104) {
      key_first = std::clamp(key_first + (code == -103 ? -1 : 1), 1,
                             std::max(SORT_TBL_MAX_GET(), 1));
      SORT_LIST_DISPK();
    }
  }
};

}  // namespace

bool SORT_TBL_EDIT(FORM_TABLE* form) {
  Screen sc{form};
  int32_t w = 0;
  for (int32_t i = 1; i <= std::min<int32_t>(FORM_MAX_GET(form), kFormItems); ++i) {
    uint8_t name[81] = {};
    char kind = 0;
    FORM_GET_KOU_NAME(form, i, name, &kind);
    w = std::max<int32_t>(w, name[0] + (kind == 'P' || kind == 'F' ? 4 : 0));
  }
  if (w % 2 != 0) ++w;
  sc.w = std::max(w, 10);
  CON_OPEN(&sc.ccb, sc.width(), 14);
  DSP_TITLE(&sc.ccb, qor::PStr("並替項目設定").raw());
  sc.frame();
  sc.both();
  int32_t code = 0;
  for (;;) {
    IFUN(&sc.ccb, 13, 6, &code);
    if (code == 5 || code == 7 || code == 8) break;
    sc.handle(code);
  }
  CON_CLOSE(&sc.ccb);
  return code != 7 && SORT_TBL_MAX_GET() > 0;
}

}  // namespace y4listct
