// Module EDBSRV: point numbers and entity names on the library's kept
// entity-database block, the rename of an entity, and the point field.
#include <cstring>
#include <string>

#include "clients/appkit_clients.h"
#include "entities/entity_internal.h"
#include "entities/mojsrv.h"
#include "qcore/text.h"
#include "y4appkit/entity_input.h"
#include "y4appkit/nmrec.h"
#include "y4appkit/point_input.h"
#include "y4edbdll/y4edbdll.h"

namespace appkit::edbsrv {

namespace {

// Turns point numbers into names and back, and prompts for names, on the one entity-database block
// the library keeps. The calls share that block's position, so a seek in one moves it for the
// next. A point without a stored name gets its number followed by '#'.
constexpr int32_t kPointFigure = 1;
constexpr int16_t kPointKind = 101;

}  // namespace

void NUM_TO_ENM(int32_t n, uint8_t* s) {
  copy_text(s, nullptr, 40);
  if (n == 0) return;
  int32_t rc = 0;
  GET_ENM_FM_NO(kept_edb(), kPointFigure, n, s, &rc);
  if (s[0] != 0) return;
  mojsrv::INTSTR(n, 6, s);
  std::string t(qor::pstr_view(s));
  t += '#';
  qor::pstr_set(s, t.substr(0, 40), 40);
}

int32_t ENM_TO_NUM(const uint8_t* s) {
  std::string_view v = qor::pstr_view(s);
  v = v.substr(0, qor::safe_cut(v, 40, qor::LeadSet::Wide));
  if (qor::find_single(v, '#', 0, qor::LeadSet::Wide) == std::string_view::npos) return 0;
  uint8_t field[6] = {};
  // Only characters 1 to 5 count as the number: "    12#" hands "   12" to STRINT.
  std::string_view digits = v.substr(std::min<size_t>(1, v.size()), 5);
  qor::pstr_set(field, digits, 5);
  return mojsrv::STRINT(field);
}

void CUT_NAME(uint8_t* s) {
  std::string_view v = qor::pstr_view(s);
  v = v.substr(0, qor::safe_cut(v, 40, qor::LeadSet::Wide));
  // Shortens the length byte so that the text ends with its '#': "    12#ABC" becomes "    12#".
  if (qor::find_single(v, '#', 0, qor::LeadSet::Wide) == 6) s[0] = 7;
}

void REN_ENAME(const uint8_t* s, int32_t fk) {
  uint8_t* b = kept_edb();
  Name40 name(s);
  // The entity is sought under the very name that is then stored, so nothing is written unless
  // that name already leads to one.
  EDB_NSEEK(b, fk, name.p());
  int32_t id = 0;
  if (!found_id(b, &id)) return;
  EREC r = current_record(b);
  std::memcpy(r.ENM, name.p(), sizeof r.ENM);
  // E_PUT takes no id and writes by the block's position, so the entity is positioned on first.
  EDB_POS(b, id);
  E_PUT(b, reinterpret_cast<const uint8_t*>(&r));
}

void GET_ENM(CCB* ccb, int32_t line, int32_t column, uint8_t* s, int32_t* result) {
  int32_t fip = 0;
  *result = UIF_NEW_ENM(ccb, kept_edb(), line, column, kPointKind, kPointFigure, &fip, s);
}

void GET_ENM2(CCB* ccb, int32_t line, int32_t column, int32_t mode, uint8_t* s, int32_t* result) {
  int32_t jid = 0;
  EDB_PIC_NAM(ccb, kept_dbcb(), kept_edb(), line, column, kPointKind, uint8_t(kPointFigure), mode,
              &jid, s, result);
}

}  // namespace appkit::edbsrv
