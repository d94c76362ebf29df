// Cross sections of the road database (over the road-database link of
// roadcmn/road_sr.h) and the transform between drawing coordinates and the
// coordinates of one cross section (offset from the centre line,
// elevation), set through Y4GR_VOR.
#pragma once

#include <cstdint>

namespace road {

// The outline kind of the program's cross-section common area; DANMEN_OPEN
// sets it to 1.
int32_t& OUTLINE_KIND();

void DANMEN_OPEN(int16_t station, float plus, uint8_t* head38);
void DANMEN_CLOSE();
void PUT_HEAD(const uint8_t* head38);
void GET_HEAD(uint8_t* head38);
void TOP_SNO(int32_t& station, float& plus, int32_t& status);
void NEXT_SNO(int32_t& station, float& plus, int32_t& status);
// A cross section exists at the station: the road record of kind 2 at its
// added distance.
bool DANMEN_CHECK(int32_t station, float plus);

// Sets the transform for the cross section at the added distance from the
// road records of kinds 1 (datum) and 2 (centre); `open`/`close` bracket
// it with CROAD_OPEN/CROAD_CLOSE.
void OUDAN_CENTER_ZAHYO_GET_MAIN(bool open, bool close, double distance);
void OUDAN_CENTER_ZAHYO_GET(double distance, double* centre2, float& datum);
// Names are string[8]: a length byte and up to 8 characters. An empty name
// sets the transform from the road records; a name from the drawing
// conditions (kind 0, mode 3).
void ROUDAN_ZAHYO_SET(double distance, const uint8_t* name9);
void ROUDAN_ZAHYO_SET2(double distance, const uint8_t* name9);
// Drawing point to (offset, elevation) and back; with an empty name the
// elevation is taken from the datum of the last set-up from the road
// records.
void ROUDAN_ZAHYO_GET(const double* point2, const uint8_t* name9, double& offset, float& elevation);
void RZUMEN_ZAHYO_GET(double offset, float elevation, const uint8_t* name9, double* point2);

// Back to the program's initial state (the tests).
void outline_reset();

}  // namespace road
