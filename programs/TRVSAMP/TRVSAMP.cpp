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
//   kind 3: enters an open traverse in the field book through the
//           traverse point entry (TRV_EPNM): from instrument 1 with
//           back-sight 2, sighted points 3 to 5, the instrument moving on
//           at each leg; the user types the legs the field book lacks.
//           Points 1 (0, 0) and 2 (100, 0) are made first when missing.
//           Then the new points get their coordinates from the stored legs
//           (direction to the back-sight plus the horizontal angle, the
//           horizontal distance) and "TRVPNTS.TXT" of the current folder
//           lists each point: entity name, "|", figure point number, X, Y.
//           Answers the entry's result byte.
#include <cmath>
#include <cstdio>
#include <string>

#include "framework/framework.h"
#include "framework/outside.h"
#include "qcore/file_replace.h"
#include "qcore/paths.h"
#include "qcore/text.h"
#include "qcore/usage.h"
#include "y4appkit/blocks.h"
#include "y4appkit/entities.h"
#include "y4appkit/figures.h"
#include "y4appkit/lookups.h"
#include "y4appkit/nmrec.h"
#include "y4appkit/obs_tables.h"
#include "y4appkit/ref_points.h"
#include "y4appkit/traverse_entry.h"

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

// A line of text formatted as printf does.
template <class... A>
void add_line(std::string& text, const char* format, A... values) {
  char line[256];
  std::snprintf(line, sizeof line, format, values...);
  text += line;
}

// The text replaces the file `name` names whole; false when it cannot.
bool put_text(const char* name, const std::string& text) {
  const qor::HostPath out = qor::host_path(name);
  return out.ok() && qor::replace_whole(out.path, text, ".part");
}

int32_t read_back() {
  if (!qor::host_path("TRVBACK.TXT").ok()) return 1;
  std::string f;
  RDB_TABLE_BLOCK dist{}, angle{};
  STT_TRV_DATA(&dist, &angle);
  STT_KIJUN_RDB();
  for (const Observation& o : kTraverse) {
    double h = 0, v = 0, s = 0, hd = 0;
    int32_t result = -1;
    REP_TRV_DATA(&dist, &angle, point(o.instrument).raw(), point(o.backsight).raw(),
                 point(o.sighted).raw(), &h, &v, &s, &hd, 1, &result);
    add_line(f, "%d %.12f %.12f %.3f %.3f", result, h, v, s, hd);
    double ref = 0, corrected = 0;
    bool stored = false;
    RKIJUN_ANG_SERCH(point(o.instrument).raw(), point(o.backsight).raw(), point(o.sighted).raw(),
                     &ref, &corrected, &stored, &result);
    add_line(f, " %d %.12f %.12f\n", result, ref, corrected);
  }
  END_KIJUN_RDB();
  END_TRV_DATA(&dist, &angle);
  return put_text("TRVBACK.TXT", f) ? 0 : 1;
}

// Traverse points (entity kind 101) of the sample traverse.
constexpr int32_t kTraverseKind = 101;

qor::PStr traverse_point(int n) {
  char b[16];
  std::snprintf(b, sizeof b, " %5d#", n);
  return qor::PStr(b);
}

// The entity name of point n as the store has it (the entry may have
// given it a name part), else the bare number.
qor::PStr stored_name(uint8_t* edb, int n) {
  uint8_t enm[41] = {};
  int32_t rc = 0;
  GET_ENM_FM_NO(edb, 1, n, enm, &rc);
  if (enm[0] == 0) return traverse_point(n);
  return qor::PStr(qor::pstr_view(enm));
}

// The figure point of a traverse point, 0 when it has none.
int32_t figure_of(uint8_t* edb, const qor::PStr& name) {
  int32_t id = 0, fk = 0, fip = 0;
  RD_INF_FM_ENM(edb, kTraverseKind, name.raw(), &id, &fk, &fip);
  return fip;
}

// The point with these coordinates: a new figure point, the entity made or
// pointed at it.
void place(uint8_t* edb, const qor::PStr& name, double x, double y) {
  COD_REC c{};
  c.x = x;
  c.y = y;
  int32_t fip = 0;
  WT_FDB_PNT(edb, &fip, &c);
  int32_t id = 0, fk = 0, old = 0;
  RD_INF_FM_ENM(edb, kTraverseKind, name.raw(), &id, &fk, &old);
  WT_INF_EDB2(edb, &id, kTraverseKind, name.raw(), 1, fip, -1);
}

bool coordinates(uint8_t* edb, int n, COD_REC* c) {
  int32_t fip = figure_of(edb, stored_name(edb, n));
  if (fip <= 0) return false;
  RD_FDB_PNT(edb, &fip, c);
  return fip > 0;
}

int32_t enter_traverse() {
  alignas(8) uint8_t edb[1536] = {};
  EFADB_LNK(edb);
  SET_EDB(edb);
  if (figure_of(edb, traverse_point(1)) == 0) place(edb, traverse_point(1), 0, 0);
  if (figure_of(edb, traverse_point(2)) == 0) place(edb, traverse_point(2), 100, 0);

  uint8_t first[41] = {}, last[41] = {}, result = 0;
  const qor::PStr a = traverse_point(1), b = traverse_point(2);
  qor::pstr_set(first, traverse_point(3).view(), 40);
  qor::pstr_set(last, traverse_point(5).view(), 40);
  TRV_EPNM(edb, a.raw(), b.raw(), 1, 1, 1, first, last, &result);

  // Coordinates of the legs: instrument i, back-sight b, sighted s.
  RDB_TABLE_BLOCK dist{}, angle{};
  STT_TRV_DATA(&dist, &angle);
  const int legs[3][3] = {{1, 2, 3}, {3, 1, 4}, {4, 3, 5}};
  for (const auto& leg : legs) {
    COD_REC ci{}, cb{};
    if (!coordinates(edb, leg[0], &ci) || !coordinates(edb, leg[1], &cb)) break;
    double h = 0, v = 0, s = 0, hd = 0;
    int32_t answer = -1;
    REP_TRV_DATA(&dist, &angle, traverse_point(leg[0]).raw(), traverse_point(leg[1]).raw(),
                 traverse_point(leg[2]).raw(), &h, &v, &s, &hd, 1, &answer);
    if (answer != 0) break;
    const double back = std::atan2(cb.y - ci.y, cb.x - ci.x), dir = back + h;
    place(edb, stored_name(edb, leg[2]), ci.x + hd * std::cos(dir), ci.y + hd * std::sin(dir));
  }
  END_TRV_DATA(&dist, &angle);

  std::string points;
  for (int n = 1; n <= 5; ++n) {
    COD_REC c{};
    const bool has = coordinates(edb, n, &c);
    const qor::PStr name = stored_name(edb, n);
    points += name.str();
    add_line(points, "|%d %.3f %.3f\n", has ? figure_of(edb, name) : 0, c.x, c.y);
  }
  if (!put_text("TRVPNTS.TXT", points) && result == 0) result = 1;
  EFADB_UNLNK(edb);
  return result;
}

}  // namespace

extern "C" void MPE_AP(int32_t kind, int32_t sheet, int32_t* result) {
  std::string d = std::to_string(kind) + " " + std::to_string(sheet);
  fw::call_log("MPE_AP", d.c_str());
  *result = kind == 1 ? store() : kind == 2 ? read_back() : kind == 3 ? enter_traverse() : 99;
}

extern "C" void PGM_END() { fw::call_log("PGM_END"); }

int main(int argc, char** argv) {
  if (qor::help_asked(argc, argv,
                      qor::task_usage("TRVSAMP",
                                      "a sample traverse program on the sheet and list template.",
                                      "Reads and writes: the traverse observations.")))
    return 0;
  return TASKHEAD();
}
