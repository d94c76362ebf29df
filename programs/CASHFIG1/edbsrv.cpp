// Element-database routines over the framework's stubs.
#include "edbsrv.h"

#include <cstring>

#include "coordarea/mojsrv.h"
#include "framework/framework.h"
#include "qcore/text.h"

namespace cashfig1 {

// Translates between element names, ids, figure pointers and numbers by seeking on a key and then
// taking the id the seek yields. Most routines work on the shared EDB block. EDB_FIP_ENM takes the
// block as a parameter instead, so a caller can seek on a copy.
void EDB_ENM_EID(const uint8_t* name, int8_t kind, int32_t* id) {
  *id = 0;
  E_NSEEK(EDB, kind, name);
  if (E_RTN(EDB, id) != 0) *id = 0;
}

int32_t EDB_EID_FIP(int32_t id) {
  int32_t jk = 0, second = 0, oprc = 0, field8 = 0, fk = 0, fip = 0;
  uint8_t name[41] = {}, flag = 0;
  E_READ(EDB, id, &jk, &second, &oprc, &field8, name, &fk, &fip, &flag);
  return fip;
}

void EDB_FIP_ENM(uint8_t* edb, int8_t kind, int32_t fip, uint8_t* name) {
  name[0] = 0;
  E_FSEEK(edb, kind, fip);
  int32_t id = 0;
  // The name was emptied above, so a failed seek hands back length 0.
  if (E_RTN(edb, &id) != 0 || id <= 0) return;
  int32_t jk = 0, second = 0, oprc = 0, field8 = 0, fk = 0, p = 0;
  uint8_t flag = 0;
  E_READ(edb, id, &jk, &second, &oprc, &field8, name, &fk, &p, &flag);
}

void EDB_ENM_NUM(const uint8_t* name, int32_t* number) {
  const std::string_view v = qor::pstr_view(name);
  // "P123" gives "123"; the size test keeps substr from throwing on an empty name.
  const std::string digits(v.size() > 1 ? v.substr(1, 5) : std::string_view());
  *number = coordarea::STR_INT(qor::PStr(digits).raw());
}

void EDB_ENM_CHG(int8_t kind, uint8_t* name) {
  int32_t number = 0;
  EDB_ENM_NUM(name, &number);
  uint8_t current[41] = {};
  SRCN_NUM(EDB, kind, number, current);
  // Copies all 41 bytes, so the caller's buffer must be that large whatever the name's length.
  if (current[0] != 0) std::memcpy(name, current, sizeof current);
}

}  // namespace cashfig1
