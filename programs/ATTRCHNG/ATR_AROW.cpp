// The arrow kind (kind 5): arrow kind, size and direction of leaders and
// dimensions, on the normal screen (5) or the one that applies the two
// ends of a dimension separately (12).
#include <cstdint>
#include <vector>

#include "attr_srv.h"
#include "attrchng.h"
#include "cmdtmpl/codes.h"
#include "display.h"
#include "kind_keys.h"
#include "target.h"
#include "values.h"
#include "y4cad_mo/y4cad_mo.h"
#include "y4conlib/y4conlib.h"
#include "y4windca/y4windca.h"

namespace {

using namespace attrchng;

// These values steer the loop in ARROW_CHANGE. For kind and size the value plus one is also the
// number of the check box, so kind 0 goes with check 1 and size 1 with check 2. No case of that
// loop sets kFieldEnd itself: leaving depends on common_kind_key writing it through the cursor
// pointer.
constexpr int32_t kFieldKind = 0, kFieldSize = 1, kFieldElement = 2, kFieldEnd = 3;
constexpr int32_t kKinds = 18;
constexpr int32_t kInside = 2, kOutside = 1;
constexpr int32_t kCodeKindBox = -609, kCodeSizeBox = -610, kCodeSample = -647;
constexpr int32_t kCodeInside = -648, kCodeOutside = -649, kCodeExtended = -801, kCodeNormal = -802;

// Kept at file scope because ARROW_MODE_SAVE receives just the block and must find the values last
// shown.
int32_t g_kind = 0;
double g_size = 3.0;
int32_t g_direction = kOutside;
bool g_extended = false;

// The two sample glyphs of an arrow kind: patterns 401.. for kinds 0 to 9,
// 628.. for 10 to 17.
std::string sample(int32_t kind) { return pattern_glyphs(kind < 10 ? 401 + 2 * kind : 628 + 2 * (kind - 10), 2); }

void show(CMCB* cmcb) {
  DSP_VALUE_I(cmcb, g_kind, 2, 11, 0);
  show_at(cmcb, sample(g_kind), 14, 0);
  DSP_VALUE_R(cmcb, g_size, 2, 2, 9, 1);
  // The chosen direction word reversed: "内" (2) or "外" (1).
  CON_ATTR_COLOR(&cmcb->ccb, 2, 7, 2, 8, g_direction == kInside ? 2 : 0);
  CON_ATTR_COLOR(&cmcb->ccb, 2, 11, 2, 12, g_direction == kOutside ? 2 : 0);
}

// Overwrites g_size with the mode's size for the current g_kind, so g_kind has to be set first;
// the angle is dropped.
void size_from_mode(CMCB* cmcb) {
  double angle = 0;
  GET_MODE_KIND_ARWSIZE(cmcb->dbcb, g_kind, &g_size, &angle);
}

// The flag is stored as well as drawn, since apply and the row of the element field depend on
// which screen is up.
void show_screen(CMCB* cmcb, bool extended) {
  g_extended = extended;
  SCREEN_SHOW(cmcb, extended ? 12 : 5);
  show(cmcb);
}

void apply(CMCB* cmcb) {
  Items items = checked_items();
  items.arrow_ends = g_extended;
  apply_arrow(cmcb->dbcb, picked_targets(), items, g_kind, g_direction, g_size);
  PRMID_BUFF_INIT();
}

}  // namespace

extern "C" {

void ARROW_EXT_SET(bool extended) { g_extended = extended; }
bool ARROW_EXT_QUERY(void) { return g_extended; }

void ARROW_CHANGE(CMCB* cmcb, int32_t pid) {
  ArrowValues v;
  // A negative pid skips the read. An element that cannot be read falls back to the drafting mode
  // in the same way.
  if (pid >= 0 && read_arrow(cmcb->dbcb, pid, &v)) {
    // Every position other than 2 is taken as outside, so g_direction holds one of the two known
    // values.
    g_kind = v.kind, g_size = v.size, g_direction = v.position == kInside ? kInside : kOutside;
    CHECK_ALL(false);
  } else {
    GET_MODE_ARROWK(cmcb->dbcb, &g_kind);
    size_from_mode(cmcb);
    g_direction = kOutside;
    CHECK_ALL(true);
    for (int32_t i = 1; i <= 5; ++i) CHECK_PUT(i, true);
  }
  show_screen(cmcb, false);
  PRMID_BUFF_INIT();
  const KindKeys keys{kFieldElement, ARROW_MODE_SAVE, [&] { apply(cmcb); }, nullptr};
  int32_t cursor = kFieldElement;
  while (cursor != kFieldEnd) {
    CHECK_SHOW_ALL(cmcb);
    int32_t code = cmdtmpl::kCancel;
    switch (cursor) {
      case kFieldKind: INP_AKD2(cmcb, 0, 11, &g_kind, &code); break;
      case kFieldSize: INP_ARSZ(cmcb, 1, 9, &g_size, &code); break;
      default: TARGET_INPUT(cmcb, kTargetArrow, g_extended ? 6 : 4, 8, &code); break;
    }
    switch (code) {
      case cmdtmpl::kEnter:
        if (cursor == kFieldElement) {
          apply(cmcb);
          break;
        }
        // A newly entered kind brings its own size from the mode and replaces a size typed
        // earlier. Enter in the size field skips this and keeps the typed size.
        if (cursor == kFieldKind) size_from_mode(cmcb);
        // Uses the field just left, so it must run before the cursor is put back on the element
        // field.
        CHECK_SET(cmcb, cursor + 1);
        show(cmcb);
        cursor = kFieldElement;
        break;
      case kCodeKindBox: cursor = kFieldKind; break;
      case kCodeSizeBox: cursor = kFieldSize; break;
      case kCodeSample:
        // Steps through the kinds and wraps: after 17 comes 0.
        g_kind = (g_kind + 1) % kKinds;
        CHECK_SET(cmcb, 1);
        if (cursor == kFieldKind) cursor = kFieldElement;
        size_from_mode(cmcb);
        show(cmcb);
        break;
      case kCodeInside:
        if (g_direction == kOutside) g_direction = kInside;
        show(cmcb);
        break;
      case kCodeOutside:
        if (g_direction == kInside) g_direction = kOutside;
        show(cmcb);
        break;
      case kCodeExtended:
        POPUP_OFF(&cmcb->ccb);
        show_screen(cmcb, true);
        break;
      case kCodeNormal:
        POPUP_OFF(&cmcb->ccb);
        show_screen(cmcb, false);
        break;
      default:
        if (common_kind_key(cmcb, code, keys, &cursor)) break;
        // The codes run downwards: kCodeCheckRow0 toggles check 1 and kCodeCheckRow0 - 4 toggles
        // check 5.
        if (code <= kCodeCheckRow0 && code > kCodeCheckRow0 - 5) CHECK_TOGGLE(cmcb, kCodeCheckRow0 - code + 1);
        break;
    }
  }
}

void ARROW_MODE_SAVE(CMCB* cmcb) {
  PUT_MODE_ARROWK(cmcb->dbcb, g_kind);
  double size = 0, angle = 0;
  // Size and angle are written together, so the stored angle is fetched first and put back
  // unchanged; the fetched size is not used.
  GET_MODE_KIND_ARWSIZE(cmcb->dbcb, g_kind, &size, &angle);
  PUT_MODE_KIND_ARWSIZE(cmcb->dbcb, g_kind, g_size, angle);
  uint8_t window[40] = {};
  MODE_DSP_REFRESH(window);
}

}  // extern "C"
