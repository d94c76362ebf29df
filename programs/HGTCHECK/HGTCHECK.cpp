// The height check (main module HGTCHECK): one levelling route read from the
// work sheet, leg by leg from the distance table with the eccentric
// stations reduced, the heights carried to the end and closed against the
// known end height; the results written to the list, the work sheet, the
// reference-point table, the distance table and the route-accuracy table.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "framework/framework.h"
#include "hgtcheck.h"
#include "qcore/text.h"
#include "survcalc/names.h"
#include "survcalc/route_accuracy.h"
#include "survcalc/sheet_records.h"
#include "survcalc/tolerance.h"
#include "survchk/hensin.h"
#include "survchk/ten2.h"
#include "survchk/yoten.h"
#include "y4appkit/conditions.h"
#include "y4appkit/console.h"
#include "y4appkit/enames.h"
#include "y4appkit/obs_tables.h"
#include "y4appkit/sheet_db.h"
#include "y4appkit/survey.h"

namespace hgtcheck {

namespace {

constexpr int32_t kPoints = 500;     // route points, over-limit legs
constexpr int32_t kEccentric = 500;  // eccentric pairs
constexpr int32_t kToleranceRow = 10;

// The roundings are digits and method. JYOKEN_SET replaces these defaults before anything is
// calculated.
struct Conditions {
  int8_t grade = 0;
  HIG_ROUNDING angles{0, 1}, distances{3, 1}, elevations{3, 1}, heights{3, 1};
  bool zenith = false;
};

// A 41-byte item value: a length byte and up to 40 bytes.
struct Name41 {
  uint8_t raw[41] = {};
  std::string text() const { return std::string(qor::pstr_view(raw)).substr(0, 40); }
};

// Filled at the start of compute() and emptied at the end of go(). It stands outside Run because
// the list asks for it through YOTEN_CHECKG while the legs are printed.
survchk::KnownPoints g_known;  // of the current run, for the list as well

// Gives the form of a name used for comparing and looking up. The raw names are kept beside it,
// since those go back to the work sheet.
std::string normalised(int32_t kind, const Name41& n) {
  uint8_t b[41] = {};
  qor::pstr_set(b, n.text(), 40);
  ENM_CHG(kind, b);
  return std::string(qor::pstr_view(b));
}

void error(const char* message) { APERROR(1, qor::PStr(message).raw()); }

// One calculation from start to end. The steps pass their results on through the members, so their
// order in compute() matters and an object serves for one go().
class Run {
 public:
  Run(const uint8_t* first, const uint8_t* second) {
    std::memcpy(&input_, first, sizeof input_);
    std::memcpy(&list_, second, sizeof list_);
  }

  // Returns 1 when compute() stopped early, otherwise `result_`, which is 0 or, after a run
  // finished with something left out or refused, 1. The tables are closed and the known points
  // emptied in both cases.
  int32_t go() {
    RDB_KYORI_OPEN(&dist_);
    JYOKEN_SET();
    HIG_JYOKEN_SET();
    // A failed open is just noted here; compute() reports it once the work sheet has been read.
    ten2_open_ = survchk::STT_RKIJUN_TEN() == 0;
    const bool ok = compute();
    RDB_KYORI_CLOSE(&dist_);
    survchk::END_RKIJUN_TEN();
    g_known = {};
    return ok ? result_ : 1;
  }

 private:
  bool compute() {
    if (survchk::YOTEN_SYORI(&PROGRAM_OCB, true, &g_known) != 0) return false;
    // Before the first record is sent, because it resets the list's state and reads its roundings.
    FREE_INIT(list_);
    if (!READ_WORK_SHEET()) return false;
    // The route-accuracy table (in the work folder, with the
    // reference-point table) must take the route's record before anything
    // is stored.
    if (kind_ != 3 && !LOS_CAN_WRITE()) {
      error(kAccuracyNotWritten);
      return false;
    }
    // So must the reference-point table, which takes the route's heights.
    if (!ten2_open_) {
      error(survchk::kTen2NotWritten);
      return false;
    }
    // Not a reason to stop: the run goes on with the pairs that were taken in and ends with 1.
    if (!hensin_.build(false)) result_ = 1;  // the pairs past the table are left out
    // Uses the shared leg record, so it has to be finished before KOUTEI_KEISAN starts carrying
    // heights in it.
    HENSIN_DH_KEISAN();
    ROSEN_HEAD_SET();
    if (!SEIGEN_SET()) return false;
    HEAD_SEND();
    KOUTEI_KEISAN();
    SYURYO_SYORI();
    if (kind_ != 3) PUT_RDB_SEIDO();
    END_SEND();
    // Needs the heights KOUTEI_KEISAN has noted for the true points, so it cannot move ahead of
    // the route.
    HENSIN_RDB_SET();
    WRITE_WORK_SHEET();
    // A height the table refused is said once; the run ends with 1.
    if (ten2_refused_) {
      error(survchk::kTen2NotWritten);
      result_ = 1;
    }
    return true;
  }

  // ------------------------------------------------------------ conditions

  void JYOKEN_SET() {
    // Three bytes because item 5 fills all three, and its third one tells whether the vertical
    // angles are zenith angles. Item 1 uses two.
    uint8_t b[3] = {};
    STT_JKN_WND(5);
    RCL_JKN_DATA(1, b, 2);
    cond_.grade = int8_t(b[0]);
    cond_.angles = rounding_item(4);
    RCL_JKN_DATA(5, b, 3);
    cond_.zenith = b[2] == 2;
    cond_.distances = rounding_item(6);
    cond_.heights = rounding_item(7);
    cond_.elevations = rounding_item(8);
    END_JKN_WND();
  }

  // Set once for the whole run. HIG_DATA_SET and the loops replace just the observations and the
  // starting height, so the roundings stay in `leg_` for each HIG_COMP.
  void HIG_JYOKEN_SET() {
    leg_.angles = cond_.angles;
    leg_.distances = cond_.distances;
    leg_.elevations = cond_.elevations;
    leg_.heights = cond_.heights;
  }

  // ------------------------------------------------------------ work sheet

  bool get(int16_t item, int16_t record, void* buf, int16_t length) {
    return survcalc::get_item(&input_, item, record, buf, length) == 0;
  }
  void put(int16_t item, int16_t record, const void* data, int16_t length) {
    survcalc::put_item(&input_, item, record, data, length);
  }

  // Reads the route into raw and normalised names. False means the message has been shown and the
  // run must stop.
  bool READ_WORK_SHEET() {
    get(1, 1, route_raw_.raw, 41);
    route_ = normalised(41, route_raw_);
    // The grade on the sheet is read past. The one from the conditions counts, and
    // WRITE_WORK_SHEET puts it in item 2.
    uint8_t ignored = 0;
    get(2, 1, &ignored, 1);
    get(3, 1, start_raw_.raw, 41);
    start_ = normalised(1, start_raw_);
    get(4, 1, end_raw_.raw, 41);
    // An empty end name stays empty, which is how ROSEN_HEAD_SET recognises a route without an end
    // point.
    end_ = end_raw_.text().empty() ? std::string() : normalised(1, end_raw_);
    get(5, 1, &kind_, 1);
    get(7, 1, &n_, 2);
    // A sheet without this item gets source 1 for the start height. The flag keeps items 14 and 15
    // from being written to such a sheet.
    source_read_ = get(14, 1, &start_source_, 2);
    if (!source_read_) start_source_ = 1;
    if (!get(15, 1, &end_source_, 2)) end_source_ = 1;
    // Checked before the points are read. 500 points pass, 501 end the run.
    if (n_ > kPoints) {
      char m[81];
      std::snprintf(m, sizeof m, "路線の点数が%dを超えています", int(kPoints));
      error(m);
      return false;
    }
    // Sheet records count from 1 and the vectors from 0. All three vectors grow together, so index
    // i - 1 is the same point in each.
    for (int16_t i = 1; i <= n_; ++i) {
      Name41 n;
      get(11, i, n.raw, 41);
      points_raw_.push_back(n);
      points_.push_back(normalised(1, n));
      elevations_.push_back(0);
    }
    GET_NO_FM_ENAME(qor::PStr(route_).raw(), &route_no_);
    return true;
  }

  void WRITE_WORK_SHEET() {
    // The names go back as they were read, not in their normalised form.
    put(1, 1, route_raw_.raw, 41);
    uint8_t grade = uint8_t(cond_.grade);
    put(2, 1, &grade, 1);
    put(3, 1, start_raw_.raw, 41);
    put(4, 1, end_raw_.raw, 41);
    put(5, 1, &kind_, 1);
    put(7, 1, &n_, 2);
    // Item 8 tells how many records of item 13 belong to this run; they name the start points of
    // the legs over the limit.
    const int16_t count = int16_t(over_.size());
    put(8, 1, &count, 2);
    put(9, 1, &closure_, 8);
    put(10, 1, &tolerance_, 8);
    if (source_read_) {
      put(14, 1, &start_source_, 2);
      put(15, 1, &end_source_, 2);
    }
    for (int16_t i = 1; i <= n_; ++i) {
      put(11, i, points_raw_[size_t(i - 1)].raw, 41);
      put(12, i, &elevations_[size_t(i - 1)], 8);
    }
    for (int16_t i = 1; i <= count; ++i) {
      uint8_t b[41] = {};
      qor::pstr_set(b, over_[size_t(i - 1)], 40);
      put(13, i, b, 41);
    }
  }

  // ------------------------------------------------------------ observations

  // Loads the observation from -> to into one direction of the leg record.
  void HIG_DATA_SET(const std::string& from, const std::string& to, int direction) {
    KyoriValues v;
    // Starts as not found, so the zeros below stand unless the table reports 0.
    int32_t st = 1;
    RDB_KYORI_GET(&dist_, from, to, &v, &st);
    double ih = 0, th = 0, angle = 0, slope = 0;
    if (st == 0) {
      ih = v.instrument;
      th = v.target;
      // The heights are rounded here, before DATA_SET adds the parts from the eccentric stations,
      // so those parts are added to rounded values.
      MAR_RTN(cond_.heights.digits, cond_.heights.method, &ih);
      MAR_RTN(cond_.heights.digits, cond_.heights.method, &th);
      angle = KAKU_HEN(v.vertical, cond_.zenith);
      slope = v.slope;
    }
    if (direction == 0) {
      leg_.f_instrument = ih, leg_.f_target = th, leg_.f_angle = angle, leg_.f_slope = slope;
    } else {
      leg_.r_instrument = ih, leg_.r_target = th, leg_.r_angle = angle, leg_.r_slope = slope;
    }
  }

  // Fills both directions of the leg a to b. The pair tells between which stations each direction
  // was really observed and what to add to its instrument and target heights. It is returned
  // because the caller stores heights under those stations.
  survchk::LegPairs DATA_SET(const std::string& a, const std::string& b) {
    survchk::LegPairs p = survchk::DATA_SET_PAIRS(hensin_, a, b);
    HIG_DATA_SET(p.forward_from, p.forward_to, 0);
    HIG_DATA_SET(p.reverse_from, p.reverse_to, 1);
    leg_.f_instrument += p.forward_instrument;
    leg_.f_target += p.forward_target;
    leg_.r_instrument += p.reverse_instrument;
    leg_.r_target += p.reverse_target;
    return p;
  }

  void HENSIN_DH_KEISAN() {
    // With a starting height of 0 the pair is worked out as a leg of its own, and its height
    // difference from the true point to the eccentric one is kept in the entry.
    leg_.h0 = 0;
    for (survchk::HensinEntry& e : hensin_.entries()) {
      HIG_DATA_SET(e.true_point, e.eccentric, 0);
      HIG_DATA_SET(e.eccentric, e.true_point, 1);
      HIG_COMP(&leg_);
      e.height_difference = leg_.height_diff;
    }
  }

  void HENSIN_RDB_SET() {
    for (const survchk::HensinEntry& e : hensin_.entries()) {
      double h = e.elevation;
      // The given heights of the start and end points come before the one noted in the entry. For
      // a loop both lines set the same value.
      if (e.true_point == start_) h = start_elevation_;
      if (e.true_point == end_) h = end_elevation_;
      // The route did not pass this true point, so there is no height to derive the eccentric one
      // from.
      if (h == survchk::kNotReached) continue;
      // For example, a true point at 12.500 and a difference of -0.320 give the eccentric point
      // 12.180.
      const double h2 = h + e.height_difference;
      int32_t st = 0;
      RDB_HYOKO_SET(&dist_, e.true_point, e.eccentric, h, &st);
      RDB_HYOKO_SET(&dist_, e.eccentric, e.true_point, h2, &st);
      write_height(e.eccentric, h2);
    }
  }

  // ------------------------------------------------------------ route

  double known_height(const std::string& name, int16_t source) {
    // Source 1 takes the height from the point data; any other value takes it from the
    // reference-point table.
    if (source == 1) return survchk::point_height(name);
    survchk::Ten2Values v;
    int32_t route = 0, st = 0;
    survchk::RKIJUN_TEN_SERCH_KOUTEI(qor::PStr(name).raw(), &v, &route, &st);
    return v.z;
  }

  // Sets the route kind anew from the names: 3 without an end point, 2 when the route returns to
  // its start, 1 between two different points. The name comparison relies on both being
  // normalised.
  void ROSEN_HEAD_SET() {
    start_elevation_ = known_height(start_, start_source_);
    if (end_.empty()) {
      end_elevation_ = 0;
      kind_ = 3;
    } else if (end_ == start_) {
      end_elevation_ = start_elevation_;
      kind_ = 2;
    } else {
      end_elevation_ = known_height(end_, end_source_);
      kind_ = 1;
    }
  }

  bool SEIGEN_SET() {
    static const double kLegLimits[] = {0.30, 0.20, 0.15, 0.10};
    // Keeps the index into the limits between 0 and 3: grade 1 gives 0.30 and grade 4 gives 0.10.
    if (cond_.grade < 1 || cond_.grade > 4) {
      error("計算条件の等級が１～４ではありません");
      return false;
    }
    leg_limit_ = kLegLimits[cond_.grade - 1];
    int32_t r = 0;
    SEIGEN_GET(kToleranceRow, row_, &r);
    // This value chooses the formula in SYURYO_SYORI, so another value stops the run before the
    // list or the tables receive anything.
    if (row_[5] != 1 && row_[5] != 2) {
      error("許容範囲表の標高の計算方法が１か２ではありません");
      return false;
    }
    return true;
  }

  void write_height(const std::string& name, double z) {
    survchk::Ten2Values v;
    int32_t route = 0, st = 0;
    const qor::PStr p(name);
    // The existing record is read first so that just its height is replaced when it is written
    // back.
    survchk::RKIJUN_TEN_SERCH_KOUTEI(p.raw(), &v, &route, &st);
    v.z = z;
    // Called for each leg and each eccentric pair, so a refusal is remembered here and compute()
    // shows one message for them all.
    if (survchk::RKIJUN_TEN_WRITE_KOUTEI(p.raw(), v, 1, route_no_) != 0) ten2_refused_ = true;
  }

  // Carries the height from point to point: the mean height of a leg is the starting height of the
  // next. Along the way each leg is stored, checked against the limit and sent to the list.
  void KOUTEI_KEISAN() {
    std::string previous = start_;
    double h = start_elevation_;
    sum_s_ = 0;
    // Notes the start height for the true point of the start, so eccentric pairs there can be
    // reduced later.
    hensin_.HENSIN_HON_H_SET(hensin_.HENSIN_CHK(start_).true_point, h);
    for (int16_t i = 1; i <= n_; ++i) {
      const std::string& current = points_[size_t(i - 1)];
      const survchk::LegPairs p = DATA_SET(previous, current);
      leg_.h0 = h;
      HIG_COMP(&leg_);
      elevations_[size_t(i - 1)] = leg_.mean_elevation;
      bool over = false;
      // A leg without an instrument height in both directions has no two results to compare, so it
      // is not counted as over.
      if (leg_.f_instrument != 0 && leg_.r_instrument != 0) {
        double d = std::fabs(leg_.f_elevation - leg_.r_elevation);
        MAR_RTN(cond_.elevations.digits, 1, &d);  // compared as printed
        // Reaching the limit counts as over: at grade 2 a difference of 0.200 is marked. The 1e-9
        // catches a value that falls just short of it as a binary fraction.
        over = d >= leg_limit_ - 1e-9;
      }
      if (over) over_.push_back(previous);
      hensin_.HENSIN_HON_H_SET(p.tb, leg_.mean_elevation);
      write_height(p.tb, leg_.mean_elevation);
      // Copies, because HYOKO_CHK gets their addresses. The height carried on below comes from
      // `leg_` and is not touched.
      double e_previous = leg_.h0, e_current = leg_.mean_elevation;
      hensin_.HYOKO_CHK(p.forward_from, g_known, &e_previous);
      hensin_.HYOKO_CHK(p.reverse_from, g_known, &e_current);
      int32_t st = 0;
      RDB_HYOKO_SET(&dist_, p.forward_from, p.forward_to, e_previous, &st);
      RDB_HYOKO_SET(&dist_, p.reverse_from, p.reverse_to, e_current, &st);
      BODY_SEND(p.ta, p.tb, over);
      previous = current;
      h = leg_.mean_elevation;
      sum_s_ += leg_.mean_distance;
    }
    // With no points in the route this is still the start height.
    end_computed_ = h;
  }

  void SYURYO_SYORI() {
    // Formula 1 grows with the distance, formula 2 with the number of legs. With 10 and 20 in the
    // row and 4000 m, formula 1 gives 0.010 + 0.020 * 2 = 0.050. With 10 and 5 and nine legs,
    // formula 2 gives 0.010 + 0.005 * 3 = 0.025.
    if (row_[5] == 1)
      tolerance_ = row_[6] / 1000.0 + row_[7] / 1000.0 * std::sqrt(sum_s_ / 1000.0);
    else
      tolerance_ = row_[8] / 1000.0 + row_[9] / 1000.0 * std::sqrt(double(n_));
    MAR_RTN(cond_.elevations.digits, 2, &tolerance_);
    closure_ = 0;
    if (kind_ != 3) {
      // Calculated minus given, so a positive closure means the route came out too high.
      closure_ = end_computed_ - end_elevation_;
      MAR_RTN(cond_.elevations.digits, cond_.elevations.method, &closure_);
    }
    // Both values are rounded by now, and a closure equal to the tolerance counts as over.
    closure_over_ = std::fabs(closure_) >= tolerance_;
  }

  void PUT_RDB_SEIDO() {
    LOS_STT();
    LOS_REC r{};
    int32_t st = 0;
    // An existing record of the route is taken as the base, so fields not set below keep their
    // values. Without one the record starts from zeros.
    LOS_GET(route_no_, &r, &st);
    if (st != 0) r = LOS_REC{};
    r.route = route_no_;
    r.accuracy_class = 0;
    r.route_length = sum_s_;
    r.closure = 0;
    r.height_closure = closure_;
    r.height_limit = tolerance_;
    r.order = 450;
    r.shortest_side = 0;
    // The start point and the n_ points after it.
    r.stations = n_ + 1;
    int32_t start_no = 0;
    GET_NO_FM_ENAME(qor::PStr(start_).raw(), &start_no);
    r.start_point = start_no;
    r.backsight_point = 0;
    r.start_direction = 0;
    int32_t end_no = 0;
    GET_NO_FM_ENAME(qor::PStr(end_).raw(), &end_no);
    r.arrival_point = end_no;
    r.connection_point = 0;
    r.arrival_direction = 0;
    LOS_PUT(route_no_, &r, &st);
    LOS_END();
    if (st != 0) error(kAccuracyNotWritten);
  }

  // ------------------------------------------------------------ list records

  void HEAD_SEND() {
    // Starts from zeros, as do the other two records, so bytes not set here have a fixed value
    // when the list copies the whole record.
    PRN_HEAD h{};
    h.kind = kHeadRecord;
    qor::pstr_set(h.route, route_, 40);
    qor::pstr_set(h.start, start_, 40);
    h.start_elevation = start_elevation_;
    qor::pstr_set(h.end, end_, 40);
    h.end_elevation = end_elevation_;
    h.route_kind = kind_;
    KOTEI_PRINT(reinterpret_cast<const uint8_t*>(&h));
  }

  void BODY_SEND(const std::string& from, const std::string& to, bool over) {
    PRN_BODY b{};
    b.kind = kBodyRecord;
    qor::pstr_set(b.from, from, 40);
    qor::pstr_set(b.to, to, 40);
    // The order is what the list's column() expects: 0 to 6 forward, 7 to 13 reverse in the same
    // sequence, 14 the mean height. A change here has to be made there too.
    const double values[15] = {
        leg_.f_angle,      leg_.f_slope,       leg_.f_height_diff, leg_.f_correction,
        leg_.f_instrument, leg_.f_target,      leg_.f_elevation,   leg_.r_angle,
        leg_.r_slope,      leg_.r_height_diff, leg_.r_correction,  leg_.r_instrument,
        leg_.r_target,     leg_.r_elevation,   leg_.mean_elevation};
    std::memcpy(b.values, values, sizeof values);
    b.over = over ? 1 : 0;
    // Unlike the values above, these alternate forward and reverse: instrument heights, target
    // heights, corrected angles.
    const double used[6] = {leg_.f_instrument_used, leg_.r_instrument_used,
                            leg_.f_target_used,     leg_.r_target_used,
                            leg_.f_angle_corrected, leg_.r_angle_corrected};
    std::memcpy(b.used, used, sizeof used);
    KOTEI_PRINT(reinterpret_cast<const uint8_t*>(&b));
  }

  void END_SEND() {
    PRN_END e{};
    e.kind = kEndRecord;
    // END_SYORI prints these by index, so their order is fixed: distance, calculated height, given
    // height, closure, tolerance.
    const double values[5] = {sum_s_, end_computed_, end_elevation_, closure_, tolerance_};
    std::memcpy(e.values, values, sizeof values);
    e.over = closure_over_ ? 1 : 0;
    KOTEI_PRINT(reinterpret_cast<const uint8_t*>(&e));
  }

  SHEET_REC input_{}, list_{};
  int32_t result_ = 0;
  bool ten2_open_ = false;
  bool ten2_refused_ = false;  // a height the reference-point table did not take
  Conditions cond_;
  // One record reused for each eccentric pair and each leg; its results hold until the next
  // HIG_COMP.
  HIG_REC leg_{};
  RDB_TABLE_BLOCK dist_{};
  survchk::HensinTable hensin_{kEccentric};
  Name41 route_raw_, start_raw_, end_raw_;
  std::string route_, start_, end_;
  // The work areas (HEEP_AREA_INIT, HEEP_AREA_FREE): members of the run.
  std::vector<Name41> points_raw_;
  std::vector<std::string> points_;
  std::vector<double> elevations_;
  std::vector<std::string> over_;
  uint8_t kind_ = 0;
  int16_t n_ = 0;
  int16_t start_source_ = 1, end_source_ = 1;
  bool source_read_ = false;
  int32_t route_no_ = 0;
  double start_elevation_ = 0, end_elevation_ = 0, end_computed_ = 0;
  double sum_s_ = 0, leg_limit_ = 0, closure_ = 0, tolerance_ = 0;
  bool closure_over_ = false;
  // The tolerance row: [5] selects the formula, [6] and [7] belong to the first, [8] and [9] to
  // the second.
  int32_t row_[10] = {};
};

}  // namespace

// Lets the list code ask about a known point without access to `g_known`.
bool YOTEN_CHECKG(const std::string& name) { return survchk::YOTEN_CHECKG(g_known, name); }

// `first` describes the work sheet that is read and written back, `second` the sheet for the list.
// Both are copied into the run.
void work(const uint8_t* first, const uint8_t* second, int32_t* result) {
  Run run(first, second);
  *result = run.go();
}

}  // namespace hgtcheck
