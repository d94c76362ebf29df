// The confirmation list of the lots cut to 2000 boundary points.
#include <string>

#include "qcore/text.h"
#include "sima/load_state.h"
#include "sima/messages.h"
#include "sima/text.h"
#include "simaxchg.h"
#include "taskwin/taskwin.h"
#include "y4conlib/y4conlib.h"

namespace simaxchg {

// Shows the names in report().over2000 one per row, with a separator and a prompt below, and waits
// for the user. The window has n + 2 rows of 16 columns, and the colour rows and texts must keep
// to that layout.
void OVER2000_TBL_DSP() {
  const auto& names = sima::report().over2000;
  int32_t n = static_cast<int32_t>(names.size());
  CCB w{};
  qor::PStr text{};
  qor::pstr_set(text.raw(), "確認");
  OCON_OPEN(&w, n + 2, 16, text.raw());
  BUFFER(&w);
  auto colour = [&](const char* digits) {
    qor::pstr_set(text.raw(), digits);
    BUFFER_STR_SET(&w, text.raw());
  };
  for (int32_t i = 0; i < n; ++i) colour("2222222222222222");
  colour("4444444444444444");
  colour("1111111111111111");
  BUFFER_COLOR_OUT(&w, 0);
  for (int32_t i = 0; i < n; ++i) {
    std::string name = names[i];
    // Cut to the window's 16 columns; STRCUT works on a copy, so the report keeps the full name.
    sima::STRCUT(name, 16);
    qor::pstr_set(text.raw(), name);
    OMSG(&w, i, 0, text.raw());
  }
  // a separator of eight user-defined frame characters
  std::string line;
  for (int i = 0; i < 8; ++i) line += "\xF0\x40";
  qor::pstr_set(text.raw(), line);
  OMSG(&w, n, 0, text.raw());
  qor::pstr_set(text.raw(), "確認：");
  OMSG(&w, n + 1, 0, text.raw());
  sima::show_message(sima::over2000_lines());
  int32_t code = 0;
  // Other codes are passed over and read again; the four that end the loop all just close the
  // list.
  do IFUN(&w, n + 1, 6, &code);
  while (code != 1 && code != 5 && code != 7 && code != 8);
  OCON_CLOSE(&w);
}

}  // namespace simaxchg
