// DFACCESS: direct access to drawing files for the stand-alone programs.
//
// One drawing is open per process. Every routine takes the caller's
// 287-byte control block first (the 284-byte DBCB, a 16-bit field and a
// byte); the library keeps its element cursor in bytes 258..285. Results
// are 16-bit codes: 0 success, -1 not found or refused, -100 a missing file
// or a request beyond what is left. Length-prefixed texts are passed as a
// pointer to the length byte; zero-terminated texts as char pointers.
#pragma once

#include <cstddef>
#include <cstdint>

#include "qcore/record.h"

extern "C" {
#pragma GCC visibility push(default)

// The caller's control block.
struct QOR_PACKED dfa_dbcb {
  uint8_t dbcb[256];
  int16_t db_id;       // 256: 1 while open
  int32_t state;       // 258: 0 GET_PUT, 1 SINKI, 2 SKP_ON, 3 QUIET, 4 PUT_CALL
  uint8_t rtn1;        // 262: 0 on an element, 1 append position, 2 short read / new bytes, 3 none
  int32_t id;          // 263: internal element id
  uint16_t leng;       // 267
  uint16_t pos;        // 269: next byte, 1-based
  uint16_t r_pno;      // 271: logical page of that byte
  uint16_t l_dno;      // 273: offset of that byte
  uint8_t b275;
  uint8_t b276;
  uint8_t b277;
  uint32_t hole_ctx;   // 278: handle of the hole context (0 none)
  uint32_t parts_ctx;  // 282: handle of the parts-list context (0 none)
  uint8_t b286;
};
QOR_RECORD(dfa_dbcb, 287);
QOR_OFFSET(dfa_dbcb, state, 258);
QOR_OFFSET(dfa_dbcb, hole_ctx, 278);

// Cursor states.
enum { DFA_GET_PUT = 0, DFA_SINKI = 1, DFA_SKP_ON = 2, DFA_QUIET = 3, DFA_PUT_CALL = 4 };

// The expanded element record (412 bytes) of db_read_ex2 / db_write_ex2, and
// the older record of db_read_ex / db_write_ex (same size). Fields overlap
// by kind; DFA_EX_* give their offsets.
struct QOR_PACKED db_element_ex {
  int16_t kind;
  int16_t layno;
  int16_t vfno;
  uint8_t body[406];
};
QOR_RECORD(db_element_ex, 412);

enum {
  DFA_EX_PEN = 6,        // point kind / pen / font / mark number (int16)
  DFA_EX_LKIND = 8,      // line kind (int16), symbol value 2, mark kind
  DFA_EX_SEGCNT = 10,    // segment count (byte)
  DFA_EX_SEGS = 11,      // ten float segment lengths
  DFA_EX_LNAME = 51,     // line-type name, 256 bytes zero-terminated
  DFA_EX_FACE1 = 307,    // face ink / arrow kind / start arrow kind
  DFA_EX_FACE2 = 309,    // face pattern / arrow position / start position
  DFA_EX_ASIZE = 311,    // arrow size / start size (real)
  DFA_EX_EKIND = 319,    // end arrow kind
  DFA_EX_EPOS = 321,     // end arrow position
  DFA_EX_ESIZE = 323,    // end arrow size
};

// The compact record (300 bytes) of db_read / db_write.
struct QOR_PACKED db_element_compact {
  int16_t kind;
  int16_t layno;
  int16_t vfno;
  uint8_t body[294];
};
QOR_RECORD(db_element_compact, 300);

// ------------------------------------------------------------ open, close
// db_open_ex: 0 opened; -100 missing with the protect flag set; -1 the file
// could not be created or opened; -2 the file is not a drawing file (shorter
// than its page map, no capacity, or an element directory outside it).
int16_t db_open_ex(dfa_dbcb* cb, const char* path, int16_t size_class, uint8_t protect);
int16_t db_open_long(dfa_dbcb* cb, const char* path);
// db_close: 0 closed (and a changed drawing saved); -1 the changed drawing
// could not be saved, the file on disk is as it was before the open (in
// protected mode: the work file for the changed pages could not be made).
int16_t db_close(dfa_dbcb* cb);
void db_not_update(void);
// The open drawing is a work file that its maker syncs when it puts it in
// place: the close saves it whole as ever, renamed over it, but unsynced.
// Each open ends it.
void db_save_unsynced(void);
uint8_t db_converted(dfa_dbcb* cb);

// ------------------------------------------------------------ cursor
int16_t db_rtn(dfa_dbcb* cb, int32_t* number);
uint8_t db_head(dfa_dbcb* cb);
uint8_t db_skp(dfa_dbcb* cb);
uint8_t cut_skp(dfa_dbcb* cb);
uint8_t db_eof(dfa_dbcb* cb);
uint8_t db_seek(dfa_dbcb* cb, int32_t number);
uint8_t db_get(dfa_dbcb* cb, void* buf, int16_t count);
uint8_t db_put(dfa_dbcb* cb, const void* data, int16_t count);
void db_rest_record(dfa_dbcb* cb, int16_t* rest);
// The stored bytes of the element the cursor stands on (status 0 or 2,
// not a new element), where they lie: *bytes points at its first byte (the
// kind) and the answer is its length; the cursor does not move. A walk that
// only reads (db_head, db_view, db_skp) copies nothing. The view holds
// until the next write or db_close; an element that runs across a page end
// is gathered into a buffer of the library, which holds until the next
// db_view as well. -1 (and *bytes nullptr) when the cursor stands on
// no element.
int32_t db_view(dfa_dbcb* cb, const uint8_t** bytes);
uint8_t db_iddel(dfa_dbcb* cb, int32_t number);
void rep_prm_status(dfa_dbcb* cb, int32_t number, int16_t* length, uint8_t* deleted,
                    uint8_t* written, int16_t* kind, int16_t* layer, int16_t* b15);
void prm_entry_get(int32_t id, void* entry16);
// Output: length byte, up to 80 characters, a terminating zero (82 bytes).
void db_str_read(dfa_dbcb* cb, uint8_t* out);
// Input: length byte and up to 83 characters.
void db_str_write(dfa_dbcb* cb, const uint8_t* text);
void db_zuban_get(dfa_dbcb* cb, int16_t* value);
void db_zuban_set(dfa_dbcb* cb, int16_t value);
void reflect_definition(dfa_dbcb* cb);

// ------------------------------------------------------------ element records
int16_t db_read_ex2(dfa_dbcb* cb, db_element_ex* rec);
int16_t db_write_ex2(dfa_dbcb* cb, const db_element_ex* rec);
int16_t db_read_ex(dfa_dbcb* cb, db_element_ex* rec);
int16_t db_write_ex(dfa_dbcb* cb, const db_element_ex* rec);
int16_t db_read(dfa_dbcb* cb, db_element_compact* rec, int16_t unused);
int16_t db_write(dfa_dbcb* cb, const db_element_compact* rec);
int16_t db_prmset_make(dfa_dbcb* cb, int16_t value, const uint8_t* name, int32_t v,
                       int32_t first, int32_t last, uint8_t collect);
int16_t db_prmset_del(dfa_dbcb* cb, int32_t number);
int16_t db_put_dim_exdata(dfa_dbcb* cb, int32_t number, const void* in17);
int16_t db_get_dim_exdata(dfa_dbcb* cb, int32_t number, void* out17);

// ------------------------------------------------------------ parts lists, paint areas, holes
// Part record of the hole calls (60 bytes): int16 type, then its values.
int32_t db_put_parts_prm_start(dfa_dbcb* cb, const uint8_t* name);
int32_t db_put_parts_prm(dfa_dbcb* cb, const db_element_ex* rec);
int32_t db_put_parts_prm_data(dfa_dbcb* cb, const void* data, int16_t length);
int32_t db_put_parts_prm_end(dfa_dbcb* cb);
int32_t db_get_parts_prm_start(dfa_dbcb* cb, int32_t block);
int32_t db_get_parts_prm_count(dfa_dbcb* cb);
int32_t db_get_parts_prm(dfa_dbcb* cb, db_element_ex* rec, int32_t* number);
int32_t db_get_parts_prm_data_size(dfa_dbcb* cb);
int32_t db_get_parts_prm_data(dfa_dbcb* cb, void* buf, int16_t length);
int32_t db_get_parts_prm_end(dfa_dbcb* cb);
int32_t db_get_parts_headr(dfa_dbcb* cb, int32_t number, uint8_t* name, double* xmin,
                           double* ymin, double* width, double* height);
int32_t db_serch_parts(dfa_dbcb* cb, const uint8_t* name);
int32_t db_put_expaint_area_start(dfa_dbcb* cb, int32_t paint, uint8_t flag);
int32_t db_put_expaint_areaprm(dfa_dbcb* cb, const db_element_ex* rec);
int32_t db_put_holeprm2(dfa_dbcb* cb, const db_element_ex* rec);
int32_t db_put_expaint_areaprm_data(dfa_dbcb* cb, const void* data, int16_t length);
int32_t db_put_holeprm_data(dfa_dbcb* cb, const void* data, int16_t length);
int32_t db_put_expaint_area_end(dfa_dbcb* cb);
int32_t db_get_expaint_area_start(dfa_dbcb* cb, int32_t paint, uint8_t* flag);
int32_t db_get_expaint_areaprm(dfa_dbcb* cb, db_element_ex* rec, int32_t* number);
int32_t db_get_holeprm3(dfa_dbcb* cb, db_element_ex* rec, int32_t* number);
int32_t db_get_expaint_areaprm_count(dfa_dbcb* cb);
int32_t db_get_holeprm_count(dfa_dbcb* cb);
int32_t db_get_expaint_areaprm_data(dfa_dbcb* cb, void* buf, int16_t length);
int32_t db_get_holeprm_data(dfa_dbcb* cb, void* buf, int16_t length);
int32_t db_get_expaint_areaprm_data_size(dfa_dbcb* cb);
int32_t db_get_holeprm_data_size(dfa_dbcb* cb);
int32_t db_get_expaint_area_end(dfa_dbcb* cb);
int32_t db_put_hole_start(dfa_dbcb* cb, int32_t paint);
int32_t db_put_holeprm_start(dfa_dbcb* cb);
int32_t db_put_holeprm_start2(dfa_dbcb* cb, uint8_t flag);
int32_t db_put_holeprm(dfa_dbcb* cb, const void* part60);
int32_t db_put_holeprm_end(dfa_dbcb* cb);
int32_t db_put_hole_end(dfa_dbcb* cb);
int32_t db_get_hole_start(dfa_dbcb* cb, int32_t paint);
int32_t db_get_hole_count(dfa_dbcb* cb);
int32_t db_get_holeprm_start(dfa_dbcb* cb, int32_t hole);
int32_t db_get_holeprm_start2(dfa_dbcb* cb, int32_t hole, uint8_t* flag);
int32_t db_get_holeprm(dfa_dbcb* cb, void* part60);
int32_t db_get_holeprm2(dfa_dbcb* cb, db_element_ex* rec, int32_t* number);
int32_t db_get_holeprm_end(dfa_dbcb* cb);
int32_t db_get_hole_end(dfa_dbcb* cb);

// ------------------------------------------------------------ attributes
int16_t att_pnt(dfa_dbcb* cb, int16_t pen);
int16_t att_line_detail(dfa_dbcb* cb, int16_t pen, int16_t kind, uint8_t nseg,
                        const float* segs10, const char* name);
int16_t att_line_ex(dfa_dbcb* cb, int16_t pen, int16_t kind, uint8_t nseg, const float* segs10);
int16_t att_line(dfa_dbcb* cb, int16_t pen, int16_t kind, double a, double b, double c);
int16_t att_face(dfa_dbcb* cb, int16_t v1, int16_t v2);
int16_t att_symb_detail(dfa_dbcb* cb, int16_t pen, int16_t font, double size, double ratio,
                        double slant, uint8_t base, double spacing);
int16_t att_symb_ex(dfa_dbcb* cb, int16_t pen, int16_t font, double size, double ratio, uint8_t italic);
int16_t att_symb(dfa_dbcb* cb, int16_t pen, int16_t font, double size);
int16_t att_mark(dfa_dbcb* cb, int16_t pen, int16_t mark, double size);
int16_t att_arrow_ex(dfa_dbcb* cb, int16_t skind, int16_t spos, double ssize, int16_t ekind,
                     int16_t epos, double esize);
int16_t att_arrow(dfa_dbcb* cb, int16_t kind, int16_t code, double size);
int16_t get_att_pnt(dfa_dbcb* cb, int16_t no, int16_t* pen);
// name: 258-byte buffer, zero-terminated.
int16_t get_att_line_detail(dfa_dbcb* cb, int16_t no, int16_t* pen, int16_t* kind, uint8_t* nseg,
                            float* segs10, char* name);
int16_t get_att_line_ex(dfa_dbcb* cb, int16_t no, int16_t* pen, int16_t* kind, uint8_t* nseg, float* segs10);
int16_t get_att_line(dfa_dbcb* cb, int16_t no, int16_t* pen, int16_t* kind, double* a, double* b, double* c);
int16_t get_att_face(dfa_dbcb* cb, int16_t no, int16_t* v1, int16_t* v2);
int16_t get_att_symb_detail(dfa_dbcb* cb, int16_t no, int16_t* pen, int16_t* font, double* size,
                            double* ratio, double* slant, uint8_t* base, double* spacing);
int16_t get_att_symb_ex(dfa_dbcb* cb, int16_t no, int16_t* pen, int16_t* font, double* size,
                        double* ratio, uint8_t* italic);
int16_t get_att_symb(dfa_dbcb* cb, int16_t no, int16_t* pen, int16_t* font, double* size);
int16_t get_att_mark(dfa_dbcb* cb, int16_t no, int16_t* pen, int16_t* mark, double* size);
int16_t get_att_arrow_ex(dfa_dbcb* cb, int16_t no, int16_t* skind, int16_t* spos, double* ssize,
                         int16_t* ekind, int16_t* epos, double* esize);
int16_t get_att_arrow(dfa_dbcb* cb, int16_t no, int16_t* kind, int16_t* code, double* size);

// ------------------------------------------------------------ arrows and marks
// Figure record: int16 kind (1 point, 2 line, 3 arc, 4 circle), then reals.
void arrow_atr_get(dfa_dbcb* cb, int16_t kind, double* angle);
void arrow_devp_high(double angle);
void arrow_devp_def_ex(int16_t code, int16_t kind, double size, double x1, double y1, double x2,
                       double y2, uint8_t* filled);
void arrow_devp_def2_ex(int16_t code, int16_t kind, double size, double x1, double y1, double xm,
                        double ym, double x2, double y2, uint8_t* filled);
void arrow_devp_def(int16_t code, int16_t kind, double size, double x1, double y1, double x2, double y2);
void arrow_devp_rtn(void* fig50, uint8_t* more);
void arrow_devp_rtn_ex(void* fig50, uint8_t* group_change, uint8_t* got);
void mark_devp_def(int16_t kind, double size, double x, double y);
void mark_devp_rtn(void* fig34, uint8_t* more);

// ------------------------------------------------------------ definition tables
int16_t load_definition(dfa_dbcb* cb, int16_t kind, const char* path);
int16_t save_definition(dfa_dbcb* cb, int16_t kind, const char* path);
void db_set_penmode(dfa_dbcb* cb, int16_t mode);
int16_t db_get_penmode(dfa_dbcb* cb);
uint8_t db_get_peninfo(dfa_dbcb* cb, int16_t pen, int16_t* width_no, int16_t* colour_no);
void db_put_peninfo(dfa_dbcb* cb, int16_t pen, int16_t second, int16_t colour_no);
uint8_t db_get_colorinfo(dfa_dbcb* cb, int16_t colour, uint8_t* rgbf);
// The 4-byte colour record {r, g, b, flag} passed by value: r in the low byte.
void db_put_colorinfo(dfa_dbcb* cb, int16_t colour, uint32_t rgbf);
uint8_t db_get_paint_color(dfa_dbcb* cb, int16_t paint, uint8_t* rgbf);
void db_put_paint_color(dfa_dbcb* cb, int16_t paint, uint32_t rgbf);
void db_copy_color_pen_to_paint(dfa_dbcb* cb);
int16_t db_search_colorinfo(dfa_dbcb* cb, uint8_t r, uint8_t g, uint8_t b);
uint8_t db_get_lwidthinfo(dfa_dbcb* cb, int16_t n, float* width);
void db_put_lwidthinfo(dfa_dbcb* cb, int16_t n, float width);
uint8_t db_get_pixel_lwidth(dfa_dbcb* cb, int16_t n, uint8_t* pixel);
void db_put_pixel_lwidth(dfa_dbcb* cb, int16_t n, uint8_t pixel);
uint8_t db_get_lwidthinfo_ex(dfa_dbcb* cb, int16_t n, float* width, uint8_t* pixel);
int16_t db_rep_lwidthmax(dfa_dbcb* cb);
int16_t db_add_lwidthinfo(dfa_dbcb* cb, float width, uint8_t pixel);
uint8_t db_del_lwidthinfo(dfa_dbcb* cb, int16_t n);
// font_name: 19-byte buffer; face_name: 81-byte buffer (both zero-terminated).
int16_t db_getqorfontinfomation(dfa_dbcb* cb, int16_t font, uint8_t* kind, char* font_name, char* face_name);
int16_t db_putqorfontinfomation(dfa_dbcb* cb, const char* font_name, const char* face_name);

// ------------------------------------------------------------ layers
void def_layer(dfa_dbcb* cb, int16_t layer, const uint8_t* name, int16_t v1, int16_t v2, const void* block72);
void def_layer_ex(dfa_dbcb* cb, int16_t layer, const char* name, int16_t flag, int16_t v1, int16_t v2,
                  const void* block72, int16_t colour);
void def_layer_ex2(dfa_dbcb* cb, int16_t layer, const char* name, int16_t flag, int16_t v1, int16_t v2,
                   const void* block72, int16_t colour, int16_t value);
// name: 17-byte length-prefixed output.
void rep_layer(dfa_dbcb* cb, int16_t layer, uint8_t* name, int16_t* v1, int16_t* v2, void* block72,
               int16_t* status);
// name: 258-byte zero-terminated output.
void rep_layer_ex2(dfa_dbcb* cb, int16_t layer, char* name, int16_t* colour, int16_t* value, int16_t* v1,
                   int16_t* v2, void* block72, uint8_t* flag, int16_t* status);
void rep_layer_ex(dfa_dbcb* cb, int16_t layer, char* name, int16_t* colour, int16_t* v1, int16_t* v2,
                  void* block72, uint8_t* flag, int16_t* status);
void rep_layer_note(dfa_dbcb* cb, int16_t layer, char* text);
void def_layer_note(dfa_dbcb* cb, int16_t layer, const char* text);
int16_t del_layer(dfa_dbcb* cb, int16_t layer);
void max_layer(dfa_dbcb* cb, int16_t* max);
void get_lyno(dfa_dbcb* cb, int16_t* layer);
void nxt_layer(dfa_dbcb* cb, int16_t layer, int16_t* next, int16_t* status);
void trnwp(dfa_dbcb* cb, int16_t layer, double x, double y, double* X, double* Y);
void trnpw(dfa_dbcb* cb, int16_t layer, double x, double y, double* X, double* Y);
int16_t db_put_exlayer(dfa_dbcb* cb, int32_t layer, const char* text1, int16_t v1, int16_t v2,
                       const void* block72, const char* text2, int16_t v3, int16_t v4, uint8_t display);
// text1 / text2: 258-byte zero-terminated outputs.
int16_t db_get_exlayer(dfa_dbcb* cb, int32_t layer, char* text1, int16_t* v1, int16_t* v2, void* block72,
                       char* text2, int16_t* v3, int16_t* v4, uint8_t* display);
void db_get_max_exlayer(dfa_dbcb* cb, int32_t* max);
int16_t db_del_exlayer(dfa_dbcb* cb, int32_t layer);

// ------------------------------------------------------------ header, mode, print, view fields, images
void set_version(dfa_dbcb* cb, int16_t version);
void get_version(dfa_dbcb* cb, int16_t* version);
void set_sysnam(dfa_dbcb* cb, const uint8_t* name, int16_t number);
void get_sysnam(dfa_dbcb* cb, uint8_t* name, int16_t* number);
void set_pname(dfa_dbcb* cb, const uint8_t* name, int16_t number);
void get_pname(dfa_dbcb* cb, uint8_t* name, int16_t* number);
void set_selnam(dfa_dbcb* cb, const uint8_t* name);
void get_selnam(dfa_dbcb* cb, uint8_t* name);
void set_pframe(dfa_dbcb* cb, double x1, double y1, double x2, double y2);
void get_pframe(dfa_dbcb* cb, double* x1, double* y1, double* x2, double* y2);
void set_psize(dfa_dbcb* cb, double x1, double y1, double x2, double y2);
void get_psize(dfa_dbcb* cb, double* x1, double* y1, double* x2, double* y2);
void set_pmsg(dfa_dbcb* cb, const uint8_t* text);
void get_pmsg(dfa_dbcb* cb, uint8_t* text);
void get_make_ymd(dfa_dbcb* cb, int16_t* y, int16_t* m, int16_t* d);
void get_edit_ymd(dfa_dbcb* cb, int16_t* y, int16_t* m, int16_t* d);
void set_gname_ex(dfa_dbcb* cb, int16_t index, const char* text);
// buf: 258 bytes.
uint8_t get_gname_ex(dfa_dbcb* cb, int16_t index, char* buf);
void set_gname(dfa_dbcb* cb, int16_t index, const uint8_t* name);
void get_gname(dfa_dbcb* cb, int16_t index, uint8_t* name);
void set_gname_detail(dfa_dbcb* cb, int16_t index, const char* text, int16_t number);
uint8_t get_gname_detail(dfa_dbcb* cb, int16_t index, char* buf, int16_t* number);
void db_backimg_put(dfa_dbcb* cb, const char* name, int32_t v1, int32_t v2, const uint8_t* flags4);
// name: 258 bytes.
uint8_t db_backimg_get(dfa_dbcb* cb, char* name, int32_t* v1, int32_t* v2, uint8_t* flags4);
int16_t db_pastimg_count_get(dfa_dbcb* cb);
void db_pastimg_count_put(dfa_dbcb* cb, int16_t count);
int16_t db_pastimg_count_up(dfa_dbcb* cb);
int16_t db_pastimg_count_down(dfa_dbcb* cb);
void db_orgfnm_def(dfa_dbcb* cb, const uint8_t* name);
void db_orgfnm_rep(dfa_dbcb* cb, uint8_t* name);
int16_t get_mode_inf(dfa_dbcb* cb, int16_t offset, void* buf, int16_t length);
int16_t put_mode_inf(dfa_dbcb* cb, int16_t offset, const void* data, int16_t length);
uint8_t prtjkn_chkrep(dfa_dbcb* cb);
void prtjkn_chkdef(dfa_dbcb* cb);
void prtjkn_chkclr(dfa_dbcb* cb);
int16_t prtjkn_infdef(dfa_dbcb* cb, int16_t page, int16_t offset, const void* data, int16_t length);
int16_t prtjkn_infrep(dfa_dbcb* cb, int16_t page, int16_t offset, void* buf, int16_t length);
// View-field record as passed: int16 number, name (length byte and 16 characters).
struct QOR_PACKED dfa_vfield_name {
  int16_t number;
  uint8_t name[17];
};
QOR_RECORD(dfa_vfield_name, 19);
struct QOR_PACKED dfa_vfield_rec {
  int16_t number;
  uint8_t name[17];
  uint8_t block[72];
};
QOR_RECORD(dfa_vfield_rec, 91);
void def_vfield2(dfa_dbcb* cb, int32_t star, const dfa_vfield_name* field, const void* block72);
void def_vfield(dfa_dbcb* cb, int16_t number, const uint8_t* name, const void* block72);
void rep_vfield2(dfa_dbcb* cb, int16_t number, uint8_t* star, dfa_vfield_rec* out);
void rep_vfield(dfa_dbcb* cb, int16_t number, dfa_vfield_rec* out);
void sch_vfield(dfa_dbcb* cb, const uint8_t* name, int16_t* number);
int16_t del_vfield(dfa_dbcb* cb, int16_t number);
void def_cfield(dfa_dbcb* cb, int16_t number);
void get_vfno(dfa_dbcb* cb, int16_t* number);
void max_vfno(dfa_dbcb* cb, int16_t* number);
void trnav(dfa_dbcb* cb, int16_t number, double x, double y, double* X, double* Y);
void trnva(dfa_dbcb* cb, int16_t number, double x, double y, double* X, double* Y);
void trnep(dfa_dbcb* cb, int16_t layer, double x, double y, double* X, double* Y);
void trnep2(dfa_dbcb* cb, int16_t layer, double x, double y, double* X, double* Y);
void trnpe(dfa_dbcb* cb, int16_t layer, double x, double y, double* X, double* Y);
void trnpe2(dfa_dbcb* cb, int16_t layer, double x, double y, double* X, double* Y);
void sch_set(dfa_dbcb* cb, int32_t* number);

// ------------------------------------------------------------ extended data
// The caller's 24-byte extended-data cursor.
struct QOR_PACKED dfa_exd_cursor {
  int32_t id;
  int16_t kind;
  int16_t number;
  int16_t state;
  int16_t pad;
  int32_t page;
  int16_t off;
  int16_t pad2;
  int16_t done;
  int16_t rest;
};
QOR_RECORD(dfa_exd_cursor, 24);
void db_get_ex(dfa_dbcb* cb, int16_t kind, int32_t* number, void* buf, int16_t length, int16_t* got,
               int16_t* status);
void db_put_ex(dfa_dbcb* cb, int16_t kind, int32_t* number, const void* data, int16_t length,
               int16_t* put, int16_t* status);
void db_put_ex_flush(dfa_dbcb* cb);
int16_t db_put_name_ex(dfa_dbcb* cb, const char* text);
// buf: 258 bytes.
int16_t db_get_name_ex(dfa_dbcb* cb, int16_t number, char* buf);
void db_seek_ex(dfa_exd_cursor* cur, int16_t kind, int16_t number, int16_t* result);
void db_regist_ex(dfa_exd_cursor* cur, const void* data, int16_t length);
void db_fetch_ex(dfa_exd_cursor* cur, void* buf, int16_t length);
void db_rest_record_ex(dfa_exd_cursor* cur, int16_t* rest);
void db_skp_ex(dfa_exd_cursor* cur);
void db_cutskp_ex(dfa_exd_cursor* cur);
int16_t db_put_prim_exdata(dfa_dbcb* cb, int32_t number, int32_t tag, const void* data, int16_t length);
int16_t db_get_prim_exdata(dfa_dbcb* cb, int32_t number, int32_t tag, void* buf, int16_t length);
uint8_t db_rep_prim_exdata(dfa_dbcb* cb, uint8_t first, int32_t number, int32_t* tag, int16_t* length);
int16_t db_del_prim_exdata(dfa_dbcb* cb, int32_t number, int32_t tag);

#pragma GCC visibility pop
}  // extern "C"
