// The field readers of the sheet's input line (module INPSRV).
#include "inpsrv.h"

#include <cmath>
#include <string>

#include "consrv.h"
#include "enmnum.h"
#include "framework/framework.h"
#include "qcore/text.h"
#include "y4appkit/console.h"
#include "y4appkit/console_input.h"
#include "y4appkit/entity_input.h"
#include "y4appkit/survey.h"
#include "y4edbdll/y4edbdll.h"

namespace fbdbedit {
namespace {

constexpr double kTwoPi = 6.283185307179587;
constexpr int32_t kAngleWidth = 10;
constexpr int16_t kPointKind = 101;
constexpr uint8_t kPointFigure = 1;

// The element id of an entity name, 0 when the database does not know it.
int32_t id_of_name(const uint8_t* name41) {
  EDB_NSEEK(EDB, 1, name41);
  int32_t id = 0;
  if (EDB_RTN(EDB, &id) != 0) return 0;
  return id;
}

void show(CCB* ccb, int32_t row, int32_t column, const char* text) {
  const qor::PStr p(text);
  DSP_STR_SP(ccb, row, column, p.raw());
}

// An angle field: radians read, packed D.MMSS given back; key 5 gives 0.
void read_angle(CCB* ccb, int32_t row, int32_t column, double* angle, int32_t* key,
                bool signed_angle) {
  double r = radians_of_packed(*angle);
  *key = UIF_KAITEN(ccb, row, column, kAngleWidth, 0, &r);
  if (*key == 5) {
    *angle = 0;
    *key = 0;
    return;
  }
  if (*key != 0) return;
  *angle = packed_of_radians(r, signed_angle);
  const double shown = radians_of_packed(*angle);
  if (signed_angle) {
    // A vertical angle keeps its minus sign on the screen as well.
    CON_LOCATE(ccb, row, column);
    DSP_DMS(ccb, shown, kAngleWidth, 0, 0);
  } else {
    UDSP_KAITEN(ccb, row, column, kAngleWidth, 0, shown);
  }
}

// A real field: key 5 gives 0, shows it and ends as 0.
void read_real(CCB* ccb, int32_t row, int32_t column, int32_t places, int32_t decimals1,
               double minimum, double maximum, double* value, int32_t* key) {
  GET_REL_SP(ccb, row, column, places, decimals1, minimum, maximum, value, key);
  if (*key != 5) return;
  *value = 0;
  DSP_REL_SP(ccb, row, column, places, decimals1, 0);
  *key = 0;
}

}  // namespace

double packed_of_radians(double radians, bool signed_angle) {
  double a = radians;
  double sign = 1;
  if (signed_angle) {
    if (a < 0) {
      sign = -1;
      a = -a;
    }
    if (a > kTwoPi) RAD_NORM(&a);
  } else if (a < 0 || a > kTwoPi) {
    RAD_NORM(&a);
  }
  a *= sign;
  RAD_DEG(&a);
  // The seconds rounded to 4 decimals first: the radians of a whole-second
  // entry come back a hair below it (10° would read 9°59'59.99999").
  const double seconds = std::round(a * 3600.0 * 1e4) / 1e4;
  return SEC0DMS(seconds) * 0.0001;
}

double radians_of_packed(double packed) {
  double a = packed * 10000;
  DMS_DEG(&a);
  DEG_RAD(&a);
  return a;
}

void GET_NNN_SP(CCB* ccb, int32_t row, int32_t column, int32_t* number, int32_t* key) {
  GET_INT_SP(ccb, row, column, 5, 1, 99999, number, key);
}

void GET_NUM_SP(CCB* ccb, int32_t row, int32_t column, int32_t* id, uint8_t* name41,
                int32_t* key) {
  int32_t number = 0;
  GET_NNN_SP(ccb, row, column, &number, key);
  if (*key != 0) return;
  // A number without an entity comes back as its 6 characters and "#",
  // which the database does not know: id 0.
  EDB_SRCN_NUM_SUB(EDB, 1, number, name41);
  *id = id_of_name(name41);
}

void GET_NAM_SP(CCB* ccb, int32_t row, int32_t column, int32_t* /*id*/, uint8_t* name41,
                int32_t* key) {
  const std::string name(qor::pstr_view(name41));
  const size_t hash = qor::find_single(name, '#');
  uint8_t part[81] = {};
  if (hash != std::string::npos) qor::pstr_set(part, std::string_view(name).substr(hash + 1), 80);
  STRING_FORMAT(16, part);
  DSP_STR_SP(ccb, row, column, part);
  GET_STR_SP(ccb, row, column, 16, part, key);
  if (*key != 0 && *key != 5) return;
  const std::string lead = hash == std::string::npos ? std::string() : name.substr(0, hash + 1);
  std::string out = lead + std::string(qor::pstr_view(part));
  qor::pstr_set(name41, out.substr(0, qor::safe_cut(out, 40)), 40);
  *key = 0;
}

void GET_ENM_SP(CCB* ccb, int32_t row, int32_t column, int32_t* id, uint8_t* name41,
                int32_t* key) {
  EDB_PIC_NAM(ccb, DBCB, EDB, row, column, kPointKind, kPointFigure, 1, id, name41, key);
  // The entity field shows the name in 17 columns: the closing bracket of
  // the 16-column field is put back.
  show(ccb, row, column + 16, "]");
  if (*key == 0 || *key == 6 || *key == 18) {
    *id = name41[0] == 0 ? 0 : id_of_name(name41);
    if (*key == 6) *key = 0;
  } else if (*key == 5) {
    show(ccb, row, column, "     :          ");
    name41[0] = 0;
    *id = 0;
  }
}

void GET_SSS_SP(CCB* ccb, int32_t row, int32_t column, double* angle, int32_t* key) {
  read_angle(ccb, row, column, angle, key, false);
}

void GET_KKK_SP(CCB* ccb, int32_t row, int32_t column, double* angle, int32_t* key) {
  read_angle(ccb, row, column, angle, key, true);
}

void GET_LNG_SP(CCB* ccb, int32_t row, int32_t column, double* value, int32_t* key) {
  read_real(ccb, row, column, kLngPlaces, kLngDecimals1, -999.999, 9999.999, value, key);
}

void GET_MHI_SP(CCB* ccb, int32_t row, int32_t column, double* value, int32_t* key) {
  read_real(ccb, row, column, kLngPlaces, kLngDecimals1, 0, 9999.999, value, key);
}

void GET_SCL_SP(CCB* ccb, int32_t row, int32_t column, double* value, int32_t* key) {
  read_real(ccb, row, column, kSclPlaces, kSclDecimals1, 0, 9.999999, value, key);
}

void GET_ZNO_SP(CCB* ccb, int32_t row, int32_t column, uint8_t* text81, int32_t* key) {
  uint8_t work[81] = {};
  GET_STR_SP(ccb, row, column, 4, work, key);
  if (*key == 0) {
    STRING_FORMAT(4, work);
    qor::pstr_set(text81, qor::pstr_view(work), 80);
  }
  if (*key == 0 || *key == 5) *key = 0;
}

}  // namespace fbdbedit
