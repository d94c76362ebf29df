// The scale of the transformation window from two picked elements: the
// second one's size divided by the first one's.
#pragma once

#include <cstdint>

extern "C" {

// Finds and measures the first measurable element at (x, y) within r.
void INPUT_PRIMITIVE_SIZE(uint8_t* dbcb, double x, double y, double r, int32_t* pid, int32_t* pkd,
                          double* size, bool* getflg);
// Asks for a second element of kind pkd; *scale its size / len. *can_flg
// true when the user cancelled (or len gives no scale).
void INPUT_SCALE_SECOND_PRM(uint8_t* dbcb, int32_t pid, int32_t pkd, double len, double* scale,
                            bool* can_flg);
// The highlight list of one scale input.
void VO_SCALE_PRM_INIT(void);
void VO_SCALE_PRM_DISPLAY(uint8_t* dbcb, int32_t pid);
void VO_SCALE_PRM_ERASE(uint8_t* dbcb);
void VO_SCALE_PRM_LINE(uint8_t* dbcb, double xs, double ys, double xe, double ye);

}  // extern "C"
