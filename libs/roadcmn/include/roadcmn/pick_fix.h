// Pick-point correction of the keyed fields and the clickable boxes of the
// console area: a picked point is constrained by the shift key to the
// horizontal or vertical through the rubber band's base point, snapped by
// the console's pick-cursor mode (2, 3: to a drawing point; 4: to the
// grid), recorded in the console area and swapped into survey axis order
// when mode item 128 of the drawing is 1. Choice boxes cycle through their
// texts when clicked; value lists give a number to an integer field.
#pragma once

#include <cstdint>

namespace road {

// Key 951 (shift pick) becomes 6 with the shift constraint; key 6 is
// corrected and recorded (pick_point before the swap, raw_pick_point,
// pick_aux). Other keys leave the point.
void P_CRD_HOSEI(int32_t& key, double& x, double& y, double& aux);
void P_CRD_HOSEI2(int32_t& key, double& x, double& y, double& aux);  // with CORRECT_COORD2
void P_CRD_HOSEI_MAIN(int32_t& key, double& x, double& y, double& aux);  // without the swap
// Only while a base point is set: the nearer axis through it (vertical on
// a tie).
void SFT_HOSEI(double& x, double& y);
void CORRECT_COORD(double x, double y, double aux, double& cx, double& cy);
void CORRECT_COORD2(double x, double y, double aux, double& cx, double& cy);
void PICK_COORD(double x, double y, double aux, double& cx, double& cy);
void PICK_COORD2(double x, double y, double aux, double& cx, double& cy);
// The program's own point search, tried first: none in the road programs.
void AP_PIC_PNT_SERCH(double x, double y, double aux, double& cx, double& cy, bool& found);

// -31100 - i clicks choice box i (0..9): its next text is shown.
void HIT3_CHANGE(int32_t key);
void HIT3_SHIFT(int32_t index);
void HIT3_HYOJI(int32_t index);
// -31200 - (i - 1) clicks entry i of the active list of the highest index:
// value := its value, key := 0. Nothing changes without an active list.
void HIT4_GET(int32_t& key, int32_t& value);

}  // namespace road
