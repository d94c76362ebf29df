// Placement of DXF texts: the base line of a "TEXT" from its points and
// justification codes, and of an "MTEXT" from its attachment point,
// direction and the box its text takes.
#pragma once

#include <cstdint>
#include <string_view>

namespace cnvrtr::dxfin {

// "TEXT": `dir` is the rotation (group 50, radians); (sx, sy) and (ex, ey)
// come in as groups 10/20 and 11/21 and go out as the ends of the base
// line; g71, g72, g73 are the text's generation, horizontal and vertical
// justification codes. `siz` comes out as its absolute value.
void STRING_HAITI(uint8_t* dbcb, int16_t font, double dir, std::string_view moji, bool tate, double ascl,
                  double hscl, int16_t g71, int16_t g72, int16_t g73, double& siz, double& sx, double& sy,
                  double& ex, double& ey);

// "MTEXT": `atach` is group 71 (1..9; any other value is placed as 1, top
// left), `drw_dir` group 72 (1..4; 5, by style, follows `tategaki`; any
// other value, the group left out included, is 1); (sx, sy)
// comes in as the insertion point and (ex, ey) as the insertion point plus
// the x-axis direction; both go out as the base line and `dir` as the
// character direction.
void MTEXTHAITI(uint8_t* dbcb, std::string_view moji, int16_t atach, int16_t drw_dir, bool tategaki, int16_t font,
                double siz, double ascl, double hscl, double& dir, double& sx, double& sy, double& ex, double& ey);

}  // namespace cnvrtr::dxfin
