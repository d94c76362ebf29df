// Secondary windows of the layer table: the layer information window
// (module DSP_SRV), the printing of the layer list (module DSP_CHK) and the
// sort popup (module ITEMPUP).
#pragma once

#include <cstdint>

extern "C" {

// ------------------------------------------------------------ DSP_SRV
void DSP_LAYER_INFO(uint8_t* zdbcb, int32_t layno);
void DSP_SRV_FINISH(void);

// ------------------------------------------------------------ DSP_CHK
bool DISP_CHECK_WINDOW(void);
void OUTPUT_LAY_INFO(void);
// Texts here are zero-terminated code page 932; file names are suite paths.
bool DISPLAY_KAKUNIN_OK(const char* msg);
void OUTPUT_TEXT(const char* fname, const char* line);
void DELETE_TEXT(const char* fname);

// ------------------------------------------------------------ ITEMPUP
void DITEMSETTERM(void);
void DITEMSETPOPUP(bool* okf, uint8_t* Sort_Type, bool* UP_ON, bool* Win_Chg_On);

}  // extern "C"
