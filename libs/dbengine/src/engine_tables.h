// The engine's tables on the extended data: the 8-byte table directories,
// the attribute table, the layer table with each layer's display state, the
// view-field table, the fonts with the string metrics that measure texts,
// the colour, pen and width tables with their definition files, the mode
// information and the print conditions.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine_exdata.h"
#include "strmetrics.h"

namespace dbeng {

class EngineTables : public EngineExdata {
 public:
  using EngineExdata::EngineExdata;

  // ---- 8-byte table directories (attributes, layers, view fields)
  struct Dir8 {
    drawfile::AreaDesc h{};
    int style = 0;  // 0 attributes, 1 layers, 2 view fields
    int32_t ck = 0, cp = 0;  // the directory page last located
  };
  int32_t dir8_page(Dir8& d, int32_t k);
  void dir8_limit(Dir8& d);
  bool dir8_get(Dir8& d, int32_t n, uint8_t e[8]);
  void dir8_put(Dir8& d, int32_t n, const uint8_t e[8]);
  // Directory pages that writing the new entries first..last takes (the
  // link page made at each page's last entry); -1 when an entry's page can
  // never be reached (no table, or the link before it was never made).
  int32_t dir8_new_pages(Dir8& d, int32_t first, int32_t last);

  // ---- attribute table
  void atr_init();
  int16_t atr_define(int kind, const uint8_t* rec);  // record in the current layout
  int atr_store(int32_t id, int kind, const uint8_t* rec);
  bool atr_load(int kind, int32_t id);                // into the kind's cache slot
  const uint8_t* atr_slot(int kind) const { return atr_cache_[kind].rec; }
  int16_t atr_first_word(int32_t id);
  int16_t atr_pnt_def(int16_t pen);
  int16_t atr_line_def(int16_t pen, int16_t type, int n, const float* segs, int16_t name_no);
  int16_t atr_line_def3(int16_t pen, int16_t type, const double v[3]);
  int16_t atr_face_def(int16_t pen, int16_t pat);
  int16_t atr_symb_def(int16_t pen, int16_t font, double size, double ratio, double slant, int base,
                       double spacing);
  int16_t atr_mark_def(int16_t pen, int16_t mark, double size);
  int16_t atr_arrow_def1(int16_t kind, int16_t code, double size);
  int16_t atr_arrow_def2(const int16_t k[2], const int16_t p[2], const double s[2]);
  // The line attribute with its name (command 1450: the name as a
  // length-prefixed text, none when empty) and the symbol attribute with
  // its slant, base and spacing (1452); both mark the drawing changed.
  int16_t atr_line_detail_def(int16_t pen, int16_t type, int16_t n, const float segs[10], std::string_view name);
  int16_t atr_symb_detail_def(int16_t pen, int16_t font, double size, double ratio, double slant, int base,
                              double spacing);
  int16_t atr_get_pnt(int32_t id);
  void atr_get_line(int32_t id, int16_t& pen, int16_t& type, int& n, float segs[10], int16_t& name_no);
  // The line attribute with its name (command 1451).
  void atr_get_line_detail(int32_t id, int16_t& pen, int16_t& type, int16_t& n, float segs[10], std::string& name);
  void atr_get_face(int32_t id, int16_t& pen, int16_t& pat);
  void atr_get_symb_detail(int32_t id, int16_t& pen, int16_t& font, double& size, double& ratio,
                           double& slant, int& base, double& spacing);
  void atr_get_mark(int32_t id, int16_t& pen, int16_t& mark, double& size);
  void atr_get_arrow(int32_t id, int16_t k[2], int16_t p[2], double s[2]);
  void atr_get_arrow1(int32_t id, int16_t& kind, int16_t& code, double& size);
  void atr_command(int16_t code, uint8_t* block);
  int32_t atr_max_id() const { return atr_dir_.h.count; }
  int atr_stored_len(int32_t id) {
    uint8_t e[8];
    return dir8_get(atr_dir_, id, e) ? e[3] : -1;
  }

  // ---- layer table
  void lay_open();
  int32_t lay_find(int16_t n);
  bool lay_define(int16_t n, std::string_view name, int16_t v1, int16_t v2, const double t[9]);
  void lay_delete(int16_t n);
  bool lay_get(int16_t n, drawfile::LayerRecord& r);
  int16_t lay_next(int16_t n, int& status);
  int16_t lay_first_free();
  int16_t lay_max() const { return lay_tail_n_; }
  bool lay_trnpw(int16_t n, double& x, double& y);
  bool lay_trnwp(int16_t n, double& x, double& y);
  void lay_entry_get(int32_t slot, uint8_t e[8]);
  void lay_entry_put(int32_t slot, const uint8_t e[8]);
  void lay_record_rw(int32_t slot, uint8_t rec[94], bool write);
  void lay_command(int16_t code, uint8_t* block);
  void lay_colour_settings(int16_t& first, int16_t& count) const {
    first = lay_first_colour_;
    count = lay_colour_count_;
  }

  // ---- view-field table
  bool vf_define(int16_t n, std::string_view name, bool mark, const double t[9]);
  int16_t vf_find(std::string_view name);
  void vf_switch_off(int16_t n);
  void vf_delete(int16_t n);
  int16_t vf_first_free();
  int16_t vf_max() const { return int16_t(vf_dir_.h.count); }
  bool vf_get(int16_t n, drawfile::VFieldRecord& r);
  bool vf_to_sheet(int16_t n, double& x, double& y, bool honour_mark);
  bool vf_from_sheet(int16_t n, double& x, double& y, bool honour_mark);
  void vf_entry_number_set(int16_t n, int16_t value);
  void vf_record_rw(int16_t n, uint8_t rec[90], bool write);
  void vf_command(int16_t code, uint8_t* block);
  void vf_image(int16_t n, uint8_t* out);  // number, name string, T0..T8 (91 bytes)
  void trn(int16_t code, uint8_t* a);
  // A layer's display state (0 hidden, 1 shown, 2 the third state of an
  // extended layer; laydisp.cpp).
  int16_t laydisp_get(int16_t layer) const;

  // ---- font service and string metrics (1301, 1303-1316)
  void font_command(int16_t code, uint8_t* block);
  // The length of a text along its base line (command 1305); 0 for a font
  // the drawing lacks.
  double fnt_string_length(int16_t font, double dir, double size, double ratio, std::string_view text);
  // Whether the font has half-width characters (command 1303); false for a
  // font the drawing lacks.
  bool fnt_halfwidth_ok(int16_t font);
  bool fnt_info_get(int16_t font, FontEntry& e);  // false: unknown, the standard entry
  void fnt_cache_reset();
  const FontEntry& fnt_cache() const { return fnt_cache_; }
  void set_string_metrics(std::unique_ptr<StringMetrics> m);

  // ---- definition files, colour, pen and width tables
  void extable_open();
  void extable_load();
  void extable_store(int kind);
  bool pen_decode(int32_t pen, int16_t& colour, int16_t& width);
  int16_t pen_encode(int16_t colour, int16_t width);
  void deffile_load(const std::string& name, int kind);
  void deffile_save(const std::string& name, int kind);
  void deffile_dat_reload(int kind);
  void deffile_new_drawing();
  void deffile_palette_ext();
  void colour_command(int16_t code, uint8_t* block);
  const std::vector<std::string>& messages() const { return messages_; }
  void palette_read();

  // ---- mode information (drawing.cpp)
  void mode_inf_get(int32_t offset, void* buf, int32_t count) const;
  void mode_inf_put(int32_t offset, const void* buf, int32_t count);

  // ---- print conditions (971-975)
  void prt_command(int16_t code, uint8_t* a);

 protected:
  // ATR_UPGRADE_ALL at open.
  void attr_upgrade_all();

  // attribute table
  Dir8 atr_dir_;
  struct AtrCache {
    uint16_t len;
    int16_t id;
    uint8_t rec[59];
  } atr_cache_[7] = {};

  // layer table
  Dir8 lay_dir_;
  int32_t lay_head_ = 0, lay_tail_ = 0;
  int16_t lay_head_n_ = 0, lay_tail_n_ = 0;
  int16_t lay_sample_[5] = {};
  int16_t lay_first_colour_ = 2, lay_colour_count_ = 10;
  bool lay_suppress_ = false;
  void lay_rebuild();
  void lay_exrec_update(int16_t n, int16_t name_no, bool create_only);

  // view-field table
  Dir8 vf_dir_;

  // The mode information (the current layer at 512, the current view
  // field at 514, ...), read and written with the drawing (drawing.cpp).
  uint8_t mode_[2048] = {};
  uint8_t mode_hdr_[12] = {};
  bool mode_changed_ = false;
  int16_t trans_type_ = 1;  // 1 layer transforms, 2 view fields

  // layer display states: hidden ordinary layers, extended layers in state
  // 0 (a) and in state 2 (b), one bit a layer; the record's two flags
  struct LayDisp {
    uint8_t hidden[125] = {}, a[125] = {}, b[125] = {};
    int8_t mode = 1, flag = 1;
    uint8_t raster = 1;
    bool changed = false;
  } laydisp_;

  // font service
  FontEntry fnt_cache_{-1, 0, {}, {}};
  std::unique_ptr<StringMetrics> metrics_;
  StringMetrics& metrics();
  bool fnt_load(int16_t font, FontEntry& e);
  bool fnt_entry_from(const uint8_t rec[23], FontEntry& e);
  std::vector<std::vector<uint8_t>> fnt_records(int16_t selection);
  int16_t fnt_define(uint8_t type, std::string_view short_name, std::string_view name);

  // colour, pen and width tables
  uint8_t colours_[513][4] = {};
  int16_t pen_cols_[257] = {};
  int16_t pen_second_[257] = {};
  bool colour_defined_[513] = {};
  bool extable_changed_ = false;
  bool colour_get(int n, uint8_t out[4]) const;
  bool colour_set(int n, const uint8_t in[4]);
  bool width_set(int n, float w, uint8_t unit);
  int width_add(float w, uint8_t unit);
  bool width_delete(int n);
  bool pen_colour_set(int32_t pen, int16_t colour, int16_t second = 1);
  void def_read_binary(const std::string& file, int kind);
  bool def_read_text(const std::string& file, int kind);
  void def_write_binary(const std::string& file, int kind);
  int32_t cols_per_row_ = 10;
  float widths_[17] = {};
  uint8_t width_units_[17] = {};
  int32_t width_count_ = 1;
  std::vector<std::string> messages_;
  void message(const char* text);
  void cols_per_row_set(int32_t n);

  // print conditions
  struct {
    uint8_t hdr[12] = {};
    uint8_t buf[2048] = {};
    int held = 0;  // block page in the buffer, 0 none
    bool dirty = false, ready = false;
  } prt_;
  void prt_open(const uint8_t hdr[12]);
  void prt_store();
  bool prt_create();
  void prt_hold(int n);
};

}  // namespace dbeng
