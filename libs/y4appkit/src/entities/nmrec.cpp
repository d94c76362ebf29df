// Module NMREC: entity names from a number/name record (an existing entity,
// or the name a new one gets), the look-ups by number and name part, the
// steps of repeated and range input, and the reservation of a range.
#include <cstring>
#include <string>

#include "clients/appkit_clients.h"
#include "entities/enames_internal.h"
#include "entities/entity_internal.h"
#include "y4appkit/enames.h"
#include "y4appkit/entities.h"
#include "y4appkit/lookups.h"
#include "y4appkit/nmrec.h"
#include "y4edbdll/y4edbdll.h"

using namespace appkit;

namespace {

// Turns number/name records into entity names of up to 40 bytes, whose name part holds up to 16.
// The sense selects the key: 0 and 3 go by name part, 1 and 2 by number. The GET_ENM look-ups
// leave an empty name and rc 1 when nothing matches, and RCVR_ENM_FM_DAT then composes a name for
// a new entity. A name search started by GET_ENM_FM_NM continues through NXT_ENM_FM_NM on the same
// block, so no other search may come between. New numbers, NXT_ENM and CNT_ENM work on the kept
// block, not on a caller's.
constexpr size_t kPart = 16, kName = 40;

bool sense_known(int32_t sense) {
  if (sense >= 0 && sense <= 3) return true;
  report_bad_value("番号名称区分", sense);
  return false;
}

std::string part_of(const uint8_t* enm) {
  uint8_t p[17];
  GET_NM_FM_ENAME(enm, p);
  return text_upto(p, kPart);
}

int32_t number_of(const uint8_t* enm) {
  int32_t n = 0;
  GET_NO_FM_ENAME(enm, &n);
  return n;
}

void make(int32_t fk, int32_t number, std::string_view part, uint8_t* enm) {
  uint8_t p[17];
  qor::pstr_set(p, part, kPart);
  MAKE_ENM_FM_NUMNAM(fk, number, p, enm);
}

// The next name of a series, or empty when NXT_NAME leaves it as it was.
std::string stepped(const std::string& part) {
  uint8_t p[17];
  qor::pstr_set(p, part, kPart);
  NXT_NAME(p);
  std::string s = text_upto(p, kPart);
  return s == part ? std::string() : s;
}

// How many entities share the name part of the first one found.
int32_t count_same(void* edb, const uint8_t* first) {
  // Steps into a scratch buffer so that the caller keeps the first name. The first match counts as
  // 1, so two further hits give 3. Must follow directly on the GET_ENM_FM_NM call whose search it
  // continues.
  uint8_t scratch[41];
  copy_text(scratch, first, kName);
  int32_t count = 1, rc = 0;
  for (;;) {
    NXT_ENM_FM_NM(edb, scratch, &rc);
    if (rc != 0) return count;
    ++count;
  }
}

// Looks a name part up and lets the user choose when several share it.
void by_name(void* edb, const NMREC* rec, uint8_t* enm, int32_t* rc) {
  uint8_t part[17];
  qor::pstr_set(part, text_upto(rec->name, 80), kPart);
  GET_ENM_FM_NM(edb, rec->FK, part, enm, rc);
  if (*rc != 0) return;
  // With a single match enm already holds the answer; otherwise the choice replaces both enm and
  // rc.
  if (count_same(edb, enm) > 1) SELECT_SAME_ENM(edb, false, rec->FK, part, enm, rc);
}

}  // namespace

extern "C" {

void GET_ENM_FM_NO(void* edb, int32_t fk, int32_t number, uint8_t* enm, int32_t* rc) {
  // Zeroed beforehand, so a search that writes nothing reads as an empty name and gives rc 1.
  uint8_t name[41] = {};
  EDB_SRCN_NUM(blk(edb), fk, number, name);
  copy_text(enm, name, kName);
  *rc = enm[0] == 0 ? 1 : 0;
}

void GET_ENM_FM_NM(void* edb, int32_t fk, const uint8_t* part, uint8_t* enm, int32_t* rc) {
  uint8_t p[17], name[41] = {};
  qor::pstr_set(p, text_upto(part, kPart), kPart);
  EDB_SRCN_NAM(blk(edb), fk, p, name);
  copy_text(enm, name, kName);
  *rc = enm[0] == 0 ? 1 : 0;
}

void NXT_ENM_FM_NM(void* edb, uint8_t* enm, int32_t* rc) {
  uint8_t name[41] = {};
  EDB_SRCN_NXT(blk(edb), name);
  copy_text(enm, name, kName);
  *rc = enm[0] == 0 ? 1 : 0;
}

void RCVR_ENM_FM_DAT(const NMREC* in, uint8_t* enm) {
  NMREC rec;
  std::memcpy(&rec, in, sizeof rec);
  int32_t number = rec.number;
  std::string part = text_upto(rec.name, 80);
  const int32_t mode = rec.mode, fk = rec.FK;
  // With a mode the number comes from that mode's stored default, which POP_DEF_NO advances and
  // saves, so each call uses a number up; without one NEWNO supplies it.
  auto new_number = [&] {
    if (mode != 0) POP_DEF_NO(kept_edb(), mode, fk, &number);
    else NEWNO(kept_edb(), uint8_t(fk), &number);
  };
  switch (rec.sense) {
    case 0:
      // Sense 0 keeps a number given in the record and draws one only for 0, while sense 3 below
      // draws a new one regardless.
      if (number == 0) new_number();
      break;
    case 1:
      if (mode != 0 && part.empty()) {
        uint8_t name[81];
        // Fetching the default name also advances the mode's stored number; the number in the
        // record is still the one used.
        POP_DEF_NM(kept_edb(), mode, fk, name);
        part = text_upto(name, 80);
      }
      break;
    case 2:
      break;
    case 3:
      new_number();
      break;
    default:
      sense_known(rec.sense);
      qor::pstr_set(enm, {}, kName);
      return;
  }
  make(fk, number, part, enm);
}

void GET_ENM_FM_NMREC(void* edb, int32_t, const NMREC* in, uint8_t* enm, int32_t* rc) {
  NMREC rec;
  // The local copy is still needed after enm has been written, when RCVR_ENM_FM_DAT composes from
  // it, so an enm that overlaps the input does no harm to the fields.
  std::memcpy(&rec, in, sizeof rec);
  *rc = 1;
  switch (rec.sense) {
    case 1:
    case 2:
      GET_ENM_FM_NO(edb, rec.FK, rec.number, enm, rc);
      if (*rc != 0) RCVR_ENM_FM_DAT(&rec, enm);
      return;
    case 3: {
      uint8_t part[17];
      qor::pstr_set(part, text_upto(rec.name, 80), kPart);
      // For sense 3 the name found is overwritten by a freshly composed one; the look-up serves
      // only to tell the caller through rc whether the name part is already in use.
      GET_ENM_FM_NM(edb, rec.FK, part, enm, rc);
      RCVR_ENM_FM_DAT(&rec, enm);
      return;
    }
    case 0:
      by_name(edb, &rec, enm, rc);
      // Only rc 1, nothing found, leads to a new name. Any other status coming back from the
      // selection is passed on as it is.
      if (*rc == 1) RCVR_ENM_FM_DAT(&rec, enm);
      return;
    default:
      sense_known(rec.sense);
      qor::pstr_set(enm, {}, kName);
      *rc = -1;
  }
}

// Look-up only: unlike GET_ENM_FM_NMREC, no branch composes a name, so a record without a match
// changes no stored default.
void REF_ENM_FM_NMREC(void* edb, const NMREC* in, uint8_t* enm, int32_t* rc) {
  NMREC rec;
  std::memcpy(&rec, in, sizeof rec);
  switch (rec.sense) {
    case 0:
    case 3:
      by_name(edb, &rec, enm, rc);
      return;
    case 1:
    case 2:
      GET_ENM_FM_NO(edb, rec.FK, rec.number, enm, rc);
      return;
    default:
      sense_known(rec.sense);
      qor::pstr_set(enm, {}, kName);
      *rc = -1;
  }
}

void NXT_ENM(int32_t sense, int32_t fk, uint8_t* enm) {
  int32_t n = number_of(enm), rc = 0;
  std::string m = part_of(enm);
  uint8_t* edb = kept_edb();
  switch (sense) {
    case 2:
    case 1:
      // Numbers stop at 99999; there enm stays as it was.
      if (n >= 99999) return;
      ++n;
      GET_ENM_FM_NO(edb, fk, n, enm, &rc);
      // For sense 1 and number 12, an entity numbered 13 supplies its full name; if there is none,
      // the name is made from 13 and an empty part. Sense 2 steps the name part as well.
      if (rc != 0) make(fk, n, sense == 2 ? stepped(m) : std::string(), enm);
      return;
    case 3:
    case 0: {
      std::string next = m.empty() ? std::string() : stepped(m);
      // An empty name part, or one that NXT_NAME cannot advance, ends the series with a name made
      // from number 0 and no part.
      if (next.empty()) {
        make(fk, 0, {}, enm);
        return;
      }
      // Sense 0 reuses an entity that already has the stepped part; sense 3 skips that search and
      // goes on to a new number.
      if (sense == 0) {
        uint8_t p[17];
        qor::pstr_set(p, next, kPart);
        GET_ENM_FM_NM(edb, fk, p, enm, &rc);
        if (rc == 0) return;
      }
      int32_t number = 0;
      NEWNO(edb, uint8_t(fk), &number);
      make(fk, number, next, enm);
      return;
    }
    default:
      return;
  }
}

// Moves enm one step towards target and returns what CNT_NAME or CNT_NO reports for that step. It
// is false whenever either end lacks the part or number the sense counts by.
bool CNT_ENM(int32_t sense, int32_t fk, uint8_t* enm, const uint8_t* target) {
  int32_t n = number_of(enm), tn = number_of(target), rc = 0;
  std::string m = part_of(enm), tm = part_of(target);
  uint8_t* edb = kept_edb();
  bool result = false;
  uint8_t found[41];
  if (sense == 0 || sense == 3) {
    if (!m.empty() && !tm.empty()) {
      uint8_t p[17], t[17];
      qor::pstr_set(p, m, kPart);
      qor::pstr_set(t, tm, kPart);
      result = CNT_NAME(p, t);
      m = text_upto(p, kPart);
      GET_ENM_FM_NM(edb, fk, p, found, &rc);
      n = rc == 0 ? number_of(found) : 0;
    } else {
      // Without a name part at both ends there is nothing to count, so enm becomes the target's
      // number with an empty part.
      n = tn;
      m.clear();
    }
  } else if (int64_t(n) * tn == 0) {
    n = 0;
    m.clear();
  } else {
    // The direction has to be taken before CNT_NO changes n; the name part is later stepped the
    // same way.
    const bool up = n < tn;
    result = CNT_NO(&n, tn);
    GET_ENM_FM_NO(edb, fk, n, found, &rc);
    std::string fm = rc == 0 ? part_of(found) : std::string();
    // An existing entity's own name part wins. If it has none, or the number is free and the
    // previous part was not empty, the previous part is stepped instead; a free number after an
    // empty part stays without one.
    if (!fm.empty()) {
      m = fm;
    } else if (rc == 0 || !m.empty()) {
      uint8_t p[17];
      qor::pstr_set(p, m, kPart);
      if (up) NXT_NAME(p);
      else DOW_NAME(p);
      m = text_upto(p, kPart);
    }
  }
  make(fk, n, m, enm);
  return result;
}

// Walks from the first record to the last, reserving a name at each step, and handles the starting
// name before any stepping. An unknown sense sets done to false and leaves both records untouched.
void RSV_EPNM(void* edb, NMREC* from, NMREC* to, bool* done) {
  *done = true;
  NMREC f, t;
  std::memcpy(&f, from, sizeof f);
  std::memcpy(&t, to, sizeof t);
  const int32_t s = f.sense;
  if (!sense_known(s)) {
    *done = false;
    return;
  }
  uint8_t from_name[17], to_name[17];
  qor::pstr_set(from_name, text_upto(f.name, 80), kPart);
  qor::pstr_set(to_name, text_upto(t.name, 80), kPart);
  int32_t from_no = f.number;
  const int32_t to_no = t.number;

  NMREC work{};
  work.mode = f.mode;
  work.JK = f.JK;
  // The range is always reserved under figure kind 1, whatever FK the records carry.
  work.FK = 1;
  work.sense = int16_t(s);
  uint8_t first[41] = {}, last[41] = {}, enm[41] = {};
  bool have_first = false;
  bool go = true;
  while (go) {
    // Number 0 makes sense 0 and 3 draw a new number for each new name; the empty name for sense 1
    // below lets the mode's default name fill in.
    work.number = s == 0 || s == 3 ? 0 : from_no;
    qor::pstr_set(work.name, s == 1 ? std::string() : text_upto(from_name, kPart), 80);
    int32_t rc = 1;
    GET_ENM_FM_NMREC(edb, 0, &work, enm, &rc);
    if (!have_first) copy_text(first, enm, kName);
    have_first = true;
    copy_text(last, enm, kName);
    // A new name is written; a known one only when it has no entity of
    // the record's kind yet.
    bool write = rc == 1;
    if (rc == 0) {
      int32_t jid = 0, fk = 0, fip = 0;
      RD_INF_FM_ENM(edb, f.JK, enm, &jid, &fk, &fip);
      write = jid == 0;
    }
    if (write && enm[0] != 0) {
      int32_t jid = 0;
      // Figure number 0 and OPRC_ID -1 are the placeholder values RSV_EID_FM_ENAME also writes.
      WT_INF_EDB2(edb, &jid, f.JK, enm, 1, 0, -1);
    }
    switch (s) {
      case 0:
      case 3:
        go = CNT_NAME(from_name, to_name);
        break;
      case 1:
        go = CNT_NO(&from_no, to_no);
        break;
      default:
        go = CNT_NO(&from_no, to_no);
        // The name moves along with the number, but its result is ignored: the number alone
        // decides where the range ends.
        CNT_NAME(from_name, to_name);
        break;
    }
  }
  // Both records are rewritten with the number and name part of the first and last names actually
  // obtained, which can differ from what was typed when existing entities or new numbers were
  // used.
  from->number = number_of(first);
  qor::pstr_set(from->name, part_of(first), 80);
  to->number = number_of(last);
  qor::pstr_set(to->name, part_of(last), 80);
}

}  // extern "C"
