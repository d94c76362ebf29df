// Survey points and entity names of the SIMA load.
#include "sima/points.h"

#include <algorithm>
#include <cstring>

#include "framework/framework.h"
#include "qcore/text.h"
#include "sima/flags.h"
#include "sima/load_state.h"
#include "sima/numbering.h"
#include "sima/renumber.h"
#include "sima/text.h"
#include "y4appkit/records.h"
#include "y4edbdll/y4edbdll.h"
#include "y4fdbman/y4fdbman.h"

namespace sima {

namespace {

// The old and new numbers of a renaming or renumbering: no log is kept.
void NOCHG_LOG_SET(const std::string&, const std::string&) {}

// Right-aligns the number in six places, so 12 gets four blanks in front; a longer number is left
// whole.
std::string pad6(std::string n) {
  while (n.size() < 6) n = " " + n;
  return n;
}

// Reads the outcome of the seek or put just before it, so no other call on the block may come
// between. On failure position is 0.
bool seek_found(uint8_t* edb, int32_t& position) {
  position = 0;
  int32_t id = 0;
  if (EDB_RTN(edb, &id) != 0) return false;
  position = id;
  return id > 0;
}

void put(uint8_t* edb, const EREC& r) { E_PUT(edb, reinterpret_cast<const uint8_t*>(&r)); }

EREC new_record(int32_t group, int32_t fk, int32_t fip, const std::string& enm) {
  EREC r{};
  r.JK = static_cast<int16_t>(group);
  r.FACE_INF = 0;
  r.FK = static_cast<int8_t>(fk);
  r.FIP = fip;
  r.OPRC_ID = -1;
  r.EFLAG = 0;
  set_enm(r, enm);
  return r;
}

}  // namespace

std::string enm_text(const EREC& r) {
  // The first byte is the length; the limit of 40 keeps a bad length from reading past the name.
  size_t n = std::min<size_t>(r.ENM[0], 40);
  return std::string(reinterpret_cast<const char*>(r.ENM + 1), n);
}

void set_enm(EREC& r, const std::string& enm) {
  // Cleared first so that no tail of a longer old name stays in the record.
  std::memset(r.ENM, 0, sizeof r.ENM);
  qor::pstr_set(r.ENM, enm, 40);
}

// Takes what stands before the #, or the whole text when there is none.
int32_t enm_number(const std::string& enm) {
  size_t h = enm.find('#');
  return STRINT(h == std::string::npos ? std::string_view(enm) : std::string_view(enm).substr(0, h));
}

// Joins number and name as in "    12#A". By number, the number given is used. Otherwise a new
// element draws a fresh number and an existing one keeps the number in current, up to its #.
std::string MAKE_ENM(uint8_t* edb, int32_t group_code, int32_t figure_kind, bool new_element,
                     const std::string& number, const std::string& name,
                     const std::string& current) {
  std::string n = number;
  if (!settings().by_number) {
    if (new_element) {
      n = std::to_string(NONM_MENT_NEWNO_GET(edb, group_code, figure_kind));
    } else {
      size_t h = current.find('#');
      if (h != std::string::npos) n = current.substr(0, h);
      STRML(n);
    }
    NOCHG_LOG_SET(number, n);
  }
  std::string enm = pad6(n) + "#" + name;
  // The # and the number count towards the 40 bytes, so a long name loses its end.
  STRCUT(enm, 40);
  return enm;
}

// Trailing blanks do not count, but leading ones do, as they are part of the padded number.
bool ENAM_EQ(const std::string& a, const std::string& b) {
  std::string x = a, y = b;
  STRMR(x);
  STRMR(y);
  return x == y;
}

// Numbers from 0 to 99999 pass. 123456 becomes 99999, and its original text goes into the report
// once, however often it occurs.
void EDB_NUM_CHK(std::string& number, uint8_t*) {
  int32_t v = STRINT(number);
  if (v >= 0 && v <= 99999) return;
  std::string as_read = number;
  STRML(as_read);
  auto& seen = report().out_of_range;
  if (std::find(seen.begin(), seen.end(), as_read) == seen.end()) seen.push_back(as_read);
  number = "99999";
}

// Works only when elements are matched by number; kind and number go to SFT_NUMBER and the padded
// result replaces the number.
void NO_RESET_SP(std::string& number, int32_t kind) {
  if (!settings().by_number) return;
  int32_t renumbered = 0;
  SFT_NUMBER(kind, STRINT(number), renumbered);
  std::string n = pad6(std::to_string(renumbered));
  NOCHG_LOG_SET(number, n);
  number = n;
}

void EDB_NMSEEK_SP(uint8_t* edb, int32_t figure_kind, const std::string& number,
                   const std::string& name) {
  qor::PStr key{};
  if (settings().by_number) {
    // The way through an integer drops padding, so "    12" is looked up as "12".
    qor::pstr_set(key.raw(), std::to_string(STRINT(number)));
    EDB_NSEEK(edb, figure_kind, key.raw());
  } else if (!name.empty()) {
    qor::pstr_set(key.raw(), name, 40);
    EDB_MSEEK(edb, figure_kind, key.raw());
  } else {
    // With no name to look for, the block goes to the end of the data instead of seeking an empty
    // name.
    EDB_EOD(edb);
  }
}

// When nothing is found, position is 0 and the record is all zeros, so callers test position.
void GET_EDB_INF(uint8_t* edb, int32_t figure_kind, const std::string& number,
                 const std::string& name, int32_t& position, EREC& record) {
  record = EREC{};
  EDB_NMSEEK_SP(edb, figure_kind, number, name);
  if (seek_found(edb, position)) EDB_GET(edb, &record);
}

std::string GET_FIP_ENM(uint8_t* edb, int32_t figure_kind, int32_t figure_id) {
  if (figure_id <= 0) return {};
  // On a copy of the block: the caller's position stays where it was.
  uint8_t copy[1536];
  std::memcpy(copy, edb, sizeof copy);
  EDB_FSEEK(copy, figure_kind, figure_id);
  int32_t pos = 0;
  if (!seek_found(copy, pos)) return {};
  EREC r{};
  EDB_GET(copy, &r);
  return enm_text(r);
}

void add_group_record(uint8_t* edb, int32_t group_code, int32_t attribute, int32_t position) {
  GREC g{};
  g.JK = static_cast<int16_t>(group_code);
  g.MEN_INF = static_cast<int16_t>(attribute);
  g.EID = position;
  g.OPRC_ID = -1;
  int32_t id = 0;
  uint8_t result = 0;
  E_GADD(edb, &id, reinterpret_cast<const uint8_t*>(&g), &result);
}

// Returns 0 when the element has no record in that group.
int32_t find_group_record(uint8_t* edb, int32_t position, int32_t group_code) {
  EDB_CSEEK(edb, position, group_code);
  int32_t id = 0;
  return EDB_RTN(edb, &id) == 0 ? id : 0;
}

// Stores a survey point: updates the element found by number or name, or appends a new one. An
// existing figure id is kept where possible, as other figures may refer to it.
void SOKUTEN_PUT(uint8_t* edb, const std::string& number, const std::string& name, double x,
                 double y, double h, bool has_h, bool has_xy) {
  uint8_t* fdb = fdb_of(edb);
  COD_REC c{};
  c.x = x;
  c.y = y;
  c.height = h;
  c.flag = has_h ? 1 : 0;
  EDB_DBLOCK_SUBM(edb);
  EDB_NMSEEK_SP(edb, kFigPoint, number, name);
  int32_t pos = 0;
  if (seek_found(edb, pos)) {
    EREC r{};
    EDB_GET(edb, &r);
    int32_t old_fip = r.FIP;
    bool rewrite = false;
    if (has_xy) {
      if (r.FIP <= 0) {
        int32_t n = 0;
        FDB_CODADD(fdb, &n, &c);
        r.FIP = n;
      } else {
        COD_REC old{};
        FDB_CODREP(fdb, r.FIP, &old);
        int32_t st = FDB_RTN(fdb);
        // Status 9 takes the coordinates under the same id under any setting. Another failure gets
        // a new id. With status 0 the point has coordinates already, and they are replaced only
        // when addition_first is set.
        if (st == 9) {
          FDB_CODCHG(fdb, r.FIP, &c);
          rewrite = true;
        } else if (st != 0) {
          int32_t n = 0;
          FDB_CODADD(fdb, &n, &c);
          r.FIP = n;
        } else if (settings().addition_first) {
          FDB_CODCHG(fdb, r.FIP, &c);
        }
      }
    }
    if (settings().addition_first) {
      set_enm(r, MAKE_ENM(edb, kGroupSurveyPoint, kFigPoint, false, number, name, enm_text(r)));
      rewrite = true;
    }
    // A change of coordinates under the same id does not touch the element record, so it needs no
    // put here.
    if (rewrite || r.FIP != old_fip) {
      // Positions again so that the put replaces this record.
      EDB_POS(edb, pos);
      put(edb, r);
    }
    return;
  }
  int32_t fip = 0;
  if (has_xy) FDB_CODADD(fdb, &fip, &c);
  std::string enm = MAKE_ENM(edb, kGroupSurveyPoint, kFigPoint, true, number, name);
  EREC r = new_record(kGroupSurveyPoint, kFigPoint, fip, enm);
  EDB_EOD(edb);
  put(edb, r);
  // Marks the point as appended but not yet in a group; KOSETEN_PUT looks for this mark.
  SYORI_SUMI_DEF(enm_number(enm));
}

// Makes sure a member point exists and belongs to member_group, and returns its figure id. A point
// without coordinates gets a reserved id, so figures can refer to it before SOKUTEN_PUT fills it
// in.
int32_t KOSETEN_PUT(uint8_t* edb, const std::string& number, const std::string& name,
                    int32_t member_group) {
  uint8_t* fdb = fdb_of(edb);
  EDB_DBLOCK_SUBM(edb);
  EDB_NMSEEK_SP(edb, kFigPoint, number, name);
  int32_t pos = 0;
  if (seek_found(edb, pos)) {
    EREC r{};
    EDB_GET(edb, &r);
    if (r.FIP <= 0) {
      int32_t n = 0;
      FDB_CODRSV(fdb, &n);
      r.FIP = n;
      if (settings().addition_first)
        set_enm(r, MAKE_ENM(edb, member_group, kFigPoint, false, number, name, enm_text(r)));
      EDB_POS(edb, pos);
      put(edb, r);
    } else if (settings().addition_first) {
      std::string enm = MAKE_ENM(edb, member_group, kFigPoint, false, number, name, enm_text(r));
      // Saves a put when the name would not change.
      if (!ENAM_EQ(enm, enm_text(r))) {
        set_enm(r, enm);
        EDB_POS(edb, pos);
        put(edb, r);
      }
    }
    // Taken after any renaming, so it is the number as now stored.
    int32_t n = enm_number(enm_text(r));
    // A marked point has no group record from SOKUTEN_PUT, so one is added without a search.
    // Clearing the mark sends the next visit to the search below, which keeps the same group from
    // being added twice.
    if (SYORI_SUMI_CHK(n)) {
      SYORI_SUMI_CLR(n);
      add_group_record(edb, member_group, 0, pos);
    } else if (find_group_record(edb, pos, member_group) == 0) {
      add_group_record(edb, member_group, 0, pos);
    }
    return r.FIP;
  }
  int32_t fip = 0;
  FDB_CODRSV(fdb, &fip);
  EREC r = new_record(member_group, kFigPoint, fip,
                      MAKE_ENM(edb, member_group, kFigPoint, true, number, name));
  EDB_EOD(edb);
  put(edb, r);
  // The put reports the new position, which the group record needs as its link.
  if (seek_found(edb, pos)) add_group_record(edb, member_group, 0, pos);
  return fip;
}

}  // namespace sima
