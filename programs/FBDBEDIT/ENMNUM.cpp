// Entity names, point numbers and element ids of the editor.
#include "enmnum.h"

#include <cstring>
#include <string>

#include "consrv.h"
#include "framework/framework.h"
#include "qcore/text.h"
#include "y4edbdll/records.h"
#include "y4edbdll/y4edbdll.h"

namespace fbdbedit {

// Translates between entity ids, 41-byte names with the length in byte 0, and point numbers, and
// makes a point entity when a name has none. Lookups share the one position inside EDB: a call
// sets it by position or name and EDB_RTN then reports the outcome, so a caller walking EDB loses
// its place here. FIND_ENM_EID only looks, while GET_ENM_TO_EID looks first and adds on a miss.
void EID_TO_ENM(int32_t id, uint8_t* name41) {
  name41[0] = 0;
  EDB_POS(EDB, id);
  int32_t found = 0;
  if (EDB_RTN(EDB, &found) != 0) return;
  EREC rec{};
  EDB_GET(EDB, &rec);
  qor::pstr_set(name41, qor::pstr_view(rec.ENM), 40);
}

void EDB_SRCN_NUM_SUB(uint8_t* edb, int32_t flag, int32_t number, uint8_t* name41) {
  name41[0] = 0;
  if (number == 0) return;
  EDB_SRCN_NUM(edb, flag, number, name41);
  if (name41[0] != 0) return;
  qor::pstr_set(name41, int_text(number, 6) + "#", 40);
}

void GET_ENM_NUM(const uint8_t* name41, int32_t* number) {
  *number = 0;
  std::string_view name = qor::pstr_view(name41);
  size_t hash = name.find('#');
  // Without a '#', or with nothing before it, the number stays 0, which EDB_SRCN_NUM_SUB turns
  // back into an empty name.
  if (hash == std::string_view::npos || hash == 0) return;
  qor::PStr head(std::string(name.substr(0, hash)));
  *number = STR_INT(head.raw());
}

namespace {

constexpr int16_t kPointKind = 101;

// The '#' must stand at index 6: "    12#" passes, "12#" does not, and its lookup gives 0.
bool point_name_form(const uint8_t* name41) {
  const std::string_view name = qor::pstr_view(name41);
  return name.size() >= 7 && name[6] == '#';
}

}  // namespace

int32_t number_of(const uint8_t* name41) {
  int32_t n = 0;
  GET_ENM_NUM(name41, &n);
  return n;
}

void name_of_number(int32_t number, uint8_t* name41) {
  std::memset(name41, 0, 41);
  EDB_SRCN_NUM_SUB(EDB, 1, number, name41);
}

int32_t FIND_ENM_EID(const uint8_t* name41) {
  if (!point_name_form(name41)) return 0;
  EDB_NSEEK(EDB, 1, name41);
  int32_t id = 0;
  if (EDB_RTN(EDB, &id) != 0) return 0;
  return id;
}

EREC new_entity_record(int16_t kind, uint8_t flag, const uint8_t* name41) {
  EREC rec{};
  rec.JK = kind;
  rec.FACE_INF = 0;
  rec.FK = 1;
  rec.FIP = 0;
  rec.OPRC_ID = -1;
  rec.EFLAG = flag;
  qor::pstr_set(rec.ENM, qor::pstr_view(name41), 40);
  return rec;
}

int32_t GET_ENM_TO_EID(const uint8_t* name41) {
  if (!point_name_form(name41)) return 0;
  // An entity that already has the name is reused, so repeated calls add no second one.
  if (const int32_t id = FIND_ENM_EID(name41); id > 0) return id;
  EDB_EOD(EDB);
  int32_t id = 0;
  EDB_RTN(EDB, &id);
  const EREC rec = new_entity_record(kPointKind, 1, name41);
  E_PUT(EDB, reinterpret_cast<const uint8_t*>(&rec));
  // The id the database gave the new element.
  id = FIND_ENM_EID(name41);
  if (id <= 0) return 0;
  GREC g{};
  g.JK = kPointKind;
  g.MEN_INF = 0;
  g.EID = id;
  g.OPRC_ID = -1;
  int32_t child = 0;
  uint8_t result = 0;
  E_GADD(EDB, &child, reinterpret_cast<const uint8_t*>(&g), &result);
  return id;
}

}  // namespace fbdbedit
