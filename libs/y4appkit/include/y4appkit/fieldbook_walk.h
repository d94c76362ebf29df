// The walk of a field-book sheet: the sheet an operation record points to
// is opened and its observation lines handed out one by one, each with the
// two point names of the sheet's header and the point name of the line.
// Marked lines end the walk; lines with code 2 and lines naming the
// header's second point are passed over. SERCH_SYUBO reads the larger
// record layout for sheets of program 6452, SERCH_SYUBO_GISIN for sheets
// of program 8403.
//
// Names are entity names, length-prefixed texts of up to 40 characters
// (41-byte buffers). The operation id matters on the first call of a walk
// only; the first false answer writes the sheet back and leaves the walk
// ready for the next operation's sheet.
#pragma once

#include <cstdint>

extern "C" {

void STT_SRC_SYUBO(void);
void END_SRC_SYUBO(void);
bool SERCH_SYUBO(int32_t operation, uint8_t* first, uint8_t* second, uint8_t* line);
bool SERCH_SYUBO_GISIN(int32_t operation, uint8_t* first, uint8_t* second, uint8_t* line);
}
