// EVOLCALC, the stand-in of the outside program that computes a station's
// earthwork quantities: a task program that takes the computation exchange
// (an 8-byte tag, the bytes 0 and 1, the station's added distance, two
// centroid options), writes it to the log "EVOLCALC.LOG" of the workspace's
// run folder and answers the int16 "answer" of section [EVOLCALC] of
// settings/calctasks.ini (0 when not set). On 0, when the section names a
// route and station ("route", "station", "plus"), the quantities it gives ("distance", and
// "cut", "fill", "slope", "pavement" as lists of up to 15 values) are
// stored as that station's record on the current route of the road-database
// stand-in. It then waits for the closing byte.
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "hwydat/hwydat.h"
#include "hwydat/quantity.h"
#include "qcore/paths.h"
#include "qcore/record.h"
#include "qcore/run_log.h"
#include "qcore/settings.h"
#include "qcore/usage.h"
#include "y4nubexd/y4nubexd.h"
#include "y4nubexd/nubex.h"

namespace {

std::string settings_file() { return (qor::Workspace::settings_dir() / "calctasks.ini").string(); }

// Up to 15 values of a blank-separated list into the record at `at`.
void values(const std::string& key, uint8_t* rec, size_t at) {
  const auto text = qor::ini::get(settings_file(), "EVOLCALC", key);
  if (!text) return;
  std::istringstream in(*text);
  double v = 0;
  for (size_t i = 0; i < 15 && in >> v; ++i) qor::st_f32(rec + at + 4 * i, float(v));
}

double real(const std::string& key) {
  const auto text = qor::ini::get(settings_file(), "EVOLCALC", key);
  return text ? std::strtod(text->c_str(), nullptr) : 0.0;
}

bool store_quantities() {
  const std::string s = settings_file();
  if (!qor::ini::get(s, "EVOLCALC", "station")) return true;
  const auto route = qor::ini::get(s, "EVOLCALC", "route");
  uint8_t rec[hwydat::kQuantityRecord] = {};
  qor::st_f32(rec, float(real("distance")));
  values("cut", rec, 4);
  values("fill", rec, 64);
  values("slope", rec, 124);
  values("pavement", rec, 184);
  return hwydat::put_quantity(route ? *route : std::string(),
                              int16_t(qor::ini::get_int(s, "EVOLCALC", "station", 0)),
                              float(real("plus")), rec);
}

}  // namespace

int main(int argc, char** argv) {
  if (qor::help_asked(argc, argv,
                      qor::task_usage("EVOLCALC",
                                      "a stand-in of the outside program that computes a station's "
                                      "earthwork quantities.",
                                      "Writes: its exchange to the run folder of the workspace.")))
    return 0;
  if (nubex::refuse_bare_start("EVOLCALC")) return 2;
  TCB tcb{};
  if (CTSKOPN(&tcb) != 0) return 1;
  char tag[8] = {};
  uint8_t zero = 0, one = 0, opt1 = 0, opt2 = 0;
  double distance = 0;
  const bool whole = C_RECV(&tcb, tag, 8) == 0 && C_RECV(&tcb, &zero, 1) == 0 && C_RECV(&tcb, &one, 1) == 0 &&
                     C_RECV(&tcb, &distance, 8) == 0 && C_RECV(&tcb, &opt1, 1) == 0 &&
                     C_RECV(&tcb, &opt2, 1) == 0;
  if (!whole) {
    qor::append_run_log("EVOLCALC.LOG", "incomplete");
    return 1;
  }
  char line[96];
  std::snprintf(line, sizeof line, "bytes %d %d distance %.3f options %d %d", zero, one, distance, opt1, opt2);
  qor::append_run_log("EVOLCALC.LOG", line);
  int16_t answer = int16_t(qor::ini::get_int(settings_file(), "EVOLCALC", "answer", 0));
  if (answer == 0 && !store_quantities()) qor::append_run_log("EVOLCALC.LOG", "store failed");
  if (C_SEND(&tcb, &answer, 2) != 0) return 1;
  uint8_t end = 0;
  C_RECV(&tcb, &end, 1);
  return 0;
}
