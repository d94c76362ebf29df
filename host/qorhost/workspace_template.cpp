#include "workspace_template.h"

#include <cstdint>
#include <system_error>

#include "hwydat/hwydat.h"
#include "qcore/record.h"
#include "roadcmn/context.h"
#include "y4nubexd/y4nubexd.h"

namespace qorhost {

namespace fs = std::filesystem;

bool find_template(const std::string& from, const fs::path& host_dir, fs::path& found, std::string& err) {
  std::error_code ec;
  if (!from.empty()) {
    if (!fs::is_directory(from, ec)) {
      err = "--from " + from + ": no such folder";
      return false;
    }
    found = from;
    return true;
  }
  const fs::path places[] = {host_dir / ".." / "share" / "workspace", fs::path(QOR_SOURCE_TEMPLATE)};
  for (const fs::path& p : places) {
    if (fs::is_directory(p, ec)) {
      found = fs::weakly_canonical(p, ec);
      if (ec) found = p;
      return true;
    }
  }
  err = "--init: no workspace template in " + places[0].lexically_normal().string() + " or " +
        places[1].string() + "; name one with --from TEMPLATE";
  return false;
}

namespace {

using road::kRoadSystemArea, road::kRoadSystemOffset, road::kRoadSystemId;
using road::kSurveySystemArea, road::kSurveySystemOffset, road::kSurveySystemId;
// The survey station conditions (25 bytes): the prefix as a string of 8
// (length byte first), the interval (real32) at 9, the origin (real64) at
// 17; the station rounding (method byte, decimals byte).
constexpr int32_t kStationConditions = 4130, kStationRounding = 10038;
// The same station conditions as the road drawing conditions keep them
// (kind 1): the prefix as a string of 8 at 8488, the interval and the
// origin (16 bytes, as at 4130 + 9) at 133, and the copies the road
// programs' writer keeps of the interval at 8497 and of the rest at 8519.
constexpr int32_t kRoadStationName = 8488, kRoadStation = 133, kRoadInterval = 8497, kRoadOrigin = 8519;
// The road drawing conditions' rounding of the cross-section field book
// (method byte, decimals byte): slope, horizontal and reference distances
// (also at 197 and in the block at 9192), ground heights, and instrument
// and reference heights.
constexpr int32_t kDistanceRounding = 4162, kDistanceRoundingCopy = 197, kRoundingBlock = 9192;
constexpr int32_t kGroundRounding = 4166, kInstrumentRounding = 4164;
// The current route of a new workspace.
constexpr const char* kFirstRoute = "B:\\ROAD\\ROUTE1";

}  // namespace

bool set_cad_systems() {
  // The road database's route the road programs work on.
  if (!hwydat::has_current_route() && !hwydat::set_current_route(kFirstRoute)) return false;
  uint8_t id = 0;
  if (AP_COM_AREA_GET(kSurveySystemArea, kSurveySystemOffset, &id, 1) != 0) return false;
  if (id == kSurveySystemId) return true;
  uint8_t station[25] = {3, 'N', 'O', '.'};
  qor::st_f32(station + 9, 20.0f);
  qor::st_f64(station + 17, 0.0);
  const uint8_t rounding[2] = {0, 3};
  // Half up to the millimetre, as a road office sets them for its levelling.
  const uint8_t mm[2] = {0, 3};
  const uint8_t block[6] = {0, 3, 0, 3, 0, 0};
  const uint8_t road = kRoadSystemId, survey = kSurveySystemId;
  return AP_COM_AREA_PUT(kRoadSystemArea, kRoadSystemOffset, &road, 1) == 0 &&
         AP_COM_AREA_PUT(1, kStationConditions, station, sizeof station) == 0 &&
         AP_COM_AREA_PUT(1, kRoadStationName, station, 9) == 0 && AP_COM_AREA_PUT(1, kRoadStation, station + 9, 16) == 0 &&
         AP_COM_AREA_PUT(1, kRoadInterval, station + 9, 4) == 0 && AP_COM_AREA_PUT(1, kRoadOrigin, station + 13, 12) == 0 &&
         AP_COM_AREA_PUT(1, kStationRounding, rounding, sizeof rounding) == 0 &&
         AP_COM_AREA_PUT(1, kRoundingBlock, block, sizeof block) == 0 &&
         AP_COM_AREA_PUT(1, kDistanceRounding, mm, sizeof mm) == 0 &&
         AP_COM_AREA_PUT(1, kDistanceRoundingCopy, mm, sizeof mm) == 0 &&
         AP_COM_AREA_PUT(1, kGroundRounding, mm, sizeof mm) == 0 &&
         AP_COM_AREA_PUT(1, kInstrumentRounding, mm, sizeof mm) == 0 &&
         AP_COM_AREA_PUT(kSurveySystemArea, kSurveySystemOffset, &survey, 1) == 0;
}

}  // namespace qorhost
