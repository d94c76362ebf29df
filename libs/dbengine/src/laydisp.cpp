// Layer display states: which layers the view shows. Ordinary layers 0..999
// are shown or hidden, extended layers 1000..1999 have three states (0
// hidden, 1 shown, 2 the third state), layer 2000 is always shown. The
// states of the extended layers are kept in the display record on page 0,
// those of the ordinary layers as the display flags of the layers' extended
// records (kind 4). Drawing by these states is the view's. The routines
// LAY_DISP_SET, LAY_DISP_GET, LAY_DISP_ELEMENT_STATE, LAY_DISP_ORDINARY_STATE,
// LAY_DISP_SHOWN, LAY_DISP_RECORD_STATE, LAY_DISP_MODE_SET, LAY_DISP_LOAD,
// LAY_DISP_APPLY, LAY_DISP_SAVE and LAY_DISP_STORE are the laydisp_ members
// (LAY_DISP_STORE is laydisp_store_flags), and LAY_DISP_CHANGED is
// laydisp_changed.
#include <cstring>
#include <vector>

#include "engine.h"
#include "qcore/record.h"

namespace dbeng {

namespace {

constexpr int32_t kRecPos = int32_t(drawfile::kLayerDispOff) + 1;  // 1-based offset on page 0
constexpr int kRecLen = 257;
constexpr int kSetLen = 125;
constexpr char kRecMark[5] = {'P', 'O', 'P', 'O', '2'};

bool bit(const uint8_t* s, int k) { return (s[k / 8] >> (k % 8)) & 1; }
void bit_put(uint8_t* s, int k, bool on) {
  if (on) s[k / 8] = uint8_t(s[k / 8] | (1u << (k % 8)));
  else s[k / 8] = uint8_t(s[k / 8] & ~(1u << (k % 8)));
}

}  // namespace

void Engine::laydisp_set(int16_t state, int16_t layer) {
  LayDisp& d = laydisp_;
  // Numbers outside 0..2000 have no state to keep.
  if (layer < 0 || layer > 2000) return;
  d.changed = true;
  if (layer == 2000) return;
  if (layer < 1000) {
    bit_put(d.hidden, layer, state != 1);
    return;
  }
  int k = layer - 1000;
  bit_put(d.a, k, state == 0);
  bit_put(d.b, k, state == 2);
}

int16_t EngineTables::laydisp_get(int16_t layer) const {
  const LayDisp& d = laydisp_;
  if (layer < 0 || layer >= 2000) return 1;
  if (layer < 1000) return bit(d.hidden, layer) ? 0 : 1;
  int k = layer - 1000;
  if (bit(d.a, k)) return 0;
  return bit(d.b, k) ? 2 : 1;
}

// The state an element is drawn and picked in. While a view is open and
// the edit manager marks elements, an unmarked element's layer is hidden
// (mode bit 0) or, with mode bit 1, drawn in the third state when hidden
// layers are shown that way.
int16_t Engine::laydisp_element_state(int mode_bit, int32_t id, int16_t layer) {
  if (layer == 2000) return 1;
  if (vo_open_flag_get() && emem_state() != 0) {
    int32_t key = 0, value = 0;
    lnk_entry(id_conv(id, 2), key, value);
    if (!emem_bit(key)) {
      if (mode_bit == 0) return 0;
      if (layer >= 1000 && layer < 2000 && bit(laydisp_.a, layer - 1000)) return 0;
      return colour_.hidden_flag ? 2 : 0;
    }
  }
  return laydisp_get(layer);
}

// An ordinary layer under the mode word: 0 hides every layer, 1 and 2 show
// the shown ones in state 1 and 2.
int16_t Engine::laydisp_ordinary_state(int16_t layer) const {
  const int8_t m = laydisp_.mode;
  if (m == 0) return 0;
  if (layer >= 0 && laydisp_get(layer) != 0) return m == 2 ? 2 : 1;
  return colour_.hidden_flag ? 2 : 0;
}

bool Engine::laydisp_shown(int16_t layer) const {
  if (layer == 2000) return true;
  return laydisp_.mode == 1 && layer >= 0 && layer < 1000 && !bit(laydisp_.hidden, layer);
}

// An extended layer record (n of 1000 and above) under the mode word.
int16_t Engine::laydisp_record_state(int32_t n) {
  const int8_t m = laydisp_.mode;
  if (m == 0) return 0;
  if (n >= 1000 && exlayer_flag_get(n)) return m == 2 ? 2 : 1;
  return colour_.hidden_flag ? 2 : 0;
}

// The raster-layer switch of the extended mode record.
void Engine::laydisp_mode_set(uint8_t raster) {
  if (laydisp_.raster != raster) laydisp_.changed = true;
  laydisp_.raster = raster;
}

// At open: the record (or the defaults of a drawing that never stored
// one), then the ordinary layers' states from their extended records.
void Engine::laydisp_load() {
  laydisp_ = LayDisp{};
  uint8_t r[kRecLen];
  page_get(0, kRecPos, kRecLen, r);
  if (std::memcmp(r, kRecMark, 5) == 0) {
    laydisp_.mode = int8_t(r[5]);
    laydisp_.flag = int8_t(r[6]);
    std::memcpy(laydisp_.a, r + 7, kSetLen);
    std::memcpy(laydisp_.b, r + 7 + kSetLen, kSetLen);
  }
  laydisp_apply();
}

void Engine::laydisp_apply() {
  for (int32_t no = 1; no < int32_t(exd_ids_.size()); ++no) {
    const ExdId& x = exd_ids_[size_t(no)];
    if (x.kind != drawfile::kExLayer || x.deleted) continue;
    std::vector<uint8_t> s;
    if (!exd_record_read(no, s) || s.size() < 11) continue;
    laydisp_set(s[10] == 1 ? 1 : 0, qor::ld_i16(s.data()));
  }
}

// The display flag of every extended layer record follows its layer's
// state. A hidden ordinary layer without a record (layer 0, or a layer not
// defined) gets one, so that its state is kept with the drawing as well.
void Engine::laydisp_store_flags() {
  std::vector<bool> recorded(1000, false);
  for (int32_t no = 1; no < int32_t(exd_ids_.size()); ++no) {
    const ExdId& x = exd_ids_[size_t(no)];
    if (x.kind != drawfile::kExLayer || x.deleted) continue;
    std::vector<uint8_t> s;
    if (!exd_record_read(no, s) || s.size() < 11) continue;
    const int16_t layer = qor::ld_i16(s.data());
    if (layer >= 0 && layer < 1000) recorded[size_t(layer)] = true;
    uint8_t want = laydisp_get(layer) == 1 ? 1 : 0;
    if (s[10] == want) continue;
    uint8_t rec[11];
    std::memcpy(rec, s.data(), 11);
    rec[10] = want;
    exd_store_record(drawfile::kExLayer, no, rec);
  }
  for (int16_t n = 0; n < 1000; ++n)
    if (!recorded[size_t(n)] && bit(laydisp_.hidden, n)) lay_exrec_update(n, 0, true);
}

// At save: the flags when a state changed, then the record.
void Engine::laydisp_save() {
  if (laydisp_.changed) laydisp_store_flags();
  laydisp_.changed = false;
  uint8_t r[kRecLen];
  std::memcpy(r, kRecMark, 5);
  r[5] = uint8_t(laydisp_.mode);
  r[6] = uint8_t(laydisp_.flag);
  std::memcpy(r + 7, laydisp_.a, kSetLen);
  std::memcpy(r + 7 + kSetLen, laydisp_.b, kSetLen);
  page_put(0, kRecPos, kRecLen, r);
}

void Engine::laydisp_command(int16_t code, uint8_t* b) {
  auto i16 = [&](int off) { return qor::ld_i16(b + off); };
  LayDisp& d = laydisp_;
  switch (code) {
    case 911: laydisp_set(i16(286), i16(288)); break;
    case 913: qor::st_i16(b + 288, laydisp_get(i16(286))); break;
    case 914:
      d.mode = int8_t(b[286] != 0);
      d.flag = int8_t(b[287] != 0);
      d.changed = true;
      break;
    case 915:
      b[286] = d.mode != 0 ? 1 : 0;
      b[287] = d.flag != 0 ? 1 : 0;
      break;
    case 916:
      // Only the hidden set travels; the other selector has nothing here.
      if (i16(286) != 0) break;
      if (i16(288) == 0) {
        std::memcpy(d.hidden, b + 290, kSetLen);
        d.changed = true;
      } else if (i16(288) == 1) {
        std::memcpy(b + 290, d.hidden, kSetLen);
      }
      break;
    case 917:
      if (i16(288) == 0) {
        d.mode = int8_t(i16(286));
        d.changed = true;
      } else {
        qor::st_i16(b + 286, d.mode);
      }
      break;
    case 918: {
      int16_t last = i16(286), first = i16(288);
      if (first == 0 && last == 0) {
        std::memset(d.a, 0xFF, kSetLen);
        std::memset(d.b, 0, kSetLen);
      } else {
        for (int n = 1010; n <= 1999; ++n)
          if (!bit(d.a, n - 1000) && (n < first || n > last)) bit_put(d.b, n - 1000, true);
        for (int n = first < 1000 ? 1000 : first; n <= last && n <= 1999; ++n) {
          bit_put(d.a, n - 1000, false);
          bit_put(d.b, n - 1000, false);
        }
      }
      d.changed = true;
      break;
    }
    case 919:
      if (d.raster != b[286]) d.changed = true;
      d.raster = b[286];
      break;
    case 920: b[286] = d.raster; break;
    case 1509: {
      int32_t n = qor::ld_i32(b + 286);
      qor::st_i16(b + 546, n < 1000 ? 2 : (exlayer_flag_get(n) ? 1 : 2));
      break;
    }
    case 1510: {
      int32_t n = qor::ld_i32(b + 286);
      if (n >= 1000) exlayer_flag_set(n, i16(546) == 1);
      drawing_changed_ = true;
      break;
    }
    default: break;
  }
}

}  // namespace dbeng
