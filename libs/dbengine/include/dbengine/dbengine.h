// The drawing-database engine. Each slot library Y4DBENG1 .. Y4DBENG8
// holds one engine instance with its own open drawing and exports its
// entries with the slot suffix ("_X" and the slot digit), so that several
// slots load side by side in one process.
//
// Arguments: "dbcb" is the caller's 284-byte control block; strings are
// length-prefixed (length byte first). The command block of DBX_CONTROL
// is 736 bytes: int16 command code at 0, the caller's control block at 2,
// the argument and result area from 286.
#pragma once

#include <cstdint>

#define DBENG_DECLARE_SLOT(n)                                                                   \
  void DBX_CONTROL_X##n(uint8_t* redrawn, int32_t* copy_back, uint8_t* block);                  \
  void ZUMEN_OPEN_LONG_X##n(const uint8_t* file_name, uint8_t* dbcb);                           \
  void ZUMEN_CLOSE_X##n(uint8_t* dbcb);                                                         \
  void DB_SAVE_X##n(uint8_t* name16, uint8_t* dbcb);                                            \
  void DB_SAVE_LONG_X##n(uint8_t* name80, uint8_t* dbcb);                                       \
  void DB_OPEN0_X##n(uint8_t* dbcb);                                                            \
  void DB_CLOSE0_X##n(uint8_t* dbcb);                                                           \
  void GET_MODE_INF_X##n(int32_t count, void* buffer, int32_t offset, uint8_t* dbcb);           \
  void PUT_MODE_INF_X##n(int32_t count, const void* buffer, int32_t offset, uint8_t* dbcb);     \
  void MODE_INF_REFRESH_X##n(uint8_t* dbcb);                                                    \
  void GET_PSIZE_X##n(double* y2, double* x2, double* y1, double* x1, uint8_t* dbcb);           \
  void DB_ORGFNM_REP_X##n(uint8_t* name80, uint8_t* dbcb);                                      \
  void DB_ORGFNM_DEF_X##n(const uint8_t* name, uint8_t* dbcb);                                  \
  void SET_ZUMEN_UPDATE_FLG_X##n(uint8_t* dbcb);                                                \
  void MAX_LAYER_X##n(int16_t* result, uint8_t* dbcb);                                          \
  void REP_LAYER_X##n(int16_t* status, double* transform, int16_t* v2, int16_t* v1, uint8_t* name, \
                      int32_t number, uint8_t* dbcb);                                           \
  void MAX_VFNO_X##n(int16_t* result, uint8_t* dbcb);                                           \
  void REP_VFIELD2_X##n(uint8_t* image91, uint8_t* mark, int32_t number, uint8_t* dbcb);        \
  void TRNPE_X##n(double* y_out, double* x_out, double y, double x, int32_t number, uint8_t* dbcb); \
  void TRNEP_X##n(double* y_out, double* x_out, double y, double x, int32_t number, uint8_t* dbcb); \
  void TRNPW_X##n(double* y_out, double* x_out, double y, double x, int32_t number, uint8_t* dbcb); \
  void TRNWP_X##n(double* y_out, double* x_out, double y, double x, int32_t number, uint8_t* dbcb); \
  void SETDBTRANSTYPE_X##n(int32_t value, uint8_t* dbcb);                                       \
  uint8_t DB_GET_PENINFO_X##n(int16_t* width, int16_t* colour, int32_t pen, uint8_t* dbcb);     \
  uint8_t DB_GET_LWIDTHINFO_X##n(uint8_t* unit, float* width, int32_t number, uint8_t* dbcb);   \
  int16_t DB_REP_LWIDTHMAX_X##n(uint8_t* dbcb);                                                 \
  void DB_REP_PENNUMBER_X##n(int16_t* pen, int32_t width, int32_t colour, uint8_t* dbcb);        \
  void DSP_COLOR_X##n(int32_t mode, uint8_t* dbcb);                                             \
  void PALET_GET_X##n(int16_t* colour, int32_t attr_pen, int32_t element_pen);                  \
  void VO_OPEN_X##n(uint8_t* dbcb);                                                             \
  void VO_CLOSE_X##n(uint8_t* dbcb);                                                            \
  void SET_VO_WMATRIX_X##n(const uint8_t* record149, int32_t unused);                            \
  void GETDISP_X##n(double* y1, double* x1, double* y0, double* x0, uint8_t* dbcb);             \
  uint8_t VO_GRAPHIC_DRAWF_TEST_X##n();                                                          \
  void VO_REFRESH_X##n(uint8_t mode, uint8_t* dbcb);                                           \
  void VO_RASTERLAYERREMAKING_X##n(int32_t unused);                                            \
  int16_t GETRASTERLASTERROR_X##n(uint8_t* text);                                              \
  const dbeng::ElementCalls* DBX_ELEMENT_CALLS_X##n();

namespace dbeng {

// The element cursor of one slot without a command block: each call runs
// the body of the command named beside it on the caller's control block,
// as DBX_CONTROL does (the same cursor, answers and reports), and a put
// marks the drawing changed as command 18 does. `count` is at most 448, the
// element data a command block carries.
struct ElementCalls {
  void (*seek)(uint8_t* dbcb, int32_t number);  // 11
  void (*head)(uint8_t* dbcb);                  // 12
  void (*end)(uint8_t* dbcb);                   // 13
  void (*skip)(uint8_t* dbcb);                  // 14
  void (*cut_skip)(uint8_t* dbcb);              // 15
  void (*get)(uint8_t* dbcb, void* buf, int32_t count);         // 17
  void (*put)(uint8_t* dbcb, const void* data, int32_t count);  // 18
  // 22: the element number at the cursor into `number`; the cursor's answer.
  int16_t (*current)(uint8_t* dbcb, int32_t* number);
  // 25: the element's stored length, deleted and changed flags, kind,
  // layer and view field.
  void (*status)(int32_t number, uint16_t* length, uint8_t* deleted, uint8_t* changed, int16_t* kind,
                 int16_t* layer, int16_t* vfno);
  void (*remaining)(uint8_t* dbcb, int32_t* count);  // 28

  // The tables the element records and texts need, each the body of the
  // command named beside it, the values as the command's fields hold them.
  // 121: `count` bytes of the mode information from `offset`.
  void (*mode_get)(int32_t offset, void* buf, int32_t count);
  int16_t (*att_pnt)(int16_t no);                                // 32: the pen
  void (*att_face)(int16_t no, int16_t* pen, int16_t* pattern);  // 36
  void (*att_mark)(int16_t no, int16_t* pen, int16_t* mark, double* size);  // 40
  // 1451: `name` gets the line kind's name as a length-prefixed text of up
  // to 255 bytes (256 bytes of room).
  void (*att_line_detail)(int16_t no, int16_t* pen, int16_t* kind, int16_t* nseg, float* segs10, uint8_t* name);
  void (*att_symb_detail)(int16_t no, int16_t* pen, int16_t* font, double* size, double* ratio, double* slant,
                          uint8_t* base, double* spacing);  // 1453
  // 1512: kind, position and size of the start and the end arrow.
  void (*att_arrow_ex)(int16_t no, int16_t* kind2, int16_t* pos2, double* size2);
  // 1305: the length of the text along its base line (of its first 80
  // bytes, a double-byte character across them left out, as the command's
  // field holds it).
  double (*string_length)(int16_t font, double dir, double size, double ratio, const char* text, int32_t length);

  // The attribute definitions the element records need (an equal attribute
  // found, or a new one taken), each the body of the command named beside
  // it; the attribute's number, 0 when none could be taken.
  int16_t (*att_pnt_def)(int16_t pen);                              // 31
  int16_t (*att_face_def)(int16_t pen, int16_t pattern);            // 35
  int16_t (*att_symb_def)(int16_t pen, int16_t font, double size);  // 37
  int16_t (*att_mark_def)(int16_t pen, int16_t mark, double size);  // 39
  int16_t (*att_arrow_def)(int16_t kind, int16_t code, double size);  // 41
  // 1450: `segs10` ten dash lengths, `name` the line kind's name as a
  // length-prefixed text (empty: no name).
  int16_t (*att_line_detail_def)(int16_t pen, int16_t kind, int16_t nseg, const float* segs10, const uint8_t* name);
  int16_t (*att_symb_detail_def)(int16_t pen, int16_t font, double size, double ratio, double slant, uint8_t base,
                                 double spacing);  // 1452
  // 1511: kind, position and size of the start and the end arrow.
  int16_t (*att_arrow_ex_def)(int16_t kind1, int16_t pos1, double size1, int16_t kind2, int16_t pos2, double size2);
  // 1303: 1 when the font has half-width characters.
  uint8_t (*font_halfwidth)(int16_t font);
};

}  // namespace dbeng

extern "C" {
DBENG_DECLARE_SLOT(1)
DBENG_DECLARE_SLOT(2)
DBENG_DECLARE_SLOT(3)
DBENG_DECLARE_SLOT(4)
DBENG_DECLARE_SLOT(5)
DBENG_DECLARE_SLOT(6)
DBENG_DECLARE_SLOT(7)
DBENG_DECLARE_SLOT(8)
// Slot 1 only: the marker entry the drawing-open command looks up by name.
void SYSTEM64M();
}

// DBX_ELEMENT_CALLS: the slot's element calls (dbeng::ElementCalls), the
// same in every slot.
//
// Not every slot exports every entry: slot 6 has no SET_ZUMEN_UPDATE_FLG;
// the database-only slots 7 and 8 have neither GET_PSIZE, MODE_INF_REFRESH,
// SET_ZUMEN_UPDATE_FLG nor the pen and line-width entries (DB_GET_PENINFO,
// DB_GET_LWIDTHINFO, DB_REP_LWIDTHMAX, DB_REP_PENNUMBER) nor the colour
// entries DSP_COLOR (command 901: 2 colours by the element's pen, any other
// mode by the attribute's pen) and PALET_GET (command 921: the colour code
// of an element pen and an attribute pen), nor the view entries VO_OPEN and
// VO_CLOSE (commands 201, 202), SET_VO_WMATRIX (706: the 149-byte window
// matrix record), GETDISP (701: the view rectangle's corners),
// VO_GRAPHIC_DRAWF_TEST (whether anything was drawn since the last ask) and
// VO_REFRESH (1001: the view redrawn; the mode byte is not read).
//
// Table entries: MAX_LAYER (command 65), REP_LAYER (64: status 0 found;
// name as a string of up to 16 bytes, 17 bytes written), MAX_VFNO (57),
// REP_VFIELD2 (131: the 91-byte view record image), TRNPE (132), TRNEP
// (133), TRNPW (66), TRNWP (67), SETDBTRANSTYPE (140), DB_GET_PENINFO
// (1430), DB_GET_LWIDTHINFO (1437), DB_REP_LWIDTHMAX (1478),
// DB_REP_PENNUMBER (1481); arguments in reverse order of the command's
// fields, the control block last.

namespace dbeng {

// Text and settings routines shared by the engine's modules.
// Number of characters of a string (lead bytes 0x81-0x9F, 0xE0-0xFC).
int16_t str_char_count(const uint8_t* text);
// The longest beginning of the string within n bytes that does not cut a
// double-byte character (lead bytes 0x80-0x9F, 0xE0-0xFD).
void str_left_dbcs(const uint8_t* text, int32_t n, uint8_t* result);
void real_swap(double* a, double* b);
// The folder stored under the key of a section of the suite's settings,
// ending with "\"; the default when the key is not set; empty when empty.
void ini_dir_get(const uint8_t* section, const uint8_t* key, const uint8_t* def, uint8_t* folder);

}  // namespace dbeng
