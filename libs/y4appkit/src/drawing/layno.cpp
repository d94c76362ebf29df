// Layer numbers of the primitives: the layer and its group made to exist
// under the caller's names.
#include <algorithm>
#include <cstring>
#include <string_view>

#include "qcore/record.h"
#include "y4appkit/drawout.h"
#include "y4dbcal/y4dbcal.h"

namespace {

constexpr int16_t kModeNewLayer = 128;  // mode information: the value a new layer takes
int16_t g_last_layer = 0;

std::string_view name16(const uint8_t* p) { return {reinterpret_cast<const char*>(p + 1), std::min<size_t>(p[0], 16)}; }

}  // namespace

extern "C" {

int16_t GET_LAYNO(uint8_t* dbcb, const LAY_DEF* layer) {
  LAY_DEF l = *layer;
  uint8_t stored[17] = {};
  int16_t group = 0, mode = 0, status = 1;
  uint8_t def[72] = {};
  REP_LAYER(dbcb, l.layer, stored, &group, &mode, def, &status);
  if (status != 0) {
    uint8_t b[2] = {};
    GET_MODE_INF(dbcb, kModeNewLayer, b, 2);
    mode = qor::ld_i16(b);
    DEF_LAYER(dbcb, l.layer, l.layer_name, l.group, mode, def);
  } else if (name16(stored) != name16(l.layer_name)) {
    DEF_LAYER(dbcb, l.layer, l.layer_name, l.group, mode, def);
  }
  if (l.group >= 0 && l.group <= 10) {
    uint8_t gname[17] = {};
    GET_GNAME(dbcb, l.group, gname);
    if (name16(gname) != name16(l.group_name)) SET_GNAME(dbcb, l.group, l.group_name);
  }
  g_last_layer = l.layer;
  return l.layer;
}

int16_t CUR_LYNO(uint8_t*) { return g_last_layer; }

}  // extern "C"
