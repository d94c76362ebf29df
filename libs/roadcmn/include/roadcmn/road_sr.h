// The link of a road program to the road-database server "HWYDAT  " and the
// one request block every exchange with it uses (docs/roadcmn.md).
//
// One program holds at most one link: the longitudinal work data, the
// cross-section work data, the road-record access and the route work share
// the link record and the linked flag, so the first unlink ends the link
// for all of them. Every link call links the record again and sends its
// code; the server is closed on unlink only when the last link call started
// it. An exchange that cannot reach the server (not linked, the server
// gone) answers code -1 and status 2 in the status bytes of the block, never
// the reply of an earlier request.
#pragma once

#include <cstdint>

#include "hwydat/records.h"
#include "y4nubexd/y4nubexd.h"

namespace road {

// Road-database common area, one per program.
struct APURDCMN_T {
  char link_tag[8];        // second argument of SRVLNK; eight 0xFF unless a program sets it
  bool linked;             // the program holds the persistent link
  TCB link;                // the base-system link record
  ROAD_SR_BLOCK block;     // the one request and reply block
  bool started_here;       // the last link call started the server
};
extern APURDCMN_T APURDCMN;

// Stores the code at 0 and exchanges the whole block under the server lock.
// 0 done; otherwise the base system's status, and the block is marked
// failed (code -1, status bytes 2).
int32_t ROAD_SR_IO(int16_t code, ROAD_SR_BLOCK& block);

// Links (or links again) and sends the code: 0, the exchange's status, or
// kLinkFailed when the server is not running and cannot be started and
// linked (nothing is linked then, the started flag stays clear and the block
// answers as for a server that is not there).
inline constexpr int32_t kLinkFailed = 5;
int32_t CROAD_SRV_LINK(int16_t code);
void CROAD_SRV_UNLINK(int16_t code);

// Road-record access.
void CROAD_OPEN();
void CROAD_CLOSE();
uint8_t CROAD_SEEK(uint8_t kind, double distance);
void CROAD_READ(double& distance, uint8_t* record832, int32_t& status);
void CROAD_LOCK();
void CROAD_UNLOCK();

// Route work: the path is 256 characters (blank padded), the name a
// string[16] (length byte and up to 16 characters).
void JDB_STT(char* path256, const uint8_t* name17);
void JDB_END(char* path256);

// Longitudinal and cross-section work data.
void JDNWF_OPEN();
void JDNWF_CLOSE();
bool JDNWF_SEEK(uint8_t kind, double distance);
void JDNWF_READ(double& distance, uint8_t* record36, int32_t& status);
void JDNWF_WRITE(double distance, uint8_t* record36, int32_t& status);
void ODNWF_OPEN();
void ODNWF_CLOSE();

// Back to the program's initial state (the tests).
void road_sr_reset();

}  // namespace road
