// The element-database server client and the operation-record exchange:
// one body of each request, called by the library's own modules and by the
// task framework's stubs of the same names (which keep the programs' own
// links and blocks). C++ routines in namespace appkit, not C exports.
#pragma once

#include <cstddef>
#include <cstdint>

#include "y4nubexd/y4nubexd.h"

namespace appkit {

// EDB_REQUEST: a copy of the EDB block at 0, the request code at 1536, the
// arguments and answers from 1538; 2050 bytes each way.
inline constexpr size_t kEdbSize = 1536;
inline constexpr size_t kEdbRequestSize = 2050;
inline constexpr size_t kEdbRequestCode = 1536;

// One exchange on the link whose link record heads the EDB block; the
// reply's copy of the block replaces the caller's.
void SR_DATA(uint8_t* edb, int16_t code, uint8_t* request);
void E_PUT(uint8_t* edb, const uint8_t* erec55);                                  // 32
void E_PUT2(uint8_t* edb, const uint8_t* erec55);                                 // 37
void E_DEL(uint8_t* edb, int32_t id);                                             // 33
// A child record added to a group: kind, 0, owning entity, operation id in;
// the child's id and the result byte (0 done) out.
void E_GADD(uint8_t* edb, int32_t* child_id, const uint8_t* grec12, uint8_t* result);   // 42
void E_GCHG(uint8_t* edb, int32_t child_id, const uint8_t* grec12, uint8_t* result);    // 43
void E_GCHG2(uint8_t* edb, int32_t child_id, const uint8_t* grec12, uint8_t* result);   // 45
void E_GDEL(uint8_t* edb, int32_t child_id, uint8_t* result);                     // 44
// The next new entity number of a figure kind (90); the first free number
// from the given one on (91).
void NEWNO(uint8_t* edb, uint8_t figure_kind, int32_t* number);
void NXTNO(uint8_t* edb, uint8_t figure_kind, int32_t* number);
// The batch bracket: open (141), close (142), end (143). No answer is read.
void DBLOCK(uint8_t* edb);
void DBLOCK_2(uint8_t* edb);
void DBLOCK_3(uint8_t* edb);

// The operation-record server's request: a 276-byte header (code at 0) and
// the 1024-byte body, the reply's body replacing it, on the caller's link.
inline constexpr size_t kOprcHeaderSize = 276, kOprcBodySize = 1024;
void oprc_exchange(TCB* link, int16_t code, uint8_t* body);
// The operation record of an id (request 101) through `exchange` (the
// library's or the program's OPRC_SEND_RECV, each on its own link): the
// 64-byte OCB goes with the request and the reply's copy replaces it; the
// 42-byte record comes back from body offset 68.
void oprc_get_id(void (*exchange)(int16_t code, uint8_t* body), uint8_t* ocb, int32_t id,
                 uint8_t* operec);
// The record's 32-bit value (offset 7) the same way: status 1 for id -1
// (nothing read), else 0.
void oprc_read_value(void (*exchange)(int16_t code, uint8_t* body), uint8_t* ocb, int32_t id,
                     int32_t* value, int32_t* status);

}  // namespace appkit
