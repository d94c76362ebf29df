// Sample traverse program on the sheet and list template.
//   kind 1: stores the observations of a small traverse (instrument,
//           back-sight, sighted point; horizontal and vertical angle in
//           radians, slope distance) with ADD_TRV_DATA; answers the first
//           result that is not 0, else 0.
//   kind 2: reads them back with REP_TRV_DATA, and the horizontal angles
//           once more as reference-point observations (RKIJUN_ANG_SERCH),
//           and writes "TRVBACK.TXT" of the current folder, one line an
//           observation: result, horizontal angle, vertical angle, slope
//           and horizontal distance; then result, horizontal angle and
//           corrected angle of the reference-point read; answers 0.
#include <cstdio>
#include <string>

#include "framework/framework.h"
#include "framework/outside.h"
#include "qcore/paths.h"
#include "qcore/text.h"
#include "y4appkit/obs_tables.h"
#include "y4appkit/ref_points.h"

namespace {

struct Observation {
  int instrument, backsight, sighted;
  double horizontal, vertical, slope;
};

constexpr Observation kTraverse[] = {
    {1, 2, 3, 1.5707963267948966, 0.5235987755982988, 100.0},
    {3, 1, 4, 1.2345, -0.05, 52.25},
    {4, 3, 5, 4.0, 0.0, 33.3},
};

qor::PStr point(int n) {
  char b[16];
  std::snprintf(b, sizeof b, " %5d", n);
  return qor::PStr(b);
}

int32_t store() {
  RDB_TABLE_BLOCK dist{}, angle{};
  STT_TRV_DATA(&dist, &angle);
  int32_t answer = 0;
  for (const Observation& o : kTraverse) {
    int32_t result = 0;
    ADD_TRV_DATA(&dist, &angle, point(o.instrument).raw(), point(o.backsight).raw(),
                 point(o.sighted).raw(), o.horizontal, o.vertical, o.slope, 1, &result);
    if (answer == 0) answer = result;
  }
  END_TRV_DATA(&dist, &angle);
  return answer;
}

int32_t read_back() {
  qor::HostPath out = qor::host_path("TRVBACK.TXT");
  std::FILE* f = out.ok() ? std::fopen(out.path.c_str(), "wb") : nullptr;
  if (f == nullptr) return 1;
  RDB_TABLE_BLOCK dist{}, angle{};
  STT_TRV_DATA(&dist, &angle);
  STT_KIJUN_RDB();
  for (const Observation& o : kTraverse) {
    double h = 0, v = 0, s = 0, hd = 0;
    int32_t result = -1;
    REP_TRV_DATA(&dist, &angle, point(o.instrument).raw(), point(o.backsight).raw(),
                 point(o.sighted).raw(), &h, &v, &s, &hd, 1, &result);
    std::fprintf(f, "%d %.12f %.12f %.3f %.3f", result, h, v, s, hd);
    double ref = 0, corrected = 0;
    bool stored = false;
    RKIJUN_ANG_SERCH(point(o.instrument).raw(), point(o.backsight).raw(), point(o.sighted).raw(),
                     &ref, &corrected, &stored, &result);
    std::fprintf(f, " %d %.12f %.12f\n", result, ref, corrected);
  }
  END_KIJUN_RDB();
  END_TRV_DATA(&dist, &angle);
  std::fclose(f);
  return 0;
}

}  // namespace

extern "C" void MPE_AP(int32_t kind, int32_t sheet, int32_t* result) {
  std::string d = std::to_string(kind) + " " + std::to_string(sheet);
  fw::call_log("MPE_AP", d.c_str());
  *result = kind == 1 ? store() : kind == 2 ? read_back() : 99;
}

extern "C" void PGM_END() { fw::call_log("PGM_END"); }

int main() { return TASKHEAD(); }
