// The radial calculation of one sheet (module RADCALC1): the station from
// the header, the observations of every radiated point from the field
// book, reduced distances, directions, coordinate differences and
// coordinates, display texts and the check column written back.
#include <cmath>
#include <cstring>
#include <vector>

#include "radtrav/radtrav.h"
#include "qcore/record.h"
#include "survcalc/constants.h"
#include "survcalc/names.h"
#include "survcalc/sheet_records.h"
#include "survcalc/sttrvlib.h"
#include "survcalc/zones.h"
#include "y4appkit/obs_keys.h"
#include "y4appkit/obs_tables.h"
#include "y4appkit/sheet_names.h"
#include "y4appkit/survey.h"
#include "y4nam_ma/y4nam_ma.h"
#include "y4nonmex/y4nonmex.h"

namespace radtrav {

// Turns radians into the sheet's packed D.MMSS. With extra set, the angle goes through degrees and
// whole seconds: 45°29'59.6" becomes 453000 and then 45.3. A carry past the last minute is not
// wrapped, so 359°59'59.5" gives 360.0, not 0.
double RAD_DMS_CHG(double angle, bool extra) {
  if (!extra) return appkit::obs::rad_to_packed(angle);
  RAD_DEG(&angle);
  DEG_DMS2(0, 1, &angle);
  // Whole seconds with the carry into minutes and degrees: rounding the
  // packed number alone would turn 45°29'59.6" into 45.2960.
  MAR_RTN(-1, 1, &angle);
  return angle / 10000.0;
}

// Works to the whole second: 12.30595 means 12°30'59.5" and comes back as the radians of
// 12°31'00".
double DMS_RAD(double packed) { return appkit::obs::packed_to_rad(packed); }

namespace {

using Bytes = std::vector<uint8_t>;

// One call's state.
struct Calc {
  Build build;
  // The layout must be declared ahead of head and row, whose sizes are taken from it; members are
  // initialised in the order of declaration.
  const Layout& L;
  Conditions c;
  survcalc::SheetLabel head_label, row_label;
  Bytes head, row;
  // Filled by station() from the refreshed header. check() and the observation lookup in CAL_AP
  // use these names, so station() has to run first.
  uint8_t instrument[41] = {}, backsight[41] = {};
  // The base direction is in radians; the sheet holds it in D.MMSS.
  double t0 = 0, x0 = 0, y0 = 0;
  RDB_TABLE_BLOCK dist{}, angle{};

  Calc(Build b, const SHEET_REC* sheet)
      : build(b), L(layout_of(b)), c(read_conditions()),
        head_label(survcalc::label_of(sheet, kHeadLabel)), row_label(survcalc::label_of(sheet, kRowLabel)),
        head(size_t(L.head_size)), row(size_t(L.row_size)) {}

  bool free_build() const { return build == Build::Free; }

  double real(const Bytes& r, int off) const { return qor::ld_f64(r.data() + off); }
  void set_real(Bytes& r, int off, double v) { qor::st_f64(r.data() + off, v); }

  // A name field refreshed against the entity database.
  void refresh(Bytes& r, int off, int32_t kind) {
    // An empty name skips the database but is still written back, which clears any bytes left
    // behind the length.
    uint8_t name[41];
    name_at(r.data(), off, name);
    if (name[0] != 0) ENM_CHG(kind, name);
    put_text(r.data(), off, 40, name);
  }
  // Display texts: the sheet service's 16-character form, or the name
  // display library's form in the field's width.
  void sheet_display(Bytes& r, int name_off, int disp_off) {
    // The cell is a length byte and 16 characters, which fits both layouts' display fields of 20
    // and 16.
    uint8_t name[41], cell[17] = {};
    name_at(r.data(), name_off, name);
    SHT_DISP(0, name, cell);
    put_text(r.data(), disp_off, L.text, cell);
  }
  void name_display(Bytes& r, int name_off, int disp_off, int32_t kind) {
    uint8_t name[41], text[41] = {};
    name_at(r.data(), name_off, name);
    SHT_DISP_REP_NAM_MAKE(kind, name, L.text, text);
    put_text(r.data(), disp_off, L.text, text);
  }
  void check(Bytes& r) {
    // The Free build leaves the check field as it is; KEISAN_OUT works the text out when it
    // prints.
    if (free_build()) return;
    uint8_t point[41], attribute[7] = {};
    name_at(r.data(), L.r_sight_name, point);
    // The coordinates are the ones the row holds at this moment, so the result depends on whether
    // the new ones have been stored yet.
    GET_TEN_ZOKU2(point, instrument, backsight, real(r, L.r_x), real(r, L.r_y), c, false,
                  attribute);
    put_text(r.data(), L.r_check, 6, attribute);
  }
  double to_dms(double angle) const { return RAD_DMS_CHG(angle, !free_build()); }

  // TRAVER_BASE_GET: names, displays, station coordinates and the base
  // direction from the header in memory.
  bool station() {
    refresh(head, L.h_route_name, 41);
    refresh(head, L.h_inst_name, 1);
    refresh(head, L.h_back_name, 1);
    if (free_build()) {
      sheet_display(head, L.h_route_name, L.h_route_disp);
      sheet_display(head, L.h_inst_name, L.h_inst_disp);
      sheet_display(head, L.h_back_name, L.h_back_disp);
    } else {
      name_display(head, L.h_route_name, L.h_route_disp, 105);
      name_display(head, L.h_inst_name, L.h_inst_disp, 101);
      name_display(head, L.h_back_name, L.h_back_disp, build == Build::Input ? 105 : 101);
    }
    // Copied only after the refresh above, so that the lookups below use the names as the database
    // now gives them.
    name_at(head.data(), L.h_inst_name, instrument);
    name_at(head.data(), L.h_back_name, backsight);
    const double entered = real(head, L.h_direction);
    const int32_t fip = point_figure(instrument, &x0, &y0);
    // The Free build turns away only a station that does not exist; the other builds also turn
    // away one whose figure has no coordinates, which point_figure reports as a negative number.
    if (free_build() ? fip == 0 : fip <= 0) return false;
    double xb = 0, yb = 0;
    // Only the existence of the backsight matters here; CALC_ALL_ANGLE_RDL is given the names, not
    // these coordinates.
    const bool back = point_figure(backsight, &xb, &yb) != 0;
    // GET_HOKO_CAL_MODE.
    const uint8_t mode = head[size_t(L.h_mode)];
    bool computed = false;
    // Mode 2 takes the entered direction. Every other value of the byte asks for the direction
    // from the two points.
    if (mode != 2 && back) {
      double d = 0, t = 0;
      if (CALC_ALL_ANGLE_RDL(0, c.item10, instrument, backsight, c.coord_flag, c.coord_digits,
                             c.coord_method, c.angle_digits, c.dist_method, &d, &t)) {
        RAD_NORM(&t);
        t0 = t;
        computed = true;
      }
    }
    // Without a computed direction the entered one is taken, in D.MMSS like
    // mode 2: using the packed number as radians would give a wrong base.
    if (!computed) t0 = DMS_RAD(entered);
    // A negative direction is turned by half a circle from its absolute value: -30° gives 30° +
    // 180° = 210°. -200° gives 380°, which the normalising brings back to 20°.
    if (t0 < 0) {  // SINNYU_ANG
      t0 = std::fabs(t0) + survcalc::kPi;
      RAD_NORM(&t0);
    }
    return true;
  }

  // CALC_KYORI: the reduced distance of one observation.
  double reduced(double vertical, double slope, double spherical, double scale) const {
    // A positive spherical distance is taken as it stands; otherwise the slope distance is
    // multiplied by the cosine of the vertical angle.
    double h = spherical;
    if (!(h > 0)) {
      double cv = std::cos(vertical);
      // The cosine is rounded before the product and the product after it, so changing this order
      // can change the last digit.
      MAR_RTNA(c.cs_digits, c.cs_method, &cv, c.cs_flag);
      h = cv * slope;
      MAR_RTN(c.dist_digits, c.dist_method, &h);
    }
    // A scale of zero or less counts as no scale. A distance of 200 at 0.9999 becomes 199.98.
    double d = scale > 0 ? h * scale : h;
    MAR_RTN(3, 1, &d);
    return d;
  }
};

}  // namespace

// Works in three passes: read the station and all observations, compute in memory, then store the
// figures. A missing observation or too many points therefore stops the run before any coordinate
// is written, though names and displays of the rows already read are saved by then.
void CAL_AP(Build build, const SHEET_REC* sheet, int32_t* result) {
  Calc k(build, sheet);
  const Layout& L = k.L;
  const Conditions& c = k.c;
  // The work entries of the radiated points (RAD_POINT).
  std::vector<double> ang, dist, dir, sn, cs, dx, dy, px, py;
  // Entry i of every vector belongs to the same point, the one on row i + 2.
  for (auto* v : {&ang, &dist, &dir, &sn, &cs, &dx, &dy, &px, &py}) v->reserve(kMaxPoints);
  STT_TRV_DATA(&k.dist, &k.angle);
  FASTMTRX();
  *result = kDone;
  const int32_t n = survcalc::record_count(k.row_label);

  // The loop runs once; it is there so that a break from any failure still reaches END_TRV_DATA at
  // the end.
  do {
    if (!survcalc::read_record(k.head_label, 1, k.head.data(), L.head_size) || !k.station()) {
      *result = kNoStation;
      break;
    }
    survcalc::write_record(k.head_label, 1, k.head.data(), L.head_size);
    // The base is rounded before the angles are added to it, so that each direction starts from
    // the same figure the sheet shows.
    ANG_MAR(c.angle_digits, c.angle_method, &k.t0);
    MAR_RTNA(c.coord_digits, c.coord_method, &k.x0, c.coord_flag);
    MAR_RTNA(c.coord_digits, c.coord_method, &k.y0, c.coord_flag);

    // ENM_CHK: the station row.
    if (n >= 1) {
      if (!survcalc::read_record(k.row_label, 1, k.row.data(), L.row_size)) {
        *result = kNoObservation;
        break;
      }
      // Row 1 is the station row and has no observation of its own, so only its names, displays
      // and check text are handled here.
      for (int off : {L.r_inst_name, L.r_sight_name, L.r_surv_name}) k.refresh(k.row, off, 1);
      k.sheet_display(k.row, L.r_inst_name, L.r_inst_disp);
      k.sheet_display(k.row, L.r_sight_name, L.r_sight_disp);
      k.sheet_display(k.row, L.r_surv_name, L.r_surv_disp);
      k.check(k.row);
      survcalc::write_record(k.row_label, 1, k.row.data(), L.row_size);
    }

    // TRAVER_GET: the observations of the radiated points.
    for (int32_t r = 2; r <= n; ++r) {
      if (!survcalc::read_record(k.row_label, r, k.row.data(), L.row_size)) {
        *result = kNoObservation;
        // This break leaves only the row loop; the test of *result behind the loop ends the
        // calculation.
        break;
      }
      k.refresh(k.row, L.r_sight_name, 1);
      k.refresh(k.row, L.r_surv_name, 1);
      k.sheet_display(k.row, L.r_sight_name, L.r_sight_disp);
      k.sheet_display(k.row, L.r_surv_name, L.r_surv_disp);
      uint8_t target[41];
      name_at(k.row.data(), L.r_sight_name, target);
      double h = 0, v = 0, ih = 0, th = 0, s = 0, sph = 0, hd = 0, scale = 0;
      // Starts as a failure, so a lookup that leaves the status untouched is not taken for a found
      // observation.
      int32_t status = 9;
      REP_YCHO_DATA(&k.dist, &k.angle, k.instrument, k.backsight, target, &h, &v, &ih, &th, &s,
                    &sph, &hd, c.vertical_kind, &scale, &status);
      if (status != 0) {
        *result = kNoObservation;
        break;
      }
      // Tested before the point is added, so exactly kMaxPoints points pass and the next one stops
      // the run.
      if (int32_t(ang.size()) >= kMaxPoints) {
        *result = kTooMany;
        break;
      }
      ANG_MAR(c.angle_digits, c.angle_method, &h);
      ang.push_back(h);
      dist.push_back(k.reduced(v, s, sph, scale));
      k.check(k.row);
      survcalc::write_record(k.row_label, r, k.row.data(), L.row_size);
    }
    if (*result != kDone) break;

    // The directions, coordinate differences and coordinates.
    for (size_t i = 0; i < ang.size(); ++i) {
      // Each stage works on the rounded result of the one before. For 141.421 at 45° the product
      // is about 99.9997, which is 100.000 at three decimals, and a station at 1000 gives 1100.
      double t = k.t0 + ang[i];
      RAD_NORM(&t);
      ANG_MAR(c.angle_digits, c.angle_method, &t);
      double co = std::cos(t), si = std::sin(t);
      MAR_RTNA(c.cs_digits, c.cs_method, &co, c.cs_flag);
      MAR_RTNA(c.cs_digits, c.cs_method, &si, c.cs_flag);
      double ddx = dist[i] * co, ddy = dist[i] * si;
      MAR_RTNA(c.coord_digits, c.coord_method, &ddx, c.coord_flag);
      MAR_RTNA(c.coord_digits, c.coord_method, &ddy, c.coord_flag);
      double x = k.x0 + ddx, y = k.y0 + ddy;
      MAR_RTNA(c.coord_digits, c.coord_method, &x, c.coord_flag);
      MAR_RTNA(c.coord_digits, c.coord_method, &y, c.coord_flag);
      dir.push_back(t);
      cs.push_back(co);
      sn.push_back(si);
      dx.push_back(ddx);
      dy.push_back(ddy);
      px.push_back(x);
      py.push_back(y);
    }

    // The base direction into the header.
    const double t0_dms = k.to_dms(k.t0);
    if (!survcalc::read_record(k.head_label, 1, k.head.data(), L.head_size)) {
      *result = kNoStation;
      break;
    }
    k.set_real(k.head, L.h_direction, t0_dms);
    survcalc::write_record(k.head_label, 1, k.head.data(), L.head_size);

    // Takes its value as a copy, so the vectors keep their figures.
    auto coordinate = [&](double v) {
      MAR_RTN(c.coord_digits, c.coord_method, &v);
      return v;
    };
    if (n >= 1) {
      if (!survcalc::read_record(k.row_label, 1, k.row.data(), L.row_size)) {
        *result = kNoObservation;
        break;
      }
      k.set_real(k.row, L.r_direction, t0_dms);
      k.set_real(k.row, L.r_x, coordinate(k.x0));
      k.set_real(k.row, L.r_y, coordinate(k.y0));
      // The Free build keeps the sheet service's displays from the first pass; the other builds
      // replace them with the name library's form.
      if (!k.free_build()) {
        STT_NAM_MAKE();
        k.name_display(k.row, L.r_inst_name, L.r_inst_disp, 101);
        k.name_display(k.row, L.r_sight_name, L.r_sight_disp, 101);
        k.name_display(k.row, L.r_surv_name, L.r_surv_disp, 101);
      }
      // Repeated because the check in the first pass saw the coordinates stored by an earlier run.
      k.check(k.row);
      survcalc::write_record(k.row_label, 1, k.row.data(), L.row_size);
    }
    for (size_t i = 0; i < ang.size(); ++i) {
      // Points start on row 2, behind the station row. The first pass added one entry for each row
      // or failed, so the index and the row cannot drift apart.
      const int32_t r = int32_t(i) + 2;
      if (!survcalc::read_record(k.row_label, r, k.row.data(), L.row_size)) {
        *result = kNoObservation;
        break;
      }
      k.set_real(k.row, L.r_angle, k.to_dms(ang[i]));
      k.set_real(k.row, L.r_direction, k.to_dms(dir[i]));
      k.set_real(k.row, L.r_dist, dist[i]);
      k.set_real(k.row, L.r_sin, sn[i]);
      k.set_real(k.row, L.r_cos, cs[i]);
      k.set_real(k.row, L.r_dx, coordinate(dx[i]));
      k.set_real(k.row, L.r_dy, coordinate(dy[i]));
      k.set_real(k.row, L.r_x, coordinate(px[i]));
      k.set_real(k.row, L.r_y, coordinate(py[i]));
      if (!k.free_build()) {
        k.name_display(k.row, L.r_sight_name, L.r_sight_disp, 101);
        k.name_display(k.row, L.r_surv_name, L.r_surv_disp, 101);
      }
      k.check(k.row);
      survcalc::write_record(k.row_label, r, k.row.data(), L.row_size);
    }
  } while (false);

  // Pairs with STT_TRV_DATA and is reached on success and on every failure.
  END_TRV_DATA(&k.dist, &k.angle);
}

}  // namespace radtrav
