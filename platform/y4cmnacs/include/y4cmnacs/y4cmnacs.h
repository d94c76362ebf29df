// Stand-in of the common-access library Y4CMNACS: the drawing-base mode
// items the host keeps and its selection buffers, as the operation-record
// server holds them for the session (platform/oplogsrv, run/oplogsrv.dat).
// Plain C exports; the task programs' own request stubs of the same names
// (libs/framework) are separate routines that ask the server.
#pragma once

#include <cstdint>

extern "C" {

// The value of mode item `item`, widened with its sign; 0 for an item the
// host does not keep. The host keeps 16-bit items and values, so an item
// number outside -32768..32767 is never kept.
void DRFB_MODE_GET(int32_t item, int32_t* value);

// The 128-byte record of application mode `mode` kept with the drawing's
// mode information: all zero for a mode never written.
void DRFB_MSUB_GET(int32_t mode, uint8_t* record128);
// Stores the 128-byte record of application mode `mode`.
void DRFB_MSUB_PUT(int32_t mode, const uint8_t* record128);

// The number of items in selection buffer `kind` (0 when it is empty).
void SB_CNT(int8_t kind, int32_t* count);

// Item `index` (from 1) of selection buffer `kind`: 32 bytes into `item`;
// all zero when there is no such item.
void SB_REP(int8_t kind, int32_t index, uint8_t* item);

}  // extern "C"
