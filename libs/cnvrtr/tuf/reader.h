// TUF reader: the state of one run, the line and field parser and the
// keyword dispatch that every reader module shares.
//
// The driver (TUFINCONVERTMAIN, reader_driver.cpp) reads the TUF file one
// line at a time, takes the keyword, turns it into a NameKind (GIVE_VAL,
// with the version filter) and calls the handler registered for the kind
// with the drawing and the whole record text (keyword included). A
// handler removes its keyword (STRING_KEY_DEL) and reads its fields with
// the field routines below; a handler of a block reads the block's further
// lines itself with LINESTRING_SET.
//
// Modules and who registers what:
//   reader_driver.cpp   the run, the loop, progress, the end steps
//   reader_text.cpp     the run's text: lines, LINESTRING_SET
//   reader_fields.cpp   fields of a record
//   reader_dispatch.cpp keyword table, GIVE_VAL, the handler table
//   reader_drawing.cpp  "VER", "ZUMEN", "ZUMENKIND", "LAY", "SOU",
//                       RESET_LAYGROUP                (register_drawing_handlers)
//   reader_tables.cpp   colour, width and paint tables, "PEN", "CLRV",
//                       "WIDTHV", "PCOL", "PPAT", "PPATEX"
//                                                     (register_table_handlers)
//   reader_settings.cpp current settings              (register_setting_handlers)
//   reader_attr.cpp     the attribute operations (*_ATT_SET)
//   figure records, sets, symbols (rd_figures*.cpp, rd_symbols*.cpp,
//   preread*.cpp): register_figure_handlers, PREREADDEFINIT,
//   PREREADDEFFINISH, figures_run_begin/figures_run_end.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace cnvrtr::tufin {

// ------------------------------------------------------------ keyword kinds

// NAME_KIND. Kinds 39 and 40 exist but no keyword gives them; every
// unknown keyword (also "SYMBS", "SYMBE", "SYSTEM") is OTHER.
enum NameKind : int16_t {
  K_ZUMEN = 0, K_ZUMENKIND = 1, K_LAY = 2, K_SOU = 3, K_PEN = 4, K_SEN = 5, K_FONT = 6, K_PMK = 7,
  K_PCOL = 8, K_PPAT = 9, K_MOJIANG = 10, K_CMOJIANG = 11, K_SYMBANG = 12, K_MOJISIZE = 13,
  K_CMOJISIZE = 14, K_SYMBSIZE = 15, K_PMSIZE = 16, K_YKIND = 17, K_YPOS = 18, K_YSIZE = 19,
  K_DOWN = 20, K_LINE = 21, K_ARC = 22, K_CIR = 23, K_POLYS = 24, K_MOJI = 25, K_CMOJI = 26,
  K_MARK = 27, K_HIKI = 28, K_SUNPO = 29, K_ASUNPO = 30, K_CONTAS = 31, K_CLOTH = 32, K_SYMB = 33,
  K_FILLS = 34, K_PCIR = 35, K_BIMG = 36, K_PIMG = 37, K_VER = 38, K_SYMBS = 39, K_SYMBE = 40,
  K_SETS = 41,  // "SETS" and "SETE"
  K_BPOINT = 42, K_BPOLYS = 43, K_BRECT = 44, K_PLINE = 45, K_PARC = 46, K_PCIRC = 47, K_PMOJI = 48,
  K_SENEX = 49, K_CLRV = 50, K_WIDTHV = 51, K_FONTEX = 52, K_MOJISIZEHI = 53, K_FONTFLAG = 54,
  K_MOJIPNT = 55, K_PPATEX = 56, K_CONTAH = 57, K_OTHER = 58,
};
inline constexpr int kKindCount = 59;

// A record handler: the drawing being written and the record text
// (keyword included; the handler may change it freely).
using Handler = void (*)(uint8_t* dbcb, std::string& st);

// The handler of each kind (nullptr: the record is recognised and ignored).
struct Table {
  Handler handlers[kKindCount] = {};
  void set(NameKind kind, Handler h) { handlers[kind] = h; }
};

// Each module registers its handlers into the run's table; the driver
// calls all of them when it builds the table.
void register_drawing_handlers(Table& t);
void register_table_handlers(Table& t);
void register_setting_handlers(Table& t);
void register_figure_handlers(Table& t);

// The keyword's kind: blanks removed, exact comparison, then the version
// filter (1.03 and later: "PEN", "FONT", "PCOL" are OTHER; before 1.03 the
// kinds 49 to 56 are OTHER).
NameKind GIVE_VAL(std::string_view keyword);
// The keyword of a trimmed record line (rules of the format: the text
// before the first comma when it stands at byte 3 or later; else the whole
// line when it names a block end or opening; else empty).
std::string record_keyword(std::string_view line);

// ------------------------------------------------------------ reader state

// A dash pattern of a line kind.
struct Segments {
  uint8_t segcnt = 0;
  float segs[10] = {};
};

// DATAHEAD: the head of every element written.
struct DataHead {
  int16_t p_knd = 0;    // primitive kind, set by each figure handler
  int16_t cur_sou = 1;  // current layer ("SOU")
  int16_t zuban = 0;    // view-field number of the drawing
};

// The reader state of one run (module globals of the original), reset by
// CURRENT_INIT at the start of every run.
struct State {
  double CMNTUFVER = 0.0;
  DataHead DATAHEAD;
  int32_t CUR_PEN = 1;
  int32_t CUR_CLRNO = 1;
  int32_t CUR_WTHNO = 1;
  int32_t CUR_PCLNO = 1;
  int32_t CUR_SEN = 0;
  std::string CUR_SENNAM;  // up to 255 bytes
  Segments CUR_HASEN[7];
  int32_t CUR_FONT = 0;
  double CFONT_SIZ = 1.2;
  double CMOJI_SIZ = 4.0;
  double MOJI_ANG = 0.0;
  double CMOJI_ANG = 0.0;
  double CUR_RATIO = 1.0;
  bool CUR_ITALIC = false;
  uint8_t CUR_MOJIPNT = 0;
  double CSYMB_SIZ = 2.0;
  double SYMB_ANG = 0.0;
  int32_t CUR_PLOT = 3;
  double CPM_SIZ = 1.5;
  int32_t CUR_YKIND = 3;
  int32_t CUR_YPOS = 2;
  double CUR_YSIZ = 1.3;
  int32_t CUR_CLR = 1;
  int32_t CUR_PAT = 1;
};

// The state of the running reader.
State& state();
// Resets the state to its initial values, keeping DATAHEAD.zuban.
void CURRENT_INIT();
// 100 x CMNTUFVER rounded is 103 or more: the records of 1.03 apply.
bool new_record_set();

// ------------------------------------------------------------ lines and fields
//
// The record text is code page 932; a line holds at most 255 bytes (a
// longer one is cut at a character boundary and the cut is logged). Field
// routines work in place on the text, reading the first field and deleting
// it with the comma after it.

// Trims leading and trailing blanks; while the text is empty and the file
// has lines left, reads the next line (skipping blank lines) and trims it.
// Block handlers start from an empty text and call it for each line.
// Answers false at the end of the file with the text still empty.
bool LINESTRING_SET(std::string& st);
// Leading and trailing blanks removed, no line read.
void trim(std::string& st);
// Deletes the first occurrence of key.
void STRING_KEY_DEL(std::string& st, std::string_view key);
// 1-based position of a one-byte ch that is not a trail byte, or of a
// longer ch as a plain substring; 0 when absent.
int16_t CAHRSTRINGPOS(std::string_view ch, std::string_view st);

// Number fields. Each answers false (value 0) when the text is empty, and
// also when the field is not a number: that record is then dropped by its
// handler and the driver notes it in the converter log once the handler
// returns.
bool LONGREAL_VALUE_RTN(std::string& st, double& value);
bool SHORTREAL_VALUE_RTN(std::string& st, float& value);
bool HALF_INT_VALUE_RTN(std::string& st, int16_t& value);  // rounded
bool INT_VALUE_RTN(std::string& st, int32_t& value);       // rounded
// Rounded; true only for 0 to 255 (value unchanged otherwise).
bool UNSGN_QUAT_VALUE_RTN(std::string& st, uint8_t& value);
// A name field: with the text beginning with a comma, name is 16 blanks
// and the text stays; without any comma name is empty and the text stays;
// else the text before the first comma, deleted with the comma. The text is
// trimmed first; no further line is read for an empty text.
void NAME_RTN(std::string& st, std::string& name);
// The text between the first two double quotes (deleted up to the second);
// false, text empty, when fewer than two quotes.
bool LONGSTRING_RTN(std::string& st, std::string& text);
// LONGSTRING_RTN cut to 80 bytes (whole characters); the record is emptied.
bool STRING_RTN(std::string& st, std::string& text);

// The run's TUF text (the work copy), one per process. open answers false
// when the file cannot be read; reset goes back to its first line.
bool text_open(const std::string& suite_name);
void text_reset();
void text_close();
// The next line without its line end (CR LF or LF), at most 255 bytes cut
// at a character boundary; false at the end of the file. A cut is noted
// in the log while cut logging is on (the driver's record loop).
bool read_line(std::string& line);
void log_cuts(bool on);
// Whether lines are left; bytes read so far (each line's length plus 2).
bool at_end();
int64_t bytes_read();
// Whether the last line read ended with its line end (the writer ends
// every line with one; a file cut short ends inside a line).
bool line_ended();

// Whether the TUF file `suite_name` is whole, before anything of it is
// read into a drawing: text (no control bytes but tab, CR, LF, form feed
// and the end-of-file mark 0x1A), at least one record the reader knows,
// its last line ended, and no polyline, contour, fill, auxiliary polyline
// block or set still open at its end. An empty file, a binary file, a file
// of another format and one cut short are not. One pass over the file.
bool tuf_file_whole(const std::string& suite_name);

// ------------------------------------------------------------ log

// Codes of the reader's log blocks (LOGOUT). Figure modules take their
// codes from 30030 on.
inline constexpr int32_t kLogLongLine = 30020;   // a line over 255 bytes
inline constexpr int32_t kLogBadNumber = 30021;  // a number field that does not parse
inline constexpr int32_t kLogBadLayer = 30022;   // "LAY" refused (scale 0)
inline constexpr int32_t kLogNotWhole = 30023;   // the file refused: not whole
inline constexpr int32_t kLogRefused = 30024;    // an element the drawing refused
// One log block: the code, the message and the head of the record.
void log_record(int32_t code, std::string_view message, std::string_view record);
// Marks the running record as having a field that is not a number (the
// field routines call it).
void note_bad_number();
// Answers the mark of the running record and clears it (the driver).
bool take_bad_number();

// ------------------------------------------------------------ settings

// The line kind of a dash pattern of `count` lengths (0 continuous .. 6 any
// other pattern; lengths equal within 0.00001).
int32_t ANALYZE_SENSYU(int32_t count, const float* segs);
// A built-in font name (whole name) and its number.
bool IS_QOR_FONT(const std::string& name, int32_t& number);
// "MOJIPNT" n: 2 to 9 give base point n - 1, any other 0 (left bottom).
uint8_t NUMBER_TO_BASEPOINT(int32_t n);
// Takes the first character (one or two bytes) off the text.
bool CUT_1MOJI(std::string& st, std::string& ch);

// ------------------------------------------------------------ attributes
//
// The current settings as attribute ids of the drawing. Each answers true
// when its condition holds and the drawing was asked (whatever id came
// back); a figure whose attribute answers false is not written.
bool POINT_ATT_SET(uint8_t* dbcb, int16_t& id);
// tokusyu: the record is "LINE" (special lines -9999 to -1 only there).
bool LINE_ATT_SET(uint8_t* dbcb, bool tokusyu, int16_t& id);
bool ARROW_ATT_SET(uint8_t* dbcb, int16_t& id);
// kind 7 string, 8 centred string, 19 symbol.
bool SYMB_ATT_SET(uint8_t* dbcb, int16_t kind, int16_t& id);
bool MARK_ATT_SET(uint8_t* dbcb, int16_t& id);
bool FACE_ATT_SET(uint8_t* dbcb, int16_t& id);
bool FILL_ATT_SET(uint8_t* dbcb, int16_t& id);
// The paint colour number for colour-table entry `index` (1.03 fills).
int32_t CLRNO_TO_PCOLNO(uint8_t* dbcb, int32_t index);

// ------------------------------------------------------------ run hooks

// Pre-read of the symbol definitions of the work copy `f_name` into the
// reader's definition files; symbfile/lsymfile answer the base names of
// the kinds stored. Weak default: nothing stored, false.
bool PREREADDEFINIT(const std::string& f_name, std::string& symbfile, std::string& lsymfile);
// Deletes the definition files (end of every run). Weak default: nothing.
void PREREADDEFFINISH();
// Called by the driver right before the record loop and right after it
// (before RESET_LAYGROUP and the end of the drawing block), on every run
// that reaches the loop: fresh figure state, and closing or dropping what
// the file left open. Weak defaults: nothing.
void figures_run_begin(uint8_t* dbcb);
void figures_run_end(uint8_t* dbcb);

// ------------------------------------------------------------ drawing and tables

// "VER": true when the version is read (its integer part is 1).
bool VER_PUT(uint8_t* dbcb, std::string& st);
// End of run: the layers regrouped by their transforms.
void RESET_LAYGROUP(uint8_t* dbcb);
// Before the record loop: the colour and width tables from one pass over
// the run's text (written to the drawing for a 1.03 file), then the paint
// colours of the drawing.
void MAKE_PEN_TABLE(uint8_t* dbcb, bool new_flg);
void MAKE_PCOL_TABLE(uint8_t* dbcb);
// True when no live element of the drawing lies on a layer above 0.
bool ISNEWDRAFT(uint8_t* dbcb);

}  // namespace cnvrtr::tufin

namespace cnvrtr {

// Reads the TUF file `tuf_name` (length-prefixed suite path, up to 80
// characters used) into the open drawing of `dbcb` as one undo block.
// rtn: 0; the copy's result when the file cannot be copied to the work
// file (nothing read); 1300 when a "VER" record names a version that is not
// read (the elements before it stay).
void TUFINCONVERTMAIN(uint8_t* dbcb, const uint8_t* tuf_name, int32_t* rtn);

}  // namespace cnvrtr
