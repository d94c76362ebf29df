// One route of TRNETAD2's output: a detail record per point from the start
// point to the end point, blank records to the end of the last page, and
// the route's header record for every page it began.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

#include "trnetadj/input.h"
#include "qcore/text.h"
#include "trnetadj/sheetio.h"
#include "survcalc/angle_print.h"
#include "survcalc/mar_rtn2.h"
#include "survcalc/names.h"
#include "survcalc/route_accuracy.h"
#include "survcalc/title.h"
#include "trnetad2.h"
#include "y4appkit/enames.h"
#include "y4appkit/sheet_db.h"
#include "y4appkit/survey.h"
#include "y4nam_ma/y4nam_ma.h"

namespace trnet2 {

namespace {

using trnet::g;

// Arc seconds in one radian, 180 * 3600 / pi; dividing by it turns a limit held in seconds into
// radians, so 20 becomes about 0.000097.
constexpr double kSecondsPerRadian = 206264.806247;

// A length-prefixed text of up to 16 bytes, cut at a whole character.
void put16(uint8_t* field, std::string_view text) {
  // Clears the length byte and all 16 text bytes, so a shorter name leaves no old bytes behind it;
  // the field must hold at least 17.
  std::memset(field, 0, 17);
  qor::pstr_set(field, text, 16);
}

// The display form of a point or route name.
void display_name(uint8_t* field, int32_t number, const uint8_t* part) {
  uint8_t printed[41] = {};
  GET_NAM_MAKE(number, part, printed);
  put16(field, qor::pstr_view(printed));
}

// The angle comes in by value, so ANG_CHG rewrites only this copy and the caller's radians stay as
// they were.
double angle_form(double radians) {
  survcalc::ANG_CHG(&radians, g.angle_method, g.angle_digits);
  return radians;
}

void write(const uint8_t* table, int32_t recno, const void* record, int16_t length) {
  int32_t spare = 0, result = 0;
  CSD_WRITE_RECORD(table, recno, record, length, &spare, &result);
}

}  // namespace

// Length over misclosure with the fraction cut off: 1000 over 0.3 gives 3333. The negated
// comparison also sends a NaN to the cap, and it keeps the conversion to int32_t in range.
int32_t closure_ratio(double length, double misclosure) {
  if (misclosure < 0.00001) return kRatioCap;
  const double ratio = length / misclosure;
  if (!(ratio <= double(kRatioCap))) return kRatioCap;
  return int32_t(std::trunc(ratio));
}

// The route's points lie at indexes 2 to m - 1 of both `st` and `res`. The counters in `out` run
// on from route to route, so each call appends its records after those already written.
void PRNROOTTK(int32_t r, const trnet::ROUTE_STATION* st, const trnet::STATION_RESULT* res) {
  // Without the rows of a page the tables cannot be paged.
  if (out.rows < 1) return;
  const trnet::NET_ROUTE& route = g.rt[r];
  const int32_t m = route.m;

  uint8_t cls = 0, order = 0;
  trnet::get_item(42, 1, &cls, 1);
  trnet::get_item(43, 1, &order, 1);
  uint8_t rname[41];
  trnet::read_name(13, r, 41, rname);
  int32_t key = 0;
  uint8_t part[41] = {};
  GET_NO_FM_ENAME(rname, &key);
  GET_NM_FM_ENAME(rname, part);
  LOS_REC los{};
  int32_t status = 1;
  LOS_STT();
  LOS_GET(key, &los, &status);
  LOS_END();
  // Both limits print as zero when LOS_GET leaves a status other than 0.
  const double dir_limit = status == 0 ? los.direction_limit / kSecondsPerRadian : 0.0;
  const double pos_limit = status == 0 ? los.position_limit : 0.0;

  TK_HEADER head{};
  display_name(head.route, key, part);
  head.condition = out.condition;
  const std::string_view cname = survcalc::accuracy_name(cls);
  head.cls[0] = uint8_t(cname.size());
  std::memcpy(head.cls + 1, cname.data(), std::min<size_t>(cname.size(), 4));
  const double dx = -route.v[trnet::kX], dy = -route.v[trnet::kY];
  double pos = std::sqrt(dx * dx + dy * dy);
  // Rounded before the ratio is taken, so the ratio agrees with the closure printed beside it.
  MAR_RTN(3, 1, &pos);
  head.ratio = closure_ratio(route.length, pos);
  head.order = order;
  display_name(head.start, st[2].number, st[2].name);
  display_name(head.end, st[m - 1].number, st[m - 1].name);
  head.dir_limit = angle_form(dir_limit);
  head.dir_closure = angle_form(-route.v[trnet::kDir]);
  head.pos_limit = pos_limit;
  head.pos_closure = pos;

  double sum = 0.0;
  for (int32_t i = 2; i <= m - 1; ++i) {
    TK_DETAIL d{};
    int32_t result = 0;
    CSD_INIT_RECORD(out.detail_table, &d, int16_t(sizeof d), &result);
    display_name(d.name, st[i].number, st[i].name);
    double x = res[i].x, y = res[i].y;
    MAR_RTN(g.coord_digits, g.coord_method, &x);
    MAR_RTN(g.coord_digits, g.coord_method, &y);
    d.x = x;
    d.y = y;
    // The last point has no following point, so its distance and direction stay as CSD_INIT_RECORD
    // left them.
    if (i < m - 1) {
      // The next point is rounded like this one, so distance and direction follow from the printed
      // coordinates.
      double x2 = res[i + 1].x, y2 = res[i + 1].y;
      MAR_RTN(g.coord_digits, g.coord_method, &x2);
      MAR_RTN(g.coord_digits, g.coord_method, &y2);
      double dist = 0.0, dir = 0.0;
      LARECSUB(&x, &y, &x2, &y2, &dist, &dir);
      MAR_RTN(g.dist_digits, g.dist_method, &dist);
      ANG360(&dir);
      d.dist = dist;
      d.dir = angle_form(dir);
      // Adds the rounded distance, so the total matches the printed column.
      sum += dist;
    }
    out.details += 1;
    write(out.detail_table, out.details, &d, int16_t(sizeof d));
  }

  // Rounds up to whole pages: 45 details at 20 rows give 3 pages, and blanks fill records 46 to
  // 60.
  const int32_t pages = (out.details + out.rows - 1) / out.rows;
  TK_DETAIL blank{};
  int32_t result = 0;
  CSD_INIT_RECORD(out.detail_table, &blank, int16_t(sizeof blank), &result);
  for (int32_t n = out.details + 1; n <= pages * out.rows; ++n)
    write(out.detail_table, n, &blank, int16_t(sizeof blank));
  // Moves the count past the blanks, so the next route starts on a new page.
  out.details = pages * out.rows;

  // The sum is complete only after the point loop, which is why the headers are written last.
  head.length_sum = sum;
  while (out.headers < pages) {
    out.headers += 1;
    write(out.header_table, out.headers, &head, int16_t(sizeof head));
  }
}

}  // namespace trnet2
