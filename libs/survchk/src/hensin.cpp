// The eccentric-pair table and the reduction of observations to the names
// they are stored under.
#include "survchk/hensin.h"

#include "qcore/text.h"
#include "survcalc/names.h"
#include "y4appkit/eccentric.h"
#include "y4appkit/ref_points.h"

namespace survchk {

namespace {

// Keeps the list of eccentric pairs and works out from it which names and height additions an
// observation or a leg uses. `build` fills the list from the angle table, the walk then stores
// elevations in it, and the lookups answer with the first entry that matches, so the order of the
// angle table decides between several. HENSIN_TEN_CHKW and DATA_SET_PAIRS only read the table and
// need it filled beforehand.
std::string normalised(const std::string& name) {
  if (name.empty()) return name;
  uint8_t b[41] = {};
  qor::pstr_set(b, name, 40);
  ENM_CHG(1, b);
  return std::string(qor::pstr_view(b));
}

bool one_of(int32_t code, std::initializer_list<int32_t> codes) {
  for (int32_t c : codes)
    if (c == code) return true;
  return false;
}

}  // namespace

// Duplicates are not filtered: a repeated pair uses up capacity, while lookups still answer with
// the first one.
bool HensinTable::add(const HensinEntry& entry) {
  if (int32_t(entries_.size()) >= capacity_) return false;
  entries_.push_back(entry);
  return true;
}

// New entries have height difference 0 and elevation kNotReached; both are filled in later through
// the table.
bool HensinTable::build(bool normalise_first) {
  entries_.clear();
  bool room = true;
  uint8_t in[41] = {}, back[41] = {}, to[41] = {};
  STT_SRC_KAKUDO();
  while (SERCH_KAKUDO(in, back, to)) {
    std::string a(qor::pstr_view(in)), b(qor::pstr_view(to));
    if (normalise_first) {
      a = normalised(a);
      b = normalised(b);
    }
    HensinEntry e;
    int32_t code = 0;
    appkit::HEN_HON_JUG(a, b, &code, &e.true_point, &e.eccentric);
    if (code == 0) continue;
    e.code = int16_t(code);
    // The walk goes on when the table is full, so END_SRC_KAKUDO still closes it and the caller
    // learns of the loss from the result.
    if (!add(e)) room = false;
  }
  END_SRC_KAKUDO();
  return room;
}

HensinLookup HensinTable::HENSIN_CHK(const std::string& name) const {
  for (size_t i = 0; i < entries_.size(); ++i) {
    const HensinEntry& e = entries_[i];
    if (e.true_point == name || e.eccentric == name)
      return {e.true_point, e.eccentric, e.code, int32_t(i + 1)};
  }
  // An unknown name stands for itself on both sides, so callers can use either name without
  // testing the index first.
  return {name, name, 0, 0};
}

double HensinTable::HENSIN_DH_SET(const std::string& name) const {
  const HensinLookup l = HENSIN_CHK(name);
  return l.index ? entries_[size_t(l.index - 1)].height_difference : 0;
}

void HensinTable::HENSIN_HON_H_SET(const std::string& name, double elevation) {
  for (HensinEntry& e : entries_)
    if (e.true_point == name) {
      e.elevation = elevation;
      return;
    }
}

// The known height wins over the walked one, and the difference is added last. With code 1, walked
// elevation 50.0, difference 0.2 and a known height of 52.0 the answer is 52.2; with code 2 it is
// 52.0.
void HensinTable::HYOKO_CHK(const std::string& name, const KnownPoints& known,
                            double* elevation) const {
  const HensinLookup l = HENSIN_CHK(name);
  double dh = 0;
  if (l.index) {
    const HensinEntry& e = entries_[size_t(l.index - 1)];
    *elevation = e.elevation;
    dh = e.height_difference;
  }
  for (size_t i = 0; i < known.names.size(); ++i)
    if (known.names[i] == l.true_point) {
      *elevation = i < known.heights.size() ? known.heights[i] : 0;
      break;
    }
  if (l.code == 1 || l.code == 3) *elevation += dh;
}

// Later blocks overwrite the distance names set by earlier ones, so their order is the precedence.
// With instrument code 1 and sighted code 2, the first block sets eccentric instrument to true
// target, then the second replaces it with true target to true instrument.
StationNames HENSIN_TEN_CHKW(const HensinTable& table, const std::string& instrument,
                             const std::string& backsight, const std::string& sighted) {
  const HensinLookup i = table.HENSIN_CHK(instrument), b = table.HENSIN_CHK(backsight),
                     s = table.HENSIN_CHK(sighted);
  StationNames n;
  n.angle_instrument = one_of(i.code, {1, 3, 4}) ? i.eccentric : i.true_point;
  n.angle_backsight = one_of(b.code, {1, 2, 4}) ? b.eccentric : b.true_point;
  n.angle_sighted = one_of(s.code, {1, 2, 4}) ? s.eccentric : s.true_point;
  n.distance_from = instrument;
  n.distance_to = sighted;
  if (i.code == 0 && s.code == 0) n.distance_from = i.true_point, n.distance_to = s.true_point;
  if (i.code == 1) {
    n.distance_from = i.eccentric, n.distance_to = s.true_point;
  } else if (s.code == 1) {
    n.distance_from = i.true_point, n.distance_to = s.eccentric;
  }
  if (i.code == 2) {
    n.distance_from = i.true_point, n.distance_to = s.true_point;
  } else if (s.code == 2) {
    n.distance_from = s.true_point, n.distance_to = i.true_point;
  }
  if (i.code == 3) {
    n.distance_from = s.true_point, n.distance_to = i.true_point;
  } else if (s.code == 3) {
    n.distance_from = i.true_point, n.distance_to = s.true_point;
  }
  // Both ends belong to one true point, so the line is the offset itself. Reduced names could make
  // both ends equal, therefore the observed ones are kept.
  if (s.true_point == i.true_point) {
    n.distance_from = instrument;
    n.distance_to = sighted;
  } else {
    if (i.code == 4) n.angle_instrument = n.distance_from = i.eccentric;
    if (b.code == 4) n.angle_backsight = b.eccentric;
    if (s.code == 4) n.angle_sighted = n.distance_to = s.eccentric;
  }
  return n;
}

LegPairs DATA_SET_PAIRS(const HensinTable& table, const std::string& a, const std::string& b) {
  const HensinLookup la = table.HENSIN_CHK(a), lb = table.HENSIN_CHK(b);
  const double da = table.HENSIN_DH_SET(a), db = table.HENSIN_DH_SET(b);
  LegPairs p;
  p.ta = la.true_point;
  p.tb = lb.true_point;
  // Also clears the four height additions, so each block must call it before setting its own. With
  // codes 1 and 2 at A and B, the code 2 block drops the addition made for A.
  auto pairs = [&p](const std::string& ff, const std::string& ft, const std::string& rf,
                    const std::string& rt) {
    p.forward_from = ff, p.forward_to = ft, p.reverse_from = rf, p.reverse_to = rt;
    p.forward_instrument = p.forward_target = p.reverse_instrument = p.reverse_target = 0;
  };
  // Equal indexes mean that neither point has an entry (both 0) or that both belong to the same
  // entry; the names then stand as given, without additions.
  if (la.index == lb.index) {
    p.ta = a;
    p.tb = b;
    pairs(a, b, b, a);
    return p;
  }
  const std::string &ta = la.true_point, &tb = lb.true_point;
  const std::string &ea = la.eccentric, &eb = lb.eccentric;
  const int32_t ca = la.code, cb = lb.code;
  pairs(ta, tb, tb, ta);
  // Code 1 uses the eccentric name in both directions: its difference goes to the instrument
  // height one way and to the target height the other.
  if (ca == 1) {
    pairs(ea, tb, tb, ea);
    p.forward_instrument = da, p.reverse_target = da;
  } else if (cb == 1) {
    pairs(ta, eb, eb, ta);
    p.reverse_instrument = db, p.forward_target = db;
  }
  // Code 2 concerns the point only as a target, so just the direction that sights it changes.
  if (ca == 2) {
    pairs(ta, tb, tb, ea);
    p.reverse_target = da;
  } else if (cb == 2) {
    pairs(ta, eb, tb, ta);
    p.forward_target = db;
  }
  // Code 3 concerns the point only as an instrument station, so just the direction that starts
  // there changes.
  if (ca == 3) {
    pairs(ea, tb, tb, ta);
    p.forward_instrument = da;
  } else if (cb == 3) {
    pairs(ta, tb, eb, ta);
    p.reverse_instrument = db;
  }
  if (ca == 4 || cb == 4) {
    const std::string& x = ca == 4 ? ea : ta;
    const std::string& y = cb == 4 ? eb : tb;
    pairs(x, y, y, x);
    // An end without an entry has difference 0 and so adds nothing.
    p.forward_instrument = da, p.reverse_target = da;
    p.reverse_instrument = db, p.forward_target = db;
  }
  return p;
}

}  // namespace survchk
