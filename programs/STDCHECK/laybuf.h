// LAYBUF: the list of the drawing's standard layers that the edit window
// shows, in layer-number order (at most 999).
#pragma once

#include <cstdint>

extern "C" {

void INITLAYERBUFFER();
void FINILAYERBUFFER();
// Fills the list from the command's drawing.
void POOLLAYERBUFFER();
int32_t GETLAYERCOUNT();
// Whether the buffer is made (between INITLAYERBUFFER and FINILAYERBUFFER).
bool LAYERBUFFERLIVE();
// Entry 1..count: layer number and name (up to 255 bytes).
bool GETLAYERBUFFER(int32_t index, int16_t* layer, uint8_t* name);

}  // extern "C"
