// GAIJISRV: the user-defined characters the command's windows draw (line-kind
// pictures, the drop-down button, the area legend), registered from the
// pattern file "A:CADGAIJI.PAT".
#pragma once

#include <cstdint>

extern "C" {

// Codes 1-15: five line-kind pictures of three characters (kinds 0-4);
// 16: the drop-down button; 17-18: the area legend.
inline constexpr int kGaijiCodeCount = 18;

// Registers the patterns and keeps their codes for the run.
void LOADTHISCOMMANDGAIJI();
// Copies the 18 codes of the last registration: 36 bytes, each code lead
// byte first.
void GETGAIJIREC(uint8_t* codes);

}  // extern "C"
