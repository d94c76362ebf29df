// The header of a section: its window, the station field, the look-up and
// write of the FX header with the longitudinal records of a section
// observed on the centre line, the deletion, the generated station name
// and the start station of the run.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "qcore/record.h"
#include "qcore/text.h"
#include "roadcmn/angles.h"
#include "roadcmn/console.h"
#include "roadcmn/context.h"
#include "roadcmn/fields.h"
#include "roadcmn/list_window.h"
#include "roadcmn/rdb_tables.h"
#include "roadcmn/road_sr.h"
#include "roadcmn/stations.h"
#include "roadcmn/symbols.h"
#include "xslevinp.h"
#include "y4conlib/y4conlib.h"

namespace xslevinp {

namespace {

int32_t g_hits = 0;  // the header's hit-box group

std::string label_text() { return std::string(run().label, 8); }

// The name is a length byte followed by up to 16 characters. The length is clamped to 16, so a
// larger value in byte 0 does not read past the 17-byte buffer.
std::string name_text(const uint8_t* name17) {
  size_t n = name17[0] > 16 ? 16 : name17[0];
  return std::string(reinterpret_cast<const char*>(name17 + 1), n);
}

std::string row0_text() {
  // Eight label bytes plus this 18-character frame fill columns 0 to 25. The number area therefore
  // starts at column 10 and the plus distance at column 17, the columns that the drawing and
  // key-input calls repeat; a change of the frame has to change them too.
  if (run().station_mode) return label_text() + " [    ]+[        ]";
  return padded("追加距離 [          ]m", 26);
}

// Row 0 without the values, coloured: label, input areas, the list icon.
void paint_row0() {
  const std::string t = padded(row0_text(), 26);
  road::OCTCDISP(1, 0, 0, qor::PStr(t).raw());
  if (run().station_mode) {
    road::OCTCDISP(5, 0, 0, qor::PStr(label_text()).raw());
    road::OCTCDISP(2, 0, 10, qor::PStr("    ").raw());
    road::OCTCDISP(2, 0, 17, qor::PStr("        ").raw());
  } else {
    road::OCTCDISP(2, 0, 10, qor::PStr("          ").raw());
  }
  road::OCTCDISP(5, 0, 26, qor::PStr(header_icon()).raw());
}

// While run().shown is false the field is painted as eight blanks, so a value that was only
// proposed stays in memory without appearing. Eight is the width of 4 places, the point and 3
// decimals.
void show_real(int32_t row, float value) {
  if (run().shown)
    road::DISPCREAL(2, row, 14, 4, 3, value);
  else
    road::OCTCDISP(2, row, 14, qor::PStr("        ").raw());
}

}  // namespace

// Returns the end code of the input. The value is stored only for key 0 and only when it reaches
// the minimum; with another key the caller's value stays, and show_values paints it back over
// whatever was typed.
int32_t INP_REAL(int32_t row, int32_t column, int32_t places, int32_t decimals, double minimum,
                 float& value) {
  int32_t key = 0;
  double v = value;
  for (;;) {
    // Reloaded on each pass, so a number refused for being below the minimum is not offered again.
    v = value;
    road::KEYREAL(row, column, places, decimals, v, key);
    if (key == 0 && v < minimum) {
      BUZZER(&road::program_ccb());
      continue;
    }
    break;
  }
  if (key == 0) {
    value = static_cast<float>(v);
    // One flag covers all three measured fields: the first accepted entry also makes the other two
    // visible.
    run().shown = true;
  }
  show_values();
  return key;
}

namespace {

void clear_fields() {
  Run& r = run();
  r.obs_distance = r.stake = r.obs_elevation = 0;
  r.shown = false;
}

// The quotient is cut toward zero. With origin 0 and pitch 20, 47.5 gives 2 and -30 gives -1,
// whereas station_name counts -30 from station -2. A zero pitch gives station 0 instead of a
// division.
int32_t trunc_station(double added) {
  const Run& r = run();
  if (r.pitch == 0) return 0;
  return static_cast<int32_t>(std::trunc((added - r.origin) / r.pitch));
}

}  // namespace

// The result is exactly `width` bytes: longer text is cut where qor::safe_cut says, shorter text
// is filled with blanks. Painting the full width wipes what stood there before.
std::string padded(const std::string& text, size_t width) {
  std::string t = text.substr(0, qor::safe_cut(text, width));
  t.resize(width, ' ');
  return t;
}

// Only forgets the group number; clearing the boxes themselves is done by kill_header_hits.
void ODN_DAT_INIT() { g_hits = 0; }

void draw_row0() {
  const Run& r = run();
  paint_row0();
  if (r.station_mode) {
    road::DISPCINTG(2, 0, 10, 4, r.station);
    road::DISPCREAL(2, 0, 17, 4, 3, r.plus);
  } else {
    road::DISPCREAL(2, 0, 10, 6, 3, r.added);
  }
}

void show_values() {
  const Run& r = run();
  road::OCTCDISP(2, 1, 10, qor::PStr(padded(name_text(r.name), 16)).raw());
  show_real(2, r.obs_distance);
  show_real(3, r.stake);
  show_real(4, r.obs_elevation);
}

void DSP_GAMEN1() {
  Run& r = run();
  // Opening the screen moves the run on to the next station, and SOKTEN_KYORI then derives r.added
  // from the new number and the kept plus distance. Each further call advances by one more.
  ++r.station;
  road::sok::SOKTEN_KYORI(r.station, r.plus, r.added);
  road::DSP_OPEN(28, 6);
  road::DISP_TITLE(qor::PStr("横断間接水準手簿").raw());
  road::PULL_DOWN_MENU_SET(qor::PStr("ＢａｃｋＳｋｉｐ").raw(), 1);
  road::PULL_DOWN_MENU_SET(qor::PStr("検測値入力").raw(), -910);
  const char* rows[] = {"測点名   [                ]", "観測横断距離 [        ]m", "    杭       [        ]m",
                        "観測標高     [        ]m"};
  for (int i = 0; i < 4; ++i) {
    road::OCTCDISP(1, i + 1, 0, qor::PStr(padded(rows[i], 28)).raw());
  }
  road::OCTCDISP(1, 5, 0, qor::PStr(padded("", 28)).raw());
  draw_row0();
  // Has to come before show_values, so that the fields of the new screen are painted blank and not
  // with the previous section's values.
  clear_fields();
  r.name[0] = 0;
  show_values();
  road::NCON_SEL_GET(g_hits);
  // The eight label columns answer -701 and the two icon columns -920. The boxes repeat the layout
  // of paint_row0.
  road::NCON_SEL_SET(g_hits, 0, 0, 0, 7, qor::PStr("").raw(), -701);
  road::NCON_SEL_SET(g_hits, 0, 26, 0, 27, qor::PStr("").raw(), -920);
  road::NCON_SEL_ON(g_hits);
}

void kill_header_hits() {
  if (g_hits != 0) road::NCON_SEL_CLEAR(g_hits);
  g_hits = 0;
}

void CHANGE_SOK_TUI() {
  Run& r = run();
  r.station_mode = !r.station_mode;
  paint_row0();
  if (r.station_mode) {
    road::DISPCINTG(2, 0, 10, 4, r.station);
    road::DISPCREAL(2, 0, 17, 4, 3, 0.0);
  } else {
    road::DISPCREAL(2, 0, 10, 6, 3, r.station * static_cast<double>(r.pitch) + r.origin);
  }
}

// In distance mode one number is read and the station is derived from it. In station mode the
// number and the plus distance are read in turn, and 0 is returned only after the plus distance
// has been accepted; other codes go back to the caller, except those that move between the two
// parts.
int32_t INP_SOK_TUI() {
  Run& r = run();
  if (!r.station_mode) {
    double v = r.added;
    int32_t key = 0;
    road::KEYREAL(0, 10, 6, 3, v, key);
    if (key == 0) {
      r.added = v;
      r.station = trunc_station(v);
    }
    draw_row0();
    return key;
  }
  double plus = 0;
  int part = 0;  // 0 the number, 1 the plus distance
  int16_t number = static_cast<int16_t>(r.station);
  for (;;) {
    if (part == 0) {
      int16_t key = 0;
      int16_t n = number;
      road::KEYINTG(0, 10, 4, n, key);
      if (key == 0) {
        number = n;
        // The station is stored as soon as the number is entered, while r.added follows only with
        // the plus distance. Leaving in between keeps the new number beside the old distance.
        r.station = n;
        part = 1;
        continue;
      }
      road::DISPCINTG(2, 0, 10, 4, r.station);
      // Key 4 goes on to the plus distance without taking the typed number; key 2 below comes back
      // from there.
      if (key == 4) {
        part = 1;
        continue;
      }
      return key;
    }
    int32_t key = 0;
    double v = plus;
    road::KEYREAL(0, 17, 4, 3, v, key);
    if (key == 0 && v < 0) {
      BUZZER(&road::program_ccb());
      continue;
    }
    if (key == 0) {
      plus = v;
      r.plus = plus;
      road::sok::SOKTEN_KYORI(r.station, r.plus, r.added);
      draw_row0();
      return 0;
    }
    road::DISPCREAL(2, 0, 17, 4, 3, plus);
    if (key == 2) {
      part = 0;
      continue;
    }
    return key;
  }
}

// Reads the records of kind 0 and kind 4 at one distance. The outputs are reset first, so a record
// that is missing or cannot be read leaves its flag false and its height 0. The name comes from
// the kind 0 record alone.
void DAMEN_JUDAN_GET(double added, bool& found0, float& height0, bool& found4, float& height4,
                     uint8_t* name17) {
  found0 = found4 = false;
  height0 = height4 = 0;
  name17[0] = 0;
  road::JDNWF_OPEN();
  uint8_t rec[36] = {0};
  double d = added;
  int32_t st = 0;
  // JDNWF_SEEK answers zero when the record is found, the reverse of JOF_OTKL_SEEK, which is true
  // when found.
  if (!road::JDNWF_SEEK(0, added)) {
    road::JDNWF_READ(d, rec, st);
    if (st == 0) {
      found0 = true;
      height0 = qor::ld_f32(rec + 1);
      // The name is taken only when byte 7 is zero. Its length in byte 8 is limited to 16 to fit
      // name17.
      if (rec[7] == 0) {
        const uint8_t n = rec[8] > 16 ? 16 : rec[8];
        name17[0] = n;
        std::memcpy(name17 + 1, rec + 9, n);
      }
    }
  }
  uint8_t k4[36] = {4};
  // Set again because the first read was handed d and may have changed it.
  d = added;
  if (!road::JDNWF_SEEK(4, added)) {
    road::JDNWF_READ(d, k4, st);
    if (st == 0) {
      found4 = true;
      height4 = qor::ld_f32(k4 + 1);
    }
  }
  road::JDNWF_CLOSE();
}

void DAMEN_JUDAN_PUT(double added, float height0, float height4) {
  road::JDNWF_OPEN();
  int32_t st = 0;
  for (const uint8_t kind : {uint8_t(0), uint8_t(4)}) {
    if (road::JDNWF_SEEK(kind, added)) continue;  // only records that exist change
    uint8_t rec[36] = {kind};
    double d = added;
    // The record is read before it is written back, so the bytes other than the kind and the
    // height in bytes 1 to 4 keep their stored content.
    road::JDNWF_READ(d, rec, st);
    if (st != 0) continue;
    rec[0] = kind;
    qor::st_f32(rec + 1, kind == 0 ? height0 : height4);
    road::JDNWF_WRITE(added, rec, st);
  }
  road::JDNWF_CLOSE();
}

// Finds the lowest section number without a header. 0 means that all numbers are taken, and
// DANMEN_DAT_PUT then writes nothing.
int32_t free_section() {
  for (int32_t n = 1; n <= kMaxSections; ++n) {
    int32_t s = n;
    double d = 0;
    if (!road::JOF_OTKL_SEEK(0, s, d)) return n;
  }
  return 0;
}

// Loads the run's header fields for a distance and tells whether the section is stored. A stored
// section supplies its own values, with the longitudinal records taking precedence on the centre
// line; a new one gets a free number and values proposed from those records.
bool DANMEN_DAT_ARI(double added) {
  Run& r = run();
  const double key = section_key(added);
  bool found0 = false, found4 = false;
  float h0 = 0, h4 = 0;
  uint8_t name0[17] = {};
  DAMEN_JUDAN_GET(key, found0, h0, found4, h4, name0);
  int32_t section = 0;
  double d = key;
  if (road::JOF_OTKL_SEEK(1, section, d)) {
    road::ODAN_HEAD h{};
    int32_t st = 0;
    road::JOF_OTKL_OPEN(section, st);
    road::JOF_OTKL_GET(h, st);
    road::JOF_OTKL_CLOSE(st);
    r.section = section;
    r.exists = true;
    std::memcpy(r.name, h.station, 17);
    r.obs_distance = h.obs_distance;
    r.stake = h.stake_height;
    r.obs_elevation = h.obs_elevation;
    // Only an observation on the centre line shares its point with the longitudinal records, so
    // elsewhere the stored name and heights stand.
    if (std::fabs(h.obs_distance) < kZeroDistance) {
      if (name0[0] != 0) std::memcpy(r.name, name0, 17);
      if (found4) {
        r.obs_elevation = h4;
        // The stake is worked out anew only if the kind 4 height has moved away from the stored
        // elevation; otherwise the stored stake is kept.
        if (found0 && std::fabs(h.elevation - h4) >= kSameStation) {
          const float s = h4 - h0;
          // The stake is the kind 4 height minus the kind 0 height: 10.25 and 10.00 give 0.25. A
          // negative or negligible difference becomes 0.
          r.stake = s < kSameStation ? 0.0f : s;
        }
      }
    }
    r.shown = true;
    return true;
  }
  r.exists = false;
  r.section = free_section();
  r.obs_distance = 0;
  if (name0[0] != 0)
    std::memcpy(r.name, name0, 17);
  else
    SET_SOK_NAME(added, r.name);
  r.obs_elevation = found4 ? h4 : 0.0f;
  r.stake = 0;
  if (found0 && found4) {
    const float s = h4 - h0;
    r.stake = s < kSameStation ? 0.0f : s;
  }
  // The proposed values are already in the run but stay blank on the screen until INP_REAL accepts
  // one.
  r.shown = false;
  return false;
}

void DANMEN_DAT_PUT(double added) {
  Run& r = run();
  const double key = section_key(added);
  road::ODAN_HEAD h{};
  int32_t section = 0, st = 0;
  double d = key;
  // The section is looked up again by distance, so an existing header is overwritten under its own
  // number and not duplicated under the number held in the run.
  const bool found = road::JOF_OTKL_SEEK(1, section, d);
  if (found) r.section = section;
  if (r.section < 1) return;
  road::JOF_OTKL_OPEN(r.section, st);
  // An existing header is read first so that fields not set below, such as the point count,
  // survive. A new one starts from zeros.
  if (found) road::JOF_OTKL_GET(h, st);
  h.distance = added;
  std::memcpy(h.station, r.name, 17);
  h.obs_distance = r.obs_distance;
  h.obs_elevation = r.obs_elevation;
  h.stake_height = r.stake;
  const bool centre = std::fabs(r.obs_distance) < kZeroDistance;
  // The elevation of the centre point is known only when the observation was made on it; otherwise
  // the header carries the marker value.
  h.elevation = centre ? r.obs_elevation : kUnknownElevation;
  road::JOF_OTKL_PUT(h, st);
  road::JOF_OTKL_CLOSE(st);
  r.exists = true;
  // Reverses the calculation of DANMEN_DAT_ARI: an observed elevation of 10.25 with a stake of
  // 0.25 gives 10.00 for kind 0 and 10.25 for kind 4.
  if (centre) DAMEN_JUDAN_PUT(key, r.obs_elevation - r.stake, r.obs_elevation);
}

int32_t KAKUNIN1(double added) {
  road::OCTCDISP(1, 5, 0, qor::PStr("[ENTER]").raw());
  int32_t key = 0;
  for (;;) {
    road::KEYCODE(5, 8, key);
    // The menu item set up in DSP_GAMEN1 answers -910. It opens the measured-value input and then
    // returns to this wait, so the caller does not receive that code.
    if (key == -910) {
      bool f1 = false, f2 = false;
      INP_KENSOKUCHI(added, f1, f2, false);
      continue;
    }
    if (key == 1 || key == 5 || key == 7 || key == 8 || key == 9) break;
  }
  road::OCTPCLR(5, 0, 5, 27);
  return key;
}

// Does nothing for a section that is not stored. Keys 5 and 8 delete, key 9 only sends the cursor
// to field 0, and keys 1 and 7 leave both the data and `field` unchanged.
void DAN_DEL_SYORI(double added, int32_t& field) {
  Run& r = run();
  if (!r.exists) return;
  road::OCTCDISP(6, 5, 1, qor::PStr("データを削除します。").raw());
  int32_t key = 0;
  do road::KEYCODE(5, 22, key);
  while (key != 1 && key != 5 && key != 7 && key != 8 && key != 9);
  if (key == 5 || key == 8) {
    int32_t st = 0;
    road::JOF_OTKL_DEL(r.section, st);
    // The symbols are filed by distance and not by section number, so they need a deletion of
    // their own.
    road::FKIGO_ERASE(section_key(added));
    r.exists = false;
    clear_fields();
    r.name[0] = 0;
    show_values();
    field = 0;
  } else if (key == 9) {
    field = 0;
  }
  road::OCTPCLR(5, 0, 5, 27);
}

// Finds the smallest distance among the stored sections and converts it to a station and plus
// distance. Without any section the run starts from distance 0.
void FIRST_TUIKA_GET(int32_t& station, double& plus, double& added) {
  added = 0;
  int32_t count = 0;
  road::JOF_O_MAX(count);
  bool first = true;
  // The existing headers in number order; the walk ends after `count` of
  // them or at the last section number.
  int32_t seen = 0;
  for (int32_t n = 1; n <= kMaxSections && seen < count; ++n) {
    int32_t s = n;
    double d = 0;
    if (!road::JOF_OTKL_SEEK(0, s, d)) continue;
    ++seen;
    // `first` keeps the initial 0 from counting as a minimum: sections at 40 and 20 give 20, not
    // 0.
    if (first || d < added) added = d;
    first = false;
  }
  road::sok::KYORI_SOKTEN(added, station, plus);
}

// Builds prefix, station number and, if there is one, "+" with the remainder. With origin 0 and
// pitch 20, 47.5 is station 2 with remainder 7.5. The result is padded or cut to 16 bytes.
std::string station_name(const std::string& prefix, double added, double pitch, double origin, int decimals) {
  const double x = added - origin, p = pitch;
  int64_t n = 0;
  double rem = 0;
  if (p != 0) {
    if (x >= 0) {
      n = static_cast<int64_t>(std::trunc(x / p));
      rem = x - static_cast<double>(n) * p;
    } else {
      // Below the origin the number is taken one lower so that the remainder counts forward: -30
      // gives -2 with remainder 10. An exact multiple would come out as a full pitch, -20 as -2
      // with 20, which the next test turns into -1 with 0.
      n = static_cast<int64_t>(std::trunc((x - p) / p));
      rem = x - static_cast<double>(n) * p;
      if (std::fabs(rem - p) < kZeroDistance) {
        rem = 0;
        ++n;
      }
    }
  } else {
    // Without a pitch there are no stations to count, so the whole distance becomes the remainder
    // of station 0.
    rem = x;
  }
  std::string name = prefix + std::to_string(n);
  if (std::fabs(rem) >= kZeroDistance) {
    uint8_t t[32] = {};
    road::FMPR(rem, 6, decimals, 0, t);
    name += "+" + std::string(qor::trim(qor::pstr_view(t)));
  }
  return padded(name, 16);
}

void SET_SOK_NAME(double added, uint8_t* name17) {
  const Run& r = run();
  uint8_t rounding[2] = {};
  road::GET_JDN_SOKMARUME(rounding);
  // The prefix is the last three of the label's eight bytes; the second rounding byte gives the
  // decimals of the remainder.
  std::string prefix(r.label + 5, 3);
  const std::string name = station_name(prefix, added, r.pitch, r.origin, rounding[1]);
  qor::pstr_set(name17, name, 16);
}

}  // namespace xslevinp
