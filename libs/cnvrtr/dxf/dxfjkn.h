// The DXF condition screens of the standard build and the call-out to the
// condition programs DXFOCND and DXFICND. The X build has neither: its
// condition exports write the condition files themselves.
#pragma once

#include <cstdint>

namespace cnvrtr {

// Runs the condition program of `CnvMode` (0 output conditions, any other
// value input conditions) as a task and exchanges the drawing's control
// block and the DXF file name (length-prefixed) with it. `rtn` is not
// written.
void DXFCNVJKNSETCALL(uint8_t* dbcb, int32_t CnvMode, const uint8_t* DxfNam, int32_t* rtn);

// The DXF input condition screen: paper kind and size, direction, scale
// and coordinate mode. `rtn` 0 when the user confirmed, -1 when cancelled
// (every argument then as it came).
void DXFINCONVERTJOKENSET(uint8_t* dbcb, bool* AutoSize, double* SizW, double* SizH, bool* AutoScale,
                          double* Scale, int32_t* Kei, int32_t* rtn);

// The DXF output condition screen: the coordinate mode. `rtn` 0 when
// confirmed, -1 when cancelled.
void DXFOUTCONVERTJOKENSET(uint8_t* dbcb, int32_t* Kei, int32_t* rtn);

}  // namespace cnvrtr
