// The eccentric-point table (module HEN_CHK): the relations between
// eccentric stations and their points that the angle table shows, and the
// names an observed triple's angle and distance are kept under.
#include "tables/hen_chk.h"

#include <array>
#include <cstring>
#include <system_error>

#include "clients/appkit_clients.h"
#include "console/console_internal.h"
#include "qcore/paths.h"
#include "qcore/text.h"
#include "y4appkit/enames.h"
#include "y4appkit/nmrec.h"
#include "y4appkit/ref_points.h"

namespace appkit {

namespace {

// A name of kName bytes and its length byte fill the 41-byte buffers used below. kPart is the
// fixed width of the part names that HENSIN_JUG compares.
constexpr size_t kName = 40, kPart = 16;

struct Table {
  std::array<HENSIN_ENTRY, kHensinEntries> entries{};
  int32_t count = 0;
};
// Shared by the whole module: only entries 0 to count - 1 count as filled, so setting count to 0
// empties the table although the old bytes stay.
Table table;

std::string name_of(const uint8_t* p) { return text_upto(p, kName); }

// Cuts as well as fills: a text longer than 16 bytes loses its tail.
std::string padded(std::string s) {
  s.resize(kPart, ' ');
  return s;
}

bool kind_in(int32_t kind, std::initializer_list<int32_t> kinds) {
  for (int32_t k : kinds)
    if (kind == k) return true;
  return false;
}

}  // namespace

bool HENSIN_FILE_CHK() {
  const qor::HostPath marker = qor::host_path("HENSIN.NAI");
  // The overload with an error code does not throw; a marker that cannot be examined counts as
  // absent and gives true.
  std::error_code ec;
  return !(marker.ok() && std::filesystem::exists(marker.path, ec));
}

int32_t HENSIN_TBL_OPEN() {
  table.count = 0;
  int32_t full = 0;
  uint8_t in[41] = {}, back[41] = {}, to[41] = {};
  STT_SRC_KAKUDO();
  while (SERCH_KAKUDO(in, back, to)) {
    int32_t kind = 0;
    std::string first, second;
    HEN_HON_JUG(name_of(in), name_of(to), &kind, &first, &second);
    if (kind == 0) continue;
    // Cleared first because the duplicate test below compares all 84 bytes, including those behind
    // the names.
    HENSIN_ENTRY e{};
    e.kind = int16_t(kind);
    qor::pstr_set(e.first, first, kName);
    qor::pstr_set(e.second, second, kName);
    bool known = false;
    for (int32_t n = 0; n < table.count && !known; ++n)
      known = std::memcmp(&table.entries[size_t(n)], &e, sizeof e) == 0;
    if (known) continue;
    // Tested after the duplicate check, so a repeat of a kept relation does not report a full
    // table. The walk still runs to its end.
    if (table.count == kHensinEntries) {
      full = 1;
      continue;
    }
    table.entries[size_t(table.count++)] = e;
  }
  END_SRC_KAKUDO();
  return full;
}

void HENSIN_TBL_CLOSE() { table.count = 0; }

int32_t hensin_count() { return table.count; }

// Numbers start at 1 and anything outside the table gives null. The entry lies in the shared
// table, so the next open can overwrite it.
const HENSIN_ENTRY* hensin_entry(int32_t n) {
  return n >= 1 && n <= table.count ? &table.entries[size_t(n - 1)] : nullptr;
}

// Splits the part name at its first plus: "A1++3" gives base "A1", blank-padded to 16 bytes, and
// kind 3. The base is cut there even if no kind matches, so "A+5" gives "A" and kind 0.
void HENSIN_JUG(const std::string& name, std::string* base, int32_t* kind) {
  qor::PStr enm(name.substr(0, qor::safe_cut(name, kName)));
  uint8_t part[17] = {};
  GET_NM_FM_ENAME(enm.raw(), part);
  const std::string p = padded(name_of(part).substr(0, kPart));
  *kind = 0;
  // The three-byte mark must fit in the 16 bytes, so 13 is the last index accepted; otherwise the
  // whole part is the base.
  const size_t plus = p.find('+');  // never the second byte of a character
  if (plus == std::string::npos || plus + 1 > 14) {
    *base = p;
    return;
  }
  const std::string mark = p.substr(plus, 3);
  for (int32_t k = 1; k <= 4; ++k)
    if (mark == "++" + std::to_string(k)) *kind = k;
  *base = padded(p.substr(0, plus));
}

// The suffixed name goes to second: "A++1" sighting "A" gives kind 1, "A", "A++1". The instrument
// is tested first; kind 2 counts only on the sighted point.
void HEN_HON_JUG(const std::string& instrument, const std::string& sighted, int32_t* kind,
                 std::string* first, std::string* second) {
  std::string base_i, base_s;
  int32_t ki = 0, ks = 0;
  HENSIN_JUG(instrument, &base_i, &ki);
  HENSIN_JUG(sighted, &base_s, &ks);
  *kind = 0;
  first->clear();
  second->clear();
  if ((ki == 0 && ks == 0) || base_i != base_s) return;
  if (kind_in(ki, {1, 3, 4})) {
    *kind = ki;
    *first = sighted;
    *second = instrument;
  } else if (ks == 2) {
    *kind = 2;
    *first = instrument;
    *second = sighted;
  }
}

void CHG_INT_ENM(int32_t number, std::string* name) {
  uint8_t enm[41] = {};
  int32_t rc = 1;
  GET_ENM_FM_NO(kept_edb(), 1, number, enm, &rc);
  *name = rc == 0 ? name_of(enm) : std::string();
}

// Goes from name to number and back; if that fails or gives an empty name, the caller's name
// stays.
void ENM_CHGK(int32_t kind, std::string* name) {
  qor::PStr given(name->substr(0, qor::safe_cut(*name, kName)));
  int32_t number = 0;
  GET_NO_FM_ENAME(given.raw(), &number);
  uint8_t edb[kEdbSize];
  // The lookup gets a copy, so nothing it writes there reaches the kept block.
  std::memcpy(edb, kept_edb(), kEdbSize);
  uint8_t enm[41] = {};
  int32_t rc = 1;
  GET_ENM_FM_NO(edb, kind, number, enm, &rc);
  if (rc == 0 && enm[0] != 0) *name = name_of(enm);
}

// The name is made current before the search, and the first matching entry wins, in the order of
// the angle table walk.
void TAISYOU_CHK(const std::string& name, std::string* first, std::string* second,
                 int32_t* kind) {
  std::string n = name;
  ENM_CHGK(1, &n);
  *first = *second = n;
  *kind = 0;
  for (int32_t i = 1; i <= table.count; ++i) {
    const HENSIN_ENTRY& e = table.entries[size_t(i - 1)];
    const std::string f = name_of(e.first), s = name_of(e.second);
    if (f == n || s == n) {
      *kind = e.kind;
      *first = f;
      *second = s;
      return;
    }
  }
}

HensinNames HENSIN_TEN_CHK(const std::string& instrument, const std::string& backsight,
                           const std::string& sighted) {
  std::string fi, si, fb, sb, ft, st;
  int32_t ki = 0, kb = 0, kt = 0;
  TAISYOU_CHK(instrument, &fi, &si, &ki);
  TAISYOU_CHK(backsight, &fb, &sb, &kb);
  TAISYOU_CHK(sighted, &ft, &st, &kt);
  // Both ends belong to one relation, or are the same point, so their own names stay; only the
  // backsight is still mapped.
  const bool same_pair = ft == fi;

  HensinNames n;
  n.angle_instrument = same_pair ? instrument : kind_in(ki, {1, 3, 4}) ? si : fi;
  n.angle_backsight = kind_in(kb, {1, 2, 4}) ? sb : fb;
  n.angle_sighted = same_pair ? sighted : kind_in(kt, {1, 2, 4}) ? st : ft;

  std::string di = instrument, dt = sighted;
  if (!same_pair) {
    // The order of these steps matters, as later ones overwrite earlier ones. With ki 1 and kt 2
    // the pair is first si, ft and then ft, fi. Kind 4 comes last and replaces one end only.
    if (ki == 0 && kt == 0) di = fi, dt = ft;
    if (ki == 1) {
      di = si, dt = ft;
    } else if (kt == 1) {
      di = fi, dt = st;
    }
    if (ki == 2) {
      di = fi, dt = ft;
    } else if (kt == 2) {
      di = ft, dt = fi;
    }
    if (ki == 3) {
      di = ft, dt = fi;
    } else if (kt == 3) {
      di = fi, dt = ft;
    }
    if (ki == 4) di = si;
    if (kt == 4) dt = st;
  }
  n.distance_instrument = di;
  n.distance_sighted = dt;
  return n;
}

}  // namespace appkit
