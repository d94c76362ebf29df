// Y4ZVQSUB's routines whose names other libraries of a process export as
// well (Y4APPKIT's ENM_FORMAT, the survey modules' KUI_LST): reached in
// Y4ZVQSUB itself, whatever the order in which the process loaded them.
#pragma once

#include <cstdint>

namespace y4listct::zvq {

void enm_format(const uint8_t* name80, uint8_t* text80);
bool kui_chk(int32_t code, uint8_t* name80);
bool kui_lst(int32_t* code);

}  // namespace y4listct::zvq
