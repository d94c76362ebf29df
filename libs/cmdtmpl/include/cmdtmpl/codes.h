// Function codes of the edit commands' input loops: the console library's
// ending keys and the codes the template's menus and hit boxes return.
#pragma once

#include <cstdint>

namespace cmdtmpl {

inline constexpr int32_t kEnter = 0;       // a typed value was confirmed
inline constexpr int32_t kUp = 1;          // previous field
inline constexpr int32_t kLeft = 2;
inline constexpr int32_t kDown = 3;        // next field (only one reached)
inline constexpr int32_t kRight = 4;
inline constexpr int32_t kAccept = 5;      // end key
inline constexpr int32_t kPick = 6;        // a position taken on the drawing
inline constexpr int32_t kCancel = 7;      // end key: cancel
inline constexpr int32_t kEnd = 8;         // end key
inline constexpr int32_t kPageUp = 10;
inline constexpr int32_t kPageDown = 11;
inline constexpr int32_t kUndoList = 30;   // the elements of the last operation
inline constexpr int32_t kAreaPick = 951;  // a pick that opens an area

inline constexpr int32_t kMenuArea = -651;        // "範囲指定"
inline constexpr int32_t kMenuBackSkip = -652;    // "ＢａｃｋＳｋｉｐ"
inline constexpr int32_t kMenuNextCutter = -653;  // "次候補"
inline constexpr int32_t kMenuStepUndo = -700;    // "ＳｔｅｐＵＮＤＯ"
inline constexpr int32_t kMenuTarget = -2000;     // "対象選択"
inline constexpr int32_t kAreaFirstCorner = -621;
inline constexpr int32_t kAreaSecondCorner = -622;

}  // namespace cmdtmpl
