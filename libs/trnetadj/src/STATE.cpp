// The program-wide state of TRNETADJ and the services on it: the error
// display, the mode switches and the point-table search.
#include "trnetadj/state.h"

#include "qcore/text.h"
#include "y4appkit/console.h"
#include "y4appkit/console_input.h"
#include "y4conlib/y4conlib.h"

namespace trnet {

// Holds the one state object that the run shares, with the message display, the mode switches and
// the point search working on it.
State g;

void reset_state() { g = State{}; }

void NETERR(std::string_view message, int32_t code) {
  uint8_t text[81];
  qor::pstr_set(text, message, 80);
  int32_t width = text[0];
  // An odd length is made even and an error adds two columns: 33 bytes give 34, then 36, with
  // KEY_FUNC placed at column 35.
  if (width % 2 != 0) width += 1;
  const bool error = code != -1;
  if (error) width += 2;
  CON_CLEAR(&g.wnd);
  CHG_WND_SIZE(&g.wnd, width, 1);
  FLASH_ST_DSP(&g.wnd, error ? 8 : 3, 0, 0, text);
  if (!error) return;
  int32_t oprc = 0, status = 0;
  KEY_FUNC(&g.wnd, 0, width - 1, &oprc, &status);
  g.error |= 1;
}

bool FUDOU_SYORI() { return (g.cond_mode & 1) == 0 || g.mode_sel == 2; }

void JYOKEN_MODE_SET(bool on) { g.cond_mode = on ? 1 : 0; }
void HYOSI_MODE_SET(bool on) { g.title_mode = on ? 1 : 0; }
bool HYOSI_MODE_GET() { return (g.title_mode & 1) != 0; }

void SRCINDEX(int32_t number, int32_t* index, bool* not_found) {
  *index = 0;
  *not_found = true;
  // The first match wins if a number occurs twice; the second bound keeps the index inside the
  // table.
  for (int32_t i = 1; i <= g.G + g.K && i <= kMaxPoints; ++i) {
    if (g.pt[i].number == number) {
      *index = i;
      *not_found = false;
      return;
    }
  }
}

}  // namespace trnet
