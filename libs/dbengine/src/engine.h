// One drawing-database engine instance: the open drawing held in memory,
// the element cursors of the callers' control blocks, drawing information,
// the views and the command interpreter, on the parts below it (page store,
// element directory, journals, extended data, tables: engine_tables.h and
// the headers it stands on). Each slot library holds exactly one Engine.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "drawfile/format.h"
#include "drawfile/store.h"
#include "engine_records.h"
#include "display.h"
#include "view_state.h"
#include "pick.h"
#include "pick_scan.h"
#include "dim_state.h"
#include "place.h"
#include "raster.h"

namespace dbeng {

// Page-0 records beyond the drawing header.
inline constexpr size_t kRasterOptOff = 1293;
inline constexpr int32_t kRasterOptMark = 19990920;
inline constexpr int kRasterEntries = 257;

class Engine final : public EngineRecords {
 public:
  explicit Engine(SlotConfig c);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // ---- exports
  void dbx_control(uint8_t* redrawn, int32_t* copy_back, uint8_t* block);
  // Every command but the two of an append (dbx_control).
  void dbx_command(uint8_t* redrawn, int32_t* copy_back, uint8_t* block);
  void zumen_open_long(const uint8_t* name, uint8_t* dbcb);
  void zumen_close(uint8_t* dbcb);
  bool save_in_place();
  // Save with the temporary copy; the answer is the full name (`short_form`
  // false, up to 80 characters) or drive and file name (up to 16).
  void db_save_temp(uint8_t* dbcb, uint8_t* name, bool short_form);
  void converted_copy(uint8_t* dbcb, uint8_t* name);
  void db_open0(uint8_t* dbcb, bool skeleton);
  void db_close0(uint8_t* dbcb);
  void mode_inf_refresh();
  void psize_get(double v[4]) const;
  void orgfnm_rep(uint8_t* name80) const;
  void orgfnm_def(const uint8_t* name);

  // ---- undo and redo (the journals and their notes: engine_journal.h)
  void undo_play(uint8_t* dbcb, bool all);
  void redo_step(uint8_t* dbcb);
  int32_t undo_prev_element(int& kind);
  int32_t undo_scan_next();
  void undo_redraw(uint8_t* dbcb);
  void journal_command(int16_t code, uint8_t* block, uint8_t* redrawn);

  // ---- layer display states (laydisp.cpp)
  void laydisp_load();
  void laydisp_save();
  void laydisp_set(int16_t state, int16_t layer);
  void laydisp_command(int16_t code, uint8_t* block);
  // States the drawing and picking code draws by (mode word M, the
  // hidden-layers flag of the colour state).
  int16_t laydisp_element_state(int mode_bit, int32_t id, int16_t layer);
  int16_t laydisp_ordinary_state(int16_t layer) const;
  bool laydisp_shown(int16_t layer) const;
  int16_t laydisp_record_state(int32_t record);
  // The layer whose colour an element of the layer group (layer 32765)
  // is drawn in, from the value of its extended item -1.
  int16_t layer_group_colour(int32_t record) const;
  bool laydisp_changed() const { return laydisp_.changed; }
  void laydisp_mode_set(uint8_t raster);

  // ---- links and cross references
  void lnk_open();
  void lnk_close();
  void lnk_set(int32_t n, int32_t key, int32_t value);
  void lnk_entry(int32_t n, int32_t& key, int32_t& value);
  int32_t lnk_next(int32_t key, int32_t prev);
  int32_t xrf_find(int32_t key, int32_t prev, int16_t mode);
  void xrf_drop(int32_t key);
  void xrf_drop_view(int32_t key, int16_t vf);

  // ---- shared memory blocks
  int32_t smem_count();
  int32_t smem_entry(int32_t i);
  void smem_open();
  void smem_close();
  void emem_open();
  void emem_close();
  uint8_t emem_state();
  bool emem_bit(int32_t k);

  // ---- element search and element record services
  int32_t set_search(int mode, int32_t start, bool first, const uint8_t* name, int32_t elem, uint8_t* dbcb);
  int32_t k24_search(int mode, int32_t start, bool first, const uint8_t* name);
  void search_command(int16_t code, uint8_t* block);
  void elem_command(int16_t code, uint8_t* block);
  void elem_services(int16_t code, uint8_t* block);
  int32_t elem_put(uint8_t* dbcb, int32_t ext, const std::vector<uint8_t>& bytes);
  void put_defaults(int kind, int16_t& layer, int16_t& pen, int16_t& vf);
  bool set_read(int32_t ext, std::vector<int32_t>& members, uint8_t head[60]);
  void set_create(uint8_t* block);
  void set_delete(int32_t ext);
  void extent(uint8_t* block);
  void frame_move(uint8_t* block);
  void image_link(uint8_t* block);
  void layer_group_command(int16_t code, uint8_t* a);
  bool table_command(int16_t code, uint8_t* block, bool& changes);

 private:
  friend struct Interp;
  friend struct RasterOps;  // the raster layers' inner steps (raster_ops.h)

 private:
  // ---- drawing open, save and close
  bool load_file(const std::string& name, bool from_disk);
  bool store_headers(bool closing);
  bool close_database();
  void mode_open(const uint8_t hdr[12]);
  void mode_check();
  void mode_apply();
  bool cadvok_present() const;
  void convert_elements(int mode);
  void xref_files_at_open(const std::string& name);

  // ---- drawing information
  void info_load();
  void info_store();
  void info_header_command(int16_t code, uint8_t* a);
  void info_image_command(int16_t code, uint8_t* a);
  void stamp_write(const char* text);
  void raster_opt_load();
  void background_convert();
  void work_file(uint8_t* block, int piece, const char* name);
  void display(int16_t code, uint8_t* block, uint8_t* redrawn);
  void links(int16_t code, uint8_t* a);

 public:
  // drawing information commands (block area at `a`)
  void info_command(int16_t code, uint8_t* a, uint8_t* dbcb);
  void mode_command(int16_t code, uint8_t* a);

  // exmode file
  void exmode_get(int rec, uint8_t out[128]);

  // ---- display dispatcher (display.cpp), colours (colour.cpp), display
  // scale (dspscale.cpp), placement stack (placement.cpp)
  void block_primitive(int16_t code, uint8_t* block);
  int16_t vo_color_get(int16_t element_pen, int16_t attr_pen);
  int16_t vo_color_raw_get(int16_t direct, int16_t element_pen);
  void colour_forced(int16_t code);  // 903-908
  void colour_mark();
  void colour_unmark();
  int16_t colour_take_and_mark();
  void colour_forced_set(int16_t f) { colour_.forced = f; }
  static int16_t colour_dim() { return kColourDim; }
  void colour_load();
  void colour_reset();
  void colour_window_type_refresh();
  void colour_contrast_set(bool on) { colour_.contrast = on; }
  bool colours_loaded() const { return colour_.loaded; }
  void colours_loaded_clear() { colour_.loaded = false; }
  void colour_source_set(int32_t mode) { colour_.source = mode == 2 ? 2 : 1; }
  const ColourState& colour_state() const { return colour_; }
  void pen_palette_make();
  void pen_palette_free();
  void pen_palette_remake() { pen_palette_make(); }
  int palette_index(bool direct, uint8_t r, uint8_t g, uint8_t b) const;
  const Palette& pen_palette() const { return pen_palette_; }
  const Palette& direct_palette() const { return direct_palette_; }
  void dsp_scale_load();
  bool dsp_scale_factor(int use, double& factor) const;
  bool dsp_scale_length(double& length) const;
  bool dsp_scale_apply(double& coordinate, double base) const;
  void vo_trans_push(double x, double y, double angle, double sx, double sy);
  void vo_trans_pop();
  int16_t vo_trans_mode() const;
  void vo_trans_matrix_get(double m[6]) const;
  void vo_trans_point(double& x, double& y) const;
  void vo_trans_length(double& length) const;
  void vo_trans_angle(double& angle) const;
  // A centre arc (centre, radius, start and end angles in v) placed, and
  // its shape with the direction byte `dir`.
  PickShape vo_trans_centre_arc(double v[5], uint8_t dir) const;

  // ---- view output (view_output.cpp: access, window matrix, batches,
  // palette; view_draw.cpp: the primitives and the block commands)
  void vo_open(const uint8_t* dbcb);
  void vo_close(const uint8_t* dbcb);
  void vo_access_start(const uint8_t* dbcb);
  void vo_access_end();
  void vo_wmatrix_set(const uint8_t* record);
  void vo_disp_get(double& x0, double& y0, double& x1, double& y1) const;
  bool vo_drawn_test();
  void vo_batch_begin();
  void vo_batch_end();
  void vo_batch_tick();
  void vo_view_erase();
  void vo_view_copy();
  void vo_client_size(int32_t& height, int32_t& width) const;
  void vo_world_to_window(double& x, double& y) const;
  void vo_len_to_window(double& length) const;
  int16_t vo_line_style_set(int16_t layer, int16_t attr, int16_t& type_no);
  int16_t vo_line_style_raw(int16_t layer, int16_t pen, int16_t type_no, int16_t count, const float segs[10]);
  void vo_line_attr_get(int16_t attr, int16_t& pen, int16_t& type, int16_t& count, float segs[10]);
  void vo_solid_style();
  double vo_arrow_angle_get(int32_t n);
  void vo_view_mode_set(int16_t mode);
  void vo_palette_set(const uint8_t* dbcb);
  void vo_pen_row_load();
  void vo_palette_update(int16_t mode, const uint8_t* dbcb);
  void vo_disp_detail_set(int32_t level);
  void vo_dbid_set(int32_t id);
  void vo_open_flag_set(bool on) { vo_.open = on; }
  bool vo_open_flag_get() const { return vo_.open; }
  void vo_paint_dsp_set(bool on) { vo_.paint_dsp = on; }
  bool vo_paint_dsp_get() const { return vo_.paint_dsp; }
  void vo_hilite_set(int32_t n) { vo_.hilite = n; }
  const ViewState& view_state() const { return vo_; }
  void vo_command(int16_t code, uint8_t* block, uint8_t* redrawn);  // 201, 202, 701, 706, 852, 853, 1390, 1518
  void vo_block_draw(int16_t code, uint8_t* block);                 // 1111..1222
  void vo_point(int16_t layer, int16_t attr, double x, double y);
  void vo_line(int16_t layer, int16_t attr, double xs, double ys, double xe, double ye);
  void vo_line_fixed(double xs, double ys, double xe, double ye);
  void vo_rect_rotated(double x, double y, double w, double h, double sin_a, double cos_a);
  void vo_arc(int16_t layer, int16_t attr, const double v[6]);
  void vo_arc2(int16_t layer, int16_t attr, double cx, double cy, double r, double a0, double a1, bool ccw);
  void vo_circle(int16_t layer, int16_t attr, double cx, double cy, double r);
  void vo_string(int16_t layer, int16_t attr, const uint8_t* text, const double v[5], bool spaced);
  void vo_cstring(int16_t layer, int16_t attr, const uint8_t* text, double x, double y, double angle, bool spaced);
  // the same with the text's pen, font, size, ratio and slant given
  TextStyle vo_text_style(int16_t attr);
  void vo_text(int16_t layer, const TextStyle& s, const uint8_t* text, const double v[5], bool spaced);
  void vo_ctext(int16_t layer, const TextStyle& s, const uint8_t* text, double x, double y, double angle, bool spaced);
  // the text a string element (external number) draws: its stored text
  // (length-prefixed, 1..80 characters), replaced by the long text of item
  // -3 where that continues it
  void vo_long_text(int32_t ext, uint8_t text[256]);
  void vo_mark(int16_t layer, int16_t attr, double x, double y, bool sized);
  void vo_dim_line(int16_t layer, int16_t attr, int16_t arrow_attr, const double v[4]);
  void vo_dim_angle(int16_t layer, int16_t attr, int16_t arrow_attr, const double v[6]);
  void vo_dim_arc(int16_t layer, int16_t attr, int16_t arrow_attr, double cx, double cy, double r, double a0,
                  double a1, bool ends_swapped);
  void vo_dim_line_arrows(const double v[4], const int16_t k[2], const int16_t p[2], const double s[2],
                          int16_t type, int16_t colour);
  void vo_dim_arc_arrows(double cx, double cy, double r, double a0, double a1, const int16_t k[2],
                         const int16_t p[2], const double s[2], int16_t type, int16_t colour);
  // a polyline with arrows takes them from `arrow_attr` (-1: from `attr`)
  void vo_poly_start(int16_t layer, int16_t attr, int16_t arrow_attr = -1);
  void vo_poly_point(double x, double y, bool visible);
  void vo_poly_end(bool arrows);
  void vo_fill_start(int16_t layer, int16_t attr);
  void vo_fill_point(double x, double y);
  void vo_fill_end();
  void vo_conta_start(int16_t layer, int16_t attr);
  void vo_conta_point(const double v[5]);
  void vo_conta_end();
  void vo_clothoid(int16_t layer, int16_t attr, const double v[9]);
  void vo_usymbol(int16_t layer, int16_t attr, int16_t number, double x, double y, double angle);
  void vo_ellipse(int16_t layer, int16_t attr, const double v[7]);
  void vo_bezier(int16_t layer, int16_t attr, const double v[8]);
  // region fills (view_fill.cpp): the element's number, its layer, line and
  // face attributes, the pattern's base point and the 50-byte outline head
  bool vo_fill_rgn_start(int32_t element, int16_t layer, int16_t line_attr, int16_t face_attr, double base_x,
                         double base_y, const uint8_t header[50]);
  void vo_fill_rgn_end();
  void vo_fill_shape_start();
  void vo_fill_shape_part(const uint8_t* part);
  void vo_fill_shape_end(bool hole);
  void vo_hatch_style(uint8_t* style, int16_t layer, int16_t attr, bool point_attr);

  // ---- insert drawing (view_insert.cpp): all members of a block under a
  // placement (the insert element's own fields, or command 1220's)
  void insert_draw(int16_t layer, int16_t attr_id, uint8_t default_colour, bool own_layers, int32_t block_number,
                   double x, double y, double angle, double sx, double sy);
  // one member of a block (internal id) under the current placement: the
  // own-layers switch, the default-colour switch (bit 0 set: members keep
  // their pens), the insert's pen and layer
  void insert_member_draw(bool own_layers, uint8_t default_colour, int16_t pen, int16_t layer, int32_t id);
  // commands 1220 (a block drawn with the placement in the block) and 1223
  // (one member of an insert, also through nested inserts)
  void insert_command(int16_t code, uint8_t* block);
  // ---- placement of block members' curves and texts (place_convert.cpp)
  PlacedCurve place_arc3(const double p[6]) const;
  PlacedCurve place_centre_arc(double cx, double cy, double r, double start, double end, uint8_t dir) const;
  PlacedCurve place_circle(double cx, double cy, double r) const;
  void place_disc(double& x, double& y, double& r) const;
  // base point code 0..8, direction, base start and end (x1, y1, x2, y2),
  // character size and width ratio: fitted to the placed text box
  void place_text(int base, double direction, double p[4], double& size, double& ratio) const;
  // ellipse data drawn unplaced, in transformed drawing while a placement is
  // pushed (ends exchanged when the direction byte's bit 0 is clear)
  void vo_ellipse_data(int16_t layer, int16_t attr, const double e[7], uint8_t dir);
  // ---- fill boundaries (fill_boundary.cpp): a boundary block drawn as the
  // border or a hole of the fill being drawn (element id, layer and line
  // attribute of the fill), or as a plain outline
  void fill_boundary_draw(int32_t element, int16_t layer, int16_t attr, int32_t block_number, bool outline_only);
  void fill_hole_draw(int32_t element, int16_t layer, int16_t attr, int32_t block_number, bool outline_only);
  // ---- dimension capture (dim_capture.cpp)
  void dim_level_begin(int16_t layer_override, int16_t pen_override);
  void dim_level_end();
  bool dim_line_capture(int32_t id);  // true: drawn later by the level's end
  static bool dim_group_is(const uint8_t rec[60]);
  void dim_group_capture(int32_t id);
  // ---- dimension recording (dim_record.cpp): commands 1456-1458, 1475,
  // 1476, the elements finished while recording, the reference item of a
  // measured line (17 bytes: index, x, y) and the legacy records of it
  void dim_command(int16_t code, uint8_t* block);
  void dim_pid_add(int32_t ext);
  bool dim_ref_convert(int32_t ext, const uint8_t rec[17]);
  bool dim_line_ends(int32_t ext, int& kind, double g[4]);
  // ---- search buffer of hidden texts (sch_buffer.cpp)
  void sch_buffer_reset();
  void sch_buffer_free();
  void sch_buffer_add(int32_t id);
  void sch_pick(uint8_t* block);  // 431
  const SchBuffer& sch_buffer() const { return schbuf_; }

  // ---- element drawing and erasing (view_push.cpp)
  // Draws (true) or erases (false) one element in the open view and keeps
  // its directory entry's cached kind and layer; the database side calls
  // it around every change of an element.
  void vo_prm_push(uint8_t* dbcb, int32_t id, bool draw);
  // The parts of vo_prm_push that keep the directory entry.
  void entry_head_note(int32_t id);
  void entry_no_data(int32_t id, Entry& e);
  void view_field_clear(const Entry& e, uint8_t* rec, int16_t kind, int16_t vf);
  // The records' calls up into the views and the dimensions.
  bool view_open() const override { return vo_.open; }
  void view_dbid_set(int32_t id) override { vo_dbid_set(id); }
  void view_push(uint8_t* dbcb, int32_t id, bool draw) override { vo_prm_push(dbcb, id, draw); }
  void view_dim_add(int32_t ext) override { dim_pid_add(ext); }
  // Whether a shape (drawing coordinates, already placed) lies in the view;
  // every shape does while the redraw's clip switch is off.
  bool vo_view_test(const PickShape& s) const;
  // A block's extent (x, y, width, height) placed by the drawing transform.
  bool vo_view_rect_test(const double rect[4]) const;
  // The redraw drawing of one directory entry by its cached kind and layer
  // (notice: 0 none, 1 appended to the pick list (redraw), 2 kept sorted).
  void redraw_entry(uint8_t* dbcb, int32_t id, const Entry& e, int notice);
  void element_draw_command(uint8_t* block);  // 1011

  // ---- raster layers (raster_table.cpp, raster_load.cpp, raster_draw.cpp,
  // raster_edit.cpp, raster_cmd.cpp)
  void raster_table_init(uint8_t open_mode);
  void raster_table_free();
  void raster_open_load();  // the raster elements recorded in the drawing, at open
  void raster_opt_refresh();  // the raster-option table from the entries' read options, at store
  // a raster element met by element drawing (header and body)
  void raster_element(int32_t id, const uint8_t* rec, int32_t len);
  void raster_draw_all(bool frames);  // redraw: images underneath, frames on top
  void raster_command(int16_t code, uint8_t* block);
  void raster_refresh(int32_t n);      // 0: every entry (VO_RASTERLAYERREMAKING)
  int16_t raster_last_error(uint8_t* text);  // GETRASTERLASTERROR: code and text, then cleared
  bool raster_pick(double& x, double& y, double r);
  RasterLayers& raster_layers();

  // ---- redraw (redraw.cpp): VO_REFRESH, 1001-1005
  void vo_refresh(uint8_t* dbcb);
  void refresh_command(int16_t code, uint8_t* block, uint8_t* redrawn);
  void refresh_area_clear();

  // ---- picking (pick_list.cpp, pick_shapes.cpp, pick_elements.cpp,
  // curve_hit.cpp, contour.cpp, dim_arrow.cpp)
  PickList& pick_list() { return pick_list_; }
  PickState& pick_state() { return pick_; }
  // One pick shape; negative codes only in the older product's system.
  bool pick_shape_hit(const PickRegion& r, const PickShape& s) const;
  // Block rectangle (x, y, w, h) placed by the drawing transform.
  bool pick_rect_hit(const double rect[4], const PickRegion& r) const;
  // Whether the element with internal id `id` lies under the region, its
  // kind reduced to pick shapes (negative kinds, fill pick levels and the
  // kinds never hit included; deleted entries, layers and view fields are
  // the scan's). `innermost`: the deepest member hit inside a composite,
  // left alone otherwise (callers set it to -1 first).
  bool pick_element_hit(uint8_t* dbcb, const PickRegion& r, int32_t id, int32_t& innermost);
  // The same on a stored record (8-byte header and data) in memory.
  bool pick_record_hit(uint8_t* dbcb, const PickRegion& r, const uint8_t* rec, int32_t len, int32_t& innermost,
                       int depth = 0);
  // Curves of kinds 17, 18, 26, 27 read from the element area at (page, off).
  bool pick_ext_element_hit(const PickRegion& r, int kind, int32_t page, int32_t off, int32_t len);
  // Members of a set (insert, fill boundary set): the member's id or -1.
  int32_t pick_composite_hit(uint8_t* dbcb, const PickRegion& r, int32_t set_id, int16_t layer, bool check_layers,
                             int nesting, int32_t& innermost, int depth = 0);
  // Arrow heads of a dimension given as a 50-byte part (int16 kind 11:
  // segment; 12: three points; reals after the kind) with its arrow attribute.
  bool vo_dim_arrow_hit(const PickRegion& r, const uint8_t part[50], int16_t arrow_attr);

  // ---- pick commands (pick_scan.cpp: 404, 408, 409, 411, 412, 415, 421,
  // 433, 434), the point snap (snap.cpp: 410, 420), paint figures
  // (paint_pick.cpp: 422, 423)
  void pick_command(int16_t code, uint8_t* block);
  void pick_scan_start(bool use_list, int32_t lowest, int32_t highest);
  bool pick_scan_next(const uint8_t* dbcb, int32_t& id, Entry& e);
  bool pick_eligible(const uint8_t* dbcb, int32_t id, const Entry& e);
  int32_t pick_first(uint8_t* dbcb, const PickRegion& r);
  bool pick_region_in_view(const PickRegion& r) const;
  void pick_snap(uint8_t* block, bool nearest);
  void snap_raster_refine(uint8_t* dbcb, double& x, double& y, double radius);
  void paint_command(int16_t code, uint8_t* block);

 private:
  bool pick_layer_ok(const uint8_t* dbcb, int32_t id, int16_t layer, int8_t kind, bool by_item);
  void pick_member(uint8_t* block);
  bool paint_record(int32_t id, Entry& e, std::vector<uint8_t>& rec);
  bool paint_bounds_hit(const PickRegion& r, const std::vector<uint8_t>& rec, int32_t at);
  int32_t paint_pick(int32_t start, double x, double y, double radius);
  void paint_block_parts(int32_t set, const std::function<bool(int, const double*, int)>& take);
  int32_t paint_next(int32_t start);
  PickScan scan_;

 public:

 private:



  void journal_play(uint8_t* dbcb, Journal& src, Journal& dst, bool redo, bool all);
  void element_restore(uint8_t* dbcb, int32_t id, Journal& src, int32_t len);

  // links and cross references
  int32_t lnk_high_ = 0;
  std::string xrf_names_[2];
  bool xrf_open_ = false;
  struct XrfFile;
  std::unique_ptr<XrfFile> xrf_key_, xrf_node_;
  int32_t xrf_work_key_ = 0;
  std::vector<int32_t> xrf_work_;
  size_t xrf_read_pos_ = 0;
  bool xrf_work_loaded_ = false;
  void xrf_write_back();
  void xrf_load(int32_t key);
  void xrf_add(int32_t key, int32_t elem);
  void xrf_files_open();
  int32_t xrf_node_new();
  void xrf_node_free_tree(int32_t root);
  void xrf_node_rw(int32_t n, uint8_t node[22], bool write);
  int32_t xrf_root(int32_t key);
  void xrf_root_set(int32_t key, int32_t root);

  // shared memory
  uint8_t* smem_ = nullptr;
  std::vector<uint8_t*> emem_;

  // dimensions (dim_record.cpp, dim_capture.cpp, dim_chain.cpp) and the
  // search buffer of hidden texts (sch_buffer.cpp)
  DimRecording dimrec_;
  DimCapture dimcap_;
  SchBuffer schbuf_;
  void dim_record_reset();
  void dim_record_end(uint8_t* dbcb);
  void dim_legacy_convert();
  void dim_level_draw(const DimLevel& level);
  bool dim_slot_load(DimSlot& s, int32_t id, const DimLevel& level);
  void dim_slots_draw(std::vector<DimSlot>& slots);
  void dim_run_draw(const DimSlot& s, const double from[2], const double to[2], double a0, double a1,
                    const DimArrow& at_from, const DimArrow& at_to);

  // element search
  int32_t sch_first_set_ = -1, sch_first_k24_ = -1;
  bool sch_all_ = false;

  // element drawing and redraw (view_push.cpp, redraw.cpp)
  struct Redraw {
    double last[4] = {};   // the window of the last redraw: x0, y0, x1, y1
    bool full = true;      // the next redraw draws everything
    bool clip = true;      // elements are tested against the view
  } redraw_;
  struct ElementDraw;
  struct KindDraw;  // the drawing of one kind (view_push.cpp)
  struct MemberDraw;  // the drawing of one member of an insert (view_insert.cpp)
  struct RecordPick;  // the pick test of one kind (pick_elements.cpp)
  bool element_draw(uint8_t* dbcb, const ElementDraw& d);
  bool refresh_ids(uint8_t* dbcb, const int32_t* ids, int32_t first, int32_t last);
  void refresh_linked(uint8_t* dbcb, const int32_t* list, int32_t n, bool temporary);
  void refresh_one(uint8_t* dbcb, int32_t number);

  // the switches of the exmode file
  struct {
    bool paint_show = true, centre_pick = true, raster_show = true, plot_mode = false,
         fill_pick = true, contrast = true;
    int detail = 0;
  } exmode_;

  // drawing information
  drawfile::HeaderBlock info_{};
  drawfile::VersionStamp stamp_{};
  uint8_t image_[300] = {};
  uint8_t orgname_[128] = {};
  uint8_t ropt_[kRasterEntries + 1][3] = {};
  bool ropt_current_ = false;
  bool info_changed_ = false;
  std::vector<std::pair<int32_t, std::string>> raster_list_;
  size_t raster_list_pos_ = 0;

  void laydisp_apply();
  void laydisp_store_flags();

  // display side
  ColourState colour_;
  Palette pen_palette_, direct_palette_;
  DisplayScale dsp_scale_;
  PlacementStack trans_;
  int16_t prim_pen_ = 0;  // pen of the open multi-part primitive (1201, 1207, 1210, 1213)
  ViewState vo_;  // the view of this engine (view_output.cpp)
  PickList pick_list_;
  PickState pick_;
  std::shared_ptr<RasterLayers> raster_;  // raster_table.cpp
};

}  // namespace dbeng
