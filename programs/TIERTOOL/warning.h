// The small message windows of the layer editor's operations.
#pragma once

#include <cstdint>

extern "C" {

// The message (up to 80 bytes) in colour 6; waits for any function key.
void DISP_ERROR(const char* msg);
// The message window: `warn_h` columns wide, `warn_w` lines high.
void WARNING_WINDOW_OPEN(int32_t warn_h, int32_t warn_w);
void WARNING_WINDOW_CLOSE(void);
// A blinking notice in the open message window while work runs.
void DISP_RUNNING(const char* msg);
void WARNING_INIT(void);
void WARNING_FINISH(void);

}  // extern "C"
