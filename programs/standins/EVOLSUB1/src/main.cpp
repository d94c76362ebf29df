// EVOLSUB1, the stand-in of the outside program that draws the earthwork
// quantity table: a task program that takes the table exchange (an 8-byte
// tag, a flag byte, the position, the table name and title, the station's
// 484-byte quantity record, the 1264-byte item-name table, the 768-byte
// road drawing conditions, the left-align flag, the program number, the
// 1610-byte condition area and two longitudinal values), writes what it
// received to the log "EVOLSUB1.LOG" of the workspace's run folder and the
// earthwork volume table of the current route as the book "EVOLSUB1.TXT"
// there (also with table form 0, when nothing is to be drawn: the book is
// not a drawing); it answers the condition area as it came.
#include <cstdio>
#include <string>

#include "hwydat/sections.h"
#include "qcore/file_replace.h"
#include "qcore/record.h"
#include "qcore/run_log.h"
#include "qcore/text.h"
#include "qcore/usage.h"
#include "roadcmn/stations.h"
#include "volume_table.h"
#include "y4nubexd/nubex.h"
#include "y4nubexd/y4nubexd.h"

namespace {

std::string pascal(const uint8_t* s, size_t max) {
  return std::string(reinterpret_cast<const char*>(s + 1), s[0] > max ? max : s[0]);
}

// The stations of the route's quantity records: the name as the table
// title names a station (the station mark of the road drawing conditions,
// the number, "+" and the plus distance), the added distance, the section
// distance and the sums of the cut and of the fill items.
std::vector<evolsub1::StationAreas> route_areas(const uint8_t* conditions) {
  road::BRAKI_POINT_KEISAN_START();
  const std::string mark = pascal(conditions + 9, 3);
  std::vector<evolsub1::StationAreas> out;
  for (const hwydat::QuantityStation& q : hwydat::quantities()) {
    evolsub1::StationAreas a;
    char plus[32];
    std::snprintf(plus, sizeof plus, "+%.3f", double(q.plus));
    a.station = mark + std::to_string(q.station) + plus;
    road::st::SOKTEN_KYORI(q.station, q.plus, a.added);
    a.section = qor::ld_f32(q.rec.data());
    for (size_t i = 0; i < 15; ++i) {
      a.cut += qor::ld_f32(q.rec.data() + 4 + 4 * i);
      a.fill += qor::ld_f32(q.rec.data() + 64 + 4 * i);
    }
    out.push_back(a);
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (qor::help_asked(argc, argv,
                      qor::task_usage("EVOLSUB1",
                                      "a stand-in of the outside program that draws the earthwork quantity "
                                      "table; EARTHVOL starts it whenever a station's record is stored.",
                                      "Reads: the quantity records of the current route of the road database. "
                                      "Writes: the earthwork volume table of the route (run/EVOLSUB1.TXT) "
                                      "and its exchange to the run folder of the workspace.")))
    return 0;
  if (nubex::refuse_bare_start("EVOLSUB1")) return 2;
  TCB tcb{};
  if (CTSKOPN(&tcb) != 0) return 1;
  char tag[8] = {};
  uint8_t flag = 0, left = 0;
  double x = 0, y = 0;
  uint8_t name[17] = {}, title[81] = {};
  static uint8_t record[484], names[1264], conditions[768], area[1610];
  int16_t program = 0;
  float kind0 = 0, kind2 = 0;
  bool whole = C_RECV(&tcb, tag, 8) == 0 && C_RECV(&tcb, &flag, 1) == 0 && C_RECV(&tcb, &x, 8) == 0 &&
               C_RECV(&tcb, &y, 8) == 0 && C_RECV(&tcb, name, 17) == 0 && C_RECV(&tcb, title, 81) == 0 &&
               C_RECV(&tcb, record, 484) == 0 && C_RECV(&tcb, names, 1264) == 0 && C_RECV(&tcb, conditions, 768) == 0 &&
               C_RECV(&tcb, &left, 1) == 0 && C_RECV(&tcb, &program, 2) == 0 && C_RECV(&tcb, area, 1610) == 0 &&
               C_RECV(&tcb, &kind0, 4) == 0 && C_RECV(&tcb, &kind2, 4) == 0;
  if (!whole) {
    qor::append_run_log("EVOLSUB1.LOG", "incomplete");
    return 1;
  }
  char buf[160];
  std::snprintf(buf, sizeof buf, "at %.3f %.3f left %d program %d values %.3f %.3f distance %.3f cut1 %.3f", x, y, left,
                program, double(kind0), double(kind2), double(qor::ld_f32(record)), double(qor::ld_f32(record + 4)));
  qor::append_run_log("EVOLSUB1.LOG", "name \"" + qor::cp932_to_utf8(pascal(name, 16)) + "\" title \"" +
                                          qor::cp932_to_utf8(pascal(title, 80)) + "\" " + buf + " form " +
                                          std::to_string(area[0]));
  const std::string book = evolsub1::volume_book(evolsub1::volumes(route_areas(conditions)));
  if (!qor::replace_whole(qor::run_log_path("EVOLSUB1.TXT"), book, ".tmp"))
    qor::append_run_log("EVOLSUB1.LOG", "table not written");
  return C_SEND(&tcb, area, 1610) == 0 ? 0 : 1;
}
