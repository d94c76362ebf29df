// Quantity records over the road-database link.
#include "roadcmn/quantity.h"

#include <cstring>

#include "framework/framework.h"
#include "roadcmn/road_sr.h"
#include "roadcmn/stations.h"
#include "y4nubexd/y4nubexd.h"

namespace road {

namespace {

// Also the status DORYO_OPEN gives when it fails.
constexpr int16_t kUnreached = -1;

// Sends a station request; the answer status at 492, or -1 when the
// exchange did not reach the server.
int16_t station_request(int16_t code, int16_t station, float plus, const DORYO_RECORD* record) {
  uint8_t* b = APURDCMN.block.b;
  qor::st_i16(b + hwydat::kStation, station);
  qor::st_f32(b + hwydat::kPlus, plus);
  if (record) std::memcpy(b + hwydat::kQtyRec, record, sizeof *record);
  // The link flag is tested first, so nothing is sent before DORYO_OPEN has succeeded. On failure
  // the status is stored in the block too, replacing that of an earlier answer.
  if (!APURDCMN.linked || ROAD_SR_IO(code, APURDCMN.block) != 0) {
    qor::st_i16(b + hwydat::kQtyStatus, kUnreached);
    return kUnreached;
  }
  return qor::ld_i16(b + hwydat::kQtyStatus);
}

}  // namespace

void DORYO_DATA_INIT(DORYO_RECORD& record) { std::memset(&record, 0, sizeof record); }

// Links to a running server if there is one; on rc 2 it starts the server and links again.
// started_here records that this program started it, and so has to close it.
void DORYO_OPEN(int32_t& status) {
  BRAKI_POINT_KEISAN_START();
  APURDCMN.started_here = false;
  TCB& link = APURDCMN.link;
  int32_t rc = SRVLNKC(&link, hwydat::kServerName);
  if (rc == 2) {
    REGSRVOPN(&link, TASK_SELF_ID, hwydat::kServerName, hwydat::kProgram);
    rc = SRVLNK(&link, APURDCMN.link_tag, hwydat::kServerName);
    if (rc == 0) APURDCMN.started_here = true;
    else REGSRVCLS(&link);  // a server started without a link is not left behind
  }
  // Undoing goes in reverse order, the link before the server. If the second link attempt failed,
  // the server is already closed and started_here is still false, so it is not closed twice.
  if (rc != 0 || ROAD_SR_IO(hwydat::kQtyOpen, APURDCMN.block) != 0) {
    if (rc == 0) SRVUNLNK(&link);
    if (APURDCMN.started_here) REGSRVCLS(&link);
    APURDCMN.started_here = false;
    APURDCMN.linked = false;
    status = kUnreached;
    return;
  }
  // The open answer carries its status in the station field, not at kQtyStatus. It is read before
  // linked is set, and station requests are let through from then on.
  status = qor::ld_i16(APURDCMN.block.b + hwydat::kStation);
  APURDCMN.linked = true;
}

void DORYO_CLOSE() { CROAD_SRV_UNLINK(hwydat::kQtyClose); }

int16_t DORYO_FCHECK(int16_t station, float plus) {
  return station_request(hwydat::kQtyCheck, station, plus, nullptr);
}

// False covers both an answer other than 0 and a server that was not reached; DORYO_FCHECK keeps
// such cases apart.
bool DORYO_ARI(int16_t station, float plus) {
  return station_request(hwydat::kQtyExists, station, plus, nullptr) == 0;
}

// The record is left as it was when the server was not reached; with any other status it is
// overwritten from the answer, so test status before using it.
void DORYO_READ(int16_t station, float plus, DORYO_RECORD& record, int32_t& status) {
  status = station_request(hwydat::kQtyRead, station, plus, nullptr);
  if (status != kUnreached) std::memcpy(&record, APURDCMN.block.b + hwydat::kQtyRec, sizeof record);
}

int16_t DORYO_WRITE(int16_t station, float plus, const DORYO_RECORD& record) {
  return station_request(hwydat::kQtyWrite, station, plus, &record);
}

int16_t DORYO_SORTWRITE(int16_t station, float plus, const DORYO_RECORD& record) {
  return station_request(hwydat::kQtySortWrite, station, plus, &record);
}

}  // namespace road
