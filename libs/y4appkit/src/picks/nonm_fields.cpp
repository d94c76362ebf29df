// The number and name fields of an entity and the dialogue that combines
// them by the number/name sense: number only, name only, or number then
// name, with the lookup of an existing entity and the change of its name
// part.
#include <cstring>
#include <string>
#include <string_view>

#include "clients/appkit_clients.h"
#include "qcore/text.h"
#include "y4appkit/console.h"
#include "y4appkit/enames.h"
#include "y4appkit/entities.h"
#include "y4appkit/entity_fields.h"
#include "y4appkit/mode_select.h"
#include "y4appkit/survey.h"

namespace {

using Part = std::string;  // a name part (at most 80 bytes used)

Part part_of(const NMREC* rec) { return Part(qor::pstr_view(rec->name).substr(0, 80)); }
void set_part(NMREC* rec, std::string_view part) { qor::pstr_set(rec->name, part, 80); }

struct Point {
  double* x;
  double* y;
  double* radius;
};

// An existing entity of the record's number and figure kind: its name.
bool lookup(const NMREC* rec, uint8_t* enm40) {
  int32_t rc = 1;
  GET_ENM_FM_NO(appkit::kept_edb(), rec->FK, rec->number, enm40, &rc);
  return rc == 0;
}

// The entity's name part into the record and its full name shown.
void take_existing(CCB* ccb, int32_t line, int32_t column, NMREC* rec, const uint8_t* enm40) {
  uint8_t part[17] = {};
  GET_NM_FM_ENAME(enm40, part);
  set_part(rec, qor::pstr_view(part));
  UDSP_EDB_NAME(ccb, line, column, enm40);
}

void rename(const NMREC* rec, const Part& old_part) {
  uint8_t o[81] = {}, n[81] = {};
  qor::pstr_set(o, old_part, 80);
  qor::pstr_set(n, part_of(rec), 80);
  RENAME_EDB(appkit::kept_edb(), rec->JK, rec->FK, rec->number, o, n);
}

// The name field of a changed name part: 0 or 5 accept (5 empties the part
// and answers 0) and rename the entity when `always` or when the part
// differs from `old_part`; -2 asks for the number again; other codes are
// the answer.
int32_t rename_field(CCB* ccb, int32_t line, int32_t column, NMREC* rec, const Part& old_part,
                     bool always, Point p) {
  const int16_t code = INP_NM_ONLY(ccb, line, column, rec, p.x, p.y, p.radius);
  if (code == 2) return -2;
  if (code != 0 && code != 5) return code;
  if (code == 5) set_part(rec, {});
  if (always || part_of(rec) != old_part) rename(rec, old_part);
  return 0;
}

// Shows the given name and takes its number and name part into the record.
void start(CCB* ccb, int32_t line, int32_t column, const uint8_t* enm80, NMREC* rec) {
  uint8_t enm[41] = {};
  qor::pstr_set(enm, qor::pstr_view(enm80), 40);
  UDSP_EDB_NAME(ccb, line, column, enm);
  int32_t number = 0;
  GET_NO_FM_ENAME(enm, &number);
  rec->number = number;
  uint8_t part[17] = {};
  GET_NM_FM_ENAME(enm, part);
  set_part(rec, qor::pstr_view(part));
}

enum class Variant { Plain, New };

int16_t dialogue(CCB* ccb, int32_t line, int32_t column, NMREC* rec, Point p, Variant v) {
  switch (rec->sense) {
    case 0: case 3: {
      const int16_t code = INP_NM_ONLY(ccb, line, column, rec, p.x, p.y, p.radius);
      if (code == 0 || code == 18) rec->number = 0;
      return code;
    }
    case 1:
      return INP_NO_ONLY(ccb, line, column, rec, p.x, p.y, p.radius);
    case 2:
      break;
    default:
      return 7;  // no field of this sense: nothing was accepted
  }
  for (;;) {
    const int16_t code = INP_NO_ONLY(ccb, line, column, rec, p.x, p.y, p.radius);
    uint8_t enm[41] = {};
    if (code == 0 && v == Variant::New) {
      Part remembered;
      if (lookup(rec, enm)) {
        take_existing(ccb, line, column, rec, enm);
        remembered = part_of(rec);
      }
      const int32_t r = rename_field(ccb, line, column, rec, remembered, false, p);
      if (r == -2) continue;
      return int16_t(r);
    }
    if (code == 0) {
      if (lookup(rec, enm)) {
        take_existing(ccb, line, column, rec, enm);
        return 0;
      }
      const int16_t name_code = INP_NM_ONLY(ccb, line, column, rec, p.x, p.y, p.radius);
      if (name_code == 2) continue;
      return name_code == 5 ? 0 : name_code;
    }
    if (code == 4) {
      if (!lookup(rec, enm)) return 4;
      const Part remembered = part_of(rec);
      const int32_t r = rename_field(ccb, line, column, rec, remembered, v == Variant::New, p);
      if (r == -2) continue;
      return int16_t(r);
    }
    return code;
  }
}

void mode_and_sense(NMREC* rec, bool sense_too) {
  int32_t mode = 0, sense = 0;
  SET_NONM_JSENSE(rec->JK, &mode, &sense);
  rec->mode = int16_t(mode);
  if (sense_too) rec->sense = int16_t(sense);
}

}  // namespace

extern "C" {

int16_t INP_NO_ONLY(CCB* ccb, int32_t line, int32_t column, NMREC* rec, double* x, double* y,
                    double* radius) {
  int32_t digits = 0, width = 0;
  REP_NO_NM_LIMIT(&digits, &width);
  const int32_t remembered = rec->number;
  int32_t code = 0;
  do {
    CON_LOCATE(ccb, line, column);
    int32_t number = rec->number;
    GET_INT(ccb, &number, digits);
    rec->number = number;
    code = CON_RTN2(ccb, x, y, radius);
  } while ((code == 0 || code == 18) && rec->number < 1);
  if (code == 4 && rec->sense == 2 && remembered > 0) rec->number = remembered;
  FUNC_CUT_IN(code);
  return int16_t(code);
}

int16_t INP_NM_ONLY(CCB* ccb, int32_t line, int32_t column, NMREC* rec, double* x, double* y,
                    double* radius) {
  int32_t digits = 0, width = 0;
  REP_NO_NM_LIMIT(&digits, &width);
  CON_LOCATE(ccb, line, column + 6);
  uint8_t text[17] = {};
  qor::pstr_set(text, qor::pstr_view(rec->name), 16);
  int32_t length = 16;
  if (width == 16) {
    char chars[16];
    std::memset(chars, ' ', sizeof chars);
    std::memcpy(chars, text + 1, text[0]);
    GET_STRING(ccb, &length, chars);
    length = length < 0 ? 0 : (length > 16 ? 16 : length);
    qor::pstr_set(text, std::string_view(chars, size_t(length)), 16);
  } else {
    GET_STRING_SCROOL(ccb, width, &length, text);
  }
  const int32_t code = CON_RTN2(ccb, x, y, radius);
  if (code == 0 || code == 18) {
    uint8_t part[256] = {};
    qor::pstr_set(part, qor::pstr_view(text), 16);
    TRIM2(part);
    set_part(rec, qor::pstr_view(part));
  }
  FUNC_CUT_IN(code);
  return int16_t(code);
}

int16_t NO_NAME2INPUT(CCB* ccb, int32_t line, int32_t column, const uint8_t* enm80, NMREC* rec,
                      double* x, double* y, double* radius) {
  start(ccb, line, column, enm80, rec);
  return dialogue(ccb, line, column, rec, {x, y, radius}, Variant::Plain);
}

int16_t NO_NAME_INPUT(CCB* ccb, int32_t line, int32_t column, const uint8_t* enm80, NMREC* rec,
                      double* x, double* y, double* radius) {
  mode_and_sense(rec, true);
  return NO_NAME2INPUT(ccb, line, column, enm80, rec, x, y, radius);
}

int16_t NO_NAME_INPUT_SENC(CCB* ccb, int32_t line, int32_t column, const uint8_t* enm80,
                           NMREC* rec, double* x, double* y, double* radius) {
  mode_and_sense(rec, false);
  return NO_NAME2INPUT(ccb, line, column, enm80, rec, x, y, radius);
}

int16_t FORM_NO_NAME2INPUT(CCB* ccb, bool* number_first, int32_t line, int32_t column,
                           const uint8_t* enm80, NMREC* rec, double* x, double* y,
                           double* radius) {
  if (*number_first) *number_first = !BUTTON_ON(3);
  start(ccb, line, column, enm80, rec);
  if (*number_first && rec->sense == 2) {
    *number_first = false;
    return INP_NO_ONLY(ccb, line, column, rec, x, y, radius);
  }
  return dialogue(ccb, line, column, rec, {x, y, radius}, Variant::Plain);
}

int16_t FORM_NO_NAME_INPUT(CCB* ccb, bool* number_first, int32_t line, int32_t column,
                           const uint8_t* enm80, NMREC* rec, double* x, double* y,
                           double* radius) {
  mode_and_sense(rec, true);
  return FORM_NO_NAME2INPUT(ccb, number_first, line, column, enm80, rec, x, y, radius);
}

int16_t NAME_DAKE_INPUT(CCB* ccb, int32_t line, int32_t column, const uint8_t* enm80,
                        NMREC* rec, double* x, double* y, double* radius) {
  mode_and_sense(rec, true);
  uint8_t given[41] = {};
  qor::pstr_set(given, qor::pstr_view(enm80), 40);
  UDSP_EDB_NAME(ccb, line, column, given);
  int32_t number = 0;
  GET_NO_FM_ENAME(given, &number);
  rec->number = number;
  uint8_t enm[41] = {};
  Part remembered;
  if (lookup(rec, enm)) {
    take_existing(ccb, line, column, rec, enm);
    remembered = part_of(rec);
  }
  if (rec->sense != 2) return 0;
  const int32_t r = rename_field(ccb, line, column, rec, remembered, false, {x, y, radius});
  return int16_t(r == -2 ? 2 : r);
}

int16_t NEW_NO_NAME_INPUT(CCB* ccb, int32_t line, int32_t column, const uint8_t* enm80,
                          NMREC* rec, double* x, double* y, double* radius) {
  mode_and_sense(rec, true);
  start(ccb, line, column, enm80, rec);
  return dialogue(ccb, line, column, rec, {x, y, radius}, Variant::New);
}

}  // extern "C"
