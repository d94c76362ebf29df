// CHKMAIN: the check side of STDCHECK and its check engine. A check reads
// every element of the open drawing and tests it against the drafting
// standard chosen in the check dialog, for the items of a check mask; the
// findings go to the result buffer (buffsrv.h).
#pragma once

#include <cstdint>

#include "y4_scals/y4_scals.h"

extern "C" {

// The standard chosen for a check: the four selection texts (first,
// second, third, fourth) as the drafting-standard library keeps them.
typedef STD_SETTINGS STANDARD_SELECTION;

// Check mask and result bits.
inline constexpr int32_t kCheckLayer = 0x01, kCheckColor = 0x02, kCheckPaintColor = 0x04,
                         kCheckLineKind = 0x08, kCheckLineWidth = 0x10, kCheckCharSize = 0x20,
                         kCheckPaper = 0x40, kCheckArea = 0x80;
inline constexpr int32_t kCheckAll = 0xFF;
// Result bits of what the check does not cover.
inline constexpr int16_t kFoundAddedFont = 0x100, kFoundCircled = 0x200, kFoundParts = 0x400;

// Start and end of the check side: the standard's tables, the result
// buffer, the message window, the check dialog and the correction list.
// The end runs once, after a start.
void CHECKMAININIT(void);
void CHECKMAINFINI(void);

// One check of the drawing against `selection` for the items of `mask`:
// the buffer's content for those items is replaced; the drawing is not
// changed. Answers the result bits.
int16_t RESULT_BUFF_CHECK(uint8_t* dbcb, STANDARD_SELECTION selection, int32_t mask);
// The drawing's layers (1 to 999) that are layers of the standard, at the
// last check of the colour, paint-colour or line-kind items (which judge
// only the elements on those); -1 when no such check ran since the clear.
int32_t RESULT_BUFF_STANDARD_LAYERS(void);
void RESULT_BUFF_STANDARD_LAYERS_CLEAR(void);

// The layer rule: a name (length-prefixed) of more than two characters,
// "S-", "D-", "C-" or "M-" in front, whose rest is the name of a layer of
// the standard's list. The matching entry is copied to `entry` (may be
// null).
bool IS_CALS_LAYER(const STANDARD_SELECTION* selection, const uint8_t* name, STANDARD_LAYER_ENTRY* entry);
// "任意" and "－" as a standard colour name: any colour is allowed.
bool IS_FREECOLOR_NAME(const uint8_t* name);

}  // extern "C"
