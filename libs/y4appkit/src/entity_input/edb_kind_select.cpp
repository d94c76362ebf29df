// Module EDBSRV0: the choice of a level-0 element kind among those a
// program registered, in a small window of their names.
#include <cstring>
#include <string>
#include <vector>

#include "qcore/text.h"
#include "y4appkit/console.h"
#include "y4appkit/console_input.h"
#include "y4appkit/entity_input.h"

namespace {

// Keeps one process-wide list of element kinds, shows their names in a window and returns the kind
// picked together with its name. A caller clears the list with EDB_EKD_SEL_INIT, adds kinds one at
// a time and then calls EDB_EKD_SEL, which leaves the list as it is until a clearing call.
std::vector<int32_t> g_kinds;

const char* const kNames[] = {"測点", "単線", "路線", "画地", "観測網", "三角形", "三斜", "等高線"};

}  // namespace

extern "C" {

void EDB_EKD_SEL_INIT(void*) { g_kinds.clear(); }

void EDB_SEL_EKD_SET(void*, int32_t kind) {
  // Other kinds are dropped silently, as kNames has eight entries; a kind added twice takes two
  // rows.
  if (kind >= 1 && kind <= 8 && g_kinds.size() < 8) g_kinds.push_back(kind);
}

void EDB_EKD_SEL_FINI(void*) { g_kinds.clear(); }

void GET_EKD_LEVEL0_NAME(int32_t kind, char* name8) {
  // The result is blank padded without a terminator, and an unknown kind gives eight blanks.
  std::memset(name8, ' ', 8);
  if (kind < 1 || kind > 8) return;
  const std::string n = kNames[kind - 1];
  std::memcpy(name8, n.data(), n.size() < 8 ? n.size() : 8);
}

bool EDB_EKD_SEL(void*, int32_t* kind, uint8_t* name9) {
  if (g_kinds.empty()) return false;
  CCB con{};
  const qor::PStr title("要素種別");
  const int32_t rows = int32_t(g_kinds.size());
  OPN_WND2(&con, rows, 10, title.raw(), 3, 0);
  const int32_t box = GET_HIT_BID(&con);
  for (int32_t r = 0; r < rows; ++r) {
    char n[8];
    GET_EKD_LEVEL0_NAME(g_kinds[size_t(r)], n);
    CON_LOCATE(&con, r, 1);
    DSP_STRING(&con, 8, n);
    // Row 2 sends -3, turned back below by 3 - 1 = 2; starting at -1 keeps row 0 apart from code
    // 0.
    SET_HIT_AREA(&con, box, r, 0, r, 9, nullptr, -(r + 1));
  }
  STT_HIT(&con, box);
  int32_t chosen = -1;
  for (;;) {
    int32_t oprc = 0, key = 0;
    KEY_FUNC(&con, 0, 0, &oprc, &key);
    if (key <= -1 && key >= -rows) {
      chosen = -key - 1;
      break;
    }
    if (key == 7 || key == 5 || key == 8) break;
  }
  KILL_HIT(&con, box);
  CLOSE_WINDOW(&con);
  if (chosen < 0) return false;
  *kind = g_kinds[size_t(chosen)];
  name9[0] = 8;
  GET_EKD_LEVEL0_NAME(*kind, reinterpret_cast<char*>(name9 + 1));
  return true;
}

}  // extern "C"
