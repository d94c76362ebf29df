// Copy of a whole drawing into a new drawing of the current version: the
// drawing information, view fields, layers, mode information and elements.
#pragma once

#include <cstdint>

extern "C" {

// result 0 copied, -1 the target is not of the current version, -2 the
// source is newer than the current version.
void DBCOPY_MAIN(bool full, uint8_t* source, uint8_t* target, int32_t* result);

void COPY_DRAWING_INFO(uint8_t* source, uint8_t* target);
void COPY_VIEW_FIELDS(uint8_t* source, uint8_t* target);
void VIEW_FIELD_FROM_FRAME(uint8_t* source, uint8_t* target, bool only_when_missing);
void COPY_LAYERS(uint8_t* source, uint8_t* target);
void DEFAULT_LAYER_1(uint8_t* target);
void COPY_MODE_INF(uint8_t* source, uint8_t* target);
// The mode information of "MODEINF.BIN" in the system folder, with the
// current layer 1 and no layer list; left alone without the file.
void MODE_INF_FROM_FILE(uint8_t* target);

}  // extern "C"

namespace drwopenr {

// Reads the 2048 bytes of "MODEINF.BIN" in the system folder into `mode`,
// sets the words at 512 and 514 to 1 (layer 1 current) and the words from
// 1024 to `last_cleared` to -1 (no layer list); false when the file is
// missing or short.
bool read_mode_inf(uint8_t* mode, int last_cleared);

}  // namespace drwopenr
