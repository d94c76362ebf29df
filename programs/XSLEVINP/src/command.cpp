// The command of the field-book input: the common start, the section loop
// (header window, field loop, confirmation, point list, the station
// remembered), and the end steps with the recomputation question and the
// conversion of every remembered station.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/framework.h"
#include "qcore/file_replace.h"
#include "qcore/paths.h"
#include "qcore/text.h"
#include "roadcmn/cancel.h"
#include "roadcmn/conditions.h"
#include "roadcmn/console.h"
#include "roadcmn/context.h"
#include "roadcmn/drawing_file.h"
#include "roadcmn/drawing_mode.h"
#include "roadcmn/fields.h"
#include "roadcmn/rdb.h"
#include "roadcmn/rdb_tables.h"
#include "roadcmn/road_sr.h"
#include "roadcmn/stations.h"
#include "roadcmn/symbols.h"
#include "xslevinp.h"
#include "y4nubexd/y4nubexd.h"

namespace xslevinp {

namespace {

// The state of the whole command, shared with the other windows through run().
Run g_run;

// The stations file as a host path; empty when the name does not map.
std::filesystem::path stations_path() {
  if (g_run.stations_file.empty()) return {};
  const qor::HostPath p = qor::host_path(g_run.stations_file);
  return p.ok() ? p.path : std::filesystem::path();
}

// Takes the station label, pitch and origin from the survey conditions. The stored length is
// limited to 8 before the prefix is read, and a prefix shorter than 3 bytes after the cut is
// padded with blanks.
void survey_conditions() {
  uint8_t k1[road::kSJknSize] = {1};
  road::RCL_JKN(k1);
  const uint8_t n = k1[1] > 8 ? 8 : k1[1];
  std::string prefix(reinterpret_cast<const char*>(k1 + 2), n);
  prefix = prefix.substr(0, qor::safe_cut(prefix, 3));
  prefix.resize(3, ' ');
  const std::string label = std::string("測点 ") + prefix;
  std::memcpy(g_run.label, label.data(), 8);
  g_run.pitch = qor::ld_f32(k1 + 10);
  g_run.origin = qor::ld_f64(k1 + 18);
}

// One section's field loop; false when the program ends.
bool field_loop() {
  Run& r = g_run;
  // Field 0 is the station, 1 the name, and 2 to 4 the observation distance, stake and observation
  // elevation.
  int32_t field = 0;
  for (;;) {
    int32_t key = 0;
    if (field == 0) {
      key = INP_SOK_TUI();
    } else if (field == 1) {
      uint8_t name[256] = {};
      // The name is edited in a larger copy, so r.name changes only when key 0 accepts the entry.
      // The length is then cut to 16, which with the length byte fills 17 bytes.
      std::memcpy(name, r.name, 17);
      road::KEYSTRG(1, 10, 16, name, key);
      if (key == 0) {
        r.name[0] = name[0] > 16 ? 16 : name[0];
        std::memcpy(r.name + 1, name + 1, r.name[0]);
      }
      show_values();
    } else {
      struct F {
        int32_t row, column, places;
        double minimum;
        float* value;
      };
      const F f[] = {{2, 14, 4, -999.999, &r.obs_distance},
                     {3, 16, 2, -0.00001, &r.stake},
                     {4, 14, 4, -999.999, &r.obs_elevation}};
      // The table starts at field 2, so field 4 takes entry 2, the observation elevation.
      const F& x = f[field - 2];
      key = INP_REAL(x.row, x.column, x.places, 3, x.minimum, *x.value);
    }
    bool confirm = false;
    if (field == 0) {
      switch (key) {
        case 0:
          // A known station goes straight to the confirmation with its values shown. A new one
          // continues at the name, unless no section number is free, in which case the message
          // appears and the station field stays active.
          if (DANMEN_DAT_ARI(r.added)) {
            show_values();
            confirm = true;
          } else if (r.section == 0) {
            road::ERRDISP(qor::PStr("断面数が５００ある為、新規入力できません。").raw());
          } else {
            show_values();
            field = 1;
          }
          break;
        case 3: field = 1; break;
        case 5: case 7: case 8: return false;
        case -920: {
          int32_t code = 0;
          // The symbol file and tables are released before the list runs and taken again in the
          // opposite order afterwards; the input row is redrawn because the list used the screen.
          road::KIGO_CLS();
          int32_t st = 0;
          road::JOS_END(st);
          road::JOS_UNLINK();
          ODNDAT_LIST_HYOJI(r.added, r.station, r.plus, code);
          road::JOS_LINK();
          road::JOS_START(st);
          road::KIGO_OPN(1, st);
          road::ODNWF_OPEN();
          road::ODNWF_CLOSE();
          draw_row0();
          break;
        }
        case -701: CHANGE_SOK_TUI(); break;
        default: break;
      }
    } else {
      switch (key) {
        case 0:
          if (field < 4) ++field;
          else confirm = true;
          break;
        case 1: --field; break;
        case 3: if (field < 4) ++field; break;
        case 9: field = 0; break;
        case 7: return false;
        // Key 8 means confirm here, but on the station field it ends the program.
        case 8: confirm = true; break;
        case 14: DAN_DEL_SYORI(r.added, field); break;
        case -701: CHANGE_SOK_TUI(); break;
        case -910: {
          bool f1 = false, f2 = false;
          INP_KENSOKUCHI(r.added, f1, f2, false);
          break;
        }
        default: break;
      }
    }
    if (confirm) {
      // Answers 5 and 8 accept the section, 9 returns to the station, and anything else goes back
      // to the last field.
      const int32_t k = KAKUNIN1(r.added);
      if (k == 5 || k == 8) return true;
      field = k == 9 ? 0 : 4;
    }
  }
}

// Runs after a normal end and after a damaged-table start alike. Tables and screen are released
// before the question and the conversions.
void end_steps() {
  road::KIGO_CLS();
  int32_t st = 0;
  road::JOS_END(st);
  road::JOS_UNLINK();
  road::DSP_CLOSE();
  const std::filesystem::path file = stations_path();
  std::error_code ec;
  if (!file.empty() && std::filesystem::exists(file, ec)) {
    const std::vector<double> stations = remembered_stations();
    // After a damaged-table start rdb_ok is false, so the question is not asked.
    if (g_run.rdb_ok && !stations.empty()) {
      bool flag = false;
      // Conversion needs both a completed window and a yes in flag.
      if (SAIKEISAN_DISP(flag) && flag) {
        for (double x : stations) {
          int32_t result = 0;
          // Each station is its own range, with x given as both ends. The first failure ends the
          // loop and leaves the remaining stations unconverted.
          if (!CONVERT_MAIN(0, x, x, result)) break;
        }
      }
    }
  }
  // The file goes whatever the answer, after a damaged-table run too.
  forget_stations();
}

}  // namespace

Run& run() { return g_run; }
void reset_run() { g_run = Run{}; }
bool symbols_in_use() { return g_run.parts == 0 || g_run.parts == 3; }

// Returns true as well when the station is already listed, so entering a section twice converts it
// once. False means that the file name does not map or the file could not be replaced.
bool remember_station(double added) {
  const std::filesystem::path file = stations_path();
  if (file.empty()) return false;
  std::vector<double> all = remembered_stations();
  for (double x : all)
    if (std::fabs(x - added) < kSameStation) return true;
  all.push_back(added);
  // The file is a plain run of 8-byte doubles without a header: three stations make 24 bytes.
  // remembered_stations reads it back with the same record size.
  return qor::replace_whole(file, std::string_view(reinterpret_cast<const char*>(all.data()), all.size() * 8),
                            ".$$$");
}

std::vector<double> remembered_stations() {
  std::vector<double> out;
  if (g_run.stations_file.empty()) return out;
  RECFILE f{};
  // A file that cannot be opened gives an empty list, which lets the first remember_station of a
  // run start from nothing.
  if (RECF_RESET(&f, qor::PStr(g_run.stations_file).raw(), 8) != 0) return out;
  double x = 0;
  while (RECF_READ(&f, &x) == 0) out.push_back(x);
  RECF_CLOSE(&f);
  return out;
}

void forget_stations() {
  if (g_run.stations_file.empty()) return;
  FILEDEL(qor::PStr(g_run.stations_file).raw());
}

void command() {
  // Clears what an earlier command left behind before any window or table call uses the state.
  reset_run();
  reset_point_list();
  COMSTEND();
  road::PUSH_PGMNO();
  road::DZUMEN_OPEN();
  {
    uint8_t k2[257] = {2};
    road::GR_JKN_GET(k2);
  }
  road::ODNWF_OPEN();
  road::ODNWF_CLOSE();
  {
    uint8_t wf[32] = {};
    GET_WFNM(wf);
    // Until this is set, the station functions find an empty name and do nothing, so an early
    // cancel deletes no file.
    g_run.stations_file = std::string(qor::pstr_view(wf));
  }
  g_run.parts = road::EPARTS_CHECK();
  if (!symbols_in_use())
    road::WARNING(qor::PStr("横断記号が有りません。横断記号の登録・作図は行ないません。").raw());
  road::JOS_LINK();
  int32_t st = 0;
  road::JOS_START(st);
  int32_t kst = 0;
  road::KIGO_OPN(1, kst);
  if (st != 0) {
    road::ERRDISP(qor::PStr("データが破損しています，新規作業して下さい。").raw());
    g_run.rdb_ok = false;
  } else {
    ODN_DAT_INIT();
    g_run.station_mode = true;
    survey_conditions();
    bool first = true;
    for (;;) {
      // Only the plus distance is reset for each section; the starting station is fetched once, on
      // the first pass.
      g_run.plus = 0;
      if (first) {
        FIRST_TUIKA_GET(g_run.station, g_run.plus, g_run.added);
        --g_run.station;
        first = false;
      }
      DSP_GAMEN1();
      // Leaving here skips DANMEN_DAT_PUT, so the header being edited is not stored by this loop.
      if (!field_loop()) break;
      DANMEN_DAT_PUT(g_run.added);
      kill_header_hits();
      road::DSP_CLOSE();
      const double key = section_key(g_run.added);
      int32_t fst = 0;
      // FKIGO_STT and FKIGO_END bracket the point list of one section and must stay paired; the
      // end call is told whether the list was registered.
      road::FKIGO_STT(key, fst);
      const bool registered = KANSETU_SUIJYUN_SYUBO_IN();
      road::FKIGO_END(registered, fst);
      // The header was already stored above, but only a registered point list puts the station up
      // for conversion.
      if (registered) remember_station(g_run.added);
    }
  }
  end_steps();
  road::POP_PGMNO();
  COMSTEND_DONE();
}

// No conversion follows a cancel. The stations file is removed so that its entries cannot be taken
// for those of a later run.
void cancel() {
  road::CANCELAS();
  forget_stations();
}

}  // namespace xslevinp

extern "C" void COMMAND() { xslevinp::command(); }

extern "C" void CANCELAF() { xslevinp::cancel(); }
