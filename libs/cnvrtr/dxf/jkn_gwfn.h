// Names of the DXF condition library's scratch files.
#pragma once

#include <cstdint>

namespace cnvrtr {

// name := "<temporary folder>\nnnnnnnnn.WF", the first counter from 0 whose
// file does not exist (99999999 when all do). The folder is the value of
// TEMP, else TMP, else the first character of "winnt" and ":\TEMP" (made
// when missing); when none of them is set it is the converter's work folder,
// which goes at the end of the run. The file itself is not made.
void JKN_GWFN(uint8_t* name);

}  // namespace cnvrtr
