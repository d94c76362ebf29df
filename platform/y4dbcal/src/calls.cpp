// The calls of the interface, each turned into one engine command block.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "drawing.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "y4dbcal/server.h"
#include "y4dbcal/y4dbcal.h"

namespace y4dbcal {

namespace {

// ------------------------------------------------------------------ the call table
//
// Each call of the interface and the engine command code it is sent as.
// Later calls join here. Code 0: the call is answered by the interface
// itself (the view side is not part of this build: picking and view output
// answer as a database-only slot does). Not in the table: DB_OPEN_LONG
// (the slot's ZUMEN_OPEN_LONG, then 9), DB_CLOSE of a file (10, then
// ZUMEN_CLOSE), the string items DB_STR_READ and DB_STR_WRITE (DB_GET,
// DB_PUT), and the element records DB_READ_EX2, DB_WRITE_EX2, DB_READ_EX,
// DB_WRITE_EX, DB_READ, DB_WRITE (records.cpp), made of the calls below.
#define Y4DBCAL_CALLS(X)                                                                 \
  /* open, save, close */                                                                \
  X(DB_OPEN, 9) X(DB_OPEN_SKL, 46) X(DB_CLOSE, 10) X(DB_SAVE, 6) X(DB_SAVE_LONG, -106)    \
  X(GET_ZUMEN_UPDATE_FLG, 110) X(SET_ZUMEN_UPDATE_FLG, 111) X(GET_DB_PAGE_COUNT, 112)     \
  /* element cursor */                                                                   \
  X(DB_SEEK, 11) X(DB_HEAD, 12) X(DB_EOF, 13) X(DB_SKP, 14) X(CUT_SKP, 15) X(DB_GET, 17)  \
  X(DB_PUT, 18) X(DB_IDDEL, 21) X(DB_RTN, 22) X(REP_PRM_STATUS, 25) X(DB_REST_RECORD, 28) \
  /* attributes */                                                                       \
  X(ATT_PNT, 31) X(GET_ATT_PNT, 32) X(ATT_LINE, 33) X(GET_ATT_LINE, 34) X(ATT_FACE, 35)   \
  X(GET_ATT_FACE, 36) X(ATT_SYMB, 37) X(GET_ATT_SYMB, 38) X(ATT_MARK, 39)                 \
  X(GET_ATT_MARK, 40) X(ATT_ARROW, 41) X(GET_ATT_ARROW, 42) X(ATT_LINE_EX, 1404)          \
  X(GET_ATT_LINE_EX, 1405) X(ATT_SYMB_EX, 1406) X(GET_ATT_SYMB_EX, 1407)                  \
  X(ATT_ARROW_EX, 1511) X(GET_ATT_ARROW_EX, 1512) X(ATT_LINE_DETAIL, 1450)                \
  X(GET_ATT_LINE_DETAIL, 1451) X(ATT_SYMB_DETAIL, 1452) X(GET_ATT_SYMB_DETAIL, 1453)      \
  /* layers */                                                                           \
  X(NXT_LAYER, 60) X(DEF_LAYER, 62) X(DEL_LAYER, 63) X(REP_LAYER, 64) X(MAX_LAYER, 65)    \
  X(TRNPW, 66) X(TRNWP, 67) X(DEF_LAYER_EX, 1409) X(REP_LAYER_EX, 1410) X(SET_GNAME, 93)  \
  X(GET_GNAME, 94) X(SET_GNAME_EX, 1454) X(GET_GNAME_EX, 1455)                            \
  /* mode information */                                                                 \
  X(GET_MODE_INF, 121) X(PUT_MODE_INF, 122)                                               \
  /* view fields */                                                                      \
  X(DEF_VFIELD, 52) X(REP_VFIELD, 56) X(MAX_VFNO, 57) X(REP_VFIELD2, 131) X(TRNPE, 132)   \
  X(TRNEP, 133) X(DB_ZUBAN_GET, 23) X(GET_VFNO, 51) X(SCH_VFIELD, 53) X(DEF_CFIELD, 54)    \
  X(DEL_VFIELD, 55) X(TRNAV, 58) X(TRNVA, 59) X(DEF_VFIELD2, 130) X(GET_LYNO, 61)         \
  /* drawing header and paper */                                                         \
  X(SET_VERSION, 81) X(GET_VERSION, 82) X(SET_SYSNAM, 83) X(GET_SYSNAM, 84)               \
  X(SET_PNAME, 85) X(GET_PNAME, 86) X(SET_PFRAME, 87) X(GET_PFRAME, 88) X(SET_PSIZE, 89)  \
  X(GET_PSIZE, 90) X(SET_PMSG, 91) X(GET_PMSG, 92) X(SET_SELNAM, 103) X(GET_SELNAM, 104)  \
  /* pens, colours, line widths */                                                       \
  X(DB_GET_PENINFO, 1430) X(DB_PUT_PENINFO, 1431) X(DB_GET_COLORINFO, 1432)               \
  X(DB_PUT_COLORINFO, 1433) X(DB_SEARCH_COLORINFO, 1434) X(DB_GET_LWIDTHINFO, 1437)       \
  X(DB_PUT_LWIDTHINFO, 1438) X(DB_REP_LWIDTHMAX, 1478) X(DB_ADD_LWIDTHINFO, 1479)         \
  X(DB_DEL_LWIDTHINFO, 1480) X(DB_REP_PENNUMBER, 1481) X(DB_GET_FILLCLRINFO, 1482)        \
  X(DB_PUT_FILLCLRINFO, 1483) X(DB_EXTABLE_SAVE, 1477)                                    \
  /* extended data of elements */                                                        \
  X(DB_GET_PRIM_EXDATA, 1501) X(DB_PUT_PRIM_EXDATA, 1502) X(DB_REP_PRIM_EXDATA, 1503)     \
  X(DB_DEL_PRIM_EXDATA, 1504)                                                             \
  /* extended-data tables and names */                                                   \
  X(DB_GET_EX, 1400) X(DB_PUT_EX, 1401) X(DB_PUT_NAME_EX, 1420) X(DB_GET_NAME_EX, 1462)   \
  /* undo blocks */                                                                      \
  X(DB_BLOCK_START, 301) X(DB_BLOCK_END, 302) X(DB_STEP_RECOVER, 304)                     \
  X(DEF_BREAK_POINT, 305) X(UNDO_LIST_POP_START, 308) X(UNDO_LIST_POP, 309)               \
  /* picking and view output: answered here */                                           \
  X(PIC_PRM, 0) X(FA_PIC_PRM, 0) X(PIC_NEXT_SP, 0) X(PRMPIC_FILL_SET2, 0)                 \
  X(PICSET_DIM_ON, 0) X(PICSET_DIM_OFF, 0) X(VO_COLOR_START, 0) X(VO_COLOR_END, 0)        \
  X(VO_ERASE_START, 0) X(VO_ERASE_END, 0) X(VO_LINE, 0) X(VO_POLYS, 0) X(VO_POLYM, 0)     \
  X(VO_POLYE, 0) X(ID_DIRECT_DISP, 0) X(DB_ZUBAN_SET, 0)

// Gives each call its row in the table, not its command code. The same list generates kCallMap, so
// C_DB_OPEN is 0 and kCallMap[0] holds DB_OPEN with code 9. If the two came from different lists,
// a call would go out under another call's code.
enum Call : int {
#define Y4DBCAL_ENUM(name, code) C_##name,
  Y4DBCAL_CALLS(Y4DBCAL_ENUM)
#undef Y4DBCAL_ENUM
};
// One row of the table. The code is signed because the list holds a negative one, -106 for
// DB_SAVE_LONG, and the braces in the rows make a code outside the int16_t range a compile error.
struct CallMap {
  const char* name;
  int16_t code;
};
constexpr CallMap kCallMap[] = {
#define Y4DBCAL_ROW(name, code) {#name, code},
    Y4DBCAL_CALLS(Y4DBCAL_ROW)
#undef Y4DBCAL_ROW
};

// ------------------------------------------------------------------ command blocks

struct Cmd {
  // Zero-filled for each new command, so a parameter the call leaves unset, such as a null
  // block72, reaches the engine as zeros and not as leftovers of an earlier command.
  uint8_t b[kBlock] = {};
  uint8_t* at(int off) { return b + off; }
  // Fields are addressed by byte offset, and some offsets are odd: ATT_SYMB_DETAIL keeps a double
  // at 315. Go through these accessors, as a cast to double* would be misaligned there.
  int16_t i16(int off) const { return qor::ld_i16(b + off); }
  int32_t i32(int off) const { return qor::ld_i32(b + off); }
  double f64(int off) const { return qor::ld_f64(b + off); }
  void i16(int off, int16_t v) { qor::st_i16(b + off, v); }
  void i32(int off, int32_t v) { qor::st_i32(b + off, v); }
  void f64(int off, double v) { qor::st_f64(b + off, v); }
  // A length-prefixed text of at most `cap` bytes (never a split character).
  void pstr(int off, std::string_view s, size_t cap) { qor::pstr_set(b + off, s, cap); }
  // One length byte stands before the text, so a cap of 16 takes 17 bytes: a name at 288 ends at
  // 304 and the next field starts at 305. A cap of 255 at 288 reaches 543, with the next field at
  // 544. The view looks into this block, so copy the text out before the Cmd goes away.
  std::string_view pstr(int off) const { return qor::pstr_view(b + off); }
};


// Sends the call's command with the caller's control block; the cursor
// comes back into it. False when the block designates no open drawing.
bool run(Call c, uint8_t* dbcb, Cmd& cmd) {
  // A null control block fails here, before anything is sent, so the calls that go straight to run
  // need no null check of their own.
  if (!dbcb) return false;
  // The caller has already stored its parameters; only the code and the control block are filled
  // in here. A parameter written after run would never reach the engine.
  qor::st_i16(cmd.b, kCallMap[c].code);
  std::memcpy(cmd.b + kDbcbOff, dbcb, kDbcb);
  // On failure the caller's control block stays as it was, and the result fields mean nothing:
  // each call must then hand out its own default.
  if (!exec(cmd.b)) return false;
  // Brings back the position and the status byte along with the rest of the control block. DB_GET
  // and cursor_move read their results from there, not from the command.
  std::memcpy(dbcb, cmd.b + kDbcbOff, kDbcb);
  return true;
}

// A cursor call on a drawing that is not open: "not found".
uint8_t not_open(uint8_t* dbcb) {
  // The status is also stored in the control block, so a caller that looks at kRtn1 instead of the
  // returned value sees the same 3. With a null block only the return value can tell.
  if (dbcb) dbcb[kRtn1] = 3;
  return 3;
}

// Shared by the calls that move the cursor. The answer is the status byte the engine left in the
// control block; 3 stands in for it when the command could not be run.
uint8_t cursor_move(Call c, uint8_t* dbcb, int32_t number = 0) {
  Cmd cmd;
  // Only DB_SEEK passes a number; for the other moves the field goes out as 0.
  cmd.i32(286, number);
  if (!run(c, dbcb, cmd)) return not_open(dbcb);
  return dbcb[kRtn1];
}

// Tells the lent drawing from a file name in DB_OPEN: "***" qualifies, while "*a" does not, and
// neither does an empty or null name, which would otherwise pass as having no other character.
bool all_asterisks(const char* name) {
  if (!name || !*name) return false;
  for (const char* p = name; *p; ++p)
    if (*p != '*') return false;
  return true;
}

// Opens the control block on the drawing `id` just opened.
int16_t open_block(uint8_t* dbcb, int16_t id, uint32_t serial, bool skeleton) {
  // The id and serial must be in the control block before run, since run copies that block into
  // the command and the engine finds the drawing by it. A negative id marks a failed open and is
  // stored with serial 0.
  qor::st_i16(dbcb + kDbId, id);
  qor::st_u32(dbcb + kSerial, id < 0 ? 0 : serial);
  if (id < 0) return -1;
  Cmd cmd;
  if (!run(skeleton ? C_DB_OPEN_SKL : C_DB_OPEN, dbcb, cmd)) {
    // The drawing was found but the open command failed, so the id is taken back to -1 and the
    // block does not look open to the caller.
    qor::st_i16(dbcb + kDbId, -1);
    return -1;
  }
  return 0;
}

// Writes a length byte and the text, so the caller's buffer needs cap + 1 bytes: 17 for a cap of
// 16, 81 for 80. A null buffer is skipped, which makes the output optional.
void copy_pstr(uint8_t* out, std::string_view s, size_t cap) {
  if (out) qor::pstr_set(out, s, cap);
}
// Zero-terminated counterpart of copy_pstr. Here cap is the size of the whole buffer with the
// terminator, so it must be at least 1: with 258, at most 257 bytes of text are copied.
void copy_zstr(char* out, std::string_view s, size_t cap) {
  if (!out) return;
  size_t n = std::min(s.size(), cap - 1);
  // Moves the cut back when it would fall inside a character of more than one byte, so a shortened
  // text never ends in half a character.
  n = qor::safe_cut(s, n);
  std::memcpy(out, s.data(), n);
  out[n] = 0;
}
// Looks at no more than cap bytes, so the text may fill the field without a terminator. Null gives
// an empty view, and a longer text is cut at cap bytes.
std::string_view zview(const char* s, size_t cap) {
  if (!s) return {};
  size_t n = 0;
  while (n < cap && s[n]) ++n;
  return {s, n};
}

// Makes an output parameter optional: null is skipped. T is deduced from the pointer and from the
// value, and the two must agree exactly, which is why the defaults are spelled int16_t(0) and not
// 0.
template <typename T>
void put(T* p, T v) {
  if (p) *p = v;
}

}  // namespace

// Same exchange as run, for a caller that brings a whole command block with the command code and
// parameters already in place. Only the control block's part of it is overwritten before sending.
bool control(uint8_t* dbcb, uint8_t* block) {
  if (!dbcb || !block) return false;
  std::memcpy(block + kDbcbOff, dbcb, kDbcb);
  // On failure the caller's dbcb is unchanged, while the command block already carries a copy of
  // it.
  if (!exec(block)) return false;
  std::memcpy(dbcb, block + kDbcbOff, kDbcb);
  return true;
}

}  // namespace y4dbcal

using namespace y4dbcal;

extern "C" {

// ------------------------------------------------------------ open, save, close

int16_t DB_OPEN(uint8_t* dbcb, const char* name) {
  if (!dbcb) return -1;
  uint32_t serial = 0;
  // A name of asterisks alone opens the lent drawing, any other name a file of size class 0. A
  // null name becomes id -1, which open_block turns into a failed open with the control block
  // marked.
  int16_t id = all_asterisks(name) ? open_lent(&serial) : name ? open_file(name, 0, &serial) : int16_t(-1);
  return open_block(dbcb, id, serial, false);
}

// Like DB_OPEN but without the asterisk rule: a path of asterisks is taken as a file path.
int16_t DB_OPEN_LONG(uint8_t* dbcb, const char* path) {
  if (!dbcb) return -1;
  uint32_t serial = 0;
  int16_t id = path ? open_file(path, 0, &serial) : int16_t(-1);
  return open_block(dbcb, id, serial, false);
}

int16_t DB_OPEN_LONG_LENGTH(uint8_t* dbcb, const char* path, int16_t capacity) {
  if (!dbcb) return -1;
  // Only these three capacities are accepted, giving classes 0, 1 and 2. Any other, 16000 for
  // instance, ends with -1 and no attempt to open the file.
  int size_class = capacity == 4000 ? 0 : capacity == 8000 ? 1 : capacity == 32000 ? 2 : -1;
  if (size_class < 0 || !path) {
    // Marks the block as not open, so a caller that ignores the return value does not go on with
    // an id left from an earlier drawing.
    qor::st_i16(dbcb + kDbId, -1);
    return -1;
  }
  uint32_t serial = 0;
  int16_t id = open_file(path, size_class, &serial);
  return open_block(dbcb, id, serial, false);
}

void DB_OPEN_SKL(uint8_t* dbcb) {
  Cmd cmd;
  run(C_DB_OPEN_SKL, dbcb, cmd);
}

// The id is set to -1 only after the close succeeded; when it fails, the control block keeps its
// id and the caller gets -1.
int16_t DB_CLOSE(uint8_t* dbcb) {
  if (!dbcb || !close_drawing(dbcb)) return -1;
  qor::st_i16(dbcb + kDbId, -1);
  return 0;
}

void DB_SAVE(uint8_t* dbcb, uint8_t* name16) {
  Cmd cmd;
  // The name comes back in the command block, and a failed save gives an empty name. As there is
  // no return value, the empty name is the only sign of failure here. The buffer needs 17 bytes.
  copy_pstr(name16, run(C_DB_SAVE, dbcb, cmd) ? cmd.pstr(286) : std::string_view{}, 16);
}

// Same as DB_SAVE with room for a longer name: up to 80 bytes of text, so the caller's buffer
// needs 81.
void DB_SAVE_LONG(uint8_t* dbcb, uint8_t* name80) {
  Cmd cmd;
  copy_pstr(name80, run(C_DB_SAVE_LONG, dbcb, cmd) ? cmd.pstr(286) : std::string_view{}, 80);
}

int32_t GET_DB_PAGE_COUNT(uint8_t* dbcb, int16_t kind) {
  Cmd cmd;
  cmd.b[286] = kind == 1 ? 1 : 0;
  // The count is read as unsigned and then widened, so 40000 pages come back as 40000 and not as a
  // negative number. A kind other than 1 counts as 0, and a failed call answers 0.
  return run(C_GET_DB_PAGE_COUNT, dbcb, cmd) ? int32_t(qor::ld_u16(cmd.at(287))) : 0;
}

uint8_t GET_ZUMEN_UPDATE_FLG(uint8_t* dbcb) {
  Cmd cmd;
  // A drawing that cannot be reached answers 0, the same as one whose flag is clear.
  return run(C_GET_ZUMEN_UPDATE_FLG, dbcb, cmd) && cmd.b[286] != 0;
}

void SET_ZUMEN_UPDATE_FLG(uint8_t* dbcb) {
  Cmd cmd;
  run(C_SET_ZUMEN_UPDATE_FLG, dbcb, cmd);
}

// ------------------------------------------------------------ element cursor

uint8_t DB_HEAD(uint8_t* dbcb) { return cursor_move(C_DB_HEAD, dbcb); }
uint8_t DB_EOF(uint8_t* dbcb) { return cursor_move(C_DB_EOF, dbcb); }
uint8_t DB_SEEK(uint8_t* dbcb, int32_t number) { return cursor_move(C_DB_SEEK, dbcb, number); }
uint8_t DB_SKP(uint8_t* dbcb) { return cursor_move(C_DB_SKP, dbcb); }
uint8_t CUT_SKP(uint8_t* dbcb) { return cursor_move(C_CUT_SKP, dbcb); }
// 0 deleted; 1 no such live element (or the drawing is not open). The
// cursor stays where it is.
uint8_t DB_IDDEL(uint8_t* dbcb, int32_t number) {
  Cmd status;
  status.i32(286, number);
  // The status is asked first so that an element already deleted is answered with 1 and no delete
  // command is sent for it. Byte 292 is the deleted flag that REP_PRM_STATUS also hands out.
  if (!run(C_REP_PRM_STATUS, dbcb, status) || status.b[292] != 0) return 1;
  Cmd cmd;
  cmd.i32(286, number);
  return run(C_DB_IDDEL, dbcb, cmd) ? 0 : 1;
}

int16_t DB_RTN(uint8_t* dbcb, int32_t* number) {
  Cmd cmd;
  if (!run(C_DB_RTN, dbcb, cmd)) {
    // The element number is cleared on failure, so the caller does not keep using an old one; the
    // return value is then the 3 of not_open.
    put(number, int32_t(0));
    return not_open(dbcb);
  }
  put(number, cmd.i32(286));
  return cmd.i16(290);
}

// Element data move in pieces that fit the block (448 bytes from 288).
constexpr int kPiece = kBlock - 288;

// Reads count bytes at the cursor, one command per piece: 1000 bytes go as 448, 448 and 104. The
// cursor in the control block moves on with each command, so the next piece starts where the last
// one ended.
uint8_t DB_GET(uint8_t* dbcb, void* buffer, int16_t count) {
  if (!buffer || count < 0) return not_open(dbcb);
  auto* out = static_cast<uint8_t*>(buffer);
  int left = count;
  // The test stands at the end so that a count of 0 still sends one command and returns a real
  // status.
  do {
    int n = std::min(left, kPiece);
    Cmd cmd;
    cmd.i16(286, int16_t(n));
    // The position is noted before the command, because run overwrites the control block; the
    // bytes delivered are the difference between the two positions. Reading it after run would
    // always give 0.
    uint16_t pos = dbcb ? qor::ld_u16(dbcb + kPos) : 0;
    if (!run(C_DB_GET, dbcb, cmd)) return not_open(dbcb);
    uint8_t r = dbcb[kRtn1];
    int got = int(qor::ld_u16(dbcb + kPos)) - int(pos);
    // Statuses 0 and 2 may come with data. With any other status nothing is copied from this
    // piece, though earlier pieces are already in the buffer.
    if (r != 0 && r != 2) return r;
    // Keeps the copy within the piece, whatever the two positions say: a cursor that moved
    // backwards counts as 0 bytes, and one that moved further than asked counts as n.
    got = std::clamp(got, 0, n);
    std::memcpy(out, cmd.at(288), size_t(got));
    out += got;
    left -= got;
    // A short piece or a status 2 ends the read. Its bytes have been copied, and the caller learns
    // from the status that the buffer may not be full.
    if (r != 0 || got < n) return r;
  } while (left > 0);
  return dbcb[kRtn1];
}

// Writes in pieces of up to 448 bytes at the moving cursor, as DB_GET reads. A count of 0 sends
// one empty command, so the status is still set.
uint8_t DB_PUT(uint8_t* dbcb, const void* data, int16_t count) {
  if (!data || count < 0) return not_open(dbcb);
  auto* in = static_cast<const uint8_t*>(data);
  int left = count;
  do {
    int n = std::min(left, kPiece);
    Cmd cmd;
    cmd.i16(286, int16_t(n));
    std::memcpy(cmd.at(288), in, size_t(n));
    if (!run(C_DB_PUT, dbcb, cmd)) return not_open(dbcb);
    // Status 3 stops the write at once; pieces sent before it are not taken back. Other statuses
    // let the loop go on, and the one from the last piece is returned.
    if (dbcb[kRtn1] == 3) return 3;
    in += n;
    left -= n;
  } while (left > 0);
  return dbcb[kRtn1];
}

void DB_REST_RECORD(uint8_t* dbcb, int16_t* rest) {
  Cmd cmd;
  // The engine's field is loaded as unsigned and handed over as int16_t. Failure gives 0, the same
  // as nothing left.
  put(rest, run(C_DB_REST_RECORD, dbcb, cmd) ? int16_t(qor::ld_u16(cmd.at(290))) : int16_t(0));
}

void REP_PRM_STATUS(uint8_t* dbcb, int32_t number, int16_t* length, uint8_t* deleted, uint8_t* written,
                    int16_t* kind, int16_t* layer, int16_t* vfno) {
  Cmd cmd;
  cmd.i32(286, number);
  bool ok = run(C_REP_PRM_STATUS, dbcb, cmd);
  put(length, ok ? int16_t(qor::ld_u16(cmd.at(290))) : int16_t(0));
  // A failed call reports the element as deleted, with the other values 0, so code that tests this
  // flag passes over it.
  put(deleted, ok ? cmd.b[292] : uint8_t(1));
  put(written, ok ? cmd.b[293] : uint8_t(0));
  put(kind, ok ? cmd.i16(294) : int16_t(0));
  put(layer, ok ? cmd.i16(296) : int16_t(0));
  put(vfno, ok ? cmd.i16(298) : int16_t(0));
}

// Reads a string item of 82 bytes: a 2-byte length, then 80 bytes of text. The caller gets one
// length byte, the text and a terminator, so the buffer needs 82 bytes for a full string.
void DB_STR_READ(uint8_t* dbcb, uint8_t* out) {
  uint8_t b[82] = {};
  // Clears the buffer on status 3, so the length becomes 0 and the caller receives an empty string
  // and not part of one.
  if (DB_GET(dbcb, b, 82) == 3) std::memset(b, 0, sizeof b);
  // The stored length comes from the drawing and is held to 0..80 before it is used as a copy
  // size; a value of 200 becomes 80 and a negative one 0.
  int n = std::clamp<int>(qor::ld_i16(b), 0, 80);
  // Tested only after DB_GET, so a null buffer still moves the cursor past the item.
  if (!out) return;
  out[0] = uint8_t(n);
  std::memcpy(out + 1, b + 2, size_t(n));
  out[n + 1] = 0;
}

void DB_STR_WRITE(uint8_t* dbcb, const uint8_t* text) {
  if (!text) return;
  // The cap of 83 matches the buffer: 2 length bytes and 83 of text make 85. Only the used part is
  // sent, so a text of 5 characters writes 7 bytes.
  int n = std::min<int>(text[0], 83);
  uint8_t b[85];
  qor::st_i16(b, int16_t(n));
  std::memcpy(b + 2, text + 1, size_t(n));
  DB_PUT(dbcb, b, int16_t(n + 2));
}

// ------------------------------------------------------------ attributes

int16_t ATT_PNT(uint8_t* dbcb, int16_t pen) {
  Cmd cmd;
  cmd.i16(286, pen);
  // The attribute number comes back right behind the inputs, here at 288, and -1 tells that the
  // command could not be run. GET_ATT_PNT places the number in that same field to ask for the
  // attribute.
  return run(C_ATT_PNT, dbcb, cmd) ? cmd.i16(288) : int16_t(-1);
}

int16_t ATT_LINE(uint8_t* dbcb, int16_t pen, int16_t kind, double a, double b, double c) {
  Cmd cmd;
  cmd.i16(286, pen);
  cmd.i16(288, kind);
  cmd.f64(290, a);
  cmd.f64(298, b);
  cmd.f64(306, c);
  return run(C_ATT_LINE, dbcb, cmd) ? cmd.i16(314) : int16_t(-1);
}

// The segs10 array must hold ten floats, since 40 bytes are copied whatever nseg says. A null
// array leaves ten zeros in the command.
int16_t ATT_LINE_EX(uint8_t* dbcb, int16_t pen, int16_t kind, uint8_t nseg, const float* segs10) {
  Cmd cmd;
  cmd.i16(286, pen);
  cmd.i16(288, kind);
  cmd.i16(290, nseg);
  if (segs10) std::memcpy(cmd.at(292), segs10, 40);
  return run(C_ATT_LINE_EX, dbcb, cmd) ? cmd.i16(332) : int16_t(-1);
}

int16_t ATT_FACE(uint8_t* dbcb, int16_t pen, int16_t pattern) {
  Cmd cmd;
  cmd.i16(286, pen);
  cmd.i16(288, pattern);
  return run(C_ATT_FACE, dbcb, cmd) ? cmd.i16(290) : int16_t(-1);
}

// The symbol, mark and arrow attributes share one layout: two 16-bit values at 286 and 288, a
// double at 290 and the number at 298. get_three reads the same layout back.
static int16_t att_three(Call c, uint8_t* dbcb, int16_t v1, int16_t v2, double size) {
  Cmd cmd;
  cmd.i16(286, v1);
  cmd.i16(288, v2);
  cmd.f64(290, size);
  return run(c, dbcb, cmd) ? cmd.i16(298) : int16_t(-1);
}

int16_t ATT_SYMB(uint8_t* dbcb, int16_t pen, int16_t font, double size) {
  return att_three(C_ATT_SYMB, dbcb, pen, font, size);
}
int16_t ATT_MARK(uint8_t* dbcb, int16_t pen, int16_t mark, double size) {
  return att_three(C_ATT_MARK, dbcb, pen, mark, size);
}
int16_t ATT_ARROW(uint8_t* dbcb, int16_t kind, int16_t code, double size) {
  return att_three(C_ATT_ARROW, dbcb, kind, code, size);
}

int16_t ATT_SYMB_EX(uint8_t* dbcb, int16_t pen, int16_t font, double size, double ratio, uint8_t italic) {
  Cmd cmd;
  cmd.i16(286, pen);
  cmd.i16(288, font);
  cmd.f64(290, size);
  cmd.f64(298, ratio);
  // Any nonzero value is sent as 1. This single byte puts the result that follows at the odd
  // offset 307.
  cmd.b[306] = italic ? 1 : 0;
  return run(C_ATT_SYMB_EX, dbcb, cmd) ? cmd.i16(307) : int16_t(-1);
}

int16_t ATT_ARROW_EX(uint8_t* dbcb, int16_t skind, int16_t spos, double ssize, int16_t ekind, int16_t epos,
                     double esize) {
  Cmd cmd;
  // Unlike the other attribute calls, 286 is left free here: it is where the number comes back,
  // and the six inputs start at 288.
  cmd.i16(288, skind);
  cmd.i16(290, spos);
  cmd.f64(292, ssize);
  cmd.i16(300, ekind);
  cmd.i16(302, epos);
  cmd.f64(304, esize);
  return run(C_ATT_ARROW_EX, dbcb, cmd) ? cmd.i16(286) : int16_t(-1);
}

int16_t GET_ATT_PNT(uint8_t* dbcb, int16_t no, int16_t* pen) {
  Cmd cmd;
  cmd.i16(288, no);
  // The outputs are written only after success, so on -1 the caller's variables keep what they
  // held. The other attribute queries do the same, apart from the name in GET_ATT_LINE_DETAIL.
  if (!run(C_GET_ATT_PNT, dbcb, cmd)) return -1;
  put(pen, cmd.i16(286));
  return 0;
}

int16_t GET_ATT_LINE(uint8_t* dbcb, int16_t no, int16_t* pen, int16_t* kind, double* a, double* b, double* c) {
  Cmd cmd;
  cmd.i16(314, no);
  if (!run(C_GET_ATT_LINE, dbcb, cmd)) return -1;
  put(pen, cmd.i16(286));
  put(kind, cmd.i16(288));
  put(a, cmd.f64(290));
  put(b, cmd.f64(298));
  put(c, cmd.f64(306));
  return 0;
}

int16_t GET_ATT_LINE_EX(uint8_t* dbcb, int16_t no, int16_t* pen, int16_t* kind, uint8_t* nseg, float* segs10) {
  Cmd cmd;
  // The number goes first here, so the fields do not line up with ATT_LINE_EX: pen is at 288, not
  // 286, and nseg is a single byte, which moves the floats to 293. Offsets cannot be copied from
  // one call to the other.
  cmd.i16(286, no);
  if (!run(C_GET_ATT_LINE_EX, dbcb, cmd)) return -1;
  put(pen, cmd.i16(288));
  put(kind, cmd.i16(290));
  put(nseg, cmd.b[292]);
  if (segs10) std::memcpy(segs10, cmd.at(293), 40);
  // On success the value returned is the engine's own, read behind the floats (293 + 40 = 333),
  // and not a fixed 0.
  return cmd.i16(333);
}

int16_t GET_ATT_FACE(uint8_t* dbcb, int16_t no, int16_t* pen, int16_t* pattern) {
  Cmd cmd;
  cmd.i16(290, no);
  if (!run(C_GET_ATT_FACE, dbcb, cmd)) return -1;
  put(pen, cmd.i16(286));
  put(pattern, cmd.i16(288));
  return 0;
}

// Reads back what att_three stores. The number goes into 298, the field where att_three finds it,
// and the other three fields keep their places.
static int16_t get_three(Call c, uint8_t* dbcb, int16_t no, int16_t* v1, int16_t* v2, double* size) {
  Cmd cmd;
  cmd.i16(298, no);
  if (!run(c, dbcb, cmd)) return -1;
  put(v1, cmd.i16(286));
  put(v2, cmd.i16(288));
  put(size, cmd.f64(290));
  return 0;
}

int16_t GET_ATT_SYMB(uint8_t* dbcb, int16_t no, int16_t* pen, int16_t* font, double* size) {
  return get_three(C_GET_ATT_SYMB, dbcb, no, pen, font, size);
}
int16_t GET_ATT_MARK(uint8_t* dbcb, int16_t no, int16_t* pen, int16_t* mark, double* size) {
  return get_three(C_GET_ATT_MARK, dbcb, no, pen, mark, size);
}
int16_t GET_ATT_ARROW(uint8_t* dbcb, int16_t no, int16_t* kind, int16_t* code, double* size) {
  return get_three(C_GET_ATT_ARROW, dbcb, no, kind, code, size);
}

int16_t GET_ATT_SYMB_EX(uint8_t* dbcb, int16_t no, int16_t* pen, int16_t* font, double* size, double* ratio,
                        uint8_t* italic) {
  Cmd cmd;
  // As in GET_ATT_LINE_EX the number comes first, so each field lies 2 bytes further on than in
  // ATT_SYMB_EX: size at 292 against 290, ratio at 300 against 298.
  cmd.i16(286, no);
  if (!run(C_GET_ATT_SYMB_EX, dbcb, cmd)) return -1;
  put(pen, cmd.i16(288));
  put(font, cmd.i16(290));
  put(size, cmd.f64(292));
  put(ratio, cmd.f64(300));
  put(italic, cmd.b[308]);
  return cmd.i16(309);
}

int16_t GET_ATT_ARROW_EX(uint8_t* dbcb, int16_t no, int16_t* skind, int16_t* spos, double* ssize,
                         int16_t* ekind, int16_t* epos, double* esize) {
  Cmd cmd;
  cmd.i16(286, no);
  if (!run(C_GET_ATT_ARROW_EX, dbcb, cmd)) return -1;
  put(skind, cmd.i16(288));
  put(spos, cmd.i16(290));
  put(ssize, cmd.f64(292));
  put(ekind, cmd.i16(300));
  put(epos, cmd.i16(302));
  put(esize, cmd.f64(304));
  return 0;
}

int16_t ATT_LINE_DETAIL(uint8_t* dbcb, int16_t pen, int16_t kind, uint8_t nseg, const float* segs10,
                        const char* name) {
  Cmd cmd;
  cmd.i16(286, pen);
  cmd.i16(288, kind);
  cmd.i16(290, nseg);
  if (segs10) std::memcpy(cmd.at(292), segs10, 40);
  // The name takes 332 to 587, one length byte and 255 of text, so the number comes back at 588. A
  // longer name is cut, never in the middle of a character.
  cmd.pstr(332, zview(name, 255), 255);
  return run(C_ATT_LINE_DETAIL, dbcb, cmd) ? cmd.i16(588) : int16_t(-1);
}

int16_t GET_ATT_LINE_DETAIL(uint8_t* dbcb, int16_t no, int16_t* pen, int16_t* kind, uint8_t* nseg,
                            float* segs10, char* name) {
  Cmd cmd;
  cmd.i16(588, no);
  if (!run(C_GET_ATT_LINE_DETAIL, dbcb, cmd)) {
    // The name is emptied on failure, while the number outputs stay untouched.
    copy_zstr(name, {}, 258);
    return -1;
  }
  put(pen, cmd.i16(286));
  put(kind, cmd.i16(288));
  // The count is a 16-bit field in the command, as ATT_LINE_DETAIL stores it, and is narrowed to
  // the caller's byte.
  put(nseg, uint8_t(cmd.i16(290)));
  if (segs10) std::memcpy(segs10, cmd.at(292), 40);
  copy_zstr(name, cmd.pstr(332), 258);
  return cmd.i16(590);
}

int16_t ATT_SYMB_DETAIL(uint8_t* dbcb, int16_t pen, int16_t font, double size, double ratio, double slant,
                        uint8_t base, double spacing) {
  Cmd cmd;
  cmd.i16(286, pen);
  cmd.i16(288, font);
  cmd.f64(290, size);
  cmd.f64(298, ratio);
  cmd.f64(306, slant);
  cmd.b[314] = base;
  cmd.f64(315, spacing);
  return run(C_ATT_SYMB_DETAIL, dbcb, cmd) ? cmd.i16(323) : int16_t(-1);
}

int16_t GET_ATT_SYMB_DETAIL(uint8_t* dbcb, int16_t no, int16_t* pen, int16_t* font, double* size,
                            double* ratio, double* slant, uint8_t* base, double* spacing) {
  Cmd cmd;
  // The number is put at 323, where ATT_SYMB_DETAIL returns it; the fields before it share their
  // offsets with that call. The engine's own result follows at 325.
  cmd.i16(323, no);
  if (!run(C_GET_ATT_SYMB_DETAIL, dbcb, cmd)) return -1;
  put(pen, cmd.i16(286));
  put(font, cmd.i16(288));
  put(size, cmd.f64(290));
  put(ratio, cmd.f64(298));
  put(slant, cmd.f64(306));
  put(base, cmd.b[314]);
  put(spacing, cmd.f64(315));
  return cmd.i16(325);
}

// ------------------------------------------------------------ layers

void MAX_LAYER(uint8_t* dbcb, int16_t* max) {
  Cmd cmd;
  put(max, run(C_MAX_LAYER, dbcb, cmd) ? cmd.i16(286) : int16_t(0));
}

void NXT_LAYER(uint8_t* dbcb, int16_t layer, int16_t* next, int16_t* status) {
  Cmd cmd;
  cmd.i16(286, layer);
  bool ok = run(C_NXT_LAYER, dbcb, cmd);
  // The results are read from 305 and 381, behind the room of a layer's name and data. A failed
  // call gives layer 0 with status 1, so a loop over the layers should test the status.
  put(next, ok ? cmd.i16(305) : int16_t(0));
  put(status, ok ? cmd.i16(381) : int16_t(1));
}

void GET_LYNO(uint8_t* dbcb, int16_t* layer) {
  Cmd cmd;
  put(layer, run(C_GET_LYNO, dbcb, cmd) ? cmd.i16(286) : int16_t(0));
}

// The layer's data follow the number: name at 288, v1 at 305, v2 at 307, 72 bytes at 309 and the
// status at 381. DEF_LAYER writes the same fields except the status.
void REP_LAYER(uint8_t* dbcb, int16_t layer, uint8_t* name, int16_t* v1, int16_t* v2, void* block72,
               int16_t* status) {
  Cmd cmd;
  cmd.i16(286, layer);
  bool ok = run(C_REP_LAYER, dbcb, cmd);
  copy_pstr(name, ok ? cmd.pstr(288) : std::string_view{}, 16);
  put(v1, ok ? cmd.i16(305) : int16_t(0));
  put(v2, ok ? cmd.i16(307) : int16_t(0));
  // block72 must have room for 72 bytes. It is filled even when the call fails, so look at the
  // status before using it.
  if (block72) std::memcpy(block72, cmd.at(309), 72);
  put(status, ok ? cmd.i16(381) : int16_t(1));
}

void DEF_LAYER(uint8_t* dbcb, int16_t layer, const uint8_t* name, int16_t v1, int16_t v2, const void* block72) {
  Cmd cmd;
  cmd.i16(286, layer);
  cmd.pstr(288, name ? qor::pstr_view(name) : std::string_view{}, 16);
  cmd.i16(305, v1);
  cmd.i16(307, v2);
  if (block72) std::memcpy(cmd.at(309), block72, 72);
  run(C_DEF_LAYER, dbcb, cmd);
}

void REP_LAYER_EX(uint8_t* dbcb, int16_t layer, char* name, int16_t* colour, int16_t* v1, int16_t* v2,
                  void* block72, uint8_t* flag, int16_t* status) {
  Cmd cmd;
  cmd.i16(286, layer);
  bool ok = run(C_REP_LAYER_EX, dbcb, cmd);
  // The text holds at most 255 bytes after its length byte, so with the terminator no more than
  // 256 bytes reach the caller's buffer.
  copy_zstr(name, ok ? cmd.pstr(288) : std::string_view{}, 258);
  put(colour, ok ? cmd.i16(544) : int16_t(0));
  put(v1, ok ? cmd.i16(546) : int16_t(0));
  put(v2, ok ? cmd.i16(548) : int16_t(0));
  if (block72) std::memcpy(block72, cmd.at(550), 72);
  // Set to 1 on every call, success or not; the engine's answer plays no part in it.
  put(flag, uint8_t(1));
  put(status, ok ? cmd.i16(622) : int16_t(1));
}

// The unnamed fourth parameter is ignored; the colour is taken from the last one. The fields lie
// as in REP_LAYER_EX: colour 544, v1 546, v2 548, then the 72 bytes at 550.
void DEF_LAYER_EX(uint8_t* dbcb, int16_t layer, const char* name, int16_t, int16_t v1, int16_t v2,
                  const void* block72, int16_t colour) {
  Cmd cmd;
  cmd.i16(286, layer);
  cmd.pstr(288, zview(name, 255), 255);
  cmd.i16(544, colour);
  cmd.i16(546, v1);
  cmd.i16(548, v2);
  if (block72) std::memcpy(cmd.at(550), block72, 72);
  run(C_DEF_LAYER_EX, dbcb, cmd);
}

int16_t DEL_LAYER(uint8_t* dbcb, int16_t layer) {
  Cmd cmd;
  cmd.i16(286, layer);
  // 0 means that the command was run. No result field is looked at, so it does not tell whether
  // the layer existed.
  return run(C_DEL_LAYER, dbcb, cmd) ? int16_t(0) : int16_t(-1);
}

void GET_GNAME(uint8_t* dbcb, int16_t index, uint8_t* name) {
  Cmd cmd;
  cmd.i16(286, index);
  copy_pstr(name, run(C_GET_GNAME, dbcb, cmd) ? cmd.pstr(288) : std::string_view{}, 16);
}

void SET_GNAME(uint8_t* dbcb, int16_t index, const uint8_t* name) {
  Cmd cmd;
  cmd.i16(286, index);
  cmd.pstr(288, name ? qor::pstr_view(name) : std::string_view{}, 16);
  run(C_SET_GNAME, dbcb, cmd);
}

uint8_t GET_GNAME_EX(uint8_t* dbcb, int16_t index, char* buf) {
  Cmd cmd;
  cmd.i16(286, index);
  bool ok = run(C_GET_GNAME_EX, dbcb, cmd);
  copy_zstr(buf, ok ? cmd.pstr(288) : std::string_view{}, 258);
  // Byte 544, right behind the longest name, is the engine's own answer; 0 is returned both when
  // it is clear and when the command could not be run.
  return ok && cmd.b[544] != 0;
}

void SET_GNAME_EX(uint8_t* dbcb, int16_t index, const char* text) {
  Cmd cmd;
  cmd.i16(286, index);
  cmd.pstr(288, zview(text, 255), 255);
  run(C_SET_GNAME_EX, dbcb, cmd);
}

// Common path of the coordinate conversions. The offsets in and out each name a pair of doubles, x
// and then y 8 bytes later.
static void transform(Call c, uint8_t* dbcb, int16_t number, double x, double y, double* X, double* Y,
                      int in, int out) {
  Cmd cmd;
  cmd.i16(286, number);
  cmd.f64(in, x);
  cmd.f64(in + 8, y);
  bool ok = run(c, dbcb, cmd);
  // On failure the point comes back unconverted, and there is no status to tell it apart from a
  // conversion that changes nothing.
  put(X, ok ? cmd.f64(out) : x);
  put(Y, ok ? cmd.f64(out + 8) : y);
}

void TRNPW(uint8_t* dbcb, int16_t layer, double x, double y, double* X, double* Y) {
  transform(C_TRNPW, dbcb, layer, x, y, X, Y, 288, 304);
}
void TRNWP(uint8_t* dbcb, int16_t layer, double x, double y, double* X, double* Y) {
  transform(C_TRNWP, dbcb, layer, x, y, X, Y, 288, 304);
}

// ------------------------------------------------------------ mode information

// Pieces of at most 446 bytes (from 290).
constexpr int kModePiece = kBlock - 290;

int16_t GET_MODE_INF(uint8_t* dbcb, int16_t offset, void* buffer, int16_t length) {
  // The sum is computed as int, so two large int16_t values cannot wrap round and pass the test:
  // 30000 + 30000 gives 60000 and is refused.
  if (!buffer || offset < 0 || length < 0 || offset + length > 2048) return -1;
  auto* out = static_cast<uint8_t*>(buffer);
  for (int done = 0; done < length;) {
    // A read of 1000 bytes from offset 100 takes three commands: 446 from 100, 446 from 546 and
    // 108 from 992.
    int n = std::min(int(length) - done, kModePiece);
    Cmd cmd;
    cmd.i16(286, int16_t(offset + done));
    cmd.i16(288, int16_t(n));
    // When a later piece fails, the buffer already holds the earlier ones, so its content should
    // not be used after -1.
    if (!run(C_GET_MODE_INF, dbcb, cmd)) return -1;
    std::memcpy(out + done, cmd.at(290), size_t(n));
    done += n;
  }
  // With a length of 0 the loop sends nothing. A query that changes no data takes its place, so
  // that a drawing that is not open still gives -1.
  if (length == 0) {
    Cmd cmd;
    if (!run(C_GET_ZUMEN_UPDATE_FLG, dbcb, cmd)) return -1;
  }
  return 0;
}

// Mirror of GET_MODE_INF with the same limits and pieces. If a later piece fails, the earlier ones
// have already been sent, so -1 does not mean that nothing was written.
int16_t PUT_MODE_INF(uint8_t* dbcb, int16_t offset, const void* data, int16_t length) {
  if (!data || offset < 0 || length < 0 || offset + length > 2048) return -1;
  auto* in = static_cast<const uint8_t*>(data);
  for (int done = 0; done < length;) {
    int n = std::min(int(length) - done, kModePiece);
    Cmd cmd;
    cmd.i16(286, int16_t(offset + done));
    cmd.i16(288, int16_t(n));
    std::memcpy(cmd.at(290), in + done, size_t(n));
    if (!run(C_PUT_MODE_INF, dbcb, cmd)) return -1;
    done += n;
  }
  if (length == 0) {
    Cmd cmd;
    if (!run(C_GET_ZUMEN_UPDATE_FLG, dbcb, cmd)) return -1;
  }
  return 0;
}

// ------------------------------------------------------------ view fields

void MAX_VFNO(uint8_t* dbcb, int16_t* number) {
  Cmd cmd;
  put(number, run(C_MAX_VFNO, dbcb, cmd) ? cmd.i16(286) : int16_t(0));
}

void REP_VFIELD(uint8_t* dbcb, int16_t number, DBCAL_VFIELD* out) {
  Cmd cmd;
  cmd.i16(286, number);
  bool ok = run(C_REP_VFIELD, dbcb, cmd);
  // The structure is copied byte for byte, so the layout of DBCAL_VFIELD must match the command
  // from 288 on; a member added or moved would shift what the caller reads.
  if (out) std::memcpy(out, cmd.at(288), sizeof *out);
  // A failed call leaves the structure all zero. DEL_VFIELD relies on this: a number of 0 tells it
  // that there is no such field.
  if (out && !ok) std::memset(out, 0, sizeof *out);
}

void REP_VFIELD2(uint8_t* dbcb, int16_t number, uint8_t* star, DBCAL_VFIELD* out) {
  Cmd cmd;
  cmd.i16(286, number);
  bool ok = run(C_REP_VFIELD2, dbcb, cmd);
  put(star, ok ? cmd.b[288] : uint8_t(0));
  // The star flag takes byte 288 and the field starts at 290, 2 bytes later than in REP_VFIELD.
  // DEF_VFIELD2 writes the same layout.
  if (out) std::memcpy(out, cmd.at(290), sizeof *out);
  if (out && !ok) std::memset(out, 0, sizeof *out);
}

void DEF_VFIELD(uint8_t* dbcb, int16_t number, const uint8_t* name, const void* block72) {
  Cmd cmd;
  cmd.i16(286, number);
  cmd.pstr(288, name ? qor::pstr_view(name) : std::string_view{}, 16);
  if (block72) std::memcpy(cmd.at(305), block72, 72);
  run(C_DEF_VFIELD, dbcb, cmd);
}

void GET_VFNO(uint8_t* dbcb, int16_t* number) {
  Cmd cmd;
  put(number, run(C_GET_VFNO, dbcb, cmd) ? cmd.i16(286) : int16_t(0));
}

void SCH_VFIELD(uint8_t* dbcb, const uint8_t* name, int16_t* number) {
  Cmd cmd;
  cmd.pstr(288, name ? qor::pstr_view(name) : std::string_view{}, 16);
  put(number, run(C_SCH_VFIELD, dbcb, cmd) ? cmd.i16(303) : int16_t(0));
}

void DEF_CFIELD(uint8_t* dbcb, int16_t number) {
  Cmd cmd;
  cmd.i16(286, number);
  run(C_DEF_CFIELD, dbcb, cmd);
}

int16_t DEL_VFIELD(uint8_t* dbcb, int16_t number) {
  DBCAL_VFIELD vf{};
  REP_VFIELD(dbcb, number, &vf);
  // The field is looked up first, so deleting a number that is not defined gives -1 and sends no
  // delete command.
  if (vf.number == 0) return -1;
  Cmd cmd;
  cmd.i16(286, number);
  return run(C_DEL_VFIELD, dbcb, cmd) ? int16_t(0) : int16_t(-1);
}

void DEF_VFIELD2(uint8_t* dbcb, int32_t star, const DBCAL_VFIELD* field) {
  if (!field) return;
  Cmd cmd;
  // Only a star of exactly 1 sets the flag; any other value, 2 included, is sent as 0.
  cmd.b[288] = star == 1 ? 1 : 0;
  std::memcpy(cmd.at(290), field, sizeof *field);
  run(C_DEF_VFIELD2, dbcb, cmd);
}

void TRNAV(uint8_t* dbcb, int16_t number, double x, double y, double* X, double* Y) {
  transform(C_TRNAV, dbcb, number, x, y, X, Y, 288, 304);
}
void TRNVA(uint8_t* dbcb, int16_t number, double x, double y, double* X, double* Y) {
  transform(C_TRNVA, dbcb, number, x, y, X, Y, 288, 304);
}

void DB_ZUBAN_GET(uint8_t* dbcb, int16_t* number) {
  Cmd cmd;
  put(number, run(C_DB_ZUBAN_GET, dbcb, cmd) ? cmd.i16(286) : int16_t(0));
}

void TRNPE(uint8_t* dbcb, int16_t number, double x, double y, double* X, double* Y) {
  // One command layout serves both directions: TRNPE reads its input at 397 and its result at 381,
  // TRNEP the other way round. Swapping the two offsets would return the result from the wrong
  // pair.
  transform(C_TRNPE, dbcb, number, x, y, X, Y, 397, 381);
}
void TRNEP(uint8_t* dbcb, int16_t number, double x, double y, double* X, double* Y) {
  transform(C_TRNEP, dbcb, number, x, y, X, Y, 381, 397);
}

// ------------------------------------------------------------ drawing header and paper

void SET_VERSION(uint8_t* dbcb, int16_t version) {
  Cmd cmd;
  cmd.i16(286, version);
  run(C_SET_VERSION, dbcb, cmd);
}
void GET_VERSION(uint8_t* dbcb, int16_t* version) {
  Cmd cmd;
  put(version, run(C_GET_VERSION, dbcb, cmd) ? cmd.i16(286) : int16_t(0));
}

// Shared by the calls that store a name of up to 16 bytes with a number. The name fills 286 to
// 302, which puts the number at 303; get_name_value reads the same places.
static void set_name_value(Call c, uint8_t* dbcb, const uint8_t* name, int16_t number) {
  Cmd cmd;
  cmd.pstr(286, name ? qor::pstr_view(name) : std::string_view{}, 16);
  cmd.i16(303, number);
  run(c, dbcb, cmd);
}
static void get_name_value(Call c, uint8_t* dbcb, uint8_t* name, int16_t* number) {
  Cmd cmd;
  bool ok = run(c, dbcb, cmd);
  copy_pstr(name, ok ? cmd.pstr(286) : std::string_view{}, 16);
  put(number, ok ? cmd.i16(303) : int16_t(0));
}
void SET_SYSNAM(uint8_t* dbcb, const uint8_t* name, int16_t number) {
  set_name_value(C_SET_SYSNAM, dbcb, name, number);
}
void GET_SYSNAM(uint8_t* dbcb, uint8_t* name, int16_t* number) { get_name_value(C_GET_SYSNAM, dbcb, name, number); }
void SET_PNAME(uint8_t* dbcb, const uint8_t* name, int16_t number) {
  set_name_value(C_SET_PNAME, dbcb, name, number);
}
void GET_PNAME(uint8_t* dbcb, uint8_t* name, int16_t* number) { get_name_value(C_GET_PNAME, dbcb, name, number); }

void SET_SELNAM(uint8_t* dbcb, const uint8_t* name) {
  Cmd cmd;
  cmd.pstr(286, name ? qor::pstr_view(name) : std::string_view{}, 16);
  run(C_SET_SELNAM, dbcb, cmd);
}
void GET_SELNAM(uint8_t* dbcb, uint8_t* name) {
  Cmd cmd;
  copy_pstr(name, run(C_GET_SELNAM, dbcb, cmd) ? cmd.pstr(286) : std::string_view{}, 16);
}

// Four doubles in a row from 286, 8 bytes apart; get_four reads them back in the same order and
// gives zeros when the command fails.
static void set_four(Call c, uint8_t* dbcb, double x1, double y1, double x2, double y2) {
  Cmd cmd;
  cmd.f64(286, x1);
  cmd.f64(294, y1);
  cmd.f64(302, x2);
  cmd.f64(310, y2);
  run(c, dbcb, cmd);
}
static void get_four(Call c, uint8_t* dbcb, double* x1, double* y1, double* x2, double* y2) {
  Cmd cmd;
  bool ok = run(c, dbcb, cmd);
  put(x1, ok ? cmd.f64(286) : 0.0);
  put(y1, ok ? cmd.f64(294) : 0.0);
  put(x2, ok ? cmd.f64(302) : 0.0);
  put(y2, ok ? cmd.f64(310) : 0.0);
}
void SET_PFRAME(uint8_t* dbcb, double x1, double y1, double x2, double y2) {
  set_four(C_SET_PFRAME, dbcb, x1, y1, x2, y2);
}
void GET_PFRAME(uint8_t* dbcb, double* x1, double* y1, double* x2, double* y2) {
  get_four(C_GET_PFRAME, dbcb, x1, y1, x2, y2);
}
void SET_PSIZE(uint8_t* dbcb, double x1, double y1, double x2, double y2) {
  set_four(C_SET_PSIZE, dbcb, x1, y1, x2, y2);
}
void GET_PSIZE(uint8_t* dbcb, double* x1, double* y1, double* x2, double* y2) {
  get_four(C_GET_PSIZE, dbcb, x1, y1, x2, y2);
}

void SET_PMSG(uint8_t* dbcb, const uint8_t* text) {
  Cmd cmd;
  // A text of more than 60 bytes is cut, and null stores an empty one. GET_PMSG needs a buffer of
  // 61 bytes for it.
  cmd.pstr(286, text ? qor::pstr_view(text) : std::string_view{}, 60);
  run(C_SET_PMSG, dbcb, cmd);
}
void GET_PMSG(uint8_t* dbcb, uint8_t* text) {
  Cmd cmd;
  copy_pstr(text, run(C_GET_PMSG, dbcb, cmd) ? cmd.pstr(286) : std::string_view{}, 60);
}

// ------------------------------------------------------------ pens, colours, line widths

uint8_t DB_GET_PENINFO(uint8_t* dbcb, int16_t pen, int16_t* width_no, int16_t* colour_no) {
  Cmd cmd;
  cmd.i16(286, pen);
  // Byte 292 tells whether the pen was found. Without it the call returns 0 and leaves both
  // outputs as they were.
  if (!run(C_DB_GET_PENINFO, dbcb, cmd) || cmd.b[292] == 0) return 0;
  // The command holds the colour before the width, the reverse of this call's parameters, so the
  // offsets must not be matched by parameter order.
  put(colour_no, cmd.i16(288));
  put(width_no, cmd.i16(290));
  return 1;
}

void DB_PUT_PENINFO(uint8_t* dbcb, int16_t pen, int16_t second, int16_t colour_no) {
  Cmd cmd;
  cmd.i16(286, pen);
  cmd.i16(288, colour_no);
  cmd.i16(290, second);
  run(C_DB_PUT_PENINFO, dbcb, cmd);
}

int16_t DB_REP_PENNUMBER(uint8_t* dbcb, int16_t colour_no, int16_t width_no) {
  Cmd cmd;
  cmd.i16(286, colour_no);
  cmd.i16(288, width_no);
  return run(C_DB_REP_PENNUMBER, dbcb, cmd) ? cmd.i16(290) : int16_t(-1);
}

uint8_t DB_GET_COLORINFO(uint8_t* dbcb, int16_t colour, uint8_t* rgbf) {
  Cmd cmd;
  cmd.i16(286, colour);
  if (!run(C_DB_GET_COLORINFO, dbcb, cmd) || cmd.b[292] == 0) return 0;
  // Four bytes are written, so rgbf needs room for the fourth one too and not just for red, green
  // and blue.
  if (rgbf) std::memcpy(rgbf, cmd.at(288), 4);
  return 1;
}

void DB_PUT_COLORINFO(uint8_t* dbcb, int16_t colour, const uint8_t* rgbf) {
  Cmd cmd;
  cmd.i16(286, colour);
  // A null rgbf still sends the command, with four zero bytes; DB_PUT_FILLCLRINFO returns without
  // sending in that case.
  if (rgbf) std::memcpy(cmd.at(288), rgbf, 4);
  run(C_DB_PUT_COLORINFO, dbcb, cmd);
}

int16_t DB_SEARCH_COLORINFO(uint8_t* dbcb, uint8_t r, uint8_t g, uint8_t b) {
  Cmd cmd;
  cmd.b[286] = r;
  cmd.b[287] = g;
  cmd.b[288] = b;
  return run(C_DB_SEARCH_COLORINFO, dbcb, cmd) ? cmd.i16(289) : int16_t(-1);
}

uint8_t DB_GET_LWIDTHINFO(uint8_t* dbcb, int16_t n, float* width, uint8_t* pixel) {
  Cmd cmd;
  cmd.i16(286, n);
  if (!run(C_DB_GET_LWIDTHINFO, dbcb, cmd) || cmd.b[293] == 0) return 0;
  // The width is a 4-byte float copied as bytes. The pixel byte follows at 292, which moves the
  // found flag to 293, one further than in the colour calls.
  if (width) std::memcpy(width, cmd.at(288), 4);
  put(pixel, cmd.b[292]);
  return 1;
}

void DB_PUT_LWIDTHINFO(uint8_t* dbcb, int16_t n, float width, uint8_t pixel) {
  Cmd cmd;
  cmd.i16(286, n);
  std::memcpy(cmd.at(288), &width, 4);
  cmd.b[292] = pixel;
  run(C_DB_PUT_LWIDTHINFO, dbcb, cmd);
}

// The fill colours are the palette entries of the colour table.
uint8_t DB_GET_FILLCLRINFO(uint8_t* dbcb, int16_t index, uint8_t* rgbf) {
  // Indexes outside 0..255 are refused here and never reach the engine, so 256 answers 0 as an
  // entry that was not found does.
  if (index < 0 || index > 255) return 0;
  Cmd cmd;
  cmd.i16(286, index);
  if (!run(C_DB_GET_FILLCLRINFO, dbcb, cmd) || cmd.b[292] == 0) return 0;
  if (rgbf) std::memcpy(rgbf, cmd.at(288), 4);
  return 1;
}

void DB_PUT_FILLCLRINFO(uint8_t* dbcb, int16_t index, const uint8_t* rgbf) {
  if (index < 0 || index > 255 || !rgbf) return;
  Cmd cmd;
  cmd.i16(286, index);
  std::memcpy(cmd.at(288), rgbf, 4);
  run(C_DB_PUT_FILLCLRINFO, dbcb, cmd);
}

int16_t DB_REP_LWIDTHMAX(uint8_t* dbcb) {
  Cmd cmd;
  return run(C_DB_REP_LWIDTHMAX, dbcb, cmd) ? cmd.i16(286) : int16_t(0);
}

int16_t DB_ADD_LWIDTHINFO(uint8_t* dbcb, float width, uint8_t pixel) {
  Cmd cmd;
  std::memcpy(cmd.at(286), &width, 4);
  cmd.b[290] = pixel;
  // Here there is no number to send, so the fields start 2 bytes earlier than in
  // DB_PUT_LWIDTHINFO: width at 286, pixel at 290, and the new number back at 291.
  return run(C_DB_ADD_LWIDTHINFO, dbcb, cmd) ? cmd.i16(291) : int16_t(-1);
}

uint8_t DB_DEL_LWIDTHINFO(uint8_t* dbcb, int16_t n) {
  Cmd cmd;
  cmd.i16(286, n);
  // Both must hold: the command was run, and the engine reports in byte 288 that it deleted the
  // entry.
  return run(C_DB_DEL_LWIDTHINFO, dbcb, cmd) && cmd.b[288] != 0;
}

void DB_EXTABLE_SAVE(uint8_t* dbcb, int16_t kind) {
  Cmd cmd;
  cmd.i16(286, kind);
  run(C_DB_EXTABLE_SAVE, dbcb, cmd);
}

// ------------------------------------------------------------ extended data of elements

constexpr int kExdataRoom = 300;

int16_t DB_PUT_PRIM_EXDATA(uint8_t* dbcb, int32_t number, int32_t tag, const void* data, int16_t length) {
  // More than 300 bytes are refused, not cut, since the data take 294 to 593 and the length stands
  // at 594. Null data are accepted only with a length of 0.
  if (length < 0 || length > kExdataRoom || (length > 0 && !data)) return -1;
  Cmd cmd;
  cmd.i32(286, number);
  cmd.i32(290, tag);
  if (length > 0) std::memcpy(cmd.at(294), data, size_t(length));
  qor::st_u16(cmd.at(594), uint16_t(length));
  return run(C_DB_PUT_PRIM_EXDATA, dbcb, cmd) ? int16_t(qor::ld_u16(cmd.at(594))) : int16_t(-1);
}

int16_t DB_GET_PRIM_EXDATA(uint8_t* dbcb, int32_t number, int32_t tag, void* buf, int16_t length) {
  if (length < 0 || (length > 0 && !buf)) return 0;
  Cmd cmd;
  cmd.i32(286, number);
  cmd.i32(290, tag);
  // Here a larger buffer is accepted and the request is cut to 300 bytes instead. The length field
  // tells the engine the room and then brings back the length found.
  qor::st_u16(cmd.at(594), uint16_t(std::min<int>(length, kExdataRoom)));
  if (!run(C_DB_GET_PRIM_EXDATA, dbcb, cmd)) return 0;
  // The smallest of the three decides, so neither the buffer nor the data area is overrun: with
  // room for 500 and an answer of 120, 120 bytes are copied.
  int n = std::min<int>({int(qor::ld_u16(cmd.at(594))), int(length), kExdataRoom});
  if (n > 0) std::memcpy(buf, cmd.at(294), size_t(n));
  return int16_t(n);
}

uint8_t DB_REP_PRIM_EXDATA(uint8_t* dbcb, uint8_t first, int32_t number, int32_t* tag, int16_t* length) {
  Cmd cmd;
  cmd.i32(286, number);
  cmd.b[596] = first ? 1 : 0;
  // Byte 596 works in both directions: it asks for the first item on the way in and tells on the
  // way out whether there was one. When it comes back 0, tag and length are set to 0.
  bool ok = run(C_DB_REP_PRIM_EXDATA, dbcb, cmd) && cmd.b[596] != 0;
  put(tag, ok ? cmd.i32(290) : int32_t(0));
  put(length, ok ? int16_t(qor::ld_u16(cmd.at(594))) : int16_t(0));
  return ok;
}

int16_t DB_DEL_PRIM_EXDATA(uint8_t* dbcb, int32_t number, int32_t tag) {
  Cmd cmd;
  cmd.i32(286, number);
  cmd.i32(290, tag);
  return run(C_DB_DEL_PRIM_EXDATA, dbcb, cmd) ? int16_t(0) : int16_t(-1);
}

// ------------------------------------------------------------ extended-data tables

constexpr int kExRoom = 400;  // 290 .. 689

void DB_GET_EX(uint8_t* dbcb, int16_t kind, int32_t* number, void* buf, int16_t length, int16_t* got,
               int16_t* status) {
  // Both results get their failure values before anything is checked, so each early return below
  // leaves 0 bytes and status -1.
  put(got, int16_t(0));
  put(status, int16_t(-1));
  if (!number || length < 0 || (length > 0 && !buf)) return;
  Cmd cmd;
  cmd.i16(286, kind);
  // The number travels as 16 bits, though the caller holds 32; values beyond the int16_t range do
  // not survive. On success the engine's number is written back to the caller.
  cmd.i16(288, int16_t(*number));
  int n = std::min<int>(length, kExRoom);
  cmd.i16(690, int16_t(n));
  if (!run(C_DB_GET_EX, dbcb, cmd)) return;
  // The reported length is held to 0..n before the copy, and n is at most 400 and never above the
  // caller's length.
  int m = std::clamp<int>(cmd.i16(692), 0, n);
  if (m > 0) std::memcpy(buf, cmd.at(290), size_t(m));
  *number = cmd.i16(288);
  put(got, int16_t(m));
  put(status, cmd.i16(694));
}

void DB_PUT_EX(uint8_t* dbcb, int16_t kind, int32_t* number, const void* data, int16_t length, int16_t* done,
               int16_t* status) {
  put(done, int16_t(0));
  put(status, int16_t(-1));
  // Unlike DB_GET_EX, a length above 400 is refused and not cut, so a record is never stored in
  // part without the caller knowing.
  if (!number || length < 0 || length > kExRoom || (length > 0 && !data)) return;
  Cmd cmd;
  cmd.i16(286, kind);
  cmd.i16(288, int16_t(*number));
  if (length > 0) std::memcpy(cmd.at(290), data, size_t(length));
  cmd.i16(690, length);
  if (!run(C_DB_PUT_EX, dbcb, cmd)) return;
  *number = cmd.i16(288);
  put(done, cmd.i16(692));
  put(status, cmd.i16(694));
}

int16_t DB_PUT_NAME_EX(uint8_t* dbcb, const char* text) {
  Cmd cmd;
  std::string_view t = zview(text, 255);
  // Sent without a length byte. At most 255 bytes are copied into a zeroed block, so a zero always
  // follows the text and marks its end.
  std::memcpy(cmd.at(286), t.data(), t.size());
  return run(C_DB_PUT_NAME_EX, dbcb, cmd) ? cmd.i16(544) : int16_t(0);
}

int16_t DB_GET_NAME_EX(uint8_t* dbcb, int16_t number, char* buf) {
  Cmd cmd;
  cmd.i16(544, number);
  if (!run(C_DB_GET_NAME_EX, dbcb, cmd)) {
    copy_zstr(buf, {}, 258);
    return -1;
  }
  // The search for the end stops after 256 bytes, so a field with no terminator does not run on
  // into the number at 544.
  copy_zstr(buf, zview(reinterpret_cast<const char*>(cmd.at(286)), 256), 258);
  return cmd.i16(544);
}

// ------------------------------------------------------------ undo blocks

void DB_BLOCK_START(uint8_t* dbcb) {
  Cmd cmd;
  run(C_DB_BLOCK_START, dbcb, cmd);
}
void DEF_BREAK_POINT(uint8_t* dbcb) {
  Cmd cmd;
  run(C_DEF_BREAK_POINT, dbcb, cmd);
}
void DB_STEP_RECOVER(uint8_t* dbcb) {
  Cmd cmd;
  run(C_DB_STEP_RECOVER, dbcb, cmd);
}
void DB_BLOCK_END(uint8_t* dbcb) {
  Cmd cmd;
  run(C_DB_BLOCK_END, dbcb, cmd);
}
void UNDO_LIST_POP_START(uint8_t* dbcb) {
  Cmd cmd;
  run(C_UNDO_LIST_POP_START, dbcb, cmd);
}
void UNDO_LIST_POP(uint8_t* dbcb, int32_t* number) {
  Cmd cmd;
  // The number is the engine's answer as it stands, and -1 when the command could not be run.
  put(number, run(C_UNDO_LIST_POP, dbcb, cmd) ? cmd.i32(286) : int32_t(-1));
}

// ------------------------------------------------------------ picking and view output

void PIC_PRM(uint8_t*, double, double, double, int32_t* number) { put(number, int32_t(-1)); }
// Answers -1 as the other picks do, without looking at the control block or the point, so both may
// be null.
void FA_PIC_PRM(uint8_t*, const double*, int32_t* number) { put(number, int32_t(-1)); }
void PIC_NEXT_SP(uint8_t*, int32_t* number) { put(number, int32_t(-1)); }
// This call and those below do nothing and ignore the control block, so a program that draws
// through them runs on without output or error.
void PRMPIC_FILL_SET2(uint8_t*, int16_t) {}
void PICSET_DIM_ON(uint8_t*) {}
void PICSET_DIM_OFF(uint8_t*) {}
void VO_COLOR_START(uint8_t*) {}
void VO_COLOR_END(uint8_t*) {}
void VO_ERASE_START(uint8_t*) {}
void VO_ERASE_END(uint8_t*) {}
void VO_LINE(uint8_t*, double, double, double, double) {}
void VO_POLYS(uint8_t*, double, double) {}
void VO_POLYM(uint8_t*, double, double) {}
void VO_POLYE(uint8_t*, double, double) {}
void ID_DIRECT_DISP(uint8_t*, int32_t) {}
void DB_ZUBAN_SET(uint8_t*, int16_t) {}

}  // extern "C"
