// The conditions of the traverse modules, point coordinates, names and
// their display texts.
#include <algorithm>
#include <cstring>
#include <string>

#include "internal.h"
#include "qcore/text.h"
#include "survcalc/names.h"
#include "survcalc/route_accuracy.h"
#include "y4appkit/blocks.h"
#include "y4appkit/conditions.h"
#include "y4appkit/enames.h"
#include "y4appkit/entity_input.h"  // EDBSRV0, the services of Y4EDBSV0
#include "y4appkit/sheet_names.h"
#include "y4nam_ma/y4nam_ma.h"

namespace travcalc {

// TRV_JYOKEN_READ and its A4 twin TRV_JYOKEN_READ_A4.
Conditions read_conditions() {
  Conditions c;
  // Assigns only the base part of `c`; `zone` and `distribution` are set below from items 8 and
  // 11, read between the start and end calls.
  static_cast<radtrav::Conditions&>(c) = radtrav::read_conditions();
  uint8_t i8[3] = {};
  uint8_t i11[1] = {1};  // stays 1 when the item cannot be read
  STT_JKN_WND(2);
  RCL_JKN_DATA(8, i8, 3);
  RCL_JKN_DATA(11, i11, 1);
  END_JKN_WND();
  // Takes the second of the three bytes read; the zeroed buffer gives zone 0 if the read leaves it
  // untouched.
  c.zone = i8[1];
  c.distribution = i11[0];
  return c;
}

bool route_accuracy(const uint8_t* route, LOS_REC* record) {
  // `status` starts at 1, so a lookup that leaves it untouched counts as not found.
  int32_t number = 0, status = 1;
  GET_NO_FM_ENAME(route, &number);
  LOS_STT();
  LOS_GET(number, record, &status);
  LOS_END();
  return status == 0;
}

// `name41` is also an output: the caller gets back the name as rewritten here. An empty name skips
// the conversion, but both record fields are still written.
void normalise_field(uint8_t* record, int name_off, int disp_off, int32_t kind, uint8_t* name41) {
  radtrav::name_at(record, name_off, name41);
  if (name41[0] != 0) ENM_CHG(kind, name41);
  radtrav::put_text(record, name_off, 40, name41);
  uint8_t cell[17] = {};
  SHT_DISP(0, name41, cell);
  radtrav::put_text(record, disp_off, 16, cell);
}

std::string display_text(const uint8_t* name41, int width) {
  uint8_t edb[1536], part[17] = {}, printed[41] = {};
  GET_EBD(edb);
  EDB_ENM_NAM(edb, name41, part);
  int32_t number = 0;
  GET_NO_FM_ENAME(name41, &number);
  GET_NAM_MAKE(number, part, printed);
  std::string s(qor::pstr_view(printed));
  // Padding before the cut leaves enough bytes for any length: 5 bytes at width 8 grow to 13, then
  // are cut at 8.
  s.append(size_t(width), ' ');
  return s.substr(0, qor::safe_cut(s, size_t(width)));
}

}  // namespace travcalc
