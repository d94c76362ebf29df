// Y4ROADAP, the road application library (stand-in).
//
// The road programs call it when they take up the drawing conditions: the
// start-up of the road system (VARNOK_ROAD_START) and the checks of the
// open drawing for the road system in use (NBXROADD_CHK for the road
// drawings, with its flag; NBXROADP_CHK and NBXROADS_CHK for the two other
// road systems). What the checks examine is the outside library's own: the
// stand-in examines nothing and answers what the workspace settings say,
// the dword values of the registry key SOFTWARE\Qor\QorROAD
//   VARNOKROADSTART, NBXROADDCHK, NBXROADPCHK, NBXROADSCHK   (default 0).
// Every call adds one line to the session's log run/y4roadap.log
// ("NBXROADD_CHK 1 -> 0"); the callers do not look at the answers.
#pragma once

#include <cstdint>

namespace y4roadap {
inline constexpr const char* kLogName = "y4roadap.log";
}

extern "C" {

int32_t VARNOK_ROAD_START();
// `dbcb`: the caller's drawing-database block (284 bytes).
int32_t NBXROADD_CHK(uint8_t* dbcb, int16_t flag);
int32_t NBXROADP_CHK(uint8_t* dbcb);
int32_t NBXROADS_CHK(uint8_t* dbcb);

}  // extern "C"
