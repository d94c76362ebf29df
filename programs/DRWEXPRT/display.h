// The write-out's main window (54 x 16): the list over the drawing table,
// the counter, the destination with its free capacity, the two check
// boxes, the buttons and the pop-up; and the hit-box groups it uses.
#pragma once

#include <cstdint>
#include <string>

#include "y4conlib/y4conlib.h"

namespace drwexprt {

// The console block of the main window.
CCB* work_console();
bool work_window_is_open();

void WORK_WINDOW_OPEN(const std::string& title);
void WORK_WINDOW_CLOSE();
void GUIDDISP_AND_FUNCSET();
void DISP_SELECT_LIST(int32_t total, int32_t top);
void DISP_COUNT(int32_t top, int32_t total);
void CHECK_DISP(int32_t row, bool ticked);
void DISP_BINDER(const std::string& path);
void DISP_UNIT(int32_t units);
void DISP_IMG_CHK(bool visible, bool ticked);
void DSP_CHK_8M(bool ticked);
void WIND_MOVE_SET(int32_t index, int32_t row);
void WIND_MOVE_CLR(int32_t index, int32_t row);
void DISP_SIJI_MSG(int32_t kind);
void POP_OFF();
void POP_SLEEP();
void POP_AWAKE();
void FUNCTION_SCAN(int32_t* code);
void GET_COUNT_FUNCTION(int32_t* code, int32_t* line, int32_t total);

// ------------------------------------------------------------- HIT_SET
void HIT_FUNC_ARRAY_INIT(int16_t* groups, int32_t count, CCB* ccb);
void STT_HIT_FUNC_ARRAY();
void SET_HIT_FUNC_ARRAY(CCB* ccb, int16_t group, int32_t row, int32_t column, int32_t width,
                        int32_t code);
void END_HIT_FUNC_ARRAY(CCB* ccb);

}  // namespace drwexprt
