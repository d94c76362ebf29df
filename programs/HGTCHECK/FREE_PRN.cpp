// The check list 点検計算（高低） (module FREE_PRN): a head block with the
// route and its end elevations, a block for every two legs with the forward
// and the reverse observation of each side by side, four legs a page, and
// an end block with ΣS, the closure and its tolerance.
#include <cmath>
#include <cstring>
#include <string>

#include "hgtcheck.h"
#include "qcore/text.h"
#include "survchk/list_print.h"
#include "survchk/ten2.h"
#include "y4appkit/conditions.h"
#include "y4appkit/enames.h"
#include "y4appkit/free_list.h"
#include "y4appkit/survey.h"
#include "y4nam_ma/y4nam_ma.h"

namespace hgtcheck {

namespace {

// One column of a leg block: a direction of the leg.
struct Column {
  // The first seven fields are copied from the record; `corrected`, `instrument_used` and
  // `target_used` are printed in parentheses, and just for a borrowed direction.
  double angle = 0, slope = 0, height_diff = 0, correction = 0, instrument = 0, target = 0,
         elevation = 0, corrected = 0, instrument_used = 0, target_used = 0;
  // `present` decides between figures and blanks, `borrowed` opens the parenthesised rows.
  // column() sets both, and BODY_SET may take `borrowed` back.
  bool present = false, borrowed = false;
};

// A leg kept until its block is printed. The block runs line by line across two legs, so nothing
// of the first leg can be printed before the second has come or the route has ended.
struct Leg {
  std::string from, to;
  double mean = 0;
  bool over = false;
  Column forward, reverse;
};

// Shared by all the printing functions here. FREE_INIT resets it, HEAD_SET starts a route in it,
// and BODY_SET and END_SYORI move the legs through it.
struct State {
  HIG_ROUNDING elevations, heights, angles, distances;
  int32_t pages = 0;
  int32_t on_page = 0;  // legs printed or waiting on the current page
  // Legs held in `legs` but not printed yet. PRI_BODY reads this count and leaves it alone, so its
  // callers set it back to 0.
  int32_t waiting = 0;
  PRN_HEAD head{};
  int32_t route_number = 0;
  Leg legs[2];
} st;

std::string text_of(const uint8_t* p) { return std::string(qor::pstr_view(p)).substr(0, 40); }

void text(const char* t) { FREE_ST_TEXT(qor::PStr(t).raw()); }
void space(int32_t n) { FREE_ST_SPACE(n); }
void lf(int32_t n) { FREE_ST_LF(n); }
void left() { space(1); }  // PRI_LEFT

void number(double v, int32_t intw, const HIG_ROUNDING& r, int32_t cut) {
  FMPRA(v, intw, r.digits, r.method, cut);
}

// FMPRX: a positive value gets "+" in the blank before its first digit.
void signed_number(double v, int32_t intw, const HIG_ROUNDING& r, int32_t cut) {
  // Pascal string: t[0] holds the length and the characters start at t[1], which is why the loop
  // runs from 1 up to and including t[0].
  uint8_t t[31] = {};
  FMPR(v, intw, r.digits, r.method, t);
  if (v > 0)
    for (int i = 1; i <= t[0]; ++i)
      if (t[i] != ' ') {
        // The sign takes the place of a blank, so the width stays the same: "  0.012" becomes "
        // +0.012". With a digit already in position 1 there is no blank to use and no sign is
        // printed.
        if (i > 1) t[i - 1] = '+';
        break;
      }
  // Cut after the sign is in, and just the length byte changes. A text already shorter than `cut`
  // is left as it is.
  if (cut < t[0]) t[0] = uint8_t(cut);
  FREE_ST_TEXT(t);
}

// Degrees, minutes and seconds with the marks ﾟ ' " (cut to `cut`).
void angle(double a, int32_t cut) {
  survchk::print_angle(a, st.angles.digits, st.angles.method, 0xDF, 0x27, 0x22, cut);
}

void point(const std::string& name) { survchk::print_point(name); }

void PRI_HEAD() {
  // Kind 3 is a route without an end point, so each part of the head that concerns the arrival
  // point is left out.
  const bool open = st.head.route_kind == 3;
  left();
  lf(1);
  left();
  space(31);
  FREE_ST_TITLE(qor::PStr("点検計算（高低）").raw());
  lf(3);
  left();
  text("路線名");
  point(text_of(st.head.route));
  text("  出発点");
  point(text_of(st.head.start));
  if (!open) {
    text("    到着点");
    point(text_of(st.head.end));
  }
  lf(1);
  left();
  // The 10 is the width of the label 出発点標高 two lines of code further on, five double-width
  // characters, so the unit stands over the figure. The 13 + 10 below does the same for 到着点標高.
  space(32 + 10);
  text("      m    ");
  if (!open) {
    space(13 + 10);
    text("      m    ");
  }
  lf(1);
  left();
  space(32);
  text("出発点標高");
  number(st.head.start_elevation, 6, st.elevations, 11);
  if (!open) {
    space(13);
    text("到着点標高");
    number(st.head.end_elevation, 6, st.elevations, 11);
  }
  lf(2);
}

// Whether the mean elevation of a leg's far point is enclosed: a point
// this route determines that is neither the route's end nor known.
bool enclosed(const std::string& to) {
  // A route without an end point has no closure, and its heights are printed without parentheses.
  if (st.head.route_kind == 3) return false;
  if (to == text_of(st.head.end)) return false;
  if (!survchk::RKIJUN_TEN_CHECK_KOUTEI(qor::PStr(to).raw(), st.route_number)) return false;
  // YOTEN_CHECKG looks in the known points of the current run, so the list has to be printed
  // before the run clears them.
  return !YOTEN_CHECKG(to);
}

using Cell = void (*)(const Column&);

// A line of columns: the label, then each column of each waiting leg, the
// legs 7 blanks apart.
void columns(const char* label, int32_t label_pad, Cell cell, int32_t lfs) {
  left();
  text(label);
  space(label_pad);
  for (int32_t k = 0; k < st.waiting; ++k) {
    // Each cell function prints 15 columns whether it has a value or not, so a leg takes 30 and
    // the second leg starts 37 after the first. A new cell must keep to 15 or the second leg
    // shifts.
    if (k > 0) space(7);
    cell(st.legs[k].forward);
    cell(st.legs[k].reverse);
  }
  lf(lfs);
}

void value_or_blank(bool show, double v, int32_t intw, const HIG_ROUNDING& r) {
  // 5 blanks and 10 columns in either case, the width columns() counts on.
  space(5);
  if (show) number(v, intw, r, 10);
  else space(10);
}

// A used instrument or target height, in parentheses, of a borrowed row.
void used_value(bool borrowed, double v) {
  // 4 + 1 + 8 + 2 columns with a value and 4 + 11 without, 15 both times.
  space(4);
  if (borrowed) {
    text("(");
    FMPRA(v, 4, st.heights.digits, st.heights.method, 8);
    text(" )");
  } else {
    space(11);
  }
}

// A line of the waiting legs' points, `end` of each leg.
void points(const char* label, std::string Leg::*end, int32_t lfs) {
  left();
  text(label);
  for (int32_t k = 0; k < st.waiting; ++k) {
    space(9);
    point(st.legs[k].*end);
    space(4);
  }
  lf(lfs);
}

// Prints the first `st.waiting` legs as one block. It works with one leg as well as two, which
// END_SYORI needs for a route with an odd number of legs.
void PRI_BODY() {
  points("    測点", &Leg::from, 1);
  points("    求点", &Leg::to, 2);
  columns("  高低角", 7, [](const Column& c) {
    space(2);
    if (c.present) angle(c.angle, 13);
    else space(13);
  }, 1);
  columns(" (補正後)  ", 4, [](const Column& c) {
    if (c.borrowed) {
      text(" (");
      angle(c.corrected, 11);
      text(" )");
    } else {
      space(15);
    }
  }, 1);
  columns("        ", 5, [](const Column&) {
    space(5);
    text("     m    ");
  }, 1);
  columns("測定距離", 5, [](const Column& c) {
    // A borrowed direction is present but has no slope distance of its own, so its distance stays
    // blank instead of showing 0.
    value_or_blank(c.present && c.slope != 0, c.slope, 5, st.distances);
  }, 2);
  columns("  高低差", 5, [](const Column& c) {
    value_or_blank(c.present, c.height_diff, 5, st.elevations);
  }, 2);
  columns("両差補正", 5, [](const Column& c) {
    space(5);
    if (c.present) signed_number(c.correction, 5, st.elevations, 10);
    else space(10);
  }, 2);
  columns("  器械高", 5, [](const Column& c) {
    value_or_blank(c.present, c.instrument, 5, st.heights);
  }, 1);
  columns("        ", 6, [](const Column& c) { used_value(c.borrowed, c.instrument_used); }, 1);
  columns("  目標高", 5, [](const Column& c) {
    value_or_blank(c.present, c.target, 5, st.heights);
  }, 1);
  columns("        ", 6, [](const Column& c) { used_value(c.borrowed, c.target_used); }, 1);
  left();
  text("    求点");
  space(10);
  for (int32_t k = 0; k < st.waiting; ++k) {
    const Leg& leg = st.legs[k];
    if (leg.forward.present) number(leg.forward.elevation, 5, st.elevations, 10);
    else space(10);
    space(5);
    if (leg.reverse.present) number(leg.reverse.elevation, 5, st.elevations, 10);
    else space(10);
    if (leg.over) {
      // The mark is 9 columns wide and 3 blanks follow, matching the 12 blanks of the other
      // branch. With 10 + 5 + 10 before it the leg again takes 37 columns.
      text("制限ｵ-ﾊﾞ-");
      space(3);
    } else {
      space(12);
    }
  }
  lf(2);
  left();
  text("    標高");
  for (int32_t k = 0; k < st.waiting; ++k) {
    const Leg& leg = st.legs[k];
    const bool enclose = enclosed(leg.to);
    // The opening parenthesis uses up the tenth blank and the closing one the blank after the
    // figure, so enclosed and plain heights line up.
    if (enclose) text("         (");
    else space(10);
    number(leg.mean, 5, st.elevations, 10);
    if (enclose) text(")");
    else space(1);
    space(16);
  }
  lf(3);
}

// Starts a route on a new page, except for the first head after FREE_INIT. The head and the route
// number are stored because PRI_HEAD repeats the head on later pages and enclosed() asks for the
// number.
void HEAD_SET(const PRN_HEAD& h) {
  if (st.pages != 0) FREE_ST_TOP();
  ++st.pages;
  st.on_page = st.waiting = 0;
  st.head = h;
  GET_NO_FM_ENAME(h.route, &st.route_number);
  PRI_HEAD();
}

// `first` is 0 for the forward and 7 for the reverse direction, the start of its seven consecutive
// values in the record.
Column column(const PRN_BODY& b, int first, double used_instrument, double used_target,
              double corrected) {
  Column c;
  c.angle = b.values[first];
  c.slope = b.values[first + 1];
  c.height_diff = b.values[first + 2];
  c.correction = b.values[first + 3];
  c.instrument = b.values[first + 4];
  c.target = b.values[first + 5];
  c.elevation = b.values[first + 6];
  c.instrument_used = used_instrument;
  c.target_used = used_target;
  c.corrected = corrected;
  // A direction without an observation arrives with zeros. All three must be 0, since a level
  // sight alone gives the angle 0.
  c.present = !(c.angle == 0 && c.slope == 0 && c.target == 0);
  c.borrowed = c.present && c.slope == 0;
  return c;
}

void BODY_SET(const PRN_BODY& b) {
  // Checked when a fifth leg arrives, not after the fourth, so a route of exactly four legs gets
  // its end block on the same page. Four legs make two printed blocks, so no leg is waiting when
  // the counters are cleared.
  if (st.on_page == 4) {
    FREE_ST_TOP();
    ++st.pages;
    PRI_HEAD();
    st.on_page = st.waiting = 0;
  }
  ++st.on_page;
  Leg& leg = st.legs[st.waiting++];
  leg.from = text_of(b.from);
  leg.to = text_of(b.to);
  leg.mean = b.values[14];
  leg.over = b.over != 0;
  leg.forward = column(b, 0, b.used[0], b.used[2], b.used[4]);
  leg.reverse = column(b, 7, b.used[1], b.used[3], b.used[5]);
  const double sums = (leg.forward.instrument + leg.reverse.instrument) -
                      (leg.forward.target + leg.reverse.target);
  // When the instrument heights of both directions add up to the same as the target heights, such
  // as 1.50 + 1.40 against 1.40 + 1.50, the parenthesised rows are dropped for both. The small
  // bound takes up binary rounding.
  if (std::fabs(sums) < 0.00001) leg.forward.borrowed = leg.reverse.borrowed = false;
  if (st.waiting == 2) {
    PRI_BODY();
    st.waiting = 0;
  }
}

void END_SYORI(const PRN_END& e) {
  // The last leg of an odd number is still waiting here. With five legs the first four went out in
  // pairs and the fifth is printed now, before the totals.
  if (st.waiting > 0) {
    PRI_BODY();
    st.waiting = 0;
  }
  // Without an end point there is no closure to show, so the block ends after the total distance.
  if (st.head.route_kind == 3) {
    left();
    space(16);
    text("       m      ");
    lf(1);
    left();
    space(10);
    text("ΣＳ  ");
    number(e.values[0], 7, st.distances, 12);
    lf(2);
    return;
  }
  left();
  space(16);
  text("       m                         m                         m");
  lf(1);
  left();
  space(10);
  text("ΣＳ  ");
  number(e.values[0], 7, st.distances, 12);
  space(4);
  text("計  算  値");
  number(e.values[1], 7, st.elevations, 12);
  space(8);
  text("成果値");
  number(e.values[2], 7, st.elevations, 12);
  lf(1);
  left();
  space(10);
  text("閉合差");
  number(e.values[3], 7, st.elevations, 12);
  space(4);
  text("(許容範囲)");
  number(e.values[4], 7, st.elevations, 12);
  if (e.over) text("制限ｵ-ﾊﾞ-");
  lf(1);
}

}  // namespace

HIG_ROUNDING rounding_item(int32_t item) {
  // Two bytes of the item: the number of digits, read as signed, and the rounding method.
  uint8_t b[2] = {};
  RCL_JKN_DATA(item, b, 2);
  return {int8_t(b[0]), b[1]};
}

void FREE_INIT(const SHEET_REC& sheet) {
  STT_JKN_WND(5);
  // Clears the head, legs and counters of an earlier list, so that the first HEAD_SET finds no
  // page and does not feed one.
  st = State{};
  st.elevations = rounding_item(8);
  st.heights = rounding_item(7);
  st.angles = rounding_item(4);
  st.distances = rounding_item(6);
  END_JKN_WND();
  FREE_ST_OPEN(&sheet, 60, 1, 2);
  st.pages = 0;
}

// The first byte tells the kind of record; unknown kinds are ignored. A route is sent as one head,
// its legs in order and one end, since the legs and the end use what the head stored.
void KOTEI_PRINT(const uint8_t* record) {
  STT_NAM_MAKE();
  switch (record[0]) {
    case kHeadRecord: {
      PRN_HEAD h;
      // Copied into a typed record because the caller passes plain bytes.
      std::memcpy(&h, record, sizeof h);
      HEAD_SET(h);
      break;
    }
    case kBodyRecord: {
      PRN_BODY b;
      std::memcpy(&b, record, sizeof b);
      BODY_SET(b);
      break;
    }
    case kEndRecord: {
      PRN_END e;
      std::memcpy(&e, record, sizeof e);
      END_SYORI(e);
      break;
    }
    default:
      break;
  }
}

}  // namespace hgtcheck
