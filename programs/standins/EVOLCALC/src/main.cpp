// EVOLCALC, the stand-in of the outside program that computes a station's
// earthwork quantities: a task program that takes the computation exchange
// (an 8-byte tag, the bytes 0 and 1, the station's added distance, two
// centroid options), computes the cut and fill areas of the station from
// the existing ground line and the planned section of the current route
// on the road-database stand-in, stores them as cut item 1 and fill item 1
// of the station's quantity record (its other values kept) and answers 0;
// 1 without a ground line, 2 without a planned section, 101 when a side
// slope does not meet the ground, -1 when the record could not be stored. The exchange and the result go to the
// log "EVOLCALC.LOG" of the workspace's run folder. It then waits for the
// closing byte.
#include <cstdio>
#include <cstring>
#include <string>

#include "earthwork.h"
#include "hwydat/quantity.h"
#include "hwydat/sections.h"
#include "qcore/record.h"
#include "qcore/run_log.h"
#include "qcore/usage.h"
#include "roadcmn/stations.h"
#include "y4nubexd/nubex.h"
#include "y4nubexd/y4nubexd.h"

namespace {

// The section distance of a station without a record: from the station
// with a ground line before it, 0 for the first.
double section_distance(double distance) {
  double before = distance;
  for (double d : hwydat::ground_stations())
    if (d < distance - 0.0005) before = d;
  return distance - before;
}

int16_t compute(double distance) {
  hwydat::PLAN_SECTION plan{};
  const auto ground = hwydat::ground_line(distance);
  if (ground.size() < 2) return evolcalc::kNoGround;
  if (!hwydat::planned_section(distance, plan)) return evolcalc::kNoPlan;
  evolcalc::SectionAreas areas;
  const int16_t answer = evolcalc::section_areas(plan, ground, areas);
  if (answer != evolcalc::kDone) return answer;
  road::BRAKI_POINT_KEISAN_START();
  int32_t station = 0;
  float plus = 0;
  road::st::KYORI_SOKTEN(distance, station, plus);
  uint8_t rec[hwydat::kQuantityRecord] = {};
  if (!hwydat::read_quantity(int16_t(station), plus, rec)) qor::st_f32(rec, float(section_distance(distance)));
  qor::st_f32(rec + 4, float(areas.cut));
  qor::st_f32(rec + 64, float(areas.fill));
  char line[96];
  std::snprintf(line, sizeof line, "station %d plus %.3f cut %.3f fill %.3f", station, double(plus), areas.cut,
                areas.fill);
  qor::append_run_log("EVOLCALC.LOG", line);
  if (!hwydat::store_quantity(int16_t(station), plus, rec)) {
    qor::append_run_log("EVOLCALC.LOG", "store failed");
    return evolcalc::kNotStored;
  }
  return evolcalc::kDone;
}

}  // namespace

int main(int argc, char** argv) {
  if (qor::help_asked(argc, argv,
                      qor::task_usage("EVOLCALC",
                                      "a stand-in of the outside program that computes a station's "
                                      "earthwork quantities (cut and fill areas) from its ground line "
                                      "and planned section on the road database; EARTHVOL starts it.",
                                      "Reads: the current route of the road database. Writes: the "
                                      "station's quantity record there, its log to the run folder of the "
                                      "workspace.")))
    return 0;
  if (nubex::refuse_bare_start("EVOLCALC")) return 2;
  TCB tcb{};
  if (CTSKOPN(&tcb) != 0) return 1;
  char tag[8] = {};
  uint8_t zero = 0, one = 0, opt1 = 0, opt2 = 0;
  double distance = 0;
  const bool whole = C_RECV(&tcb, tag, 8) == 0 && C_RECV(&tcb, &zero, 1) == 0 && C_RECV(&tcb, &one, 1) == 0 &&
                     C_RECV(&tcb, &distance, 8) == 0 && C_RECV(&tcb, &opt1, 1) == 0 && C_RECV(&tcb, &opt2, 1) == 0;
  if (!whole) {
    qor::append_run_log("EVOLCALC.LOG", "incomplete");
    return 1;
  }
  char line[96];
  std::snprintf(line, sizeof line, "bytes %d %d distance %.3f options %d %d", zero, one, distance, opt1, opt2);
  qor::append_run_log("EVOLCALC.LOG", line);
  int16_t answer = compute(distance);
  if (answer != evolcalc::kDone && answer != evolcalc::kNotStored)
    qor::append_run_log("EVOLCALC.LOG", "answer " + std::to_string(answer));
  if (C_SEND(&tcb, &answer, 2) != 0) return 1;
  uint8_t end = 0;
  C_RECV(&tcb, &end, 1);
  return 0;
}
