// Points and angles on the check lists.
#include "survchk/list_print.h"

#include "qcore/text.h"
#include "y4appkit/enames.h"
#include "y4appkit/free_list.h"
#include "y4appkit/survey.h"
#include "y4nam_ma/y4nam_ma.h"

namespace survchk {

// Formats points and angles and appends them to the current list line, so the order of calls is
// the order on the line.
void print_point(const std::string& name) {
  const qor::PStr enm(name.substr(0, qor::safe_cut(name, 40)));
  int32_t no = 0;
  GET_NO_FM_ENAME(enm.raw(), &no);
  FMPRA(double(no), 6, 0, 1, 6);
  uint8_t part[41] = {}, printed[41] = {};
  GET_NM_FM_ENAME(enm.raw(), part);
  GET_NAM_MAKE(no, part, printed);
  std::string p(qor::pstr_view(printed));
  p.resize(qor::safe_cut(p, 16));
  // A character straddling byte 16 was dropped whole by the cut above; the padding restores the
  // fixed width.
  p.resize(16, ' ');
  FREE_ST_TEXT(qor::PStr("(" + p + ")").raw());
}

void print_angle(double angle, int32_t digits, uint8_t method, uint8_t after_degrees,
                 uint8_t after_minutes, uint8_t after_seconds, int32_t cut) {
  uint8_t t[31] = {};
  ANGPR(angle, 10, digits, method, t);
  // Positions count from 1 because t[0] holds the length; marks past the end are skipped.
  const uint8_t marks[][2] = {{5, after_degrees}, {8, after_minutes}, {11, after_seconds}};
  for (const auto& m : marks)
    if (m[1] != 0 && m[0] <= t[0]) t[m[0]] = m[1];
  if (cut < 0) cut = 0;
  if (cut < t[0]) t[0] = uint8_t(cut);
  FREE_ST_TEXT(t);
}

}  // namespace survchk
