// Hit boxes: the group wrappers over the console, and the hit-function list
// that the library's own windows fill and hand over in one call.
#include "console/console_internal.h"
#include "console/input_internal.h"
#include "qcore/text.h"
#include "y4appkit/console_input.h"

namespace {

// The list lives from STT_HIT_FUNC to the next STT_HIT_FUNC.
struct HitFuncList {
  int32_t count = 0;
  ConHitEntry entry[appkit::kHitFuncMax] = {};
} g_list;

void append(int32_t id, int32_t line1, int32_t col1, int32_t line2, int32_t col2, int32_t code) {
  if (g_list.count >= appkit::kHitFuncMax) return;  // a 21st entry has no room
  g_list.entry[g_list.count++] = ConHitEntry{int16_t(id),    int16_t(line1), int16_t(col1),
                                             int16_t(line2), int16_t(col2),  int16_t(code)};
}

}  // namespace

namespace appkit {

void STT_HIT_FUNC(CCB* ccb, int16_t* id) {
  g_list.count = 0;
  HIT_BOX_CLEAR(ccb, *id);
}

void SET_HIT_FUNC2(CCB* ccb, int32_t id, int32_t line, int32_t column, int32_t width, int32_t code) {
  const uint8_t empty[1] = {0};
  SET_HIT_LIST(ccb, id, line, column, line, column + width - 1, empty, code);
}

void SET_HIT_FUNC3(CCB*, int32_t id, int32_t line, int32_t column, int32_t width, int32_t code) {
  append(id, line, column, line, column + width - 1, code);
}

void SET_HIT_LIST2(CCB*, int32_t id, int32_t line1, int32_t col1, int32_t line2, int32_t col2,
                   const uint8_t*, int32_t code) {
  append(id, line1, col1, line2, col2, code);
}

void END_HIT_FUNC(CCB* ccb) { CON_SET_HITLIST_ARRAY(ccb, g_list.count, g_list.entry); }

}  // namespace appkit

extern "C" {

int16_t GET_HIT_BID(CCB* ccb) {
  int16_t id = 0;
  GET_HITBOX_ID(ccb, &id);
  return id;
}

void SET_HIT_AREA(CCB* ccb, int32_t id, int32_t line1, int32_t col1, int32_t line2, int32_t col2,
                  const uint8_t* text20, int32_t code) {
  const qor::PStr text(appkit::text_upto(text20, 20));
  SET_HIT_LIST(ccb, id, line1, col1, line2, col2, text.raw(), code);
}

void STT_HIT(CCB* ccb, int32_t id) { HIT_BOX_AWAKE(ccb, id); }
void END_HIT(CCB* ccb, int32_t id) { HIT_BOX_SLEEP(ccb, id); }
void KILL_HIT(CCB* ccb, int32_t id) { HIT_BOX_KILL(ccb, id); }
void AKIL_HIT(CCB* ccb) { HIT_BOX_ALLKILL(ccb); }

}  // extern "C"
