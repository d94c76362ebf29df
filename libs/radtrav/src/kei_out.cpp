// RADTRAVF: the radial-traverse results of the selected routes printed one
// after the other into one free-format list (module KEI_OUT and the main
// procedure of the program).
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "framework/framework.h"
#include "radtrav/radtrav.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "radtrav/selection.h"
#include "survcalc/sheet_records.h"
#include "y4appkit/free_list.h"
#include "y4appkit/output_sheet.h"
#include "y4appkit/progress.h"
#include "y4appkit/sheet_db.h"
#include "y4appkit/survey.h"
#include "y4nam_ma/y4nam_ma.h"

namespace radtrav {

namespace {

using Bytes = std::vector<uint8_t>;
// Routes are printed from their input sheet, because Build::Free computes there and layout_of
// gives it this same layout.
const Layout& In = kInputLayout;
constexpr int32_t kLinesPerPage = 35;

void text(const char* t) { FREE_ST_TEXT(qor::PStr(t).raw()); }

// PRI_NO_NM8: the 22-character name text of an entity name.
void name22(const uint8_t* record, int offset) {
  uint8_t name[41], made[41] = {};
  name_at(record, offset, name);
  GET_ENAME_MAKE(name, 22, made);
  FREE_ST_TEXT(made);
}

// ANGPRB: a radian angle in 12 columns; with digits -60 degrees and
// minutes only, blanks in place of the seconds.
void angle12(double angle, int32_t digits) {
  // The text is length-prefixed: t[0] holds the count and the characters start at t[1].
  uint8_t t[31] = {};
  ANGPR(angle, 9, digits, 1, t);
  if (digits == -60) {
    // Six characters hold degrees and minutes. 270°30'40" becomes 270-31, the 13 blanks make 19
    // characters, and the cut below leaves 270-31 and six blanks.
    std::string s(reinterpret_cast<const char*>(t + 1), std::min<size_t>(t[0], 6));
    s.append(13, ' ');
    qor::pstr_set(t, s, 30);
  }
  // Lowering the length byte cuts the text to the column; a shorter text is not padded.
  if (t[0] > 12) t[0] = 12;
  FREE_ST_TEXT(t);
}

void real12(double value, int32_t digits) { FMPRA(value, 7, digits, 1, 12); }

void page_title() {
  FREE_ST_SPACE(62);
  FREE_ST_TITLE(qor::PStr("＊＊　放射トラバース計算書　＊＊").raw());
  FREE_ST_LF(1);
}

void headings() {
  FREE_ST_SPACE(6);
  FREE_ST_SPACE(3);
  text("器械点     測　 線     視準点");
  // Each pair is the number of blanks in front of a heading, then the heading.
  const std::pair<int, const char*> columns[] = {
      {15, "水  平  角"}, {5, "方  向  角"}, {8, "距　離"}, {9, "ΔＸ"}, {10, "ΔＹ"},
      {11, "Ｘ"},         {12, "Ｙ"},         {9, "測　点"}, {12, "備  考"}};
  for (const auto& [blanks, heading] : columns) {
    FREE_ST_SPACE(blanks);
    text(heading);
  }
  FREE_ST_LF(1);
}

// Prints one record as one line. Record 1 is the station row: it alone shows the instrument, and
// its angle, distance and differences become blanks of the same width so that the later columns
// stay aligned.
void row_line(const Bytes& r, int32_t recno, const uint8_t* instrument, const uint8_t* backsight,
              const Conditions& c) {
  auto real = [&](int off) { return qor::ld_f64(r.data() + off); };
  FREE_ST_SPACE(6);
  if (recno == 1)
    name22(r.data(), In.r_inst_name);
  else
    FREE_ST_SPACE(22);
  FREE_ST_SPACE(2);
  name22(r.data(), In.r_sight_name);
  FREE_ST_SPACE(1);
  if (recno == 1) {
    // The 12 columns of the angle and the 3 blanks that follow it.
    FREE_ST_SPACE(15);
  } else {
    angle12(DMS_RAD(real(In.r_angle)), c.angle_digits);
    FREE_ST_SPACE(3);
  }
  angle12(DMS_RAD(real(In.r_direction)), c.angle_digits);
  FREE_ST_SPACE(2);
  if (recno == 1) {
    // Three numbers of 12 columns, each followed by 2 blanks: 3 x 14 = 42.
    FREE_ST_SPACE(42);
  } else {
    real12(real(In.r_dist), c.dist_digits);
    FREE_ST_SPACE(2);
    real12(real(In.r_dx), c.coord_digits);
    FREE_ST_SPACE(2);
    real12(real(In.r_dy), c.coord_digits);
    FREE_ST_SPACE(2);
  }
  real12(real(In.r_x), c.coord_digits);
  FREE_ST_SPACE(2);
  real12(real(In.r_y), c.coord_digits);
  name22(r.data(), In.r_surv_name);
  FREE_ST_SPACE(2);
  // The check text is worked out while printing, because CAL_AP leaves the check field alone in
  // the Free build.
  uint8_t point[41], attribute[7] = {};
  name_at(r.data(), In.r_sight_name, point);
  // GET_TEN_ZOKU: the free print's form of the check column.
  GET_TEN_ZOKU2(point, instrument, backsight, real(In.r_x), real(In.r_y), c, true, attribute);
  FREE_ST_TEXT(attribute);
  FREE_ST_LF(1);
}

// The run's state.
struct Run {
  uint8_t app[9] = {};
  SHEET_REC list{};
  // open means the list sheet has been made, first that no route is printed yet, any that at least
  // one route succeeded.
  bool open = false, first = true, any = false;
  qor::PStr title;
};

void open_list(Run& run) {
  if (run.open) return;
  int32_t st = 0;
  OPN_MAKE_SHEET(run.app, -1, &run.list, &st);
  run.open = true;
}

// MAKE_TRV_SHEET: one route computed on its input sheet and printed.
bool make_route(Run& run, int32_t sheet_number) {
  STT_FORM_MSG(run.app, 2, 28);
  SHEET_REC input{};
  int32_t st = 0;
  READ_SHEET(qor::PStr(kInputSheet).raw(), sheet_number, &input, &st);
  const std::string display = route_display(&input);
  STT_FORM_MSG_ADD(qor::PStr("路線名" + display).raw(), 1);
  int32_t answer = 1;
  // CAL_AP runs only after the outside calculation task has answered 0, and then replaces that
  // answer with its own result.
  if (NET_REMOVE(&input, &answer)) {
    STT_CAL_MSG();
    CAL_AP(Build::Free, &input, &answer);
    END_CAL_MSG();
  }
  // Until a route is printed, each route overwrites the title, so the list ends up named after the
  // first route that succeeded.
  if (run.first) run.title = qor::PStr("放射(複)" + display);
  if (answer == 0) KEISAN_OUT(&input, &run.list, &run.first);
  END_FORM_MSG();
  WRITE_SHEET(&input, &st);
  if (answer != 0) report_failed_route(display);
  return answer == 0;
}

}  // namespace

// Prints one computed route behind whatever the list already holds. The caller keeps one flag for
// the whole run: the call that finds it set opens the list and clears it.
void KEISAN_OUT(const SHEET_REC* input, const SHEET_REC* list, bool* first) {
  STT_NAM_MAKE();
  const Conditions c = read_conditions();
  bool opened_now = false;
  if (*first) {
    FREE_ST_OPEN(list, kLinesPerPage, 1, 2);
    *first = false;
    opened_now = true;
  }
  const survcalc::SheetLabel head = survcalc::label_of(input, kHeadLabel), rows = survcalc::label_of(input, kRowLabel);
  const int32_t n = survcalc::record_count(rows);
  const int32_t h = survcalc::record_count(head);
  Bytes hr(size_t(In.head_size)), r(size_t(In.row_size));
  uint8_t instrument[41] = {}, backsight[41] = {};
  // The record number is h / 25 rounded up, and at least 1: 1 header gives 1, 26 give 2, none
  // gives 1. If the read fails, both names stay empty.
  if (survcalc::read_record(head, std::max<int32_t>(1, (h + 24) / 25), hr.data(), In.head_size)) {
    name_at(hr.data(), In.h_inst_name, instrument);
    name_at(hr.data(), In.h_back_name, backsight);
  }
  // The headings and all n rows are kept together where they fit. 40 rows ask for 41 lines, more
  // than a page of 35, so they start a new page and break again in the loop. A list just opened
  // needs its first title in either case.
  if (!FREE_ST_CHECK(n + 1) || opened_now) {
    FREE_ST_TOP();
    page_title();
  }
  headings();
  for (int32_t i = 1; i <= n; ++i) {
    if (!FREE_ST_CHECK(1)) {
      FREE_ST_TOP();
      page_title();
      headings();
    }
    // A row that cannot be read is left out rather than printed from the
    // row before.
    if (survcalc::read_record(rows, i, r.data(), In.row_size)) row_line(r, i, instrument, backsight, c);
  }
  // A blank line parts this route from the next, but only where the page still has room for it.
  if (FREE_ST_CHECK(1)) FREE_ST_LF(1);
}

void MPE_AP_BOOK(int32_t kind, int32_t form_id) {
  Run run;
  SHEET_FORM_SRH(form_id, run.app);
  // For kinds other than 2 the list is made as soon as buffer 7 has entries; for kind 2 it waits
  // for the first sheet the walk delivers.
  if (kind != 2) {
    int32_t count = 0;
    SB_CNT(7, &count);
    if (count > 0) open_list(run);
  }
  walk_selection(kind, [&](int32_t sheet, bool route) {
    if (kind == 2) open_list(run);
    if (route && make_route(run, sheet)) run.any = true;
  });
  if (!run.open) return;
  int32_t st = 0;
  // The list gets its title and is closed under the form only if some route was printed.
  if (run.any) {
    uint8_t title[256] = {};
    std::memcpy(title, run.title.raw(), 256);
    CLS_MAKE_SHEET_CSK(&run.list, run.app, title, &st);
  } else {
    WRITE2_SHEET(&run.list, &st);
  }
}

}  // namespace radtrav
