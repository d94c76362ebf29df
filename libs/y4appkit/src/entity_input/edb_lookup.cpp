// Module EDBSRV0: entity names split into number and name part, and the
// entity looked up by number, name and id in a figure kind.
#include <string_view>

#include "clients/appkit_clients.h"
#include "entity_input/entity_input_internal.h"
#include "entities/entity_internal.h"
#include "qcore/text.h"
#include "y4appkit/consrv0.h"
#include "y4appkit/entity_input.h"
#include "y4edbdll/y4edbdll.h"

using namespace appkit;

namespace {

// The separator of a name: the first "#", else the first ":"; npos when
// there is neither.
size_t separator(std::string_view s) {
  // A "#" wins even behind a ":", so "1:2#A" splits at index 3.
  size_t p = qor::find_single(s, '#');
  return p != std::string_view::npos ? p : qor::find_single(s, ':');
}

}  // namespace

extern "C" {

void EDB_ENM_NUM(void*, const uint8_t* enm, int32_t* number) {
  Name40 name(enm);
  std::string_view s = qor::pstr_view(name.p());
  size_t p = separator(s);
  *number = 0;
  if (p == std::string_view::npos) return;
  uint8_t digits[81] = {};
  // The first character is skipped as the name's leading column: "    12#A" has its separator at 6
  // and yields "   12". Without the test for 0 the length p - 1 would wrap around and take in the
  // text after the separator.
  put_pstr(digits, p == 0 ? std::string_view() : s.substr(1, p - 1), 80);
  *number = STR_TO_INT0(digits);
}

void EDB_ENM_NAM(void*, const uint8_t* enm, uint8_t* name16) {
  Name40 name(enm);
  std::string_view s = qor::pstr_view(name.p());
  size_t p = separator(s);
  // A name without a separator has no name part, so the result is empty rather than the whole
  // text.
  put_pstr(name16, p == std::string_view::npos ? std::string_view() : s.substr(p + 1), 16);
}

void EDB_NUM_SRC0(void* edb, int32_t number, int32_t fk, uint8_t* enm) {
  uint8_t found[41] = {};
  EDB_SRCN_NUM(blk(edb), fk, number, found);
  copy_text(enm, found, 40);
}

void EDB_NAM_SRC0(void* edb, const uint8_t* name16, int32_t fk, uint8_t* enm) {
  Text<16> name(name16);
  uint8_t found[41] = {};
  EDB_SRCN_NAM(blk(edb), fk, name.p(), found);
  copy_text(enm, found, 40);
}

void EDB_ENM_GET(void* edb, int32_t fk, int32_t number, const uint8_t* name16, uint8_t* enm) {
  // Copied before enm is cleared, so that both arguments may share storage. The number takes
  // precedence; the name is tried only when the number is 0 or finds nothing.
  Text<16> name(name16);
  enm[0] = 0;
  if (number != 0) EDB_NUM_SRC0(edb, number, fk, enm);
  if (enm[0] == 0 && name.p()[0] != 0) EDB_NAM_SRC0(edb, name.p(), fk, enm);
}

void EDB_ENM_EID_GET(void* edb, int32_t jk, int32_t fk, const uint8_t* enm, int32_t* jid) {
  Name40 name(enm);
  *jid = 0;
  EDB_NSEEK(blk(edb), fk, name.p());
  int32_t id = 0;
  // found_id is given only the block, so it reports on the seek just made; no other seek may come
  // between the two.
  if (!found_id(blk(edb), &id)) return;
  int32_t lvl0 = 0;
  EDB_CHK_LVL0(blk(edb), id, &lvl0);
  // Kind 0 asks for the level-0 entity itself; any other kind asks for its child of that kind, and
  // jid stays 0 when there is none.
  if (jk == 0) {
    *jid = lvl0;
    return;
  }
  EDB_CSEEK(blk(edb), lvl0, jk);
  int32_t child = 0;
  if (found_id(blk(edb), &child)) *jid = child;
}

void EDB_EID_ENM_GET(void* edb, int32_t eid, uint8_t* enm) {
  int32_t jk = 0, face = 0, oprc = 0, eflag = 0, fk = 0, fip = 0;
  uint8_t flag = 0, name[41] = {};
  EDB_READ(blk(edb), eid, &jk, &face, &oprc, &eflag, name, &fk, &fip, &flag);
  copy_text(enm, (flag & 1) ? nullptr : name, 40);
}

void EDB_CHK_LVL1(void* edb, int32_t jk, int32_t* id) {
  int32_t lvl0 = 0;
  // The id is both input and result, so its level-0 entity must be looked up before it is cleared.
  EDB_CHK_LVL0(blk(edb), *id, &lvl0);
  *id = 0;
  if (lvl0 == 0) return;
  EDB_CSEEK(blk(edb), lvl0, jk);
  int32_t child = 0;
  if (found_id(blk(edb), &child)) *id = child;
}

void EDB_READ2(void*, int32_t eid, int32_t* value, int32_t* jk, int32_t* fk, int32_t* failed) {
  int32_t face = 0, oprc = 0, fip = 0;
  uint8_t flag = 0, name[41] = {};
  // Reads from the kept database, not from the one passed in. Bit 0 of the flag is taken as a
  // failed read.
  EDB_READ(kept_edb(), eid, jk, &face, &oprc, value, name, fk, &fip, &flag);
  *failed = (flag & 1) ? 1 : 0;
}

uint8_t GET_FINF_KIND(void*, int32_t jk) {
  static constexpr uint8_t kByDigit[10] = {0, 1, 5, 10, 37, 41, 35, 38, 31, 29};
  int32_t d = jk % 10;
  // Only the last decimal digit counts: 103 gives digit 3 and so 10. A negative kind has a
  // negative remainder, which must not index the table.
  return d < 0 ? 0 : kByDigit[d];
}

uint8_t EDB_GET_EKD_LVL0(void*, int32_t jk) {
  int32_t d = jk % 10;
  // By its last digit 365 would give 5, so it is tested before the general rule.
  if (jk == 365 || d == 9) return 3;
  return uint8_t(d < 0 ? -d : d);
}

}  // extern "C"
