// The attribute selection: kinds kept out, the layer and pen conditions,
// the dialogue that sets them and the test of one element.
#include <algorithm>
#include <cstring>
#include <set>

#include "qcore/record.h"
#include "qcore/text.h"
#include "y4cad_de/atrsel.h"
#include "y4conlib/y4conlib.h"
#include "y4dbcal/y4dbcal.h"

namespace {

std::set<int32_t> g_out;
y4cad_de::AtrselConditions g_cond;

constexpr int32_t kFieldColumn = 7;
constexpr int32_t kFieldWidth = 4;

int32_t base_kind(int32_t k) { return (k < 0 ? -k : k) % 50; }

void show(CCB* ccb, int32_t line, int32_t value) {
  char field[kFieldWidth + 1] = "    ";
  if (value >= 0) std::snprintf(field, sizeof field, "%4d", value % 10000);
  CON_LOCATE(ccb, line, kFieldColumn);
  DSP_STRING(ccb, kFieldWidth, field);
}

}  // namespace

namespace y4cad_de {
AtrselConditions atrsel_conditions() { return g_cond; }
}  // namespace y4cad_de

extern "C" {

void ATRSEL_INIT(void) {
  g_out.clear();
  g_cond = {};
}

void ATRSEL_FINISH(void) { ATRSEL_INIT(); }

void ATRSEL_SET_TARGET_OUT(int32_t kind) { g_out.insert(kind); }

void ATRSEL_GET_PENSET(int32_t* penset) {
  if (penset) *penset = g_cond.pen;
}

void ATRSEL_GET_PKDSET(int32_t* pkdset) {
  if (!pkdset) return;
  *pkdset = 0;
  if (!g_out.count(2)) *pkdset |= 1 << 1;
  if (!g_out.count(3)) *pkdset |= 1 << 2;
}

void ATRSEL_INPUT(void) {
  CCB ccb{};
  CON_OPEN(&ccb, 14, 2);
  qor::PStr title("対象選択");
  DSP_TITLE(&ccb, title.raw());
  const char text[] = "層番号[    ]  \r\n線色  [    ]  ";
  CON_LOCATE(&ccb, 0, 0);
  DSP_STRING(&ccb, int32_t(std::strlen(text)), text);
  const char colours[] = "11111112222111\r\n11111112222111";
  CON_LOCATE(&ccb, 0, 0);
  SET_CON_COLOR(&ccb, int32_t(std::strlen(colours)), colours);
  int32_t value[2] = {g_cond.layer, g_cond.pen};
  show(&ccb, 0, value[0]);
  show(&ccb, 1, value[1]);
  int32_t field = 0;
  for (int guard = 0; guard < 10000; ++guard) {
    CON_LOCATE(&ccb, field, kFieldColumn);
    int32_t v = value[field];
    GET_INT(&ccb, &v, kFieldWidth);
    const int32_t code = CON_RTN(&ccb);
    if (code == 0) {
      value[field] = v < 0 ? -1 : v;
      show(&ccb, field, value[field]);
      if (field == 1) {
        g_cond = {value[0], value[1]};
        break;
      }
      field = 1;
    } else if (code == 1 || code == 3) {
      field = code == 1 ? 0 : 1;
    } else if (code == 5 || code == 8) {
      g_cond = {value[0], value[1]};
      break;
    } else if (code == 7) {
      break;
    }
  }
  CON_CLOSE(&ccb);
}

void ATRSEL_CHECK2(uint8_t* dbcb, int32_t pid, bool* subject, bool* passes) {
  bool s = false, p = false;
  uint8_t copy[kDbcalDbcbSize];
  int32_t at = 0;
  DBCAL_ELEMENT el{};
  if (dbcb && pid > 0) {
    std::memcpy(copy, dbcb, sizeof copy);
    if (DB_SEEK(copy, pid) == 0 && DB_RTN(copy, &at) == 0 && at == pid && DB_READ_EX2(copy, &el) == 0) {
      s = g_out.count(base_kind(el.kind)) == 0;
      const int16_t pen = qor::ld_i16(reinterpret_cast<const uint8_t*>(&el) + 6);
      p = s && (g_cond.layer < 0 || el.layno == g_cond.layer) && (g_cond.pen < 0 || pen == g_cond.pen);
    }
  }
  if (subject) *subject = s;
  if (passes) *passes = p;
}

void ATRSEL_CHECK(uint8_t* dbcb, int32_t pid, bool* accepted) {
  bool subject = false;
  ATRSEL_CHECK2(dbcb, pid, &subject, accepted);
}

}  // extern "C"
