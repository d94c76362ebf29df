// The field-book calculation over the FX sections: the rows of a section,
// the centre ground height of its header and the walk over the sections.
#include <cmath>
#include <cstring>

#include "qcore/text.h"
#include "roadcmn/console.h"
#include "roadcmn/rdb_tables.h"
#include "y4conlib/y4conlib.h"
#include "xsfbook/calc.h"

namespace xsfbook {

namespace {

// Section numbers the FX set takes.
constexpr int32_t kLastSection = 500;

}  // namespace

void MSG_OPN(const char* text) {
  const qor::PStr t{std::string_view(text)};
  const int16_t width = int16_t((t.len + 1) / 2 * 2);
  road::DSP_OPEN(width, 1);
  CON_ATTR(&road::program_ccb(), 1);
  road::COLORSET(4);
  road::OCTDISP(0, 0, t.raw());
  CON_ATTR(&road::program_ccb(), 2);
}

void MSG_CLS() { road::DSP_CLOSE(); }

// Rows must be taken in file order, since each result depends on the state left by the rows before
// it. A bad status ends the walk.
void OKYORI_JIBANH_SANSYUTU(road::ODAN_HEAD& header) {
  FieldBook& fb = field_book();
  fb.begin_section(header);
  uint8_t row[road::kFxRow] = {};
  uint8_t next[road::kFxRow] = {};
  int32_t st = 0;
  road::JOF_OOKL_TOP(row, st);
  while (st == 0) {
    road::JOF_OOKL_GET2(row, st);
    if (st != 0) break;
    const uint8_t kind = row[0];
    const bool pair = kind == kBacksight2;
    // A kind 5 row is handled together with the sight that follows it, because that sight carries
    // the point name and completes the backsight.
    if (pair) {
      road::JOF_OOKL_GET(row, st);
      if (st == 0) road::JOF_OOKL_GET2(next, st);
      if (st != 0) break;
    }
    if (kind == kLevelSetup || kind == kSetup || kind == kBacksight1 || kind == kBacksight2 || kind == kRemote)
      fb.choose_reference(row, next);
    fb.LINE_PRN_OUT(row, header);
    if (pair) {
      // Without an observation elevation the entry of the kind 5 row is removed, so the point
      // stands in the table once, as computed by its sight.
      if (!obs_elevation_set(header.obs_elevation) && !fb.table.empty()) fb.table.pop_back();
      fb.LINE_PRN_OUT(next, header);
    }
    // Of a pair only the second row is written, as kind 5 has no result fields.
    road::JOF_OOKL_PUT(pair ? next : row, st);
  }
}

// A temporary book lends its centre_ground, leaving the shared state untouched. The result
// replaces any ground height a first set-up row put in the header.
void HEAD_DATA_PUT(road::ODAN_HEAD& header, const std::vector<Computed>& table) {
  FieldBook probe;
  probe.table = table;
  header.ground_height = float(probe.centre_ground());
  int32_t st = 0;
  road::JOF_OTKL_PUT(header, st);
}

void OUDAN_DATA_CALC(int32_t mode, bool all_sections, double from, double to, int32_t& count,
                     int32_t& status) {
  FieldBook& fb = field_book();
  if (mode == 0) MSG_OPN("横断地盤高計算中・・");
  // Loaded once per run, so all sections share the same rounding.
  fb.pairs = load_pairs();
  int32_t existing = 0;
  road::JOF_O_MAX(existing);
  // The small margin keeps a section lying on a bound inside the range despite floating-point
  // error.
  auto in_range = [&](double d) { return from - 0.00001 < d && d < to + 0.00001; };
  // The walks stop after the sections that exist (numbers may have gaps),
  // and never go past the last section number the set takes.
  count = 0;
  int32_t seen = 0;
  for (int32_t n = 1; seen < existing && n <= kLastSection; ++n) {
    int32_t section = n;
    double d = 0;
    if (!road::JOF_OTKL_SEEK(0, section, d)) continue;
    ++seen;
    // Counts by range even when all_sections is set.
    if (in_range(d)) ++count;
  }
  status = 0;
  seen = 0;
  for (int32_t n = 1; seen < existing && n <= kLastSection; ++n) {
    int32_t section = n;
    double d = 0;
    if (!road::JOF_OTKL_SEEK(0, section, d)) continue;
    ++seen;
    if (!all_sections && !in_range(d)) continue;
    road::JOF_OTKL_OPEN(n, status);
    road::ODAN_HEAD header{};
    road::JOF_OTKL_GET(header, status);
    if (status == 0) {
      OKYORI_JIBANH_SANSYUTU(header);
      HEAD_DATA_PUT(header, fb.table);
    }
    // The close has its own status variable, so the caller still gets that of the header access.
    int32_t closed = 0;
    road::JOF_OTKL_CLOSE(closed);
  }
  if (mode == 0) MSG_CLS();
}

}  // namespace xsfbook
