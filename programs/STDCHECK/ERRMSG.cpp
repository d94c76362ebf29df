// ERRMSG: the check-result message window. After a check it lists what the
// drawing holds that the check does not cover (strings in added fonts,
// circled characters, parts) and waits for a confirming key.
#include <algorithm>
#include <string>
#include <vector>

#include "qcore/text.h"
#include "stdwin.h"
#include "taskwin/taskwin.h"

namespace {

CCB g_ccb{};
// Set by open_window and cleared by close_window, so DISP_ERROR_FIN can follow a message that has
// already closed its own window without closing the console twice.
bool window_open = false;

constexpr int16_t kOutside = kFoundAddedFont | kFoundCircled | kFoundParts;

struct Item {
  int16_t bit;
  const char* text;
};
const Item kItems[] = {
    {kFoundAddedFont, "・追加フォントの文字列が見つかりました"},
    {kFoundCircled, "・円付き文字が見つかりました"},
    {kFoundParts, "・パーツが見つかりました"},
};
constexpr const char* kHeading = "チェック対象外データが見つかりました";

// GET_ROW_AND_COL
void size_of(int16_t result, int32_t* rows, int32_t* columns) {
  *rows = 0;
  *columns = 2;
  // With all three findings the size is 1 heading + 3 items + 2 closing rows = 6 rows and 38
  // columns. With parts alone it is 4 rows, and the heading's 36 columns win over the item's 24.
  if (result & kOutside) {
    ++*rows;
    *columns = std::max<int32_t>(*columns, 36);
    // Display widths of the kItems texts, in the same order; a changed text or a new item needs
    // its width changed here too.
    const int32_t widths[3] = {38, 28, 24};
    for (int i = 0; i < 3; ++i)
      if (result & kItems[i].bit) {
        ++*rows;
        *columns = std::max(*columns, widths[i]);
      }
  }
  *rows += 2;
  *columns = std::max<int32_t>(*columns, 6);
  // The rule row is built from columns / 2 double-width characters, so an odd width would leave it
  // one column short of its colour string.
  if (*columns % 2) ++*columns;
}

void open_window(int16_t result) {
  int32_t rows = 0, columns = 0;
  size_of(result, &rows, &columns);
  OCON_OPEN(&g_ccb, rows, columns, qor::PStr("チェック結果").raw());
  window_open = true;
  std::vector<std::string> texts, colours;
  texts.push_back(stdcheck::fitted(kHeading, columns));
  for (const Item& item : kItems)
    if (result & item.bit) texts.push_back(stdcheck::fitted(item.text, columns));
  for (size_t i = 0; i < texts.size(); ++i) colours.push_back(std::string(columns, '1'));
  texts.push_back(stdcheck::gaiji(0xF262, columns / 2));
  colours.push_back(std::string(columns, '4'));
  texts.push_back(stdcheck::fitted("確認：", columns));
  colours.push_back(std::string(columns, '1'));
  stdcheck::put_rows(&g_ccb, texts.data(), colours.data(), int(texts.size()));
  BUZZER(&g_ccb);
}

void close_window() {
  if (!window_open) return;
  OCON_CLOSE(&g_ccb);
  window_open = false;
}

}  // namespace

extern "C" {

void DISP_ERROR_INI(void) { window_open = false; }

void DISP_ERROR_FIN(void) { close_window(); }

bool DISP_ERROR_MSG(int16_t result) {
  if (!(result & kOutside)) return true;
  open_window(result);
  int32_t rows = 0, columns = 0;
  // Measured again because open_window keeps its size to itself; rows - 1 is the prompt row and
  // column 6 follows the prompt text.
  size_of(result, &rows, &columns);
  int32_t code = 0;
  do IFUN(&g_ccb, rows - 1, 6, &code);
  while (code != 5 && code != 7 && code != 8);
  close_window();
  return code != 7;
}

}  // extern "C"
