// Standard paper sizes (millimetres; height the short side, width the long
// side as stored for landscape paper) and their look-ups.
#pragma once

#include <cstdint>

namespace cnvrtr {

inline constexpr int32_t PKIND_FREE = 0;
inline constexpr int32_t PKIND_A0 = 1, PKIND_A1 = 2, PKIND_A2 = 3, PKIND_A3 = 4, PKIND_A4 = 5, PKIND_A5 = 6;
inline constexpr int32_t PKIND_B0 = 7, PKIND_B1 = 8, PKIND_B2 = 9, PKIND_B3 = 10, PKIND_B4 = 11, PKIND_B5 = 12;
inline constexpr int32_t PKIND_AUTO = 99;
inline constexpr int32_t PDIR_TATE = 1;  // portrait
inline constexpr int32_t PDIR_YOKO = 2;  // landscape

// Height and width of a paper kind; dir 1 gives portrait, any other value
// landscape. Kind 0 keeps the caller's values (100 x 100 when either is
// below 0.1); unknown kinds leave h and w unchanged.
void GETKINDTOPAPERSIZE(int32_t pkind, int32_t dir, double* h, double* w);
// Kind and direction of a paper size (tolerance 0.00001); 0 when no
// standard size, 99 when both are zero.
void GETPAPERSIZETOKIND(int32_t* pkind, int32_t* dir, double h, double w);

}  // namespace cnvrtr
