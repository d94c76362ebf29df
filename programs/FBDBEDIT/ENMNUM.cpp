// Entity names, point numbers and element ids of the editor.
#include "enmnum.h"

#include <string>

#include "consrv.h"
#include "framework/framework.h"
#include "qcore/text.h"
#include "y4edbdll/records.h"
#include "y4edbdll/y4edbdll.h"

namespace fbdbedit {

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
  qor::PStr text;
  INTSTR(number, 6, text.raw());
  qor::pstr_set(name41, std::string(qor::pstr_view(text.raw())) + "#", 40);
}

void GET_ENM_NUM(const uint8_t* name41, int32_t* number) {
  *number = 0;
  std::string_view name = qor::pstr_view(name41);
  size_t hash = name.find('#');
  if (hash == std::string_view::npos || hash == 0) return;
  qor::PStr head(std::string(name.substr(0, hash)));
  *number = STR_INT(head.raw());
}

}  // namespace fbdbedit
