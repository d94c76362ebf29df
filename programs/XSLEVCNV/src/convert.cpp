// The conversion of the computed field book into cross-section ground data.
#include "convert.h"

#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "qcore/file_replace.h"
#include "qcore/paths.h"
#include "qcore/run_log.h"
#include "qcore/text.h"
#include "roadcmn/angles.h"
#include "roadcmn/conditions.h"
#include "roadcmn/console.h"
#include "roadcmn/outline.h"
#include "roadcmn/road_sr.h"
#include "roadcmn/stations.h"
#include "roadcmn/study.h"
#include "roadcmn/symbols.h"
#include "xsfbook/calc.h"
#include "y4conlib/y4conlib.h"
#include "y4dir_lo/y4dir_lo.h"

namespace xslevcnv {

namespace {

using xsfbook::FieldBook;

// The point table, its line bytes and the two line lists (1-based
// positions).
struct Table {
  // Runs parallel to line1: the same index means the same point, so both are inserted into and
  // cleared together.
  std::vector<OUDAN_PNT> points;
  std::vector<bool> line1;
  // Index 0 lists the points whose line1 flag is set, index 1 the others. Adding or removing
  // points makes the lists stale until ALLODAN_DATA_IDXMAKE runs.
  std::vector<int32_t> list[2];
  int32_t current = 0;
  bool pole_second = false;  // the second row of the section is a pole row
  double section_distance = 0;
  xsfbook::Rounding g;
  bool left_mirror = false;
  bool overflow = false;  // the section held more points than the table
};

// One table serves the whole program and is refilled for each section, so conversions cannot be
// nested or run in parallel.
Table& table() {
  static Table t;
  return t;
}

constexpr double kEps = 0.00001;

// The learned-value key of the observation-sheet settings.
constexpr int16_t kSheetStudyKey = 2013;

bool near(double a, double b) { return std::fabs(a - b) < kEps; }

// Gives the 0-based index of the first match, or -1. The search is linear because the table is
// ordered by chains, so distances need not rise from point to point.
int find_at(double d) {
  const Table& t = table();
  for (size_t i = 0; i < t.points.size(); ++i)
    if (near(t.points[i].distance, d)) return int(i);
  return -1;
}

// One row of the walk: a point or nothing more, and the point of its memo
// symbol.
struct Got {
  OUDAN_PNT point{};
  bool line1 = true;
  // The point continues the chain of the point returned before it.
  bool chain = false;
  bool memo = false;
  OUDAN_PNT memo_point{};
};

// The sign of the symbol number moves to the part. The character is a length-prefixed string, so
// byte 0 becomes 1 only when there is a character other than blank or zero.
void set_symbol(OUDAN_PNT& p, const road::KIGO_PARAM& k, bool character) {
  int32_t group = 0, part = 0;
  road::GET_GRP_PRT(k.no, group, part);
  p.group = int16_t(group);
  p.part = int16_t(k.no < 0 ? -part : part);
  p.value1 = k.p1;
  p.value2 = k.p2;
  if (character && k.chr != ' ' && k.chr != 0) {
    p.character[0] = 1;
    p.character[1] = k.chr;
  }
}

// The symbol of the row's entry in the section's symbol work file and the
// second symbol its memo names after "&".
void row_symbols(int row_no, bool left, Got& out) {
  road::KIGO_PARAM k{};
  uint8_t memo[81] = {};
  int32_t st = 0;
  road::FKIGO_GET2(row_no, k, memo, st);
  if (st != 0) return;
  if (k.no != 0) set_symbol(out.point, k, road::KNO_HA_MOJIKIGO(k.no));
  // The memo starts with its length byte; the cap at 80 keeps the view inside the 81-byte buffer.
  const size_t n = memo[0] > 80 ? 80 : memo[0];
  const std::string_view text(reinterpret_cast<const char*>(memo + 1), n);
  const size_t amp = text.find('&');
  // At least two characters must follow the "&": "A&12" leaves two and is read, "A&1" leaves one
  // and is ignored.
  if (amp == std::string_view::npos || n - amp - 1 < 2) return;
  uint8_t second[81] = {};
  second[0] = uint8_t(n - amp - 1);
  std::memcpy(second + 1, text.data() + amp + 1, second[0]);
  road::KIGO_PARAM m{};
  road::MEMODATA_GET_NO(second, left, m);
  if (m.no == 0) return;
  out.memo = true;
  out.memo_point = OUDAN_PNT{};
  // The second symbol becomes a point of its own at the same place as the row's point.
  out.memo_point.distance = out.point.distance;
  out.memo_point.height = out.point.height;
  out.memo_point.group = m.group;
  out.memo_point.part = int16_t(m.no < 0 ? -m.part : m.part);
  out.memo_point.value1 = m.p1;
  out.memo_point.value2 = m.p2;
  if (m.chr != ' ' && m.chr != 0) {
    out.memo_point.character[0] = 1;
    out.memo_point.character[1] = m.chr;
  }
}

// DATA_GET: reads rows up to the next plotted point row.
bool DATA_GET(int32_t mode, Got& out, int& row_no) {
  Table& t = table();
  bool skipped = false;
  bool line1 = true;
  uint8_t row[road::kFxRow];
  for (;;) {
    int32_t st = 0;
    road::JOF_OOKL_GET(row, st);
    if (st != 0) return false;
    // Skipped rows count too, because the number is the key with which row_symbols looks up the
    // row's symbol.
    ++row_no;
    const uint8_t kind = row[0];
    if (kind == xsfbook::kPole && row_no == 2) t.pole_second = true;
    // Byte offsets of the row's plot flag and second-line flag, which differ by row kind. An
    // offset left at -1 must not be used as an index; the tests below check the kind first for
    // that reason.
    int plot_at = -1, second_at = -1;
    switch (kind) {
      case 6:
      case 10: plot_at = 52; break;
      case 7: plot_at = 32, second_at = 42; break;
      case 8:
      case 9: plot_at = 36, second_at = 46; break;
      case 11:
      case 14: plot_at = 31, second_at = 41; break;
      case 12: break;
      default:
        skipped = true;
        continue;
    }
    // Kinds 6 and 10 carry no second-line flag, the kind itself decides: 6 is the first line, 10
    // the second. Kind 12 belongs to the first line. For the rest a zero flag means the first
    // line, and kind 9 changes the value only when its flag is zero.
    if (kind == 6 || kind == 10) line1 = kind == 6;
    else if (kind == 12) line1 = true;
    else if (kind != 9 || row[second_at] == 0) line1 = row[second_at] == 0;
    // Mode 2 takes unplotted rows as well. A row passed over here sets skipped, so the next point
    // starts a new chain instead of being joined across the gap.
    const bool plotted = kind == 12 || mode == 2 || row[plot_at] == 1;
    if (!plotted) {
      skipped = true;
      continue;
    }
    OUDAN_PNT p{};
    // Kind 12 has its height worked out here as the difference of two stored values, rounded with
    // the ground rounding. It never continues a chain, though a later row may continue from it.
    if (kind == 12) {
      p.distance = qor::ld_f32(row + 16);
      p.height = float(xsfbook::round_with(t.g, double(qor::ld_f32(row + 12)) - double(qor::ld_f32(row + 20))));
      out.chain = false;
    } else {
      const int at = xsfbook::result_offset(kind);
      p.distance = qor::ld_f32(row + at);
      p.height = qor::ld_f32(row + at + 4);
      out.chain = row[plot_at + 1] != 0 && !skipped;
    }
    out.point = p;
    out.line1 = line1;
    out.memo = false;
    // The side is needed only to resolve the memo symbol. Kinds 11 and 12 take it from the
    // distance, where the centre counts as left; the other kinds have a flag in the row.
    if (run().symbols) {
      bool left = false;
      if (kind == 11 || kind == 12) left = p.distance <= kEps;
      else if (kind == 14) left = row[50] != 0;
      else left = row[12] != 0;
      row_symbols(row_no, left, out);
    }
    return true;
  }
}

}  // namespace

Run& run() {
  static Run r;
  return r;
}

// The value is not checked and later indexes the line lists, so it must be 0, 1 or 2.
void SELECT_LINE(int32_t line) { table().current = line; }

int32_t CNT_OUDAN_PNT() {
  const Table& t = table();
  return t.current == 0 ? int32_t(t.points.size()) : int32_t(t.list[t.current - 1].size());
}

namespace {
int position(int32_t i) {
  const Table& t = table();
  if (i < 1 || i > CNT_OUDAN_PNT()) return -1;
  return t.current == 0 ? i - 1 : t.list[t.current - 1][i - 1] - 1;
}
}  // namespace

// An index out of range leaves p as the caller set it.
void GET_OUDAN_PNT(int32_t i, OUDAN_PNT& p) {
  const int at = position(i);
  if (at >= 0) p = table().points[at];
}

// Writes to the shared table, so a change made through one line is also seen through the whole
// table. An index out of range is ignored.
void PUT_OUDAN_PNT(int32_t i, const OUDAN_PNT& p) {
  const int at = position(i);
  if (at >= 0) table().points[at] = p;
}

// Flags true, false, true give the lists {1, 3} and {2}. Table order is kept within each line.
void ALLODAN_DATA_IDXMAKE() {
  Table& t = table();
  t.list[0].clear();
  t.list[1].clear();
  for (size_t i = 0; i < t.points.size(); ++i) t.list[t.line1[i] ? 0 : 1].push_back(int32_t(i + 1));
}

// Collects the rows as raw points grouped into chains, sorts the chains, then copies them to the
// table with each chain turned to run from left to right. A section whose rows cannot be started
// gives true with an empty table.
bool ALLODAN_GET(int32_t mode) {
  Table& t = table();
  t.pole_second = false;
  t.points.clear();
  t.line1.clear();
  std::vector<Got> raw;
  std::vector<std::pair<int, int>> chains;  // [first, last] in raw
  uint8_t scratch[road::kFxRow];
  int32_t st = 0;
  road::JOF_OOKL_TOP(scratch, st);
  if (st != 0) return true;
  int row_no = 0;
  Got g;
  while (DATA_GET(mode, g, row_no)) {
    // Checked before storing, with the memo's extra point included: 299 points plus a row with a
    // memo symbol would make 301, so the section is refused.
    if (int(raw.size()) + (g.memo ? 2 : 1) > kMaxPoints) return false;
    if (!g.chain || chains.empty()) chains.push_back({int(raw.size()), int(raw.size())});
    else chains.back().second = int(raw.size());
    raw.push_back(g);
    if (g.memo) {
      // The memo point follows its row directly and stays in the same chain.
      Got second = g;
      second.point = g.memo_point;
      chains.back().second = int(raw.size());
      raw.push_back(second);
    }
  }
  // Chains in the order of their first distance (an exchange sort).
  for (size_t i = 0; i < chains.size(); ++i)
    for (size_t j = i + 1; j < chains.size(); ++j)
      if (raw[chains[i].first].point.distance > raw[chains[j].first].point.distance) std::swap(chains[i], chains[j]);
  for (const auto& [first, last] : chains) {
    const double d0 = raw[first].point.distance, d1 = raw[last].point.distance;
    // A chain read as -2, -5 is copied as -5, -2. When both ends have the same distance, the
    // reading order is kept right of the centre and reversed at or left of it.
    const bool forwards = d0 < d1 || (d0 == d1 && d0 > kEps);
    for (int k = 0; k <= last - first && int(t.points.size()) < kMaxPoints; ++k) {
      const Got& e = raw[forwards ? first + k : last - k];
      t.points.push_back(e.point);
      t.line1.push_back(e.line1);
    }
  }
  ALLODAN_DATA_IDXMAKE();
  return true;
}

// Does nothing when the table is empty or full, so callers use find_at to see whether the point
// went in. The new point goes before the first one with a greater distance: 0 into -4, 2, 6 lands
// before 2. It joins the first line, and the caller must rebuild the line lists.
void INSERT_OUDAN_DATA(double distance, double height) {
  Table& t = table();
  const size_t n = t.points.size();
  if (n < 1 || n > size_t(kMaxPoints - 1)) return;
  OUDAN_PNT p{};
  p.distance = float(distance);
  p.height = float(xsfbook::round_with(t.g, height));
  size_t at = n;
  for (size_t i = 0; i < n; ++i)
    if (t.points[i].distance > p.distance) {
      at = i;
      break;
    }
  t.points.insert(t.points.begin() + long(at), p);
  t.line1.insert(t.line1.begin() + long(at), true);
}

void JUDAN_DATA_GET(bool& found, double& value) {
  found = false;
  value = 0;
  if (road::JDNWF_SEEK(4, table().section_distance)) return;  // true: none there
  uint8_t rec[36] = {4};
  double d = 0;
  int32_t st = 0;
  road::JDNWF_READ(d, rec, st);
  if (st != 0) return;
  found = true;
  value = qor::ld_f32(rec + 1);
}

namespace {
// Reads the ground height already stored for this section; value is untouched when there is none.
bool kind0_value(double& value) {
  if (road::JDNWF_SEEK(0, table().section_distance)) return false;
  uint8_t rec[36] = {0};
  double d = 0;
  int32_t st = 0;
  road::JDNWF_READ(d, rec, st);
  if (st != 0) return false;
  value = qor::ld_f32(rec + 1);
  return true;
}
}  // namespace

// Fills the table, then makes sure the observation point and, where it belongs, the centre are in
// it. Result stays 1 for an empty or overfull section; t.overflow tells the two apart, as only the
// overfull one counts as a failure.
void ODATA_CVT(int32_t mode, road::ODAN_HEAD& h, int32_t& result) {
  Table& t = table();
  t.g = xsfbook::load_pairs().g;
  result = 1;
  t.overflow = false;
  if (!ALLODAN_GET(mode)) {
    t.overflow = true;
    qor::append_run_log("XSLEVCNV.LOG",
                        "section at " + std::to_string(t.section_distance) + ": more than 300 points, not converted");
    t.points.clear();
    t.line1.clear();
    ALLODAN_DATA_IDXMAKE();
    return;
  }
  if (t.points.empty()) return;
  result = 0;
  bool centre_added = false;
  const double obs_d = h.obs_distance;
  const bool obs_zero = std::fabs(obs_d) < kEps;
  // The observation point.
  if (find_at(obs_d) < 0) {
    // At the centre the point takes the ground height; elsewhere it takes the observation
    // elevation less the stake height.
    INSERT_OUDAN_DATA(obs_d, obs_zero ? double(h.ground_height) : double(h.obs_elevation) - h.stake_height);
    if (near(obs_d, 0) && find_at(obs_d) >= 0) centre_added = true;
    if (find_at(obs_d) < 0 && !obs_zero) {
      h.obs_elevation = float(double(h.obs_elevation) - h.stake_height);
      INSERT_OUDAN_DATA(obs_d, h.obs_elevation);
    }
  }
  // The centre.
  if (find_at(0) < 0) {
    const double first = t.points.front().distance, last = t.points.back().distance;
    // The product of the outer distances shows whether the section reaches the centre: -3 and 5
    // give -15 and the centre is added, 2 and 9 give 18 and it is not, unless the second row is a
    // pole row.
    if (first * last < kEps || t.pole_second) {
      INSERT_OUDAN_DATA(0, h.ground_height);
      centre_added = true;
    }
  }
  ALLODAN_DATA_IDXMAKE();
  // An added centre has no measured height, so it is replaced by a stored or interpolated one.
  // More than two points are needed so that two others remain to interpolate from.
  if (centre_added && t.points.size() > 2 && !obs_zero) {
    const int c = find_at(0);
    if (c >= 0) {
      const int n = int(t.points.size());
      // The neighbours on both sides are used. At an end of the table the two nearest points on
      // the one side serve instead, so the height is extrapolated: with five points and the centre
      // last, indexes 2 and 3.
      int i1 = c - 1, i2 = c + 1;
      if (c == 0) i1 = 1, i2 = 2;
      else if (c == n - 1) i1 = n - 3, i2 = n - 2;
      const OUDAN_PNT &p1 = t.points[i1], &p2 = t.points[i2], &pc = t.points[c];
      double height = 0;
      if (!kind0_value(height)) {
        // From -2 at 10.0 and 3 at 10.5 the centre gets 10.0 + 0.5 / 5 * 2 = 10.2. The zero tests
        // avoid dividing by a zero distance and fall back to the first height.
        const double dd = double(p2.distance) - p1.distance, dh = double(p2.height) - p1.height,
                     dc = double(pc.distance) - p1.distance;
        if (std::fabs(dd) < kEps || std::fabs(dh) < kEps || std::fabs(dc) < kEps) height = p1.height;
        else height = p1.height + dh / dd * dc;
      }
      t.points[c].height = float(height);
      // The head is updated and stored too, so that the section's ground height agrees with its
      // centre point.
      h.ground_height = float(height);
      int32_t st = 0;
      road::JOF_OTKL_PUT(h, st);
      ALLODAN_DATA_IDXMAKE();
    }
  }
}

namespace {
qor::HostPath work_file(int32_t line) {
  char drive = ' ';
  DRIVETESTDRIVE(100, &drive);
  uint8_t folder[256] = {};
  DRIVETESTDIRECTORY(100, folder);
  const std::string name = std::string(reinterpret_cast<const char*>(folder + 1), folder[0]) +
                           (line == 1 ? "GR_OUDAN.WF1" : "GR_OUDAN.WF2");
  return qor::host_path(name);
}
}  // namespace

// Errors are ignored, so a file that does not exist is no problem.
void REMOVE_WORK_FILE(int32_t line) {
  const qor::HostPath path = work_file(line);
  std::error_code ec;
  if (path.ok()) std::filesystem::remove(path.path, ec);
}

void JUDAN_DATA_PUT(const uint8_t* station17, double elevation, double ground, double obs_distance) {
  Table& t = table();
  // Changes the shared distance itself, so the figures stored afterwards use the same rounded
  // value: 12.3456 becomes 12.346.
  t.section_distance = std::round(t.section_distance * 1000) / 1000;
  const double d = t.section_distance;
  uint8_t rec[36] = {0};
  double at = d;
  int32_t st = 0;
  // An existing record is read first, so that the fields not set below keep their contents.
  if (!road::JDNWF_SEEK(0, d)) road::JDNWF_READ(at, rec, st);
  rec[0] = 0;
  size_t n = station17[0] > 16 ? 16 : station17[0];
  const char* name = reinterpret_cast<const char*>(station17 + 1);
  while (n > 0 && name[n - 1] == ' ') --n;
  const std::string_view text(name, n);
  const std::string_view marker(run().marker, 3);
  // The name field is a length byte and eight characters, blank-filled. Longer names are cut, and
  // a name containing the marker is stored as empty.
  std::memset(rec + 8, ' ', 9);
  rec[8] = 0;
  if (n > 0 && text.find(marker) == std::string_view::npos) {
    const size_t m = n > 8 ? 8 : n;
    rec[8] = uint8_t(m);
    std::memcpy(rec + 9, name, m);
  }
  qor::st_f32(rec + 1, float(ground));
  road::JDNWF_WRITE(d, rec, st);
  uint8_t k4[36] = {4};
  const bool existed = !road::JDNWF_SEEK(4, d);
  if (existed) road::JDNWF_READ(at, k4, st);
  k4[0] = 4;
  // With the observation at the centre the elevation replaces whatever was stored. Otherwise the
  // ground height is written only where no record existed, so an earlier value is kept.
  if (std::fabs(obs_distance) < kEps) {
    qor::st_f32(k4 + 1, float(elevation));
    road::JDNWF_WRITE(d, k4, st);
  } else if (!existed) {
    qor::st_f32(k4 + 1, float(ground));
    road::JDNWF_WRITE(d, k4, st);
  }
}

// Flips the signs in place, so a second call on the same table would undo the first. Points at the
// centre are left alone.
void LEFT_KIGOU_CHG() {
  Table& t = table();
  if (!t.left_mirror) return;
  for (OUDAN_PNT& p : t.points)
    if (p.distance < -kEps && p.part != 0) p.part = int16_t(-p.part);
}

namespace {
// The cross-section head of the section on the road database and its
// longitudinal data.
void put_head(const road::ODAN_HEAD& h, int32_t station, double plus) {
  const bool existing = road::DANMEN_CHECK(station, float(plus));
  uint8_t head[38] = {};
  road::DANMEN_OPEN(int16_t(station), float(plus), head);
  const double g = h.ground_height;
  // The datum is a multiple of 5 taken below the ground height: 23.4 gives 20, and 20.5 gives 15
  // because 1 is subtracted first.
  const float datum = float(5.0 * std::trunc(std::trunc(g - 1) / 5));
  // Only a new section gets these defaults; an existing one keeps its own and has just the heights
  // and datum renewed.
  if (!existing) {
    std::memset(head, 0, 16);
    uint8_t k9[768] = {};
    road::RCL_GRJKN(9, k9);  // JKN_GET_DXDY: the first two reals
    std::memcpy(head + 28, k9, 8);
    qor::st_i16(head + 36, h.drawing);
  }
  qor::st_f32(head + 16, float(g));
  qor::st_f32(head + 20, 0.0f);
  qor::st_f32(head + 24, datum);
  road::PUT_HEAD(head);
  JUDAN_DATA_PUT(h.station, h.elevation, h.ground_height, h.obs_distance);
  road::DANMEN_CLOSE();
  // Must come before the figures are made from the table, which the caller does next.
  LEFT_KIGOU_CHG();
}
}  // namespace

// Line chooses only the file name; the points come from the current line, so SELECT_LINE must be
// called first. The file is the packed 35-byte records one after another, so a change to OUDAN_PNT
// changes its format.
bool WRITE_WORK_FILE(int32_t line) {
  const qor::HostPath path = work_file(line);
  if (!path.ok()) return false;
  std::vector<uint8_t> bytes;
  for (int32_t i = 1; i <= CNT_OUDAN_PNT(); ++i) {
    OUDAN_PNT p{};
    GET_OUDAN_PNT(i, p);
    const uint8_t* b = reinterpret_cast<const uint8_t*>(&p);
    bytes.insert(bytes.end(), b, b + sizeof p);
  }
  std::error_code ec;
  std::filesystem::create_directories(path.path.parent_path(), ec);
  return qor::replace_whole(path.path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), ".$$$");
}

bool FX_ODATA_CVT_MAIN(int32_t mode, bool all_sections, double from, double to, int32_t count) {
  Table& t = table();
  // Turns false on an overfull section or a failed work file, but the loop goes on with the
  // remaining sections.
  bool written = true;
  char path[256];
  std::memset(path, ' ', sizeof path);
  const uint8_t name[17] = {0};
  road::JDB_STT(path, name);
  {
    uint8_t study[256] = {};
    int32_t st = 1;
    road::GR_STUDY_GET(kSheetStudyKey, study, st);
    t.left_mirror = st == 0 && study[0] > 1 && study[91] != 0;
  }
  int32_t existing = 0;
  road::JOF_O_MAX(existing);
  int32_t handled = 0, seen = 0;
  // With all sections every existing section is converted; otherwise those
  // in the range, as many as the calculation counted.
  for (int32_t n = 1; (all_sections || handled < count) && seen < existing && n <= 500; ++n) {
    int32_t section = n;
    double d = 0;
    if (!road::JOF_OTKL_SEEK(0, section, d)) continue;
    // Counts the sections that exist, in range or not, so the loop can stop once all have been met
    // even when numbers are missing between them.
    ++seen;
    if (!all_sections && (d < from - 0.0001 || d > to + 0.0001)) continue;
    int32_t st = 0;
    road::JOF_OTKL_OPEN(n, st);
    if (mode == 0) {
      int32_t symbols = 0;
      road::FKIGO_STT(d, symbols);
    }
    road::ODAN_HEAD h{};
    road::JOF_OTKL_GET(h, st);
    if (st == 0) {
      t.section_distance = d;
      if (mode == 0) {
        road::DISPCREAL(5, 0, 9, 6, 3, d);
        CON_BUF_FLASH(&road::program_ccb());
      }
      // With the observation at the centre, the elevation stored in the longitudinal data takes
      // precedence over the one in the head.
      if (std::fabs(double(h.obs_distance)) < kEps) {
        bool found = false;
        double value = 0;
        JUDAN_DATA_GET(found, value);
        if (found) h.elevation = float(value);
      }
      int32_t station = 0;
      double plus = 0;
      road::sok::KYORI_SOKTEN(d, station, plus);
      int32_t result = 1;
      ODATA_CVT(mode, h, result);
      if (t.overflow) written = false;
      if (result == 0 && mode == 0) {
        // Runs before the lines are stored, since it rounds the section distance and mirrors the
        // left symbols that they use.
        put_head(h, station, plus);
        for (int32_t line = 1; line <= 2; ++line) {
          SELECT_LINE(line);
          const bool points = CNT_OUDAN_PNT() > 0;
          OLINE_KIND_CHG_AP(line == 2 && points ? 2 : 1);
          if (points) ROAD_OUDAN_EDB_MAKE(path, t.section_distance);
        }
        SELECT_LINE(0);
      }
      if (result == 0 && mode == 1) {
        // The file names are the same for all sections, so each converted section replaces the
        // files of the one before.
        for (int32_t line = 1; line <= 2; ++line) {
          SELECT_LINE(line);
          // A line without points leaves no file: one of an earlier
          // section would be taken for this section's.
          if (CNT_OUDAN_PNT() == 0) {
            REMOVE_WORK_FILE(line);
            continue;
          }
          if (!WRITE_WORK_FILE(line)) {
            qor::append_run_log("XSLEVCNV.LOG", "work file " + std::to_string(line) + " not written");
            written = false;
          }
        }
        SELECT_LINE(0);
      }
    }
    // Closes the symbol file opened above, also when the head could not be read.
    if (mode == 0) {
      int32_t symbols = 0;
      road::FKIGO_END(true, symbols);
    }
    int32_t closed = 0;
    road::JOF_OTKL_CLOSE(closed);
    ++handled;
  }
  return written;
}

}  // namespace xslevcnv
