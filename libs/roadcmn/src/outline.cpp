// Cross-section open, head and station walk on the road-database server,
// and the cross-section coordinate set-up of one section.
#include "roadcmn/outline.h"

#include <cstring>

#include "qcore/record.h"
#include "roadcmn/conditions.h"
#include "roadcmn/console.h"
#include "roadcmn/road_sr.h"
#include "roadcmn/stations.h"
#include "y4gr_vor/y4gr_vor.h"

namespace road {

namespace {

int32_t g_outline_kind = 0;
// Kept by the set-up from the road records.
float g_datum = 0;
// Both centre values hold the result of the last OUDAN_CENTER_ZAHYO_GET_MAIN until the next one or
// outline_reset.
double g_centre_offset = 0;
double g_centre_elev = 0;

// Requests and answers share this one block, so a field must be stored just before its exchange
// and read before the next one overwrites it.
uint8_t* blk() { return APURDCMN.block.b; }

// Used for named sections: the transform gets a datum of 0 and the origin from the condition
// record. g_datum is not touched, which is why the conversions below leave it out when a name is
// given.
void set_from_conditions() {
  uint8_t mode[kModeRecordSize] = {};
  CRTJKN_MODEGET(3, mode);
  const ConsoleArea& a = OSCRTCMN();
  GR_TRANS_INFSET(0, 0, a.layer_rate[0], a.layer_rate[1], qor::ld_f64(mode + 28), qor::ld_f64(mode + 36));
}

// An empty name, with length byte 0, selects the road records; any other name selects the
// conditions.
void zahyo_set(bool open_close, double distance, const uint8_t* name) {
  if (name[0] == 0) OUDAN_CENTER_ZAHYO_GET_MAIN(open_close, open_close, distance);
  else set_from_conditions();
}

}  // namespace

int32_t& OUTLINE_KIND() { return g_outline_kind; }

void outline_reset() {
  g_outline_kind = 0;
  g_datum = 0;
  g_centre_offset = g_centre_elev = 0;
}

void DANMEN_OPEN(int16_t station, float plus, uint8_t* head) {
  g_outline_kind = 1;
  qor::st_i16(blk() + hwydat::kStation, station);
  qor::st_f32(blk() + hwydat::kPlus, plus);
  ROAD_SR_IO(hwydat::kSectOpen, APURDCMN.block);
  std::memcpy(head, blk() + hwydat::kHeadAt, hwydat::kHead);
}

void DANMEN_CLOSE() { ROAD_SR_IO(hwydat::kSectClose, APURDCMN.block); }

void PUT_HEAD(const uint8_t* head) {
  std::memcpy(blk() + hwydat::kHeadAt, head, hwydat::kHead);
  ROAD_SR_IO(hwydat::kHeadWrite, APURDCMN.block);
}

// The head buffer must have room for hwydat::kHead bytes, as in DANMEN_OPEN.
void GET_HEAD(uint8_t* head) {
  ROAD_SR_IO(hwydat::kHeadRead, APURDCMN.block);
  std::memcpy(head, blk() + hwydat::kHeadAt, hwydat::kHead);
}

void TOP_SNO(int32_t& station, float& plus, int32_t& status) {
  ROAD_SR_IO(hwydat::kFirstStation, APURDCMN.block);
  station = qor::ld_i16(blk() + hwydat::kStation);
  plus = qor::ld_f32(blk() + hwydat::kPlus);
  status = blk()[hwydat::kStationStatus];
}

// Station and plus go in as the current position and come back as the following one, so a walk
// starts with TOP_SNO and feeds each result into the next call, testing status each time.
void NEXT_SNO(int32_t& station, float& plus, int32_t& status) {
  qor::st_i16(blk() + hwydat::kStation, int16_t(station));
  qor::st_f32(blk() + hwydat::kPlus, plus);
  ROAD_SR_IO(hwydat::kNextStation, APURDCMN.block);
  station = qor::ld_i16(blk() + hwydat::kStation);
  plus = qor::ld_f32(blk() + hwydat::kPlus);
  status = blk()[hwydat::kStationStatus];
}

bool DANMEN_CHECK(int32_t station, float plus) {
  double distance = 0;
  st::SOKTEN_KYORI(station, plus, distance);
  return CROAD_SEEK(2, distance) == 0;
}

// Takes the datum from the kind 1 record and the centre from the kind 2 record at this distance,
// then sets the drawing transform. Pass open and close as false when the caller already holds the
// road open.
void OUDAN_CENTER_ZAHYO_GET_MAIN(bool open, bool close, double distance) {
  // Cleared first so that a distance without a kind 2 record gets a centre of 0 and not that of
  // the previous section.
  g_centre_offset = 0;
  g_centre_elev = 0;
  if (open) CROAD_OPEN();
  uint8_t rec[hwydat::kRoadRecord] = {};
  int32_t status = 0;
  if (CROAD_SEEK(1, distance) == 0) {
    rec[0] = 1;
    CROAD_READ(distance, rec, status);
    g_datum = qor::ld_f32(rec + 1);
  } else {
    uint8_t mode[kModeRecordSize] = {};
    CRTJKN_MODEGET(3, mode);
    // Without a kind 1 record the datum comes from the condition record.
    g_datum = qor::ld_f32(mode + 44);
  }
  const ConsoleArea& a = OSCRTCMN();
  if (CROAD_SEEK(2, distance) == 0) {
    // The buffer still holds the kind 1 record, so it is cleared before the kind is set for the
    // second read.
    std::memset(rec, 0, sizeof rec);
    rec[0] = 2;
    CROAD_READ(distance, rec, status);
    g_centre_offset = qor::ld_f64(rec + 802);
    // The datum difference is scaled before it is added. With 50 at 810, 2 at 826, a datum of 10,
    // 8 at 818 and a rate of 0.5, the result is 50 - 2 + (10 - 8) * 0.5 = 49.
    g_centre_elev = qor::ld_f64(rec + 810) - double(qor::ld_f32(rec + 826)) +
                    (double(g_datum) - double(qor::ld_f32(rec + 818))) * a.layer_rate[1];
  }
  if (close) CROAD_CLOSE();
  GR_TRANS_INFSET(0, g_datum, a.layer_rate[0], a.layer_rate[1], g_centre_offset, g_centre_elev);
}

// The distance is ignored; the values are those of the last set-up, which must therefore have run
// for the wanted section.
void OUDAN_CENTER_ZAHYO_GET(double, double* centre, float& datum) {
  centre[0] = g_centre_offset;
  centre[1] = g_centre_elev;
  datum = g_datum;
}

void ROUDAN_ZAHYO_SET(double distance, const uint8_t* name) { zahyo_set(true, distance, name); }
void ROUDAN_ZAHYO_SET2(double distance, const uint8_t* name) { zahyo_set(false, distance, name); }

// Drawing point to section values. Without a name the datum is taken off after the transform: a y
// of 12.5 with a datum of 10 gives 2.5. RZUMEN_ZAHYO_GET goes the other way and adds it back
// before its transform.
void ROUDAN_ZAHYO_GET(const double* point, const uint8_t* name, double& offset, float& elevation) {
  double x = point[0], y = point[1];
  GR_TRNPE_ZHY(&x, &y);
  offset = x;
  elevation = float(y);
  if (name[0] == 0) elevation -= g_datum;
}

void RZUMEN_ZAHYO_GET(double offset, float elevation, const uint8_t* name, double* point) {
  double x = offset, y = double(elevation);
  if (name[0] == 0) y += double(g_datum);
  GR_TRNEP_ZHY(&x, &y);
  point[0] = x;
  point[1] = y;
}

}  // namespace road
