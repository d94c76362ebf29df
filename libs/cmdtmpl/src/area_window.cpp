// The area window (module ADISPLAY): second window kind 1 with the two
// corner fields and the object-selection icon, and its hit boxes.
#include <cstring>
#include <string>

#include "cmdtmpl/pick.h"
#include "cmdtmpl/second_window.h"
#include "qcore/text.h"
#include "taskwin/taskwin.h"
#include "y4tokuji/y4tokuji.h"

namespace {

constexpr int32_t kAreaKind = 1;
constexpr int32_t kIconPattern = 451;  // the object-selection icon, two characters

// The object-selection icon (4 bytes) from the command's pattern file.
std::string area_gaiji_get() {
  char icon[4] = {' ', ' ', ' ', ' '};
  qor::PStr file("H:CADGAIJI.PAT");
  TOKUJI_OPEN(file.raw());
  TOKUJI_SET(kIconPattern, icon, 2);
  TOKUJI_CLOSE();
  return std::string(icon, 4);
}

void line(const std::string& text, const std::string& colours) {
  qor::PStr t(text), c(colours);
  SECOND_WINDOW_STR_SET(t.raw(), c.raw());
}

void area_menu_set(CMCB* area, const std::string& icon) {
  const uint8_t no_title[1] = {0};
  SECOND_WINDOW_OPEN(&area->ccb, kAreaKind, 8, 3, no_title);
  line(std::string("\xF3\x93\xF3\x40") + "：" + "  ", "11111111");
  line(std::string("\xF3\x94\xF3\x40") + "：" + "  ", "11111111");
  line("    " + icon, "11115555");
  SECOND_WINDOW_OUT(kAreaKind);
}

void area_hit_function(CMCB* area) {
  CCB* ccb = &area->ccb;
  int16_t id = 0;
  GET_HITBOX_ID(ccb, &id);
  HIT_PICK(ccb, id, 0, 4, -621);
  HIT_PICK(ccb, id, 1, 4, -622);
  HIT_ANY(ccb, id, 2, 4, 1, 4, -2000);
  HIT_BOX_AWAKE(ccb, id);
}

}  // namespace

extern "C" {

void AREA_WINDOW_INIT(void) {}
void AREA_WINDOW_FINISH(void) {}

void AREA_WINDOW_OPEN(CMCB* area) {
  const std::string icon = area_gaiji_get();
  area_menu_set(area, icon);
  area_hit_function(area);
}

void AREA_WINDOW_CLOSE(void) { SECOND_WINDOW_CLOSE(kAreaKind); }

}  // extern "C"
