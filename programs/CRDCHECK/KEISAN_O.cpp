// The check list of the coordinate check (module KEISAN_O): title blocks,
// a row per point with angle, direction, distance and coordinates, ΣS, and
// the closures with their tolerances or, after the approximate pass, the
// direction calculation block.
#include <string>

#include "crdcheck.h"
#include "qcore/text.h"
#include "survchk/list_print.h"
#include "survchk/ten2.h"
#include "y4appkit/enames.h"
#include "y4appkit/free_list.h"
#include "y4nam_ma/y4nam_ma.h"

namespace crdcheck {

namespace {

// Prints one pass. It keeps references to the caller's records, so it must not outlive the call
// that creates it.
class List {
 public:
  List(const DirectionRecord& direction, int32_t mode, const ClosureRecord& closure,
       const Route& route, const survchk::HensinTable& hensin,
       const survchk::KnownPoints& known, const SHEET_REC& output)
      : dir_(direction), mode_(mode), c_(closure), r_(route), h_(route.head), hensin_(hensin),
        known_(known), output_(output) {}

  // Works out the route's shape flags before printing, since the row methods branch on them. The
  // reference-point table stays open throughout because enclosed() queries it for each new point.
  void write() {
    STT_NAM_MAKE();
    survchk::STT_RKIJUN_TEN();
    GET_NO_FM_ENAME(qor::PStr(h_.route).raw(), &route_no_);
    closing_fields_ = !without_closing_fields(h_);
    // A route without back-sight never counts as lacking closing fields, so whenever this flag is
    // true no_dir_ is true as well.
    no_back_no_dir_ = no_backsight(h_) && no_closing_direction(h_);
    no_dir_ = no_closing_direction(h_) && closing_fields_;
    // Modes 0 and 1 open the list. Mode 2 follows mode 1 and continues in the list already open,
    // so it skips SYOKI_SYORI and relies on the digits kept from that pass.
    switch (mode_) {
      case 0:
        SYOKI_SYORI();
        MEISAI_SYORI();
        LAST_SYORI();
        break;
      case 1:
        SYOKI_SYORI();
        MEISAI_SYORI();
        ANG_HOSEI();
        break;
      default:
        MEISAI_SYORI();
        LAST_SYORI();
        break;
    }
    survchk::END_RKIJUN_TEN();
  }

 private:
  // -------------------------------------------------------- pieces of lines

  static void text(const std::string& t) { FREE_ST_TEXT(qor::PStr(t).raw()); }
  static void space(int32_t n) { FREE_ST_SPACE(n); }
  static void lf(int32_t n) { FREE_ST_LF(n); }
  static void DAMMY_SPACE() { space(1); }
  void angle(double a, int32_t cut = 13) const {
    survchk::print_angle(a, angle_digits_, 1, ' ', ' ', 0, cut);
  }
  void distance(double d) const { FMPRA(d, 5, distance_digits_, 1, 10); }
  void coordinate(double v) const { FMPRA(v, 7, coord_digits_, 1, 12); }
  void xy(double x, double y) const {
    coordinate(x);
    space(2);
    coordinate(y);
  }
  static void dashes() { text(std::string(13, '-')); }
  std::string true_point(const std::string& name) const {
    return hensin_.HENSIN_CHK(name).true_point;
  }

  // Reads the digits that the number formats use, so it has to come before the first row.
  void SYOKI_SYORI() {
    const Conditions c = JYOKEN_SETW();
    coord_digits_ = c.coord_digits;
    angle_digits_ = c.angle_digits;
    distance_digits_ = c.distance_digits;
    FREE_ST_OPEN(&output_, 60, 1, 2);
  }

  void TYTLE_OUT1() {
    DAMMY_SPACE();
    if (mode_ == 1) {
      space(30);
      FREE_ST_TITLE(qor::PStr("概算点検計算（座標）").raw());
    } else {
      space(33);
      FREE_ST_TITLE(qor::PStr("点検計算（座標）").raw());
    }
    lf(3);
  }

  void TYTLE_OUT2() {
    DAMMY_SPACE();
    text("路線名");
    survchk::print_point(h_.route);
    text("　出発点");
    survchk::print_point(h_.start);
    text("===>結合点");
    survchk::print_point(closing_fields_ ? h_.closing : h_.start);
    lf(2);
    DAMMY_SPACE();
    text("      測　　点");
    space(16);
    text("測  　角     　方 向 角      平面距離 　     Ｘ  　　      Ｙ");
    lf(1);
    space(30);
    text("  ° ′ ″    　 ° ′ ″");
    text("         m             m             m");
    lf(1);
  }

  // Call this at the start of a line, with the number of lines about to be printed. If they do not
  // fit, a new page begins with both title blocks repeated.
  void PAGE_CHK(int32_t k) {
    if (FREE_ST_CHECK(k)) return;
    FREE_ST_TOP();
    TYTLE_OUT1();
    TYTLE_OUT2();
  }

  // Decides whether a point's coordinates go in parentheses. The approximate pass has none, nor do
  // points in the known list. Without closing fields the last new point is left out too.
  bool enclosed(int32_t i, const std::string& point) const {
    if (mode_ == 1) return false;
    if (!survchk::RKIJUN_TEN_CHECK_SUIHEI(qor::PStr(point).raw(), route_no_)) return false;
    if (!closing_fields_ && i == h_.n) return false;
    return !survchk::YOTEN_CHECKG(known_, point);
  }

  // Starts on a fresh page, so the check pass is separated from the approximate one before it.
  void MEISAI_SYORI() {
    const auto& co = r_.coords;
    const auto& ob = r_.obs;
    const int32_t n = h_.n;
    FREE_ST_TOP();
    TYTLE_OUT1();
    TYTLE_OUT2();
    if (!no_back_no_dir_) {
      DAMMY_SPACE();
      space(2);
      survchk::print_point(h_.back);
      // The 17 blanks pass over the angle column: 2 + 13 + 2. The direction then stands under its
      // own heading.
      space(17);
      angle(h_.start_direction, 14);
      lf(1);
    }
    DAMMY_SPACE();
    space(2);
    survchk::print_point(h_.start);
    space(2);
    if (no_back_no_dir_) space(13);
    else angle(ob[0].angle);
    space(2);
    angle(co[1].direction);
    space(2);
    distance(ob[1].distance);
    space(2);
    xy(co[0].x, co[0].y);
    lf(1);
    // A row joins values from shifted slots, because direction slot 0 belongs to the start's
    // back-sight. For i = 2 it prints obs[2].angle, coords[3].direction, obs[3].distance and the
    // coordinates in coords[2].
    for (int32_t i = 1; i <= n; ++i) {
      PAGE_CHK(1);
      const std::string point = true_point(r_.names[size_t(i)]);
      const bool open = enclosed(i, point);
      DAMMY_SPACE();
      space(2);
      survchk::print_point(point);
      space(2);
      angle(ob[size_t(i)].angle);
      space(2);
      angle(co[size_t(i + 1)].direction);
      space(2);
      distance(ob[size_t(i + 1)].distance);
      // Both texts are two characters wide, which keeps the X column aligned with or without
      // parentheses.
      text(open ? "( " : "  ");
      xy(co[size_t(i)].x, co[size_t(i)].y);
      if (open) text(")");
      lf(1);
    }
    DAMMY_SPACE();
    space(2);
    // Without closing fields the last row names the record after the new points, reduced to its
    // true point like the rows above.
    survchk::print_point(closing_fields_ ? h_.closing : true_point(r_.names[size_t(n + 1)]));
    space(2);
    if (no_dir_) {
      // Stands in for angle, gap and direction: 13 + 2 + 13 = 28.
      space(28);
    } else {
      angle(ob[size_t(n + 1)].angle);
      space(2);
      angle(co[size_t(n + 2)].direction);
    }
    // The closing point has no leg leaving it, so the distance column with its gaps stays blank: 2
    // + 10 + 2.
    space(14);
    // Slot n + 1 is the closing point as computed; the known position in n + 2 is printed by
    // LAST_SYORI.
    xy(co[size_t(n + 1)].x, co[size_t(n + 1)].y);
    lf(1);
    if (!no_dir_ && closing_fields_) {  // a loop without closing fields has no attach point
      DAMMY_SPACE();
      space(2);
      survchk::print_point(h_.attach);
      lf(1);
    }
    double sum = 0;
    // Each slot holds the leg arriving at that point, so the sum starts at 1 and includes the leg
    // into the closing point. With n = 3 it adds four legs.
    for (int32_t i = 1; i <= n + 1; ++i) sum += ob[size_t(i)].distance;
    DAMMY_SPACE();
    space(50);
    text("ΣＳ ＝ ");
    distance(sum);
    lf(1);
  }

  // Prints the known closing values, the closures and their limits. Without closing fields a row
  // with the computed result goes first, hence 4 lines reserved instead of 3.
  void LAST_SYORI() {
    const auto& co = r_.coords;
    const int32_t n = h_.n;
    bool no_dir = no_dir_;
    if (!closing_fields_) {
      PAGE_CHK(4);
      no_dir = false;
      DAMMY_SPACE();
      space(2);
      text("結    果");
      space(33);
      angle(co[size_t(n + 2)].direction);
      space(14);
      xy(co[size_t(n + 1)].x, co[size_t(n + 1)].y);
      lf(1);
    } else {
      PAGE_CHK(3);
    }
    // With no closing direction there is nothing to compare, so the direction closure and its
    // limit are shown as dashes of the same 13-character width.
    const bool dashed = no_dir || no_back_no_dir_;
    DAMMY_SPACE();
    space(2);
    text("結 合 点");
    space(33);
    if (no_dir) dashes();
    else angle(h_.closing_direction);
    space(14);
    xy(co[size_t(n + 2)].x, co[size_t(n + 2)].y);
    lf(1);
    DAMMY_SPACE();
    space(2);
    text("閉 合 差");
    space(33);
    if (dashed) dashes();
    else angle(c_.direction);
    space(2);
    distance(c_.position);
    space(2);
    coordinate(c_.dx);
    space(2);
    coordinate(c_.dy);
    lf(1);
    DAMMY_SPACE();
    text("（許容範囲）");
    space(30);
    text("(");
    if (dashed) dashes();
    else angle(c_.direction_limit);
    text(")(");
    distance(c_.position_limit);
    text(")");
    lf(1);
  }

  // Compares the known and approximate positions of both ends and lists the direction correction.
  // Space for the block is requested once at the top, as nothing below checks the page again.
  void ANG_HOSEI() {
    const auto& co = r_.coords;
    const int32_t n = h_.n;
    PAGE_CHK(18);
    DAMMY_SPACE();
    lf(1);
    DAMMY_SPACE();
    // No line feed comes between the two halves, so they join into one rule of 96 dashes.
    text(std::string(48, '-'));  // a text goes in 80 bytes at most
    text(std::string(48, '-'));
    lf(2);
    DAMMY_SPACE();
    text("＜方向角の計算＞");
    lf(2);
    DAMMY_SPACE();
    space(34);
    text("成果表による座標               概算計算による座標");
    lf(1);
    DAMMY_SPACE();
    space(34);
    text("Ｘ            Ｙ                Ｘ            Ｙ");
    lf(1);
    auto row = [&](const std::string& point, double x1, double y1, double x2, double y2) {
      DAMMY_SPACE();
      space(2);
      survchk::print_point(point);
      space(2);
      xy(x1, y1);
      space(6);
      xy(x2, y2);
      lf(1);
    };
    // The start is fixed, so both sides show the same coordinates. Only the closing row differs:
    // known position on the left, computed on the right.
    row(h_.start, co[0].x, co[0].y, co[0].x, co[0].y);
    row(closing_fields_ ? h_.closing : h_.start, co[size_t(n + 2)].x, co[size_t(n + 2)].y,
        co[size_t(n + 1)].x, co[size_t(n + 1)].y);
    lf(2);
    DAMMY_SPACE();
    space(32);
    text("° ′ ″");
    lf(1);
    // The labels pair by position with dir_.values[0] to [5], so the two orders must change
    // together. The first three form one group; the wider indent and the extra line feed after k =
    // 2 set off the rest.
    const char* labels[6] = {"成 果 表による方向角＝ ", "概算計算による方向角＝ ",
                             "              補正角＝ ", "概算入力方向角＝ ",
                             "補    正    角＝ ",       "確定入力方向角＝ "};
    for (int k = 0; k < 6; ++k) {
      DAMMY_SPACE();
      space(k < 3 ? 6 : 12);
      text(labels[k]);
      angle(dir_.values[k]);
      lf(k == 2 ? 2 : 1);
    }
  }

  const DirectionRecord& dir_;
  int32_t mode_;
  const ClosureRecord& c_;
  const Route& r_;
  const RouteHeader& h_;
  const survchk::HensinTable& hensin_;
  const survchk::KnownPoints& known_;
  // A copy, because FREE_ST_OPEN is given a non-const pointer while the caller's record is const.
  SHEET_REC output_;
  int32_t route_no_ = 0;
  bool closing_fields_ = true, no_back_no_dir_ = false, no_dir_ = false;
  // Static because each pass builds its own List, and the mode 2 object never reads the conditions
  // itself.
  static int32_t coord_digits_, angle_digits_, distance_digits_;
};

// The digits read by the first pass stay for the second.
int32_t List::coord_digits_ = 3;
int32_t List::angle_digits_ = 0;
int32_t List::distance_digits_ = 3;

}  // namespace

// For a route in two passes, call with mode 1 and then mode 2; mode 2 alone would print without
// having opened the list.
void KEISAN_KAKIKOMI(const DirectionRecord& direction, int32_t mode,
                     const ClosureRecord& closure, const Route& route,
                     const survchk::HensinTable& hensin, const survchk::KnownPoints& known,
                     const SHEET_REC& output) {
  List list(direction, mode, closure, route, hensin, known, output);
  list.write();
}

}  // namespace crdcheck
