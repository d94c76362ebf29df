// Font names from the font dialog (module Y4GF_PAS) and the programs' call
// of it with the owner window of the base system's window information.
#include <cstring>

#include "qcore/record.h"
#include "qcore/text.h"
#include "taskwin/taskwin.h"
#include "y4nubexd/y4nubexd.h"

extern "C" {

int32_t CALLGETFNT_PAS(int32_t owner_window, uint8_t* name1, uint8_t* name2) {
  if (name1) name1[0] = 0;
  if (name2) name2[0] = 0;
  char b1[256] = {}, b2[256] = {};
  int32_t r = taskwin::outside().font_dialog(owner_window, b1, b2);
  if (r == 0) {
    b1[255] = b2[255] = 0;
    if (name1) qor::from_cstr(name1, b1, 255);
    if (name2) qor::from_cstr(name2, b2, 255);
  }
  return r;
}

bool CALLGETFNT(uint8_t* name1, uint8_t* name2) {
  uint8_t info[120] = {};
  GET_WINDOW_INFO(info);
  return CALLGETFNT_PAS(qor::ld_i32(info + 116), name1, name2) == 0;
}

}  // extern "C"
