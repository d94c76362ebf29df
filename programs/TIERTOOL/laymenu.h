// The layer editor's edit menu: move, copy, delete, register, call.
#pragma once

#include <cstdint>

extern "C" {

// Operation numbers of the menu.
inline constexpr int32_t kWorkMove = 1;
inline constexpr int32_t kWorkCopy = 2;
inline constexpr int32_t kWorkDelete = 3;
inline constexpr int32_t kWorkSave = 4;
inline constexpr int32_t kWorkLoad = 5;

// Runs the menu until the user ends it with 5, 7 or 8.
void LAY_EDIT_CMDMENU(void);
// The operation now running (0 before the first choice).
int16_t GET_CUR_WORK(void);
void MENU_WINDOW_OPEN(void);
void MENU_WINDOW_CLOSE(void);
void DISP_CURRENT_WORK(void);

}  // extern "C"
