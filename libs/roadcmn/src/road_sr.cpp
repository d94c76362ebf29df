// Road-database server link, the request block exchange and the request
// wrappers of the road records, the route work and the work data.
#include "roadcmn/road_sr.h"

#include <cstring>

#include "framework/framework.h"
#include "qcore/record.h"
#include "roadcmn/stations.h"

namespace road {

namespace {

// Exchanges requests with the road database server through one shared block in APURDCMN. A wrapper
// writes its arguments at fixed offsets, ROAD_SR_IO sends the block and receives the answer into
// the same bytes, and the wrapper copies the results out before the next exchange overwrites them.
// The open calls link and the close calls unlink; seek, read and write do not link by themselves,
// so an open has to come first. CROAD_LOCK and CROAD_UNLOCK make a link for their single request.
APURDCMN_T initial() {
  APURDCMN_T a{};
  std::memset(a.link_tag, 0xFF, sizeof a.link_tag);
  return a;
}

// How a link call found the server.
enum class Linked { Running, StartedHere, Failed };

// Links the record: to the running server, or to the one started here. A
// server that cannot be started or linked after its start is a failure (a
// server started here is ended again), never a link.
Linked link_record(TCB& link) {
  // A result of 2 leads to starting the server; other results count as linked to a running one.
  if (SRVLNKC(&link, hwydat::kServerName) != 2) return Linked::Running;
  if (REGSRVOPN(&link, TASK_SELF_ID, hwydat::kServerName, hwydat::kProgram) != 0) return Linked::Failed;
  if (SRVLNK(&link, APURDCMN.link_tag, hwydat::kServerName) != 0) {
    // Ends the server just started, since after Failed no caller would close it.
    REGSRVCLS(&link);
    return Linked::Failed;
  }
  return Linked::StartedHere;
}

// Puts the failure into the status bytes as well as the code, because the wrappers read their
// status byte and ignore the return value of ROAD_SR_IO.
void mark_failed(ROAD_SR_BLOCK& b) {
  qor::st_i16(b.b, hwydat::kRefusedCode);
  for (size_t at : {hwydat::kRoadStatusSeek, hwydat::kLongStatus, hwydat::kRoadStatusRead,
                    hwydat::kStationStatus})
    b.b[at] = hwydat::kFailed;
}

void lock_exchange(int16_t code) {
  const Linked how = link_record(APURDCMN.link);
  if (how == Linked::Failed) {
    mark_failed(APURDCMN.block);
    return;
  }
  ROAD_SR_IO(code, APURDCMN.block);
  SRVUNLNK(&APURDCMN.link);
  // The link is dropped before the server started for this one request is ended.
  if (how == Linked::StartedHere) REGSRVCLS(&APURDCMN.link);
}

}  // namespace

APURDCMN_T APURDCMN = initial();

void road_sr_reset() { APURDCMN = initial(); }

// The code goes into the first two bytes of the block, and the answer replaces the whole block. A
// nonzero return is a failed transfer, not the server's own status.
int32_t ROAD_SR_IO(int16_t code, ROAD_SR_BLOCK& block) {
  qor::st_i16(block.b, code);
  TCB& link = APURDCMN.link;
  SRVLCK(&link);
  // Receiving is skipped after a failed send, but both paths reach the unlock below.
  int32_t rc = P_SEND(&link, block.b, int32_t(sizeof block));
  if (rc == 0) rc = P_RECV(&link, block.b, int32_t(sizeof block));
  SRVUNLCK(&link);
  // Without this, a status left from an earlier exchange could pass for the answer to this
  // request.
  if (rc != 0) mark_failed(block);
  return rc;
}

// Returns kLinkFailed without a link, otherwise the result of the first exchange. started_here is
// kept so that the unlink knows whether to end the server too.
int32_t CROAD_SRV_LINK(int16_t code) {
  const Linked how = link_record(APURDCMN.link);
  APURDCMN.started_here = how == Linked::StartedHere;
  if (how == Linked::Failed) {
    // Not linked: the block answers as for a server that is not there.
    mark_failed(APURDCMN.block);
    return kLinkFailed;
  }
  const int32_t rc = ROAD_SR_IO(code, APURDCMN.block);
  // Set even when the exchange failed: the link itself exists, and CROAD_SRV_UNLINK must still
  // release it.
  APURDCMN.linked = true;
  return rc;
}

// Does nothing when not linked, so a second close is harmless. The closing request has to go out
// while the link still stands.
void CROAD_SRV_UNLINK(int16_t code) {
  if (!APURDCMN.linked) return;
  ROAD_SR_IO(code, APURDCMN.block);
  SRVUNLNK(&APURDCMN.link);
  APURDCMN.linked = false;
  if (APURDCMN.started_here) {
    REGSRVCLS(&APURDCMN.link);
    APURDCMN.started_here = false;
  }
}

void CROAD_OPEN() {
  // Reloads the break points at each open, so that station conversions follow the current file.
  BRAKI_POINT_KEISAN_START();
  CROAD_SRV_LINK(hwydat::kRoadLink);
}

void CROAD_CLOSE() { CROAD_SRV_UNLINK(hwydat::kRoadUnlink); }

uint8_t CROAD_SEEK(uint8_t kind, double distance) {
  uint8_t* b = APURDCMN.block.b;
  qor::st_f64(b + hwydat::kDistance, distance);
  b[hwydat::kRoadKind] = kind;
  ROAD_SR_IO(hwydat::kRoadSeek, APURDCMN.block);
  return b[hwydat::kRoadStatusSeek];
}

// The distance is not sent: the block keeps the one from the last exchange or seek. Record and
// distance are copied back even on failure, so check status first.
void CROAD_READ(double& distance, uint8_t* record, int32_t& status) {
  uint8_t* b = APURDCMN.block.b;
  std::memcpy(b + hwydat::kRoadRec, record, hwydat::kRoadRecord);
  ROAD_SR_IO(hwydat::kRoadRead, APURDCMN.block);
  distance = qor::ld_f64(b + hwydat::kDistance);
  std::memcpy(record, b + hwydat::kRoadRec, hwydat::kRoadRecord);
  status = b[hwydat::kRoadStatusRead];
}

void CROAD_LOCK() { lock_exchange(hwydat::kLock); }

void CROAD_UNLOCK() {
  lock_exchange(hwydat::kUnlock);
  // A following CROAD_CLOSE then finds no link and sends nothing.
  APURDCMN.linked = false;
}

void JDB_STT(char* path, const uint8_t* name) {
  uint8_t* b = APURDCMN.block.b;
  std::memcpy(b + hwydat::kPath, path, hwydat::kRoutePath);
  // The name is a length byte and its text. The field has room for 16 bytes, so a length of 20
  // copies the first 16.
  const size_t n = name[0] > 16 ? 16 : name[0];
  std::memset(b + hwydat::kRouteName, 0, 17);
  b[hwydat::kRouteName] = uint8_t(n);
  std::memcpy(b + hwydat::kRouteName + 1, name + 1, n);
  CROAD_SRV_LINK(hwydat::kRouteLink);
  std::memcpy(path, b + hwydat::kPath, hwydat::kRoutePath);
}

// When not linked, the path goes into the block and comes back unchanged.
void JDB_END(char* path) {
  uint8_t* b = APURDCMN.block.b;
  std::memcpy(b + hwydat::kPath, path, hwydat::kRoutePath);
  CROAD_SRV_UNLINK(hwydat::kRouteUnlink);
  std::memcpy(path, b + hwydat::kPath, hwydat::kRoutePath);
}

void JDNWF_OPEN() {
  BRAKI_POINT_KEISAN_START();
  CROAD_SRV_LINK(hwydat::kLongLink);
}

void JDNWF_CLOSE() { CROAD_SRV_UNLINK(hwydat::kLongUnlink); }

// Reduces the status byte to zero or nonzero; CROAD_SEEK hands its byte on as it is.
bool JDNWF_SEEK(uint8_t kind, double distance) {
  uint8_t* b = APURDCMN.block.b;
  qor::st_f64(b + hwydat::kDistance, distance);
  b[hwydat::kLongKind] = kind;
  ROAD_SR_IO(hwydat::kLongSeek, APURDCMN.block);
  return b[hwydat::kLongStatus] != 0;
}

void JDNWF_READ(double& distance, uint8_t* record, int32_t& status) {
  uint8_t* b = APURDCMN.block.b;
  std::memcpy(b + hwydat::kLongRec, record, hwydat::kLongRecord);
  ROAD_SR_IO(hwydat::kLongRead, APURDCMN.block);
  distance = qor::ld_f64(b + hwydat::kDistance);
  std::memcpy(record, b + hwydat::kLongRec, hwydat::kLongRecord);
  status = b[hwydat::kLongStatus];
}

// Unlike the read, this sends the distance with the record; the record comes back as the answer
// holds it.
void JDNWF_WRITE(double distance, uint8_t* record, int32_t& status) {
  uint8_t* b = APURDCMN.block.b;
  qor::st_f64(b + hwydat::kDistance, distance);
  std::memcpy(b + hwydat::kLongRec, record, hwydat::kLongRecord);
  ROAD_SR_IO(hwydat::kLongWrite, APURDCMN.block);
  std::memcpy(record, b + hwydat::kLongRec, hwydat::kLongRecord);
  status = b[hwydat::kLongStatus];
}

void ODNWF_OPEN() {
  BRAKI_POINT_KEISAN_START();
  CROAD_SRV_LINK(hwydat::kSectLink);
}

void ODNWF_CLOSE() { CROAD_SRV_UNLINK(hwydat::kSectUnlink); }

}  // namespace road
