// The host's reports after the road programs: the field book's defaults
// and centre sights after XSLEVINP, the missing cross-section sets after
// EARTHVOL.
#include "road_report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "dfaccess/dfaccess.h"
#include "hwydat/sections.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "relstor/relstor.h"
#include "roadcmn/rdb.h"
#include "roadcmn/section_set.h"
#include "terminal_out.h"
#include "y4nubexd/nubex.h"

namespace qorhost {

namespace {

// Internal kinds of the point rows and where their values lie.
constexpr uint8_t kSetUp = 3, kLevel = 8, kLevelAfterStation = 9;
// Byte offsets in a point row. The name begins with a count byte at 1; the other three values are
// read as 32-bit floats, so the checks below need rows of at least 36 bytes.
constexpr int kInstrumentAt = 12, kNameAt = 1, kReadingAt = 24, kDistanceAt = 32;
// The characters a station name keeps.
constexpr size_t kStationName = 16;
// The element kinds of a set, and where a set's name lies.
constexpr uint8_t kSetKinds[] = {13, 63};
constexpr int kSetNameAt = 4;

std::string fixed3(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.3f", v);
  return b;
}

// Reads a counted text: p[0] is the length and the characters follow it. The smaller of count and
// `most` is taken, so a count byte of 200 in a 16-character field still reads 16 characters.
std::string pstr(const uint8_t* p, size_t most) {
  return std::string(reinterpret_cast<const char*>(p + 1), std::min<size_t>(p[0], most));
}

}  // namespace

std::vector<std::string> field_book_notes(const std::vector<FieldBookSection>& sections) {
  std::vector<std::string> out;
  for (const FieldBookSection& s : sections) {
    // The name as typed: the field keeps it blank padded.
    const std::string name(qor::trim_right(pstr(s.head.station, kStationName)));
    const std::string station = "station " + name + " (" + fixed3(s.head.distance) + " m)";
    // The length is taken after trimming, so blank padding does not count. A name typed with
    // exactly 16 characters looks the same as a cut one and is reported too.
    if (name.size() == kStationName)
      out.push_back(station + ": the name fills the " + std::to_string(kStationName) +
                    " characters a station name keeps; a longer one was cut to them");
    // All three conditions must hold: a centre sighted from a distance, or with either height
    // given, is not reported. The distance gets a tolerance, the heights are compared with exact
    // zero.
    if (std::fabs(s.head.obs_distance) <= 0.0001f && s.head.obs_elevation == 0.0f && s.head.elevation == 0.0f)
      out.push_back(station + ": no centre height (taken as 0): the section is levelled from 0 m");
    for (size_t i = 0; i < s.rows.size(); ++i) {
      const uint8_t* r = s.rows[i].data();
      const std::string row = station + " row " + std::to_string(i + 1) + " (" + pstr(r + kNameAt, 10) + ")";
      if (r[0] == kSetUp && qor::ld_f32(r + kInstrumentAt) == 0.0f)
        out.push_back(row + ": no instrument height (taken as 0)");
      if (r[0] != kLevel && r[0] != kLevelAfterStation) continue;
      if (qor::ld_f32(r + kReadingAt) == 0.0f) out.push_back(row + ": no reading (taken as 0)");
      // Independent of the reading check above, so one sight can give two lines. With this
      // tolerance 0.000004 counts as distance 0 and 0.00002 does not.
      if (std::fabs(qor::ld_f32(r + kDistanceAt)) < 0.00001f)
        out.push_back(row + ": a sight at distance 0: it stands for the centre in the ground line, in place of the "
                            "levelled centre");
    }
  }
  return out;
}

// Brackets the reading with the link and the registered server. JOS_END runs only after a start
// that answered 0; unlink, reset and unregister run either way, so a failed start gives an empty
// list and still takes the registration back.
std::vector<FieldBookSection> stored_field_book() {
  // The tables' server in this process for the length of the reading (the
  // tables are files; the host's own listener serves the tasks).
  std::vector<FieldBookSection> out;
  road::rdb_reset();
  nubex::register_server(relstor::kServerName, relstor::make_server());
  road::JOS_LINK();
  int32_t st = -1;
  road::JOS_START(st);
  if (st == 0) {
    for (int32_t n = 1; n <= 500; ++n) {
      // The seek gets a copy, so the loop count and the open below keep their number whatever the
      // seek does with its argument. Numbers without a section are skipped, and numbers above 500
      // are not looked for.
      int32_t section = n;
      double d = 0;
      if (!road::JOF_OTKL_SEEK(0, section, d)) continue;
      road::JOF_OTKL_OPEN(n, st);
      FieldBookSection s;
      road::JOF_OTKL_GET(s.head, st);
      for (;;) {
        std::array<uint8_t, road::kFxRow> row{};
        road::JOF_OOKL_GET(row.data(), st);
        if (st != 0) break;
        s.rows.push_back(row);
      }
      road::JOF_OTKL_CLOSE(st);
      out.push_back(s);
    }
    road::JOS_END(st);
  }
  road::JOS_UNLINK();
  road::rdb_reset();
  nubex::unregister_server(relstor::kServerName);
  // Stable, so sections at equal distances stay in number order: sections 1, 2, 3 at 40, 20, 40 m
  // come out as 2, 1, 3.
  std::stable_sort(out.begin(), out.end(),
                   [](const FieldBookSection& a, const FieldBookSection& b) { return a.head.distance < b.head.distance; });
  return out;
}

std::vector<std::string> drawing_set_names(const std::string& drawing) {
  std::vector<std::string> out;
  dfa_dbcb cb{};
  if (db_open_ex(&cb, drawing.c_str(), 0, 1) != 0) return out;
  int32_t id = 0;
  db_head(&cb);
  while (db_rtn(&cb, &id) == 0) {
    const uint8_t* bytes = nullptr;
    const int32_t n = db_view(&cb, &bytes);
    // The length test comes first because the name takes bytes 4 to 19: an element shorter than 20
    // bytes would be read past its end.
    if (bytes && n >= kSetNameAt + 16 && std::find(std::begin(kSetKinds), std::end(kSetKinds), bytes[0]) != std::end(kSetKinds))
      out.emplace_back(reinterpret_cast<const char*>(bytes + kSetNameAt), 16);
    db_skp(&cb);
  }
  db_close(&cb);
  return out;
}

std::vector<std::string> missing_set_notes(const std::vector<double>& stations, const std::vector<std::string>& names) {
  std::vector<std::string> out;
  for (double d : stations) {
    const std::string want = road::section_set_name(d);
    // The comparison covers trailing blanks, so `names` must keep the padding that
    // section_set_name gives. The blanks are stripped below for display only.
    if (std::find(names.begin(), names.end(), want) != names.end()) continue;
    std::string shown = want;
    while (!shown.empty() && shown.back() == ' ') shown.pop_back();
    out.push_back(fixed3(d) + " m: no set \"" + shown + "\"");
  }
  return out;
}

void report_road_task(const std::string& program, const std::string& drawing) {
  std::vector<std::string> lines;
  std::string head;
  if (program == "XSLEVINP") {
    lines = field_book_notes(stored_field_book());
    head = "field book: values taken by default or standing for the centre (as stored):";
  } else if (program == "EARTHVOL" && !drawing.empty()) {
    lines = missing_set_notes(hwydat::ground_stations(), drawing_set_names(drawing));
    head = "earthwork volumes: the drawing " + drawing + " has no cross-section set of " +
           std::to_string(lines.size()) + (lines.size() == 1 ? " station" : " stations") +
           " of the route; EARTHVOL looks a station's section up by the set named \"現況\" and the added "
           "distance as %7.3f and answers \"横断図を作図してください。\" where there is none:";
  }
  if (lines.empty()) return;
  // The head must be an argument of %s, not the format itself: the EARTHVOL head contains the text
  // %7.3f, which printf would take for a conversion without a value.
  std::printf("%s\n", terminal_text(head).c_str());
  for (const std::string& l : lines) std::printf("  %s\n", terminal_text(l).c_str());
}

}  // namespace qorhost
