// A console probe for the terminal tests: one window with a text field;
// a popup item "MENU" (-700) and a hit box (-101) on its first line;
// every input's status (and the text typed, as hex bytes) is appended as a
// line to the file named by the first argument. Runs until it is ended.
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "qcore/usage.h"
#include "y4conlib/y4conlib.h"

int main(int argc, char** argv) {
  static const char usage[] =
      "usage: contty_probe LOGFILE\n"
      "contty_probe: a console probe of the terminal tests: one window with a text\n"
      "field.\n"
      "Writes: every input's status to LOGFILE. Runs until it is killed.\n";
  if (qor::help_asked(argc, argv, usage)) return 0;
  if (argc < 2) {
    qor::usage_error("contty_probe", "the log file is missing");
    return 2;
  }
  CCB con{};
  CON_OPEN(&con, 30, 4);  // drawn with its frame at line 1, column 2
  uint8_t item[256] = {4, 'M', 'E', 'N', 'U'};
  SET_POPUP_MENU(&con, item, -700);
  int16_t group = 0;
  GET_HITBOX_ID(&con, &group);
  uint8_t none[256] = {};
  SET_HIT_LIST(&con, group, 0, 0, 0, 9, none, -101);  // screen line 2, columns 3 to 12
  HIT_BOX_AWAKE(&con, group);
  for (;;) {
    char text[40];
    int32_t len = 40;
    CON_LOCATE(&con, 1, 1);
    GET_STRING(&con, &len, text);
    int32_t code = CON_RTN(&con);
    if (std::FILE* f = std::fopen(argv[1], "a")) {
      std::fprintf(f, "%d", code);
      if (len > 0) std::fputc(' ', f);
      for (int i = 0; i < len; ++i) std::fprintf(f, "%02X", static_cast<uint8_t>(text[i]));
      std::fputc('\n', f);
      std::fclose(f);
    }
  }
}
