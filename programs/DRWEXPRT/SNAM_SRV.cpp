// The check for files of the same name at the destination and the question
// whether to overwrite them.
#include <algorithm>
#include <vector>

#include "drwexprt.h"
#include "memo.h"
#include "names.h"
#include "y4nubexd/y4nubexd.h"

namespace drwexprt {
namespace {

struct SameName {
  int16_t index;
  std::string text;  // name padded to 8, a blank, the two digits
};
// Rebuilt by each SAME_NAME_ARI call and kept afterwards for SAME_NAME_COUNT and SAME_NAME_TEXT.
std::vector<SameName> g_list;  // at most kMaxEntries

constexpr int32_t kListRows = 5;

void show(CCB* ccb, int32_t row, int32_t column, const std::string& text) {
  DISP_STR(ccb, row, column, qor::PStr(text).raw());
}

// `first` is the 1-based position shown in the top row. Rows past the end are written as blanks to
// remove what was there: with 7 entries and `first` 5, positions 5 to 7 appear above two empty
// rows.
void DSP_LIST(CCB* ccb, int32_t first) {
  for (int32_t r = 0; r < kListRows; ++r) {
    int32_t p = first + r;
    std::string row = p >= 1 && p <= int32_t(g_list.size())
                          ? fitted("(" + g_list[p - 1].text + ")", 18)
                          : std::string(18, ' ');
    show(ccb, 1 + r, 0, row + "\xF2\x4B");
  }
}

void open_window(CCB* ccb) {
  CON_OPEN(ccb, 20, 12);
  DSP_TITLE(ccb, qor::PStr("同一名称確認").raw());
  const std::string frame = "\xF0\xD7";
  auto rep = [&](int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += frame;
    return s;
  };
  const std::string blank_row = std::string(18, ' ') + "\xF2\x4B";
  AP_COLOR_START();
  AP_DISP_START();
  const std::string rows[12] = {rep(3) + "▲" + rep(5) + "\xF0\x40", blank_row, blank_row,
                                blank_row, blank_row, blank_row,
                                rep(3) + "▼" + rep(5) + "\xF0\x41", "以上のファイルは    ",
                                "同一名称が存在します", "上書きしますか      ", rep(10),
                                "[2]  1:する 2:しない"};
  const char* colours[12] = {"44444444444444444444", "12222222222211111144", "12222222222211111144",
                             "12222222222211111144", "12222222222211111144", "12222222222211111144",
                             "44444444444444444444", "66666666666666666666", "66666666666666666666",
                             "66666666666666666666", "44444444444444444444", "12111115555111555555"};
  for (int r = 0; r < 12; ++r) {
    AP_DISP_SET(qor::PStr(rows[r]).raw());
    AP_COLOR_SET(qor::PStr(colours[r]).raw());
  }
  AP_COLOR_END(ccb, 0);
  AP_DISP_END(ccb, 0);
  int16_t id = 0;
  GET_HITBOX_ID(ccb, &id);
  // The codes given here are the ones UWAGAKI_OK handles: 1 and 3 scroll by one entry, 10 and 11
  // by four, and -1 and -2 are the answers 1 and 2.
  SET_HIT_FUNC(ccb, id, 0, 0, 18, 1);
  SET_HIT_FUNC(ccb, id, 6, 0, 18, 3);
  SET_HIT_FUNC(ccb, id, 0, 18, 2, 10);
  SET_HIT_FUNC(ccb, id, 6, 18, 2, 11);
  SET_HIT_FUNC(ccb, id, 11, 5, 6, -1);
  SET_HIT_FUNC(ccb, id, 11, 12, 8, -2);
  HIT_BOX_AWAKE(ccb, id);
}

}  // namespace

// Besides filling the list, this sets the overwrite mark of each entry whose destination file
// exists, before the user has been asked.
bool SAME_NAME_ARI() {
  g_list.clear();
  std::string frame;
  GET_CUR_FRAME(&frame);
  int32_t index = 0;
  CHKMEM_READ_START();
  while (CHKMEM_READING(&index) && g_list.size() < size_t(kMaxEntries)) {
    std::string name;
    int32_t rno = 0;
    REP_DST_FNAME(index, &name);
    REP_DST_RNO(index, &rno);
    // The write loop also skips numbers outside 1 to 99, so such entries have no file to clash
    // with.
    if (name.empty() || rno < 1 || rno > 99) continue;
    if (!L_FSTAT(qor::PStr(frame + destination_file(name, rno)).raw())) continue;
    DEF_UWAGAKI(index, true);
    // Without a name, cutting the first two characters leaves just the digits for the list text.
    std::string number = destination_file("", rno).substr(2);
    g_list.push_back({int16_t(index), fitted(name, 8) + " " + number});
  }
  return !g_list.empty();
}

int32_t SAME_NAME_COUNT() { return int32_t(g_list.size()); }

// Positions count from 1; one outside the list gives an empty string.
std::string SAME_NAME_TEXT(int32_t position) {
  return position >= 1 && position <= SAME_NAME_COUNT() ? g_list[position - 1].text : "";
}

// Without a clash this returns true and opens no window. On false, Vok_TO_CAD_CONVERT writes
// nothing and reports 1.
bool UWAGAKI_OK() {
  if (!SAME_NAME_ARI()) return true;
  CCB ccb{};
  open_window(&ccb);
  const int32_t count = SAME_NAME_COUNT();
  // The answer becomes 1 only in branches that end the loop at once, so leaving by code 5, 7 or a
  // keyed 8 counts as 2, do not overwrite.
  int32_t first = 1, answer = 2, code = 0;
  do {
    DSP_LIST(&ccb, first);
    // Reloaded on each pass, so a refused digit does not linger as the next default.
    int32_t value = answer;
    GET_HALF_INT(&ccb, 11, 1, 1, &value, &code);
    if (code == 0) {
      if (value == 1 || value == 2) {
        answer = value;
        code = 8;
      } else {
        BUZZER(&ccb);
        DISP_INTEGER(&ccb, 11, 1, 1, answer);
      }
    } else if (code == 1) {
      // `first` stays within 1 to `count`, which is at least 1 here. From position 3, code 10
      // gives max(1, -1) = 1; with 7 entries, code 11 from position 5 gives min(7, 9) = 7, leaving
      // the last entry alone in the top row.
      first = std::max(1, first - 1);
    } else if (code == 3) {
      first = std::min(count, first + 1);
    } else if (code == 10) {
      first = std::max(1, first - 4);
    } else if (code == 11) {
      first = std::min(count, first + 4);
    } else if (code == 5) {
      code = 7;
    } else if (code < 0) {
      // Negating the hit code gives the answer: -1 becomes 1, -2 becomes 2. Code 8 then ends the
      // loop without a further key.
      answer = -code;
      DISP_INTEGER(&ccb, 11, 1, 1, answer);
      code = 8;
    }
  } while (code != 5 && code != 7 && code != 8);
  const bool overwrite = answer == 1;
  if (!overwrite) MEM_TBL_UWAGAKI_SORT();
  HIT_BOX_ALLKILL(&ccb);
  CON_CLOSE(&ccb);
  return overwrite;
}

}  // namespace drwexprt
