// The row computations of the field book and the computed-point table.
#include <cmath>
#include <cstring>
#include <numbers>
#include <string_view>

#include "qcore/record.h"
#include "roadcmn/angles.h"
#include "roadcmn/conditions.h"
#include "roadcmn/drawing_file.h"
#include "xsfbook/calc.h"

namespace xsfbook {

namespace {

constexpr double kPi = std::numbers::pi;

float f32(const uint8_t* row, int at) { return qor::ld_f32(row + at); }
double f64(const uint8_t* row, int at) { return qor::ld_f64(row + at); }

// A length-prefixed name of up to 10 characters with blanks at both ends
// removed.
std::string_view trimmed(const uint8_t* name) {
  size_t n = name[0] > 10 ? 10 : name[0];
  const char* s = reinterpret_cast<const char*>(name + 1);
  while (n > 0 && s[n - 1] == ' ') --n;
  while (n > 0 && *s == ' ') {
    ++s;
    --n;
  }
  return {s, n};
}

bool side_left(const uint8_t* row, int at) { return row[at] != 0; }

}  // namespace

// The tolerance is half of the third decimal, so a stored four-byte -999.999 still counts as
// unset, while -999.998 already counts as a real elevation.
bool obs_elevation_set(float e) { return std::fabs(double(e) - double(kObsUnset)) > 0.0005; }

double round_with(Rounding p, double v) {
  // The library call takes the decimals before the method, the reverse of the member order in
  // Rounding, and changes v in place.
  road::MAR0RTN(p.decimals, p.method, v);
  return v;
}

double lround_with(Rounding p, double v) {
  road::MARLRTN(p.decimals, p.method, v);
  return v;
}

// The angle goes through degrees to degrees-minutes-seconds form, is rounded there and comes back
// to radians, so 92°30'15.3" counts as 92°30'15". The two integer outputs of the rounding call are
// not used.
double round_angle(double a) {
  road::RAD0DEG(a);
  road::DEG0DMS(a);
  int32_t ip = 0, fp = 0;
  road::MAR0ANG(0, 0, a, ip, fp);
  road::DMS0DEG(a);
  road::DEG0RAD(a);
  return a;
}

Pairs load_pairs() {
  Pairs p;
  uint8_t k1[768] = {};
  road::RCL_GRJKN(1, k1);
  p.vertical_kind = k1[0];
  p.d = {k1[31], k1[32]};
  p.g = {k1[33], k1[34]};
  p.e = {k1[37], k1[38]};
  uint8_t k2[257] = {2};
  road::GR_JKN_GET(k2);
  p.k = {k2[4], k2[5]};
  p.r = {k2[6], k2[7]};
  return p;
}

// The offset is that of the distance; the ground height is the four-byte real right after it, so a
// pole row has them at 34 and 38.
int result_offset(uint8_t kind) {
  switch (kind) {
    case kTacheometer:
    case kTacheometerAux: return 54;
    case kPole: return 34;
    case kLevel:
    case kLevelAfterSetup: return 38;
    case kRem:
    case kHeightDiff: return 33;
    default: return -1;
  }
}

// One instance serves the whole process, so the section walk and its callers see the same table
// and running state.
FieldBook& field_book() {
  static FieldBook book;
  return book;
}

// An unset observation elevation starts the section at height 0. With the table empty, these
// header values serve as the reference until a row adds a point.
void FieldBook::begin_section(const road::ODAN_HEAD& h) {
  const double obs = obs_elevation_set(h.obs_elevation) ? double(h.obs_elevation) : 0.0;
  ref = Reference{};
  ref.distance = h.obs_distance;
  ref.instrument = obs;
  ref.ground = obs;
  ref.stake = h.stake_height;
  last_distance = h.obs_distance;
  last_height = obs;
  table.clear();
  a = {};
  b = {};
  rows_done = 0;
}

void FieldBook::add(const uint8_t* name, double distance, double ground, double stake) {
  // A full table drops further points silently: their rows still get results, but they can neither
  // be named as a reference nor take part in the centre height.
  if (int(table.size()) >= kMaxComputed) return;
  Computed c{};
  std::memcpy(c.name, name, 11);
  if (c.name[0] > 10) c.name[0] = 10;
  c.distance = float(distance);
  c.ground = float(ground);
  c.stake = float(stake);
  table.push_back(c);
}

// Must run before LINE_PRN_OUT on the same row, which reads ref. An empty table leaves ref as it
// is; a blank or unknown name takes the last entry, and of equal names the first entry wins. The
// instrument height is left alone.
void FieldBook::choose_reference(const uint8_t* row, const uint8_t* next) {
  if (table.empty()) return;
  const Computed* pick = &table.back();
  // A kind 5 row holds an elevation from byte 1 on, not a name, so the name comes from the
  // following row and next must not be null for that kind.
  const std::string_view want = trimmed(row[0] == kBacksight2 ? next + 1 : row + 1);
  if (!want.empty()) {
    for (const Computed& c : table) {
      if (trimmed(c.name) == want) {
        pick = &c;
        break;
      }
    }
  }
  ref.distance = pick->distance;
  ref.ground = pick->ground;
  ref.stake = pick->stake;
}

void FieldBook::LINE_PRN_OUT(uint8_t* row, road::ODAN_HEAD& h) {
  const Pairs& p = pairs;
  const bool first = rows_done == 0;
  const bool obs_set = obs_elevation_set(h.obs_elevation);
  const uint8_t kind = row[0];
  auto vertical = [&](double theta) {
    // Rounding comes before the conversion from zenith angle. A zenith angle of 84 degrees becomes
    // 6 degrees of elevation, so upward sights have a positive sine.
    double t = round_angle(theta);
    if (p.vertical_kind == 2) t = kPi / 2 - t;
    return t;
  };
  switch (kind) {
    case kLevelSetup:
    case kRemote:
    case kSetup: {  // OSET1_PRN, OSET2_PRN
      const double H = round_with(p.e, ref.ground);
      const double r = round_with(p.r, f32(row, 12));
      const double k = round_with(p.k, ref.stake);
      // On the first row H is the top of the stake. With H 100, reading 1.5 and stake 0.1 the
      // ground is 99.9 and the instrument 101.5. On later rows H is the ground, so the stake is
      // added: 99.9 + 1.5 + 0.1 gives the same 101.5.
      if (first) {
        ref.ground = H - k;
        ref.instrument = H + r;
        h.ground_height = float(H - k);
      } else {
        ref.instrument = H + r + k;
      }
      setup_flag = true;
      setup_height = ref.ground;
      b = {};
      add(row + 1, ref.distance, ref.ground, k);
      break;
    }
    case kBacksight1: {  // OSET3_PRN
      const double H = round_with(p.e, ref.ground);
      const double k = round_with(p.k, ref.stake);
      if (first) {
        ref.ground = H - k;
        h.ground_height = float(ref.ground);
      }
      const double s = round_with(p.d, f32(row, 28));
      const double t = vertical(f64(row, 32));
      const double alpha = round_angle(f64(row, 20));
      const double hd = s * std::cos(t);
      // The sight runs from the instrument to the known point, so an upward sight puts the
      // instrument lower, hence the minus sign.
      const double v = round_with(p.r, -s * std::sin(t));
      ref.instrument = round_with(p.e, ref.ground) + k + round_with(p.r, f32(row, 12)) + v;
      setup_flag = true;
      setup_height = ref.ground;
      // Adding pi reverses the sight: b is the instrument's position seen from the backsight
      // point. A 20 m sight at 30 degrees gives about (-17.321, -10).
      b = {hd * std::cos(alpha + kPi), hd * std::sin(alpha + kPi)};
      last_height = ref.instrument;
      last_hd = hd;
      last_v = v;
      add(row + 1, ref.distance, ref.ground, k);
      break;
    }
    case kBacksight2: {  // OSET4_PRN
      // Without an observation elevation the row's own elevation replaces the reference ground;
      // 30.0 less a stake of 0.1 on the first row gives 29.9.
      if (!obs_set) ref.ground = f32(row, 1);
      if (first) ref.ground -= f32(row, 46);
      ref.ground = round_with(p.g, ref.ground);
      const double s = round_with(p.d, f32(row, 9));
      const double t = vertical(f64(row, 13));
      const double v = round_with(p.r, -s * std::sin(t));
      ref.instrument = (obs_set ? double(h.obs_elevation) : ref.ground) + round_with(p.r, f32(row, 5)) + v;
      b = {};
      if (obs_set) ref.distance = h.obs_distance;
      last_hd = s * std::cos(t);
      last_v = v;
      add(row + 21, ref.distance, ref.ground, 0);
      break;
    }
    case kTacheometer:
    case kTacheometerAux: {  // OTAKIO_PRN
      const double s = round_with(p.d, f32(row, 40));
      const double t = vertical(f64(row, 44));
      const double alpha = round_angle(f64(row, 32));
      const double hd = s * std::cos(t);
      const double v = round_with(p.r, s * std::sin(t));
      // ref.kind still holds the previous row's kind here. Right after a kind 5 row this sight
      // goes back to the reference point, so it fixes b and has offset zero itself.
      if (ref.kind == kBacksight2) {
        a = {};
        b = {hd * std::cos(alpha + kPi), hd * std::sin(alpha + kPi)};
      } else {
        a = {b.x + hd * std::cos(alpha), b.y + hd * std::sin(alpha)};
      }
      // The root has no sign; the side comes from byte 12. With base 2 and offset 3, a left sight
      // ends at -1.
      const double hh = lround_with(p.d, std::sqrt(a.x * a.x + a.y * a.y));
      const double base = round_with(p.d, ref.distance);
      double d = side_left(row, 12) ? base - hh : base + hh;
      if (ref.kind == kBacksight2 && obs_set) d = h.obs_distance;
      // Each term is rounded with its own pair before the sum: 51.4 - 1.6 + 1.568 - 0.03 gives
      // 51.338.
      const double g = round_with(p.g, round_with(p.e, ref.instrument) - round_with(p.r, f32(row, 24)) + v -
                                           round_with(p.k, f32(row, 28)));
      ref.stake = f32(row, 28);
      qor::st_f32(row + 54, float(d));
      qor::st_f32(row + 58, float(g));
      setup_flag = false;
      last_distance = float(d);
      last_height = float(g);
      last_hd = hh;
      last_v = v;
      add(row + 1, d, g, f32(row, 28));
      break;
    }
    case kPole: {  // OPOLL_PRN
      // A pole directly after a set-up or backsight row is measured from the reference point;
      // otherwise poles chain from the last computed point, so 2.0 to the right of -3.2 is -1.2.
      const bool from_ref = ref.kind == kLevelSetup || ref.kind == kSetup || ref.kind == kBacksight1 ||
                            ref.kind == kBacksight2 || ref.kind == kRemote;
      const double base_d = round_with(p.d, from_ref ? ref.distance : last_distance);
      const double inc = round_with(p.d, f32(row, 28));
      const double d = side_left(row, 12) ? base_d - inc : base_d + inc;
      // The pole stands on the stake top, so the last point's stake height is added to its ground:
      // 100.216 + 0.05 - 0.3 gives 99.966.
      double base_h = last_height + ref.stake;
      if (setup_flag) {
        base_h = setup_height + ref.stake;
        setup_flag = false;
      }
      const double g = round_with(p.g, round_with(p.e, base_h) + round_with(p.r, f32(row, 24)));
      // Cleared so that a following pole does not add the same stake again.
      ref.stake = 0;
      qor::st_f32(row + 34, float(d));
      qor::st_f32(row + 38, float(g));
      last_distance = float(d);
      last_height = float(g);
      add(row + 1, d, g, 0);
      break;
    }
    case kLevel:
    case kLevelAfterSetup: {  // OLEVEL_PRN
      const double cross = round_with(p.d, f32(row, 32));
      const double base = round_with(p.d, ref.distance);
      const double d = side_left(row, 12) ? base - cross : base + cross;
      ref.stake = f32(row, 28);
      const double g = round_with(p.g, round_with(p.e, ref.instrument) - round_with(p.r, f32(row, 24)) -
                                           round_with(p.k, f32(row, 28)));
      qor::st_f32(row + 38, float(d));
      qor::st_f32(row + 42, float(g));
      setup_flag = false;
      last_distance = float(d);
      last_height = float(g);
      add(row + 1, d, g, f32(row, 28));
      break;
    }
    case kRem:
    case kHeightDiff: {  // OREM_PRN, OHIKO_PRN
      const double hd = round_with(p.d, f32(row, 27));
      const double base = round_with(p.d, ref.distance);
      // Only the height difference kind looks at the side flag in byte 50; a kRem row adds its
      // distance whatever the byte holds.
      const double d = kind == kHeightDiff && side_left(row, 50) ? base - hd : base + hd;
      const double g = round_with(p.g, round_with(p.e, ref.instrument) + round_with(p.r, f32(row, 23)) -
                                           round_with(p.r, f32(row, 42)) - round_with(p.k, f32(row, 46)));
      qor::st_f32(row + 33, float(d));
      qor::st_f32(row + 37, float(g));
      // The height is handed on through setup_height, which the next pole uses once; last_height
      // keeps its older value.
      setup_flag = true;
      setup_height = float(g);
      last_distance = float(d);
      last_hd = hd;
      add(row + 1, d, g, 0);
      break;
    }
    case kKnownPoint: {  // HEAD2_PRN
      ref.distance = round_with(p.d, f32(row, 16));
      const double k = round_with(p.k, f32(row, 20));
      ref.stake = k;
      // The row gives the stake top, so 25.0 with a stake of 0.15 leaves ground 24.85. The
      // instrument height waits for a set-up row.
      ref.ground = round_with(p.r, f32(row, 12)) - k;
      b = {};
      add(row + 1, ref.distance, ref.ground, k);
      break;
    }
    default: break;
  }
  // Set after the switch because the cases above need the kind of the row before. Rows without a
  // case are recorded and counted too.
  ref.kind = kind;
  ++rows_done;
}

// Finds the nearest point on each side of distance 0 and interpolates between them. A point within
// 0.0001 of the centre counts for both sides.
double FieldBook::centre_ground() const {
  if (table.empty()) return 0;
  const Computed* l = &table.front();
  const Computed* r = &table.front();
  // Both searches start from the first entry, which may lie on the wrong side; the flags tell
  // whether a true candidate has been found yet.
  bool l_known = l->distance <= 0.0001f, r_known = r->distance >= 0.0001f;
  for (const Computed& c : table) {
    const double d = c.distance;
    if (d <= 0.0001) {
      if (!l_known || d > l->distance) l = &c;
      l_known = true;
    } else if (!l_known && d < l->distance) {
      l = &c;
    }
    if (d >= 0.0001) {
      if (!r_known || d < r->distance) r = &c;
      r_known = true;
    } else if (!r_known && d > r->distance) {
      r = &c;
    }
  }
  const double ld = l->distance, rd = r->distance;
  // With points on one side only, both searches end at the nearest one, and returning here avoids
  // a division by zero.
  if (std::fabs(rd - ld) < 0.0001 || std::fabs(rd) < 0.0001) return r->ground;
  if (std::fabs(ld) < 0.0001) return l->ground;
  // Ground 10 at -2 and 15 at 3 give 10 + 5 * 2 / 5 = 12.
  return l->ground + (double(r->ground) - l->ground) * std::fabs(ld) / std::fabs(rd - ld);
}

}  // namespace xsfbook
