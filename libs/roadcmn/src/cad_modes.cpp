// Single mode items of the drawing, their fixed addresses, the program's
// current layer and the road layer table.
#include "roadcmn/cad_modes.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "framework/framework.h"
#include "qcore/paths.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "roadcmn/console.h"
#include "roadcmn/context.h"
#include "y4_ccals/y4_ccals.h"
#include "y4dbcal/files.h"
#include "y4dbcal/y4dbcal.h"
#include "y4dir_lo/y4dir_lo.h"

namespace road {
namespace {

constexpr int kLayerRecord = 72;

// The program's current layer and its record (unit LAY_PROC).
int16_t g_layer = 0;
uint8_t g_layer_record[kLayerRecord] = {};

// The road layer table (unit LAYERSRV).
uint8_t g_table[kCalsLayerTableSize] = {};
bool g_table_ready = false;

int16_t item16(int16_t item) {
  uint8_t b[2] = {};
  GET_MODE_INF(DBCB, item, b, 2);
  return qor::ld_i16(b);
}

uint16_t item16u(int16_t item) { return static_cast<uint16_t>(item16(item)); }

bool layer_exists(int16_t layer) {
  uint8_t name[17] = {}, block[kLayerRecord] = {};
  int16_t v1 = 0, v2 = 0, status = 1;
  REP_LAYER(DBCB, layer, name, &v1, &v2, block, &status);
  return status == 0;
}

void put16(void* buffer, int32_t value) { qor::st_i16(buffer, static_cast<int16_t>(value)); }

}  // namespace

void MR_W_OR_P(int32_t& value) { value = item16(2); }
void MR_CURRENT_LAY(int32_t& layer) { layer = item16(512); }
int16_t MR_CURRENT_LEAF() { return item16(514); }
void MR_CURRENT_LVNO(int32_t& value) {
  if (SYSTEMISVARNOK())
    value = item16(514);
  else
    MR_CURRENT_LAY(value);
}
void MR_CURRENT_PEN(int32_t& pen) { pen = item16(544); }
int16_t MR_LINE_KIND() { return item16(560); }
void MR_CURRENT_FONT(int32_t& font) { font = item16(640); }
void MR_SYMB_HIGH(double& height) { height = item16u(648) / 10.0; }
void MR_CURRENT_ARROW(int32_t& arrow) { arrow = item16(770); }
void MR_SYMB_OFF(double& offset) { offset = item16u(884) / 10.0; }

void MR_LINE_DISTANCE(int32_t kind, double& a, double& b, double& c) {
  if (kind >= 1 && kind <= 4) {
    const int16_t n = kind <= 2 ? 576 : kind == 3 ? 580 : 586;
    a = item16(n) / 10.0;
    b = item16(static_cast<int16_t>(n + 2)) / 10.0;
    c = kind <= 2 ? 0.0 : item16(static_cast<int16_t>(n + 4)) / 10.0;
    return;
  }
  uint8_t w[6] = {};
  GET_MODE_INF(DBCB, 592, w, 6);
  int32_t w1 = qor::ld_i16(w), w2 = qor::ld_i16(w + 2), w3 = qor::ld_i16(w + 4);
  if (w1 * w2 * w3 == 0) w1 = 70, w2 = 15, w3 = 20;
  a = w1 / 10.0;
  b = w2 / 10.0;
  c = w3 / 10.0;
}

void COM_AREA_GET(int32_t address, void* buffer, int32_t length) {
  if (buffer == nullptr) return;
  if (length == 8) {
    if (address >= 0xF438 && address <= 0xF478 && (address - 0xF438) % 8 == 0) {
      const int32_t k = (address - 0xF438) / 8;  // 0..8
      double p[3];
      MR_LINE_DISTANCE(2 + k / 3, p[0], p[1], p[2]);
      qor::st_f64(buffer, p[k % 3]);
      return;
    }
    double v = 0;
    if (address == 0xF498) {
      MR_SYMB_HIGH(v);
      qor::st_f64(buffer, v);
      return;
    }
    if (address == 0xF4A0) {
      MR_SYMB_OFF(v);
      qor::st_f64(buffer, v);
      return;
    }
  } else if (length == 2) {
    int32_t v = 0;
    switch (address) {
      case 0xF400: MR_W_OR_P(v); put16(buffer, v); return;
      case 0xF430: MR_CURRENT_LAY(v); put16(buffer, v); return;
      case 0xF432: MR_CURRENT_PEN(v); put16(buffer, v); return;
      case 0xF434: put16(buffer, MR_LINE_KIND()); return;
      case 0xF490: MR_CURRENT_FONT(v); put16(buffer, v); return;
      case 0xF4B2: MR_CURRENT_ARROW(v); put16(buffer, v); return;
      default: break;
    }
  }
  ERRDISP(qor::PStr(" common area get error C ").raw());
}

void GET_NOW_LAYNO(int32_t& layer) {
  uint8_t b[2] = {};
  COM_AREA_GET(0xF430, b, 2);
  layer = qor::ld_i16(b);
}

void GET_NOW_PENNO(int32_t& pen) {
  uint8_t b[2] = {};
  COM_AREA_GET(0xF432, b, 2);
  pen = qor::ld_i16(b);
}

void GET_NOW_SYMBOL(int32_t& font, double& height) {
  uint8_t b[8] = {};
  COM_AREA_GET(0xF490, b, 2);
  font = qor::ld_i16(b);
  COM_AREA_GET(0xF498, b, 8);
  height = qor::ld_f64(b);
}

void GET_NOW_LKIND(int32_t& kind, double& p1, double& p2, double& p3) {
  uint8_t copy[kDbcbSize];
  std::memcpy(copy, DBCB, sizeof copy);
  uint8_t name[81] = {};
  CURRENT_DB_LINK(copy, name);
  uint8_t b[8] = {};
  COM_AREA_GET(0xF434, b, 2);
  kind = qor::ld_i16(b);
  if (kind < 2) return;
  if (kind <= 4) {
    const int32_t base = 0xF438 + (kind - 2) * 24;
    COM_AREA_GET(base, b, 8);
    p1 = qor::ld_f64(b);
    COM_AREA_GET(base + 8, b, 8);
    p2 = qor::ld_f64(b);
    COM_AREA_GET(base + 16, b, 8);
    p3 = qor::ld_f64(b);
    return;
  }
  MR_LINE_DISTANCE(kind, p1, p2, p3);
}

void LAY_GET(uint8_t* record, int16_t layer) {
  uint8_t name[17] = {};
  int16_t v1 = 0, v2 = 0, status = 1;
  REP_LAYER(DBCB, layer, name, &v1, &v2, record, &status);
  if (status != 0) {
    int32_t current = 0;
    GET_NOW_LAYNO(current);
    REP_LAYER(DBCB, static_cast<int16_t>(current), name, &v1, &v2, record, &status);
  }
  ConsoleArea& a = OSCRTCMN();
  a.layer_rate[0] = 1000.0 / qor::ld_f64(record + 16);
  a.layer_rate[1] = 1000.0 / qor::ld_f64(record + 24);
}

void CHECK_LAY_STATUS(int32_t& layer) {
  const int32_t sign = layer < 0 ? -1 : 1;
  int32_t v = std::abs(layer);
  if (!layer_exists(static_cast<int16_t>(v))) GET_NOW_LAYNO(v);
  layer = v * sign;
}

void SET_LAYNO(int16_t layer) {
  g_layer = layer;
  OSCRTCMN().now_layer = layer;
  if (g_layer == 0) return;
  int32_t checked = g_layer;
  CHECK_LAY_STATUS(checked);
  LAY_GET(g_layer_record, static_cast<int16_t>(std::abs(g_layer)));
}

int16_t LAYNO_GET_SP(int16_t layer, bool use_current) {
  int32_t v = layer;
  if (use_current) GET_NOW_LAYNO(v);
  if (v != 0) CHECK_LAY_STATUS(v);
  return static_cast<int16_t>(v);
}

void SET_LAYNO_SP(int16_t layer, bool use_current) {
  g_layer = LAYNO_GET_SP(layer, use_current);
  OSCRTCMN().now_layer = g_layer;
  LAY_GET(g_layer_record, static_cast<int16_t>(std::abs(g_layer)));
}

int16_t NOW_LAYNO() { return g_layer; }

void INIT_LTBL() {
  for (int i = 0; i < kCalsLayerEntries; ++i) {
    qor::st_i16(g_table + 3 * i, 1);
    g_table[3 * i + 2] = 0;
  }
}

void GR_LAYGET_STT(uint8_t* dbcb, int32_t kind) {
  INIT_LTBL();
  if (kind >= 10 && kind <= 13) CALS_LAYJKN_GET(dbcb, kind, g_table, kCalsLayerTableSize);
  g_table_ready = true;
}

int16_t GR_LAYGET(int32_t item) {
  if (!g_table_ready) {
    char line[64];
    std::snprintf(line, sizeof line, "Gr_LayGet_Stt 無し Kind = %6d\r\n", item);
    const qor::HostPath p = qor::host_path("LAYERSRV.LOG");
    if (p.ok())
      if (std::FILE* f = std::fopen(p.path.c_str(), "wb")) {
        std::fputs(line, f);
        std::fclose(f);
      }
    return 1;
  }
  if (item >= 0 && item < kCalsLayerEntries)
    return LAYNO_GET_SP(qor::ld_i16(g_table + 3 * item), g_table[3 * item + 2] == 0);
  return LAYNO_GET_SP(999, true);
}

void GR_LAYGET_DONE() {}

}  // namespace road
