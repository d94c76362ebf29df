// The layer table and the view-field table with their coordinate
// transforms.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine_tables.h"
#include "outside.h"
#include "qcore/paths.h"
#include "qcore/text.h"

namespace dbeng {

using namespace drawfile;

namespace {
constexpr uint16_t kLayMark = 0xEEEE;
int16_t absn(int16_t n) { return int16_t(n < 0 ? -n : n); }

std::string cut16(std::string_view s) { return std::string(s.substr(0, qor::safe_cut(s, 16))); }

// The extended layer record (kind 4): number, name number, long-name
// number, colour, extended value, display flag.
struct ExLay {
  int16_t layer, name_no, long_no, colour, value;
  uint8_t flag;
};
void exlay_pack(const ExLay& r, uint8_t b[11]) {
  qor::st_i16(b, r.layer);
  qor::st_i16(b + 2, r.name_no);
  qor::st_i16(b + 4, r.long_no);
  qor::st_i16(b + 6, r.colour);
  qor::st_i16(b + 8, r.value);
  b[10] = r.flag;
}
ExLay exlay_unpack(const uint8_t b[11]) {
  return {qor::ld_i16(b), qor::ld_i16(b + 2), qor::ld_i16(b + 4), qor::ld_i16(b + 6), qor::ld_i16(b + 8), b[10]};
}
}  // namespace

// ------------------------------------------------------------ layer table

void EngineTables::lay_entry_get(int32_t slot, uint8_t e[8]) { dir8_get(lay_dir_, slot, e); }
void EngineTables::lay_entry_put(int32_t slot, const uint8_t e[8]) { dir8_put(lay_dir_, slot, e); }

// LAY_RECORD_POS with the read or write at that place.
void EngineTables::lay_record_rw(int32_t slot, uint8_t rec[94], bool write) {
  if (slot < 1) return;
  int32_t pos = (slot - 1) * 94;
  int32_t p = pos / 2048 + 1, o = pos % 2048 + 1;
  if (write) area_write(p, o, 94, rec, 1);
  else area_read(p, o, 94, rec, 1);
}

// LAY_TABLE_INIT.
void EngineTables::lay_open() {
  lay_dir_.h = qor::ld_rec<AreaDesc>(hdr_ + 14);
  lay_dir_.style = 1;
  lay_dir_.ck = lay_dir_.cp = 0;
  dir8_limit(lay_dir_);
  lay_suppress_ = false;
  lay_rebuild();
  // Layer-colour settings.
  std::string name = out::folder_path(3) + "LAYCLR.DAT";
  auto hp = qor::host_path(name);
  if (!hp.ok()) return;
  FILE* f = std::fopen(hp.path.c_str(), "rb");
  if (!f) return;
  char line[256];
  // LAY_COLOR_SETTINGS.
  int v[2] = {lay_first_colour_, lay_colour_count_};
  for (int i = 0; i < 2 && std::fgets(line, sizeof line, f); ++i) {
    size_t n = std::strlen(line);
    v[i] = n > 6 ? std::atoi(line + 6) : 0;
  }
  std::fclose(f);
  lay_first_colour_ = int16_t(v[0] < 1 || v[0] > 255 ? 1 : v[0]);
  lay_colour_count_ = int16_t(v[1] == 0 ? 10 : v[1]);
}

void EngineTables::lay_rebuild() {
  lay_head_ = lay_tail_ = 0;
  lay_head_n_ = lay_tail_n_ = 0;
  std::memset(lay_sample_, 0, sizeof lay_sample_);
  for (int32_t i = 1; i <= lay_dir_.h.count; ++i) {
    if (i % 256 == 0) continue;
    uint8_t e[8];
    if (!dir8_get(lay_dir_, i, e) || qor::ld_u16(e + 4) != kLayMark) continue;
    int16_t n = absn(qor::ld_i16(e + 2));
    if (lay_head_ == 0 || n < lay_head_n_) {
      lay_head_ = i;
      lay_head_n_ = n;
    }
    if (lay_tail_ == 0 || n > lay_tail_n_) {
      lay_tail_ = i;
      lay_tail_n_ = n;
    }
    if (i % 20 == 0 && i <= 100) lay_sample_[i / 20 - 1] = n;
  }
}

int32_t EngineTables::lay_find(int16_t n) {
  n = absn(n);
  if (lay_head_ == 0 || n < lay_head_n_ || n > lay_tail_n_) return 0;
  if (n == lay_head_n_) return lay_head_;
  if (n == lay_tail_n_) return lay_tail_;
  int32_t cur = lay_head_;
  int16_t best = 0;
  for (int i = 0; i < 5; ++i)
    if (lay_sample_[i] != 0 && lay_sample_[i] < n && lay_sample_[i] > best) {
      best = lay_sample_[i];
      cur = 20 * (i + 1);
    }
  for (int guard = 0; cur != 0 && guard < 70000; ++guard) {
    uint8_t e[8];
    if (!dir8_get(lay_dir_, cur, e)) return 0;
    int16_t m = absn(qor::ld_i16(e + 2));
    if (m == n) return cur;
    if (m > n) return 0;
    cur = qor::ld_u16(e + 6);
  }
  return 0;
}

static void lay_entry_make(uint8_t e[8], int32_t idx, int16_t n, int32_t next) {
  qor::st_i16(e, int16_t(idx));
  qor::st_i16(e + 2, n);
  qor::st_u16(e + 4, kLayMark);
  qor::st_u16(e + 6, uint16_t(next));
}

bool EngineTables::lay_define(int16_t n, std::string_view name, int16_t v1, int16_t v2, const double t[9]) {
  if (n <= 0) return false;
  int32_t idx = lay_find(n);
  uint8_t rec[94] = {};
  if (idx != 0) {
    uint8_t e[8];
    dir8_get(lay_dir_, idx, e);
    if (qor::ld_i16(e + 2) > 0) {
      lay_record_rw(idx, rec, false);
      undo_lay_note(undo_, 6, idx, rec);
    } else {
      undo_lay_note(undo_, 5, idx, nullptr);
      qor::st_i16(e + 2, n);
      dir8_put(lay_dir_, idx, e);
    }
  } else {
    idx = lay_dir_.h.count + 1;
    if (idx % 256 == 0) ++idx;
    // A full drawing takes no layer it cannot keep: its entry and its
    // record find their pages, or nothing changes.
    const int32_t pos = (idx - 1) * 94;
    if (!area_room(1, pos / 2048 + 1, pos % 2048 + 1, 94, dir8_new_pages(lay_dir_, idx, idx))) {
      db_error_set(3);
      return false;
    }
    undo_lay_note(undo_, 5, idx, nullptr);
    lay_dir_.h.count = idx;
    uint8_t e[8];
    if (lay_head_ == 0) {
      lay_entry_make(e, idx, n, 0);
      dir8_put(lay_dir_, idx, e);
      lay_head_ = lay_tail_ = idx;
      lay_head_n_ = lay_tail_n_ = n;
    } else if (n < lay_head_n_) {
      lay_entry_make(e, idx, n, lay_head_);
      dir8_put(lay_dir_, idx, e);
      lay_head_ = idx;
      lay_head_n_ = n;
    } else if (n > lay_tail_n_) {
      lay_entry_make(e, idx, n, 0);
      dir8_put(lay_dir_, idx, e);
      uint8_t t8[8];
      dir8_get(lay_dir_, lay_tail_, t8);
      qor::st_u16(t8 + 6, uint16_t(idx));
      dir8_put(lay_dir_, lay_tail_, t8);
      lay_tail_ = idx;
      lay_tail_n_ = n;
    } else {
      int32_t cur = lay_head_;
      uint8_t c8[8];
      for (int guard = 0; guard < 70000; ++guard) {
        dir8_get(lay_dir_, cur, c8);
        int32_t nx = qor::ld_u16(c8 + 6);
        uint8_t n8[8];
        if (nx == 0 || !dir8_get(lay_dir_, nx, n8) || absn(qor::ld_i16(n8 + 2)) > n) break;
        cur = nx;
      }
      lay_entry_make(e, idx, n, qor::ld_u16(c8 + 6));
      dir8_put(lay_dir_, idx, e);
      qor::st_u16(c8 + 6, uint16_t(idx));
      dir8_put(lay_dir_, cur, c8);
    }
    if (idx % 20 == 0 && idx <= 100) lay_sample_[idx / 20 - 1] = n;
  }
  LayerRecord r{};
  r.layer = n;
  qor::put_fixed(r.name, 16, cut16(name));
  r.v1 = v1;
  r.v2 = v2;
  std::memcpy(r.block, t, 72);
  qor::st_rec(rec, r);
  lay_record_rw(idx, rec, true);
  if (!lay_suppress_) {
    int16_t nm = exd_name_number(qor::get_fixed(r.name, 16));
    lay_exrec_update(n, nm, false);
  }
  return true;
}

// Creates the extended record of a layer when it has none and sets its
// name number.
void EngineTables::lay_exrec_update(int16_t n, int16_t name_no, bool create_only) {
  uint8_t b[11] = {};
  qor::st_i16(b, n);
  int16_t pos = -2, len = 0;
  ExLay r{};
  if (exd_get(4, pos, b, 11, len) == 1) {
    r = exlay_unpack(b);
    if (create_only) return;
  } else {
    // A new record's display flag follows the layer's display state.
    r = {n, 0, -1, int16_t((n - 1) % (lay_colour_count_ ? lay_colour_count_ : 10) + lay_first_colour_), 1,
         uint8_t(laydisp_get(n) == 1 ? 1 : 0)};
  }
  r.name_no = name_no;
  exlay_pack(r, b);
  pos = -2;
  int16_t w = 0;
  exd_put(4, pos, b, 11, w);
}

void EngineTables::lay_delete(int16_t n) {
  int32_t idx = lay_find(n);
  if (idx == 0) return;
  uint8_t e[8];
  dir8_get(lay_dir_, idx, e);
  int16_t m = qor::ld_i16(e + 2);
  if (m <= 0) return;
  undo_lay_note(undo_, 4, idx, nullptr);
  qor::st_i16(e + 2, int16_t(-m));
  dir8_put(lay_dir_, idx, e);
}

bool EngineTables::lay_get(int16_t n, LayerRecord& r) {
  if (n <= 0) return false;
  int32_t idx = lay_find(n);
  if (idx == 0) return false;
  uint8_t e[8];
  dir8_get(lay_dir_, idx, e);
  if (qor::ld_i16(e + 2) <= 0) return false;
  uint8_t rec[94];
  lay_record_rw(idx, rec, false);
  r = qor::ld_rec<LayerRecord>(rec);
  return true;
}

int16_t EngineTables::lay_next(int16_t n, int& status) {
  status = 1;
  if (lay_head_ == 0) return 0;
  if (n < 1) {
    status = 0;
    return lay_head_n_;
  }
  if (n >= lay_tail_n_) return 0;
  int32_t cur = lay_find(n);
  while (cur == 0 && n < lay_tail_n_) cur = lay_find(++n);
  for (int guard = 0; cur != 0 && guard < 70000; ++guard) {
    uint8_t e[8];
    dir8_get(lay_dir_, cur, e);
    int32_t nx = qor::ld_u16(e + 6);
    if (nx == 0) return 0;
    uint8_t x[8];
    dir8_get(lay_dir_, nx, x);
    if (qor::ld_i16(x + 2) > 0) {
      status = 0;
      return qor::ld_i16(x + 2);
    }
    cur = nx;
  }
  return 0;
}

int16_t EngineTables::lay_first_free() {
  if (lay_head_ == 0 || lay_head_n_ != 1) return 1;
  int32_t cur = lay_head_;
  int16_t prev = 0;
  for (int guard = 0; cur != 0 && guard < 70000; ++guard) {
    uint8_t e[8];
    dir8_get(lay_dir_, cur, e);
    int16_t v = qor::ld_i16(e + 2);
    if (v < 0) return int16_t(prev + 1);
    if (prev != 0 && v > prev + 1) return int16_t(prev + 1);
    prev = v;
    if (cur == lay_tail_) return int16_t(lay_tail_n_ + 1);
    cur = qor::ld_u16(e + 6);
  }
  return int16_t(prev + 1);
}

bool EngineTables::lay_trnpw(int16_t n, double& x, double& y) {
  LayerRecord r{};
  if (!lay_get(n, r)) return false;
  double t[9];
  std::memcpy(t, r.block, 72);
  double u = (x - t[7]) / t[5], v = (y - t[8]) / t[6];
  double c = std::cos(t[4]), s = std::sin(t[4]);
  x = (u * c + v * s) / t[2] + t[0];
  y = (v * c - u * s) / t[3] + t[1];
  return true;
}

bool EngineTables::lay_trnwp(int16_t n, double& x, double& y) {
  LayerRecord r{};
  if (!lay_get(n, r)) return false;
  double t[9];
  std::memcpy(t, r.block, 72);
  double u = (x - t[0]) * t[2], v = (y - t[1]) * t[3];
  double c = std::cos(t[4]), s = std::sin(t[4]);
  x = (u * c - v * s) * t[5] + t[7];
  y = (v * c + u * s) * t[6] + t[8];
  return true;
}

void EngineTables::lay_command(int16_t code, uint8_t* b) {
  auto i16 = [&](int off) { return qor::ld_i16(b + off); };
  switch (code) {
    case 60: {
      int st = 1;
      qor::st_i16(b + 305, lay_next(i16(286), st));
      qor::st_i16(b + 381, int16_t(st));
      break;
    }
    case 61: qor::st_i16(b + 286, lay_first_free()); break;
    case 62: {
      double t[9];
      std::memcpy(t, b + 309, 72);
      lay_define(i16(286), qor::pstr_view(b + 288), i16(305), i16(307), t);
      drawing_changed_ = true;
      break;
    }
    case 63: lay_delete(i16(286)); drawing_changed_ = true; break;
    case 64: {
      LayerRecord r{};
      if (!lay_get(i16(286), r)) {
        qor::st_i16(b + 381, 1);
        break;
      }
      std::string_view nm = qor::get_fixed(r.name, 16);
      while (!nm.empty() && (nm.back() == ' ' || nm.back() == 0)) nm.remove_suffix(1);
      qor::pstr_set(b + 288, nm, 16);
      qor::st_i16(b + 305, r.v1);
      qor::st_i16(b + 307, r.v2);
      std::memcpy(b + 309, r.block, 72);
      qor::st_i16(b + 381, 0);
      break;
    }
    case 65: qor::st_i16(b + 286, lay_tail_n_); break;
    case 66: case 67: {
      double x = qor::ld_f64(b + 288), y = qor::ld_f64(b + 296);
      if (code == 66) lay_trnpw(i16(286), x, y);
      else lay_trnwp(i16(286), x, y);
      qor::st_f64(b + 304, x);
      qor::st_f64(b + 312, y);
      break;
    }
    case 1409: case 1473: {
      int16_t n = i16(286);
      if (n <= 0) break;
      bool ext = code == 1473;
      int base = ext ? 548 : 546;
      double t[9];
      std::memcpy(t, b + base + 4, 72);
      std::string_view full = qor::pstr_view(b + 288);
      // The display flag follows the layer's display state.
      uint8_t cur[11] = {};
      qor::st_i16(cur, n);
      int16_t pos = -2, len = 0;
      bool had = exd_get(4, pos, cur, 11, len) == 1;
      ExLay old = had ? exlay_unpack(cur) : ExLay{n, 0, -1, 0, 0, 1};
      lay_suppress_ = true;
      lay_define(n, cut16(full), qor::ld_i16(b + base), qor::ld_i16(b + base + 2), t);
      lay_suppress_ = false;
      ExLay r{n, exd_name_number(full), -1, i16(544), int16_t(ext ? i16(546) : -1), uint8_t(laydisp_get(n) == 1 ? 1 : 0)};
      if (had && old.long_no > 0) {
        std::string ln;
        if (exd_name_get(old.long_no, ln) && !ln.empty()) r.long_no = old.long_no;
      }
      uint8_t rec[11];
      exlay_pack(r, rec);
      pos = -2;
      int16_t w = 0;
      exd_put(4, pos, rec, 11, w);
      drawing_changed_ = true;
      break;
    }
    case 1410: case 1472: {
      int16_t n = i16(286);
      bool ext = code == 1472;
      int base = ext ? 548 : 546;
      int st_off = ext ? 624 : 622;
      LayerRecord r{};
      if (!lay_get(n, r)) {
        qor::st_i16(b + st_off, 1);
        break;
      }
      std::string_view nm = qor::get_fixed(r.name, 16);
      while (!nm.empty() && (nm.back() == ' ' || nm.back() == 0)) nm.remove_suffix(1);
      std::string name(nm);
      uint8_t rec[11] = {};
      qor::st_i16(rec, n);
      int16_t pos = -2, len = 0;
      int16_t colour, value = 1;
      if (exd_get(4, pos, rec, 11, len) != 1) {
        lay_exrec_update(n, exd_name_number(name), true);
        colour = int16_t((n - 1) % (lay_colour_count_ ? lay_colour_count_ : 10) + lay_first_colour_);
      } else {
        ExLay x = exlay_unpack(rec);
        colour = x.colour;
        value = x.value;
        std::string full;
        if (x.name_no > 0 && exd_name_get(x.name_no, full)) name = full.substr(0, qor::safe_cut(full, 255));
      }
      qor::pstr_set(b + 288, name, 255);
      qor::st_i16(b + 544, colour);
      if (ext) qor::st_i16(b + 546, value);
      qor::st_i16(b + base, r.v1);
      qor::st_i16(b + base + 2, r.v2);
      std::memcpy(b + base + 4, r.block, 72);
      qor::st_i16(b + st_off, 0);
      break;
    }
    case 1459: case 1460: {
      int16_t n = i16(286);
      uint8_t rec[11] = {};
      qor::st_i16(rec, n);
      int16_t pos = -2, len = 0;
      bool had = exd_get(4, pos, rec, 11, len) == 1;
      if (code == 1459) {
        std::string ln;
        if (had) {
          ExLay x = exlay_unpack(rec);
          if (x.long_no > 0) exd_name_get(x.long_no, ln);
        }
        qor::pstr_set(b + 288, ln.substr(0, qor::safe_cut(ln, 255)), 255);
      } else if (had) {
        ExLay x = exlay_unpack(rec);
        auto t = qor::pstr_view(b + 288);
        x.long_no = t.empty() ? int16_t(-1) : exd_name_number(t);
        exlay_pack(x, rec);
        pos = -2;
        int16_t w = 0;
        exd_put(4, pos, rec, 11, w);
        drawing_changed_ = true;
      }
      break;
    }
    default: break;
  }
}

// ------------------------------------------------------- view-field table

void EngineTables::vf_record_rw(int16_t n, uint8_t rec[90], bool write) {
  n = absn(n);
  if (n < 1) return;
  int32_t p = (n - 1) / kVFieldsPerPage + 1, o = ((n - 1) % kVFieldsPerPage) * 90 + 1;
  if (write) area_write(p, o, 90, rec, 0);
  else area_read(p, o, 90, rec, 0);
}

// VIE_NUMBER_SET.
void EngineTables::vf_entry_number_set(int16_t n, int16_t value) {
  uint8_t e[8];
  int32_t k = absn(n);
  dir8_get(vf_dir_, k, e);
  qor::st_i16(e, value);
  dir8_put(vf_dir_, k, e);
}

bool EngineTables::vf_define(int16_t n, std::string_view name, bool mark, const double t[9]) {
  n = absn(n);
  if (n < 1 || n % 256 == 0) return false;
  uint8_t rec[90] = {};
  if (n > vf_dir_.h.count) {
    // A full drawing takes no view field it cannot keep: the entries and
    // records up to n find their pages, or nothing changes.
    const int32_t last_page = (n - 1) / kVFieldsPerPage + 1;
    const int32_t area = std::max<int32_t>(0, last_page - int32_t(last_logical_[0]));
    const int32_t dir = dir8_new_pages(vf_dir_, vf_dir_.h.count + 1 + ((vf_dir_.h.count + 1) % 256 == 0 ? 1 : 0), n);
    if (dir < 0 || area + dir > pages_free()) {
      db_error_set(3);
      return false;
    }
    for (int32_t k = vf_dir_.h.count + 1; k < n; ++k) {
      if (k % 256 == 0) continue;
      VFieldRecord r{};
      r.number = int16_t(-k);
      std::memset(r.name, ' ', 16);
      double ph[7] = {0, 0, 1.0, 1.0, 0, 0, 0};
      std::memcpy(r.block, ph, 56);
      float one = 1.0f;
      std::memcpy(r.block + 64, &one, 4);
      std::memcpy(r.block + 68, &one, 4);
      uint8_t e[8] = {};
      qor::st_i16(e, int16_t(-k));
      e[2] = ' ';
      e[3] = ' ';
      qor::st_u16(e + 4, 1);
      vf_dir_.h.count = k;
      dir8_put(vf_dir_, k, e);
      qor::st_rec(rec, r);
      vf_record_rw(int16_t(k), rec, true);
    }
    undo_vie_note(undo_, 8, n, nullptr);
  } else {
    vf_record_rw(n, rec, false);
    undo_vie_note(undo_, 9, n, rec);
  }
  VFieldRecord r{};
  r.number = n;
  qor::put_fixed(r.name, 16, name.substr(0, qor::safe_cut(name, 16)));
  if (mark) r.name[15] = '*';
  std::memcpy(r.block, t, 72);
  uint8_t e[8] = {};
  qor::st_i16(e, n);
  e[2] = uint8_t(r.name[0]);
  e[3] = uint8_t(r.name[3]);
  qor::st_u16(e + 4, 1);
  if (n > vf_dir_.h.count) vf_dir_.h.count = n;
  dir8_put(vf_dir_, n, e);
  qor::st_rec(rec, r);
  vf_record_rw(n, rec, true);
  return true;
}

int16_t EngineTables::vf_find(std::string_view name) {
  char want[16];
  qor::put_fixed(want, 16, name.substr(0, qor::safe_cut(name, 16)));
  for (int32_t k = 1; k <= vf_dir_.h.count; ++k) {
    if (k % 256 == 0) continue;
    uint8_t e[8];
    if (!dir8_get(vf_dir_, k, e)) continue;
    if (qor::ld_i16(e) <= 0 || e[2] != uint8_t(want[0]) || e[3] != uint8_t(want[3])) continue;
    uint8_t rec[90];
    vf_record_rw(int16_t(k), rec, false);
    if (std::memcmp(rec + 2, want, 16) == 0) return int16_t(k);
  }
  return 0;
}

void EngineTables::vf_switch_off(int16_t n) {
  n = absn(n);
  if (n < 1 || n > vf_dir_.h.count) return;
  uint8_t e[8];
  dir8_get(vf_dir_, n, e);
  if (qor::ld_i16(e) <= 0) return;
  qor::st_i16(e, int16_t(-qor::ld_i16(e)));
  uint8_t rec[90];
  vf_record_rw(n, rec, false);
  undo_vie_note(undo_, 9, n, rec);
  dir8_put(vf_dir_, n, e);
  if (qor::ld_i16(rec) > 0) {
    qor::st_i16(rec, int16_t(-qor::ld_i16(rec)));
    vf_record_rw(n, rec, true);
  }
}

void EngineTables::vf_delete(int16_t n) {
  n = absn(n);
  if (n < 1 || n > vf_dir_.h.count) return;
  uint8_t e[8];
  dir8_get(vf_dir_, n, e);
  int16_t v = qor::ld_i16(e);
  if (v == 0) return;
  undo_vie_note(undo_, 7, v, nullptr);
  if (n == vf_dir_.h.count) {
    int32_t m = vf_dir_.h.count - 1;
    if (m > 0 && m % 256 == 0) --m;
    vf_dir_.h.count = m;
  } else {
    qor::st_i16(e, 0);
    dir8_put(vf_dir_, n, e);
  }
}

int16_t EngineTables::vf_first_free() {
  for (int32_t k = 1; k <= vf_dir_.h.count; ++k) {
    if (k % 256 == 0) continue;
    uint8_t e[8];
    dir8_get(vf_dir_, k, e);
    if (qor::ld_i16(e) == 0) return int16_t(k);
  }
  int32_t k = vf_dir_.h.count + 1;
  if (k % 256 == 0) ++k;
  return int16_t(k);
}

bool EngineTables::vf_get(int16_t n, VFieldRecord& r) {
  std::memset(&r, 0, sizeof r);
  n = absn(n);
  if (n < 1 || n > vf_dir_.h.count || n % 256 == 0) return false;
  uint8_t e[8];
  dir8_get(vf_dir_, n, e);
  if (qor::ld_i16(e) == 0) return false;
  uint8_t rec[90];
  vf_record_rw(n, rec, false);
  r = qor::ld_rec<VFieldRecord>(rec);
  return true;
}

void EngineTables::vf_image(int16_t n, uint8_t* out) {
  std::memset(out, 0, 91);
  VFieldRecord r{};
  if (!vf_get(n, r)) return;
  qor::st_i16(out, r.number);
  std::string_view nm(r.name, 16);
  while (!nm.empty() && (nm.back() == ' ' || nm.back() == 0)) nm.remove_suffix(1);
  qor::pstr_set(out + 2, nm, 16);
  std::memcpy(out + 19, r.block, 72);
}

bool EngineTables::vf_to_sheet(int16_t n, double& x, double& y, bool honour_mark) {
  VFieldRecord r{};
  if (!vf_get(n, r) || r.number == 0) return false;
  double t[9];
  std::memcpy(t, r.block, 72);
  if (honour_mark && r.name[15] == '*') std::swap(x, y);
  double u = (x - t[0]) * t[2], v = (y - t[1]) * t[3];
  double c = std::cos(t[4]), s = std::sin(t[4]);
  x = u * c - v * s + t[5];
  y = v * c + u * s + t[6];
  return true;
}

bool EngineTables::vf_from_sheet(int16_t n, double& x, double& y, bool honour_mark) {
  VFieldRecord r{};
  if (!vf_get(n, r) || r.number == 0) return false;
  double t[9];
  std::memcpy(t, r.block, 72);
  double u = x - t[5], v = y - t[6];
  double c = std::cos(t[4]), s = std::sin(t[4]);
  x = (u * c + v * s) / t[2] + t[0];
  y = (v * c - u * s) / t[3] + t[1];
  if (honour_mark && r.name[15] == '*') std::swap(x, y);
  return true;
}

// The conversions of commands 132, 133 and 136 to 139.
void EngineTables::trn(int16_t code, uint8_t* b) {
  int16_t vf = qor::ld_i16(b + 286);
  bool to_sheet = code == 133 || code == 137 || code == 139;
  int in = to_sheet ? 381 : 397, outp = to_sheet ? 397 : 381;
  double x = qor::ld_f64(b + in), y = qor::ld_f64(b + in + 8);
  int16_t lay = vf;
  if (code == 138 || code == 139) {
    lay = qor::ld_i16(b + 288);
    if (lay == -1) lay = qor::ld_i16(mode_ + 512);
  }
  bool use_layer = trans_type_ == 1;
  if (vf == -1) vf = qor::ld_i16(mode_ + (use_layer ? 512 : 514));
  if (code != 138 && code != 139) lay = vf;
  bool mark = code == 136 || code == 137;
  bool layer_way = !varnok_ || (use_layer && !mark);
  if (layer_way) {
    if (to_sheet) lay_trnwp(lay, x, y);
    else lay_trnpw(lay, x, y);
  } else if (to_sheet) {
    vf_to_sheet(vf, x, y, mark);
  } else {
    vf_from_sheet(vf, x, y, mark);
  }
  qor::st_f64(b + outp, x);
  qor::st_f64(b + outp + 8, y);
}

void EngineTables::vf_command(int16_t code, uint8_t* b) {
  auto i16 = [&](int off) { return qor::ld_i16(b + off); };
  switch (code) {
    case 51: qor::st_i16(b + 286, vf_first_free()); break;
    case 52: {
      double t[9];
      std::memcpy(t, b + 305, 72);
      vf_define(i16(286), qor::pstr_view(b + 288), false, t);
      drawing_changed_ = true;
      break;
    }
    case 53: qor::st_i16(b + 303, vf_find(qor::pstr_view(b + 288))); break;
    case 54: vf_switch_off(i16(286)); break;
    case 55: vf_delete(i16(286)); drawing_changed_ = true; break;
    case 56: vf_image(i16(286), b + 288); break;
    case 57: qor::st_i16(b + 286, vf_max()); break;
    case 58: case 59: {
      VFieldRecord r{};
      double x = qor::ld_f64(b + 288), y = qor::ld_f64(b + 296);
      if (vf_get(i16(286), r)) {
        double t[9];
        std::memcpy(t, r.block, 72);
        double c = std::cos(t[4]), s = std::sin(t[4]);
        double nx, ny;
        if (code == 58) {
          nx = (x - t[0]) * c + (y - t[1]) * s;
          ny = (y - t[1]) * c - (x - t[0]) * s;
        } else {
          nx = x * c - y * s + t[0];
          ny = y * c + x * s + t[1];
        }
        x = nx;
        y = ny;
      }
      qor::st_f64(b + 304, x);
      qor::st_f64(b + 312, y);
      break;
    }
    case 130: {
      double t[9];
      std::memcpy(t, b + 290 + 19, 72);
      vf_define(qor::ld_i16(b + 290), qor::pstr_view(b + 292), b[288] == 1, t);
      drawing_changed_ = true;
      break;
    }
    case 131: {
      vf_image(i16(286), b + 290);
      VFieldRecord r{};
      b[288] = (vf_get(i16(286), r) && r.name[15] == '*') ? 1 : 0;
      break;
    }
    case 132: case 133: case 136: case 137: case 138: case 139: trn(code, b); break;
    case 140: {
      int16_t v = i16(286);
      if (v == 1 || v == 2) trans_type_ = v;
      break;
    }
    default: break;
  }
}

}  // namespace dbeng
