// Internal routines of the sheet-database client shared by its modules
// (the link and requests, the write buffers, sheet-data records, sheet
// messages, output sheets): the kept link, the lock, one exchange, and the
// flush of one sheet's write buffer.
#pragma once

#include <cstdint>

#include "shtdbmgr/records.h"

namespace appkit {

// The library's link to "SHTDBMGR" (the kept SDBM, SET_SDBM) as a TCB.
void* sheet_link();

// A request of the code with word 0 = 0 and marker 1; the other bytes zero.
SHTDBMGR_REQ sheet_request(int16_t code);
// SEND_RECV on the kept link; the result byte.
int32_t sheet_exchange(SHTDBMGR_REQ& req);
// The server lock on the kept link.
void sheet_lock();
void sheet_unlock();

// The format code of a cell for an angle display mode (0, 1, 2: 4, 5, 6;
// -60: 2; -30: 0; any other: 4).
int16_t sheet_angle_format(int32_t mode);

// The write-buffer slot of a sheet handle or database handle (its first two
// bytes, signed).
int16_t sheet_slot(const uint8_t* handle);
// SHTDBMGR_BUFF_DRAW: sends the slot's entries on the link (a slot outside
// 0-10 or without entries: nothing). The reply's result is kept for the
// slot when it is not 0.
void SHTDBMGR_BUFF_DRAW(void* link, int32_t slot);
// Sends the sheet's buffered writes on the kept link, then hands back (and
// forgets) the result of a refused flush of that slot: 0 when every flushed
// entry was taken. A request on the sheet that gets a failure here is not
// made and answers it.
int32_t sheet_flush(const uint8_t* handle);
// The buffered write of one entry (header of 14 bytes, then the data): 0
// when buffered, 1 when it does not fit even after a flush, or the result of
// a refused flush.
int32_t sheet_buffer_put(int32_t slot, const uint8_t* header14, const void* data,
                         int32_t length);
// SHTDBMGR_BUFF_INIT and SHTDBMGR_BUFF_FINI.
void sheet_buffers_init();
void sheet_buffers_fini();
bool sheet_buffering();

// The point-name display condition cached for the sheets (255: not yet
// read; reset by every SDBM_LNK).
uint8_t& sheet_display_condition();

}  // namespace appkit
