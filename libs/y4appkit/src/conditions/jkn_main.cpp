// The kept page-3 rounding conditions of the side-length and triangle
// calculations (module JKN_MAIN): JKN_LNK2 copies them from the server's
// page 3, RCL_JKN answers from the copies.
#include <cstring>

#include "y4appkit/jkn_internal.h"
#include "y4appkit/conditions.h"

namespace {

// Selector -> page-3 item and its length; kept bytes per selector 1 to 7.
struct Kept {
  int32_t item;
  int32_t length;
};
constexpr Kept kItems[8] = {{0, 0}, {2, 3}, {4, 2}, {3, 2}, {5, 2}, {10, 2}, {11, 2}, {6, 2}};
uint8_t g_kept[8][3] = {};

}  // namespace

extern "C" {

void JKN_LNK2(void) {
  // A page that could not be fetched leaves the kept conditions as they
  // were rather than copying another page's bytes.
  if (!appkit::jkn::load_page(3, 0)) return;
  for (int s = 1; s <= 7; ++s) RCL_JKN_DATA(kItems[s].item, g_kept[s], kItems[s].length);
  END_JKN_WND();
}

void JKN_LNK(void) { JKN_LNK2(); }
void JKN_UNLNK(void) {}
void JKN_UNLNK2(void) {}

void RCL_JKN(RCL_JKN_REC* rec) {
  const int16_t s = rec->selector;
  if (s < 1 || s > 7) return;
  rec->cond[0] = g_kept[s][0];
  rec->cond[1] = g_kept[s][1];
  if (s == 1) rec->cond[2] = g_kept[s][2];
  // The area roundings always truncate, whatever the page holds.
  if (s == 5 || s == 6) rec->cond[1] = 2;
}

}  // extern "C"
