// The editor's message windows: the warning and the renumbering conflict
// dialog.
#include <string>

#include "consrv.h"
#include "y4appkit/consrv_shared.h"
#include "enm_format.h"
#include "qcore/text.h"
#include "y4edbdll/y4edbdll.h"

namespace fbdbedit {

namespace {

// Point figure kind of the entity names looked up.
constexpr int32_t kPointKind = 1;

std::string name_of(uint8_t* edb, int32_t number) {
  // One length byte and up to 40 bytes of name.
  uint8_t name[41] = {};
  EDB_SRCN_NUM(edb, kPointKind, number, name);
  return std::string(qor::pstr_view(name).substr(0, 40));
}

// The old point as the sheet shows it.
std::string old_shown(const std::string& name) {
  uint8_t t[41] = {};
  qor::pstr_set(t, name, 40);
  ENM_FORMAT(t);
  return std::string(qor::pstr_view(t));
}

// The new number with the old point's name part, in 16 columns.
std::string new_shown(int32_t number, const std::string& old_name) {
  std::string s = int_text(number, 5) + ':';
  uint8_t t[81] = {};
  const size_t hash = qor::find_single(old_name, '#');
  // Takes over what follows the '#' of the old name: from 5#KM1 the part KM1 is set behind the new
  // number and its colon. Without a '#' the text ends at the colon.
  if (hash != std::string::npos) s += old_name.substr(hash + 1);
  qor::pstr_set(t, s.substr(0, 80), 80);
  STR_CUT(16, t);
  return std::string(qor::pstr_view(t));
}

void row(CCB* ccb, int32_t r, const std::string& text) { consrv::text_at(ccb, r, 0, text); }

}  // namespace

void DSP_WARNING(const uint8_t* text80) {
  const std::string text(consrv::arg_text(text80, 80, qor::LeadSet::Cp932));
  int32_t width = int32_t(text.size());
  // The window is at least 18 columns wide and its width is even: 12 bytes give 18, and 21 give
  // 22.
  width = width < 18 ? 18 : width + width % 2;
  CCB ccb{};
  CON_OPEN(&ccb, width, 2);
  BUZZER(&ccb);
  CON_COLOR(&ccb, 6);
  row(&ccb, 0, text);
  CON_COLOR(&ccb, 1);
  row(&ccb, 1, "確認： ");
  int32_t key = 0;
  // Holds the window open until a key comes; which key it was makes no difference.
  GET_FUN_SP(&ccb, 1, 6, &key);
  CON_CLOSE(&ccb);
}

void CHG_ERR_DSP(uint8_t* edb, int32_t old_backsight, int32_t old_instrument,
                 int32_t old_target, int32_t new_backsight, int32_t new_instrument,
                 int32_t new_target, int32_t* status) {
  // The names are fetched before the window opens, since both columns of the dialog are built from
  // them.
  const std::string ob = name_of(edb, old_backsight);
  const std::string oi = name_of(edb, old_instrument);
  const std::string ot = name_of(edb, old_target);

  CCB ccb{};
  CON_OPEN(&ccb, -62, 5);
  DSP_CLR_INT();
  const char* mid = "11111111111111333333333333333311111111113333333333333333111111";
  for (const char* c : {mid, mid, mid, "11111111111111111111111111111166666666666666666666666666666666",
                        "11111111111111111111111111111111441555555111155555511115555144"}) {
    const qor::PStr p(c);
    DSP_CLR_SET(p.raw());
  }
  DSP_CLR_STT(&ccb, 0);
  DSP_MSG_INT();
  const std::string rows[5] = {
      "         機械(" + old_shown(oi) + ")    機械(" + new_shown(new_instrument, oi) + ")    ",
      "野帳点番 後視(" + old_shown(ob) + ") を 後視(" + new_shown(new_backsight, ob) + ") へ ",
      "         視準(" + old_shown(ot) + ")    視準(" + new_shown(new_target, ot) + ")    ",
      "変更するよう指示していますが、変更後の野帳は既に存在しています",
      "                                【 上書き ／ 次候補 ／ 中断 】"};
  for (const std::string& r : rows) {
    const qor::PStr p(r);
    DSP_MSG_SET(p.raw());
  }
  DSP_MSG_STT(&ccb, 0);
  int16_t group = 0;
  GET_HITBOX_ID(&ccb, &group);
  int32_t id = group;
  STT_HIT_FUNC2(&ccb, &id);
  // The boxes lie exactly on the three words of the last row: 32 blanks, the bracket and a space
  // put the first word at column 35, and the others follow at 45 and 55.
  SET_HIT_FUNC2(&ccb, id, 4, 35, 6, -1);
  SET_HIT_FUNC2(&ccb, id, 4, 45, 6, -2);
  SET_HIT_FUNC2(&ccb, id, 4, 55, 4, -3);
  END_HIT_FUNC2(&ccb);
  HIT_BOX_AWAKE(&ccb, id);
  BUZZER(&ccb);
  // Status 0 overwrites, 1 asks for the next candidate and 2 stops, for which key 7 also serves.
  // Key 0 closes the dialog without setting the status, so the caller's earlier value stands.
  // Every other key is read again.
  for (;;) {
    int32_t key = 0;
    GET_FUN_SP(&ccb, 4, 0, &key);
    if (key == -1) {
      *status = 0;
    } else if (key == -2) {
      *status = 1;
    } else if (key == -3 || key == 7) {
      *status = 2;
    } else if (key != 0) {
      continue;
    }
    break;
  }
  CON_CLOSE(&ccb);
}

}  // namespace fbdbedit
