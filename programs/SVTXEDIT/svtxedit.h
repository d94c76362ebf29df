// SVTXEDIT, the survey text editor: its condition file, its mode switches,
// the string and label helpers, the text geometry and the set deletion.
// Strings are length-prefixed (length byte, then the characters).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "qcore/record.h"

struct CCB;

// The condition file "SVTXEDIT.INF": one 256-byte record.
struct QOR_PACKED SVTX_INF {
  double angle;          // default tilt angle (radians)
  double leader_length;
  uint8_t word_active;   // 1 word texts, 0 triangle texts
  int16_t trino_mode;    // 1 side by side, 2 stacked
  int16_t reserved1;     // written as 0
  int16_t ten_mode;      // point mode 0 or 1
  int16_t rolling_mode;
  int16_t leader_kind;   // 1..6
  int16_t line_end_kind;
  double offset1, offset2;
  int16_t version;       // 3
  uint8_t reserved[209];
};
QOR_RECORD(SVTX_INF, 256);
QOR_OFFSET(SVTX_INF, trino_mode, 17);
QOR_OFFSET(SVTX_INF, ten_mode, 21);
QOR_OFFSET(SVTX_INF, line_end_kind, 27);
QOR_OFFSET(SVTX_INF, offset1, 29);
QOR_OFFSET(SVTX_INF, version, 45);

// The leader point list (50 bytes): count, then three points; point 1 at
// the annotated element, the last where the text goes.
struct QOR_PACKED DRAG_POINTS {
  int16_t count;
  double xy[3][2];
};
QOR_RECORD(DRAG_POINTS, 50);

// The pick list (352 bytes): count (up to 10), then the texts that travel
// together: the text (length-prefixed, up to 28 bytes), its element id
// (negative ids stand for their absolute value) and element kind (7
// string, 8 centred string, 9 mark, 19 user symbol, 13 set).
struct QOR_PACKED PICK_ENTRY {
  uint8_t text[29];
  int32_t id;
  int16_t kind;
};
QOR_RECORD(PICK_ENTRY, 35);
struct QOR_PACKED PICK_LIST {
  int16_t count;
  PICK_ENTRY entry[10];
};
QOR_RECORD(PICK_LIST, 352);

namespace svtx {

inline constexpr int16_t kInfVersion = 3;

// The editor's settings as the condition file gives them.
struct Settings {
  double angle = 0.0;
  double leader_length = 3.0;
  bool word_active = true;
  int32_t trino_mode = 1, ten_mode = 0, rolling_mode = 0;
  int32_t leader_kind = 3;
  int32_t line_end_kind = -1;  // -1: left as the drawing has it
  double offset1 = 0.0, offset2 = 0.0;
};

// The settings of the file's bytes: defaults unless the bytes hold a whole
// record; the offsets only from a record of version 3. A mode outside its
// range takes its default (a line-end kind outside 0..17 leaves the
// drawing's).
Settings parse_inf(const uint8_t* data, size_t size);
SVTX_INF make_inf(const Settings& s);

// The editor's string helpers (module MOJSRV), on texts of up to 80 bytes;
// lead bytes are those of code page 932. Program-internal: Y4APPKIT
// exports routines of some of these names with rules of their own (its
// LTRIM2 is the editor's).
bool ZENKAKU(uint8_t byte);
// Removes every blank.
void STRIM(uint8_t* s);
// Pads to n bytes, keeps the first n without splitting a double-byte
// character (one that would straddle n is dropped) and pads again.
void STR_CUT(int32_t n, uint8_t* s);
// Exactly n bytes: cut by STR_CUT, or padded with blanks.
void STR_FOM(int32_t n, uint8_t* s);

// The side-length and triangle tables around the editor's main display
// (the plane transform reset first). Program-internal: Y4APPKIT's routines
// of these names also take its own rounding conditions.
void STT_KSN_CALC2();
void END_KSN_CALC2();
// The base and height of a triangle of a parcel entity: the parcel is
// computed anew by the triangle-area library with the kept conditions (the
// side-length and triangle tables closed meanwhile), and the calculation is
// ended. 0, or the library's status; on a failure both values are 0.
// Program-internal too: Y4APPKIT's READ2SAN_RORC reads the triangle table.
// With `centre`, also the triangle's centroid (the mean of its corners) in
// drawing coordinates; left as it was on a failure.
int32_t READ2SAN_RORC(int32_t entity, int16_t triangle, double* value1, double* value2,
                      double (*centre)[2] = nullptr);

}  // namespace svtx

extern "C" {

// -------------------------------------------------------------- main frame

void COMMAND();
void CANCELAF();
// The folder of the condition file (file service request 92 with 1 and 2)
// with "\" appended, cut to 80 characters; 0 done, else the service's status.
int32_t ZGETSPED(uint8_t* folder80);
void SVY_INIT(double* angle, double* leader_length, bool* word_active);
// The text editor: the word-text or triangle-text editor until one ends
// the command; clicking the text-kind label switches between them.
void MAINDSP1(double* angle, double* leader_length, bool* word_active);
void WORD_DRAGOUT_LINE_INPUT_LOOP(bool* done, double* angle, double* leader_length);
void TRINO_DRAGOUT_LINE_INPUT_LOOP(bool* done, double* angle, double* leader_length);
// Writes the condition file (0 done, else the write failed) and puts the
// drawing's leader modes back.
int32_t SVY_FINISH(double* angle, double* leader_length, bool* word_active);

// ------------------------------------------------------------ mode switches

void PUT_TRINO_MODE(int32_t v);
void GET_TRINO_MODE(int32_t* v);
void PUT_SVY_MODE(int32_t v);
void GET_SVY_MODE(int32_t* v);
void PUT_TEN_MODE(int32_t v);
void GET_TEN_MODE(int32_t* v);
void PUT_ROLLING_MODE(int32_t v);
void GET_ROLLING_MODE(int32_t* v);
// Leader kind (mode item 928, a byte) and leader line-end kind (item 770 as
// a byte; 5 reads as 1).
void GET_DRAGOUT_MODE(int32_t* kind);
void SET_DRAGOUT_MODE(int32_t kind);
void GET_DRAGOUTLINE_MODE(int32_t* kind);
void SET_DRAGOUTLINE_MODE(int32_t kind);
void GET_SYMB_FONT(int32_t* font);
void GET_SYMB_SIZE(double* height);
// Layer of new leaders (GET_NOW_LAYNO) and texts (GET_NOW_LAYNO2): 0 in
// layer mode 1, else the item, or the current layer for -1 or less.
void GET_NOW_LAYNO(int32_t* layer);
void GET_NOW_LAYNO2(int32_t* layer);
// Pen of leaders: the item, or the current pen for -1 or less. Pen of
// texts: the item above 0; 0 sets the item to -1 and answers 1; below 0
// the current pen.
void GET_NOW_PENNO(int32_t* pen);
void GET_NOW_PENNO2(int32_t* pen);
void GET_ARROW_TYPE(int32_t* kind);
void GET_ARROW_SIZE(double* size);
void GET_HANARE(double* offset);

// -------------------------------------------------- mode labels and lists

// The labels of the modes from the special characters of "A:SVYGAIJI.PAT"
// and "A:CADGAIJI.PAT" (codes handed out by Y4TOKUJI): two characters for
// each leader kind and line-end kind, four for each output mode, two for
// each point mode and for the rolling mode.
void DRAG_LINE_TOKUJI_SET();
void GET_HIKIDASI_POS_ST(uint8_t* label5, int32_t kind);
void GET_DRAGOUTLINE_POS_ST(uint8_t* label5, int32_t kind);
// The marker flag shows leader kind 5 whatever the kind.
void DISP_DRAGOUT_MODE(int32_t kind, bool marker, int32_t column, int32_t row, CCB* ccb);
void DISP_DRAGOUTLINE_MODE(int32_t kind, int32_t column, int32_t row, CCB* ccb);
void DISP_TEN_MODE(int32_t mode, int32_t column, int32_t row, CCB* ccb);
// Reversed when the mode is 1.
void DISP_ROLLING_MODE(int32_t mode, int32_t column, int32_t row, CCB* ccb);
void TRINO_DISP_PUTOUT_MODE(int32_t mode, CCB* ccb);
void SVY_DISP_PUTOUT_MODE(int32_t mode, CCB* ccb);
// The special character after the text-kind label.
void GET_KIND_MARK(uint8_t* label3);
// The leader-kind list: list 1 (word texts) kinds 1 to 6, list 2 (triangle
// texts) 1 to 4; status 0 with the kind chosen, else the closing code.
void INP_HIKI_FM_IRN(int32_t* status, int32_t* kind, int32_t list);
// The line-end-kind list (0 to 17): a number typed in "No." or a kind
// clicked; a typed number outside 0..17 beeps and the list stays.
void INP_LINE_FM_IRN(int32_t* status, int32_t* kind);

// ------------------------------------------------- conditions and rounding

// The rounding of the calculation conditions of a kind (0, 3, 5, 7; any
// other kind as 3): coordinates from one item (3 bytes: method 0/1/2,
// digits, second method 1..6 else 7), angles from another (digits, method
// 1..6 else 7).
void JKN_SET(int32_t kind);
void JKN_GET(int32_t* m1, int32_t* digits, int32_t* m2, int32_t* angle_digits, int32_t* angle_method);
// The condition-window id and name (16 characters) of a kind.
void GET_JYO_NAM(uint8_t* id80, uint8_t* name16, int32_t kind);
// The condition list "条件リスト" (kinds 0, 3, 5, 7): status 0 with the id,
// name and kind of the entry chosen, 1 when closed with 5, 7 or 8.
void JYOKEN_LIST(int32_t* status, uint8_t* id80, uint8_t* name16, int32_t* kind);
// The coordinate editor's learned values ("ＸＹ", "Ｚ", output mode,
// condition kind; version 1): the defaults on, off, 1 and 3 when no record
// of version 1 is stored.
void STUDY_GET(int16_t key, bool* xy, bool* z, int32_t* output_mode, int32_t* condition_kind);
void STUDY_SET(int16_t key, bool xy, bool z, int32_t output_mode, int32_t condition_kind);
// The coordinate-value editor (a part number other than 0).
void SVY_DRAGOUT_LINE_INPUT_LOOP();

// ------------------------------------------------------ coordinate texts

// The block of the editor's writes: the first write opens an undo block,
// each later one sets a step point; UNDO_DRAGOUT_DATA takes back the last
// step; CLEAR_SET_HEAD closes the block.
void INIT_SET_HEAD();
// Before each write: opens the block or sets a step point.
void DRAGOUT_STEP();
void CLEAR_SET_HEAD();
void UNDO_DRAGOUT_DATA();
// The class of a set by its name: 1 "網図測点名称", 2 "網図網名称", 3
// "属性作図画地籍図", else 0.
void CHK_SET_NAME(int32_t* set_class, const uint8_t* name);
// True when id is not -1 and the element |id| is in the drawing.
bool EXIST_PID(int32_t id);
// The points (at most 3) of the leader element |leader_id|; none when it is
// not a leader.
void GET_HIKIDASHI_REC(DRAG_POINTS* points, int32_t leader_id);
// Writes a placed word or triangle text: the texts of the pick list again
// on the leader (each keeps its height, font and pen and replaces its old
// element, or is appended when that is gone), the leader (deleted for the
// marker leader or a leader of one point), and the links: record number
// -9999 (a text of a set without a link record; link kind 37) gives a set
// of class 3 the new leader as its third member; link kinds 37, 41 and 127
// keep the leader id in the record's second element id. `key` is the set
// element for link kind 37. Answers the leader's id (-1 when none).
int32_t PUT_DRAGOUT_DATA(int32_t editor_kind, int32_t output_mode, int32_t key, int32_t link_kind,
                         int32_t record, int32_t leader_id, bool marker, bool rolling, bool point_mode0,
                         DRAG_POINTS points, const PICK_LIST* picks);
// The value with FMPR in width 7 by the coordinate rounding (coordinate
// true) or the second pair (heights).
void SHR_CHG_ADD(double value, bool coordinate, uint8_t* text80);
// Writes a leader (kind 10) of two or more points over the element
// `old_id` when it exists, else at the end; answers its id, -1 for fewer
// points.
int32_t PUT_DRAGOUT_LINE(const DRAG_POINTS* points, int32_t old_id);
// Writes the coordinate texts of a survey point (entity `point_id`) at
// the leader's last point: the texts written before for the point are
// deleted first (its link record names their set), then "Ｘ＝"/"Ｙ＝"
// lines when `xy`, a "Ｚ＝" line when `z`, a frame in output mode 1, the
// leader, and the set "座標値作図測点" of them; the point's link record is
// stored, or added when the point has none. Answers the set's id.
int32_t PUT_DRAGOUT_DATA2(int32_t output_mode, int32_t point_id, double height, const DRAG_POINTS* points,
                          double x, double y, double z, bool xy, bool zflag);

// ------------------------------------------------------------------ offsets

void OFFSET_INIT();
void SET_OFFSET(double value, int32_t slot);
void GET_OFFSET(double* value, int32_t slot);
// The offset window of a slot: the value typed in "離れ[   ]", stored when
// the window is closed with 5 or 8.
void OFFSET_INPUT(int32_t slot);

// ------------------------------------------------ triangle texts, labels

// Page 3 of the area-computation conditions (26 bytes) and its items 14,
// 15 and 16 (a 16-bit word each), as the text editor reads them at start.
void MENALL_JKN_GET(uint8_t* page26, uint8_t* items6);
// Keeps the condition bytes for the triangle texts.
void MENKSN_JKN_PUT(const uint8_t* page26, const uint8_t* items6);
// The style of the triangle labels: byte 24 of the kept page, signed.
int32_t SAN_K_FLG();
// The condition blocks of the triangle-area library: bytes 8, 9, 12, 13,
// 10, 11, 3, 4, 5, 0, 1, 2, 6, 7, 18, 19, 22, 23, 20, 21, 25 of the page
// (the rest 0), and bytes 4, 5, 2, 3 of the items.
void SANMEN_JYO_BLOCKS(uint8_t* block24, uint8_t* block4);
void STT_SANNO_PUT();
void SET_SAN_NO(int32_t number, int32_t style, uint8_t* label80);

// ----------------------------------------------------------- text geometry

bool IS_HANFONT(int32_t font);
int32_t MOJI_KOSU(const uint8_t* text);
double GET_MOJI_LENG(bool half_width, double height, const uint8_t* text);
void WORD_SHIFT_CORRECT(double* x, double* y, double px, double py);
void TRINO_SHIFT_CORRECT(double* x, double* y, double px, double py);
void SVY_SHIFT_CORRECT(double* x, double* y, double px, double py);

// Point 2 from point 1 by the leader length along the angle (count 2,
// code 5); CAL_ZHY_FM_ZNDAT the same from point 2 to point 3 (count 3).
void CAL_ZHY_FM_ZNDAT2(int32_t* code, DRAG_POINTS* points, double leader_length, double angle);
void CAL_ZHY_FM_ZNDAT(int32_t* code, DRAG_POINTS* points, double leader_length, double angle);
// Point 1 moved towards point 2 by the offset distance of the slot.
void HIKIDASI_SET1_SET(DRAG_POINTS* points, int32_t slot);
// True when (x, y) is within 1.0e-5 of the last point in both X and Y.
bool SAME_AS_LAST_POINT(const DRAG_POINTS* points, double x, double y);

// The start point and angle of the text line of a leader (points with
// count >= 1): one point gives the point itself and angle 0; otherwise the
// last segment's direction, turned by pi in point mode 0 when the text
// would read upside down (the marker leader then swaps points 1 and 2 for
// a string, kind 7) and in point mode 1 when the rolling mode is 1. Leader
// kinds 3 and 4 (three points only) lengthen the last segment to the text
// length plus half the height (kind 4 only when it is shorter) and put the
// text over it; other kinds start the text 0.3 beyond the leader end, a
// turned text ending there. A centred string (kind 8) of the marker leader
// sits at point 1.
void GET_DRAGOUT_STR_START_POINT(DRAG_POINTS* points, int32_t leader_kind, double text_length, double height,
                                 int32_t ten_mode, int32_t rolling_mode, bool marker, int16_t text_kind,
                                 double* x, double* y, double* angle);
// The two points of one text (record4: x1, y1, x2, y2) from the start
// point, its length and angle, the baseline moved off the leader line by
// `offset` (the drawing's offset item; half the height for a centred
// string, CSYMB_COORD); the start point advances by the length and 0.3.
void SYMB_COORD(double* x, double* y, double length, double angle, double offset, double* record4);
void CSYMB_COORD(double* x, double* y, double length, double angle, double height, double* record4);

// The tilt angle at (row, column) of a window: typed in degrees, minutes
// and seconds (code 0), or on a pick (code 6) taken from the first line or
// string at the pick, a line pointing away from its end nearer to the pick
// (the code then becomes 0). Other codes leave the angle as it was.
void GET_ANGLE(int32_t* code, double* angle, int32_t column, int32_t row, CCB* ccb);

// ------------------------------------------------------------ set deletion

// Deletes the element with all that it holds (a set loses its members,
// nested sets theirs, each set at most once) and sets the id to -1.
void PRM_ID_DEL(uint8_t* dbcb, int32_t* element_id);
// The set registered for a primitive in the current view frame: nothing is
// ever registered in this editor, so always -1.
int32_t GET_SETPID_FM_FIP(int32_t kind, int32_t primitive_id);

}  // extern "C"

// The editor's own triangle texts (its own widths), apart from Y4APPKIT's
// of this name.
namespace svtx {

// The texts of a triangle's two values: FMPR in width 3 with the digits
// and method of bytes 12 and 13 (value 1) or 10 and 11 (value 2), without
// blanks at either end.
void CHG_STR_FOR_SAN(double value1, double value2, uint8_t* text1, uint8_t* text2);

}  // namespace svtx

namespace svtx {
// A picked position moved by the pick-cursor pattern in use: the second
// snaps it to the element point near the cursor, the third to the grid,
// the first keeps it. Program-internal: Y4APPKIT's CORRECT_COORD has rules
// of its own.
void CORRECT_COORD(double* x, double* y, double radius, CCB* ccb);
}  // namespace svtx

extern "C" {
// A leader point in the X/Y row `row` (X from column 4, Y from 19): typed
// (code 0), or picked (6, or 951 with Shift) and corrected; other codes
// leave the values.
void GET_COORD(int32_t* code, double* x, double* y, int32_t row, CCB* ccb);

}  // extern "C"

namespace svtx {

// The stored bytes of element |id| from its kind on; empty when it is not
// there.
std::string element_bytes(int32_t id);
// Writes `bytes` over element `id` when it exists, else at the end of the
// drawing; answers the element's id.
int32_t write_element(int32_t id, const std::string& bytes);

// A text picked in the drawing with what links it: the link record's key
// element, link kind and number (-9999: a class-3 set without a link
// record, link kind 37), its leader (-1 none) with that leader's points,
// and the texts that travel together. A text without a leader has the
// leader's start as its first point where it is known: the centroid of a
// triangle (kind 35), the centre of the element the record or the lot set
// names (kinds 1, 5, 37, 41, 127; GET_SENTER_COORD).
struct Picked {
  int32_t key = -1, link_kind = 0, record = -1, leader = -1;
  PICK_LIST picks{};
  DRAG_POINTS points{};
};

// The text at (x, y) within `radius`, or with `next` the next candidate at
// the position of the last pick (from the first again past the last). Link
// records of kinds 1, 5, 35, 37 and 127 name a text; else a set holding the
// element: one of class 1 or 3 with such a record, class 2 with kinds 5,
// 41 or 127, or a class-3 set without a record whose lot number (its text)
// is 1 to 99999. Elements that cannot move (not strings, marks or user
// symbols) are passed over. A triangle's record (kind 35) brings its four
// texts (label, base, "×", height) with the values computed anew; with
// `triangles_only` (the triangle editor) nothing else is taken. False when
// nothing fits.
bool PICK_STRING(double x, double y, double radius, bool next, Picked* picked, bool triangles_only = false);

// One placement of a text: the editor, its window, the marker-leader flag,
// the tilt angle and leader length, and the editor's handlers of the angle
// display and of the mode switches met on the way.
struct Placement {
  enum Kind { kWord, kTriangle, kSurvey } kind = kWord;
  CCB* ccb = nullptr;
  bool* marker = nullptr;
  double* angle = nullptr;
  double leader_length = 3.0;
  // The text line the preview shows: its length, height and first text.
  double text_length = 0.0, text_height = 0.0;
  uint8_t text[81] = {};
  std::function<void()> show_angle;
  std::function<void(int32_t)> on_switch;
};

// The leader points of one placement (up to three; point mode 0 computes
// the last one from the leader length and the tilt angle and answers 5).
// Answers the code that ended it: 0 or 5 with the points in, 1 back from
// the angle, -2 and 9 dropped, 29 next candidate, 7 and 8 ending, 86 the
// text-kind label; the caller writes on 0, 5, 6 or 8 with a point.
int32_t INPUT_DRAGOUT_POINT(Placement& placement, DRAG_POINTS* points);

// The length of the text line of a pick list and its greatest height, as
// the texts will be written (side by side, or `stacked` one under another).
void DRAG_INP_INIT(const PICK_LIST* picks, bool stacked, double* length, double* height);

// The point where a leader to element `id` starts: the midpoint of a line,
// the insertion point of a string, centred string or mark, the position of
// a point element. False for any other element or one that is not there.
bool GET_SENTER_COORD(int32_t id, double* x, double* y);

// A survey point of the entity database: its entity id (the key of its
// coordinate texts' link record), figure point, name (length byte first),
// coordinates and height as the figure database keeps them, and its set
// (-1 when none).
struct SurveyPoint {
  int32_t eid = -1, fip = 0, set = -1;
  uint8_t name[41] = {};
  double x = 0, y = 0, z = 0;
};

}  // namespace svtx

extern "C" {
// What the rubber-band preview shows beside the leader: the leader kind
// (1 to 6, 7 the coordinate texts), the line-end kind of the arrow, the
// tilt angle, whether point mode 0 computes the last segment from the
// cursor (its length), and the text line.
struct RABER_TEXT {
  int32_t kind = 2, line_end = 0;
  double angle = 0, leader_length = 0;
  bool computed = false;
  double length = 0, height = 0;
  const uint8_t* text = nullptr;
};
// Registers the preview on the drag channels and starts it: channel 1 at
// the leader's first point holds the fixed segments, the segment to the
// cursor and the arrow; channel 2 follows the cursor with the text box
// (and the computed last segment, the underline of kinds 3 and 4, the
// marker of kind 5).
void DRAGOUT_RABER(const DRAG_POINTS* points, const RABER_TEXT* text);
// Ends and clears the preview.
void CLEAR_DRAGOUT_RABER();
// Reads a survey point in the number and name field at (line, column) of
// the window: a pick (6) takes the point entity nearest to it, a typed
// number and name (0) the entity of that name; a point that is not found
// or has no coordinates beeps and asks again. Any other code ends the
// input with the point left as it was. The name is kept for the next call.
void UIF_ENM_NON_FUN(int32_t* code, svtx::SurveyPoint* point, CCB* ccb, int32_t line, int32_t column);
}  // extern "C"
