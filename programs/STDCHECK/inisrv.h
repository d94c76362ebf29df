// INISRV: the per-layer settings of the standard layers in "STDCHECK.INI"
// of folder 8: one section per standard name (the layer name without its
// stage prefix, so S-BGD and D-BGD share BGD) with the keys "COLOR",
// "WIDTH" and "LINE".
#pragma once

#include <cstdint>

#include "qcore/record.h"

extern "C" {

struct QOR_PACKED LAYER_SETTING {
  uint8_t name[256];  // length-prefixed; not used by the services
  int16_t COLOR;
  int16_t WIDTH;
  int16_t LINE;       // line kind 0..4
};
QOR_RECORD(LAYER_SETTING, 262);

// The file's suite path (up to 255 bytes), built once per run.
void GET_SETTING_FILENAME(uint8_t* path);
void LOADSETTINGINFO();
void SAVESETTINGINFO();
// True and the three values when the layer's section holds all three.
bool GETSETTINGINFO(const uint8_t* layer_name, LAYER_SETTING* setting);
bool PUTSETTINGINFO(const uint8_t* layer_name, const LAYER_SETTING* setting);

}  // extern "C"
