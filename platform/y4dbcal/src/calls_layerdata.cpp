// The calls of the family in y4dbcal/layerdata.h.
#include <algorithm>
#include <cstring>
#include <string>

#include "calls.h"
#include "y4dbcal/y4dbcal.h"

using namespace y4dbcal;

namespace {

// Bytes of the record each attribute kind uses (1 point .. 6 arrow).
constexpr int16_t kAttLength[7] = {0, 8, 59, 12, 35, 28, 40};

// The only rotation values the two colour rotation calls let through; both replace other values
// with 10.
bool rotation_valid(int32_t v) { return v == 10 || v == 16 || v == 32 || v == 256; }

}  // namespace

extern "C" {

// ------------------------------------------------------------ attribute data by number

int16_t DB_GET_ATT_MAX(uint8_t* dbcb) {
  Cmd cmd;
  // A count of 0 is therefore a real answer, while -1 means the command did not run.
  return run(C_DB_GET_ATT_MAX, dbcb, cmd) ? cmd.i16(286) : int16_t(-1);
}

// Fetches one attribute record. It counts as found only when the command runs, byte 348 is 1 and
// the record's first byte, its kind, lies in 1..6. Otherwise the caller's record is zeroed, the
// length is 0 and the result is 0.
uint8_t DB_GET_ATT_DAT(uint8_t* dbcb, int16_t no, int16_t* length, DBCAL_ATTDATA* data) {
  Cmd cmd;
  cmd.i16(286, no);
  bool ok = run(C_DB_GET_ATT_DAT, dbcb, cmd) && cmd.b[348] == 1 && cmd.b[288] >= 1 && cmd.b[288] <= 6;
  if (data && ok) std::memcpy(data, cmd.at(288), sizeof *data);
  if (data && !ok) std::memset(data, 0, sizeof *data);
  // The kind was range-checked above, so it can index the table directly: a record of kind 2
  // reports 59 bytes. The copy above still hands over the whole structure, whatever the kind uses.
  put(length, ok ? kAttLength[cmd.b[288]] : int16_t(0));
  return ok ? 1 : 0;
}

// The unnamed length argument is ignored: the whole structure is sent and its kind tells which
// bytes count. A null record or a kind outside 1..6 gives -1 before any command is issued.
int16_t DB_PUT_ATT_DAT(uint8_t* dbcb, int16_t no, int16_t, const DBCAL_ATTDATA* data) {
  if (!data || data->kind < 1 || data->kind > 6) return -1;
  Cmd cmd;
  cmd.i16(286, no);
  std::memcpy(cmd.at(288), data, sizeof *data);
  return run(C_DB_PUT_ATT_DAT, dbcb, cmd) ? int16_t(0) : int16_t(-1);
}

// ------------------------------------------------------------ layer notes and the second extended form

void REP_LAYER_NOTE(uint8_t* dbcb, int16_t layer, char* text) {
  Cmd cmd;
  cmd.i16(286, layer);
  // The command can run and still report a problem in the status word at 624, so both must be good
  // before the text is taken.
  bool ok = run(C_REP_LAYER_NOTE, dbcb, cmd) && cmd.i16(624) == 0;
  copy_zstr(text, ok ? cmd.pstr(288) : std::string_view{}, 258);
}

void DEF_LAYER_NOTE(uint8_t* dbcb, int16_t layer, const char* text) {
  // The layer as it stands (colour, extended value, values, transform) is
  // defined again with the note as its name.
  Cmd cmd;
  // This block is used twice: the reply to the read becomes the request of the definition. Only
  // the name at 288 is overwritten, so the fields after it go back as they were read.
  cmd.i16(286, layer);
  if (!run(C_REP_LAYER_NOTE, dbcb, cmd) || cmd.i16(624) != 0) return;
  std::string note(zview(text, 257));
  if (note.empty()) {
    // An empty or null note falls back to the layer's short name, read with a second command whose
    // status sits at 381. A separate block keeps the fields already read into `cmd` intact.
    Cmd rep;
    rep.i16(286, layer);
    if (!run(C_REP_LAYER, dbcb, rep) || rep.i16(381) != 0) return;
    // The name is copied into the string because `rep` ends with this scope.
    note = rep.pstr(288);
  }
  cmd.pstr(288, note, 255);
  run(C_DEF_LAYER_NOTE, dbcb, cmd);
}

// Reads a layer with its extended value. That value takes 546, so v1, v2, the 72-byte block and
// the status each lie two bytes further on than in REP_LAYER_EX.
void REP_LAYER_EX2(uint8_t* dbcb, int16_t layer, char* name, int16_t* colour, int16_t* value, int16_t* v1,
                   int16_t* v2, void* block72, uint8_t* flag, int16_t* status) {
  Cmd cmd;
  cmd.i16(286, layer);
  bool ok = run(C_REP_LAYER_EX2, dbcb, cmd) && cmd.i16(624) == 0;
  copy_zstr(name, ok ? cmd.pstr(288) : std::string_view{}, 258);
  put(colour, ok ? cmd.i16(544) : int16_t(0));
  put(value, ok ? cmd.i16(546) : int16_t(0));
  put(v1, ok ? cmd.i16(548) : int16_t(0));
  put(v2, ok ? cmd.i16(550) : int16_t(0));
  if (block72 && ok) std::memcpy(block72, cmd.at(552), 72);
  if (block72 && !ok) std::memset(block72, 0, 72);
  int16_t state = 0;
  // The display state is not part of this reply and needs a command of its own, issued only when
  // the caller wants the flag. A failed query gives state -1 and so flag 0.
  if (ok && flag) GET_LAY_DISP(dbcb, layer, &state);
  put(flag, uint8_t(state == 1 ? 1 : 0));
  // The caller sees only 0 or 1 here, not the status word of the reply.
  put(status, ok ? int16_t(0) : int16_t(1));
}

// The unnamed argument after the name is ignored. Offsets match those REP_LAYER_EX2 reads: the
// name fills 288..543 (a length byte and 255 characters), so the colour starts at 544.
void DEF_LAYER_EX2(uint8_t* dbcb, int16_t layer, const char* name, int16_t, int16_t v1, int16_t v2,
                   const void* block72, int16_t colour, int16_t value) {
  Cmd cmd;
  cmd.i16(286, layer);
  cmd.pstr(288, zview(name, 255), 255);
  cmd.i16(544, colour);
  cmd.i16(546, value);
  cmd.i16(548, v1);
  cmd.i16(550, v2);
  if (block72) std::memcpy(cmd.at(552), block72, 72);
  run(C_DEF_LAYER_EX2, dbcb, cmd);
}

// ------------------------------------------------------------ colour rotation

constexpr int16_t kRotationAt = 1536;

// Reads the two-byte setting from the mode information. A failed read gives -1; a stored value
// that is not a known rotation, such as 0, is reported as 10.
int32_t GET_MODE_COLOR_ROTATE(uint8_t* dbcb, int32_t* rotation) {
  uint8_t v[2];
  int32_t r = GET_MODE_INF(dbcb, kRotationAt, v, 2) == 0 ? qor::ld_i16(v) : -1;
  if (r != -1 && !rotation_valid(r)) r = 10;
  put(rotation, r);
  return r;
}

void PUT_MODE_COLOR_ROTATE(uint8_t* dbcb, int32_t rotation) {
  uint8_t v[2];
  // The check runs before the narrowing to 16 bits, so a large value cannot be cut down into a
  // valid one: 65552 becomes 10, not 16.
  qor::st_i16(v, int16_t(rotation_valid(rotation) ? rotation : 10));
  PUT_MODE_INF(dbcb, kRotationAt, v, 2);
}

// ------------------------------------------------------------ TRNEP2

void TRNEP2(uint8_t* dbcb, int16_t number, double x, double y, double* X, double* Y) {
  transform(C_TRNEP2, dbcb, number, x, y, X, Y, 381, 397);
}

// ------------------------------------------------------------ image records

uint8_t DB_IMAGEINF_GET4(uint8_t* dbcb, DBCAL_IMAGEINF* info) {
  Cmd cmd;
  bool ok = run(C_DB_IMAGEINF_GET4, dbcb, cmd);
  // The record is handed over whenever the command runs, even if the byte at 286 is 0; only the
  // return value carries that byte.
  if (info && ok) std::memcpy(info, cmd.at(287), sizeof *info);
  if (info && !ok) std::memset(info, 0, sizeof *info);
  return ok && cmd.b[286] != 0 ? 1 : 0;
}

void DB_IMAGEINF_PUT4(uint8_t* dbcb, const DBCAL_IMAGEINF* info) {
  if (!info) return;
  Cmd cmd;
  std::memcpy(cmd.at(287), info, sizeof *info);
  run(C_DB_IMAGEINF_PUT4, dbcb, cmd);
}

uint8_t DB_IMAGECONVREC_GET(uint8_t* dbcb, DBCAL_IMAGECONV* rec) {
  Cmd cmd;
  // Unlike DB_IMAGEINF_GET4, a zero byte at 286 counts as failure here, and the caller's record is
  // cleared.
  bool ok = run(C_DB_IMAGECONVREC_GET, dbcb, cmd) && cmd.b[286] != 0;
  if (rec && ok) std::memcpy(rec, cmd.at(287), sizeof *rec);
  if (rec && !ok) std::memset(rec, 0, sizeof *rec);
  return ok ? 1 : 0;
}

void DB_IMAGECONVREC_PUT(uint8_t* dbcb, const DBCAL_IMAGECONV* rec) {
  if (!rec) return;
  Cmd cmd;
  std::memcpy(cmd.at(287), rec, sizeof *rec);
  run(C_DB_IMAGECONVREC_PUT, dbcb, cmd);
}

uint8_t DB_BACKIMG_GET(uint8_t* dbcb, char* path, int32_t* width, int32_t* height, uint8_t* mono, uint8_t* r,
                       uint8_t* g, uint8_t* b) {
  Cmd cmd;
  bool ok = run(C_DB_BACKIMG_GET, dbcb, cmd) && cmd.b[286] != 0;
  // The path takes 287..542, a length byte and up to 255 characters, which puts the width at 543.
  // DB_BACKIMG_PUT writes the same layout.
  copy_zstr(path, ok ? cmd.pstr(287) : std::string_view{}, 258);
  put(width, ok ? cmd.i32(543) : 0);
  put(height, ok ? cmd.i32(547) : 0);
  put(mono, ok ? cmd.b[551] : uint8_t(0));
  put(r, ok ? cmd.b[552] : uint8_t(0));
  put(g, ok ? cmd.b[553] : uint8_t(0));
  put(b, ok ? cmd.b[554] : uint8_t(0));
  return ok ? 1 : 0;
}

void DB_BACKIMG_PUT(uint8_t* dbcb, const char* path, int32_t width, int32_t height, uint8_t mono, uint8_t r,
                    uint8_t g, uint8_t b) {
  Cmd cmd;
  cmd.pstr(287, zview(path, 257), 255);
  cmd.i32(543, width);
  cmd.i32(547, height);
  cmd.b[551] = mono;
  cmd.b[552] = r;
  cmd.b[553] = g;
  cmd.b[554] = b;
  run(C_DB_BACKIMG_PUT, dbcb, cmd);
}

int16_t DB_PASTIMG_COUNT_GET(uint8_t* dbcb) {
  Cmd cmd;
  if (!run(C_DB_PASTIMG_COUNT_GET, dbcb, cmd)) return -1;
  // The count is unsigned in the block. Capping it at 32767 keeps a large one, say 40000, from
  // turning negative and looking like the -1 of a failure.
  return int16_t(std::min<int>(qor::ld_u16(cmd.at(286)), 0x7FFF));
}

void DB_PASTIMG_COUNT_PUT(uint8_t* dbcb, int16_t count) {
  Cmd cmd;
  // Counts are forced into 0..10 before they are stored: -3 becomes 0 and 25 becomes 10.
  qor::st_u16(cmd.at(286), uint16_t(std::clamp<int16_t>(count, 0, 10)));
  run(C_DB_PASTIMG_COUNT_PUT, dbcb, cmd);
}

// ------------------------------------------------------------ layer display

void GET_LAY_DISP(uint8_t* dbcb, int16_t layer, int16_t* state) {
  Cmd cmd;
  cmd.i16(286, layer);
  // -1 marks a failed query. The layer reads that build their display flag from this state test
  // for exactly 1, so a failure counts as not shown.
  put(state, run(C_GET_LAY_DISP, dbcb, cmd) ? cmd.i16(288) : int16_t(-1));
}

void LAY_DISP(uint8_t* dbcb, int16_t layer, int16_t state) {
  Cmd cmd;
  // State first, then layer: the reverse of GET_LAY_DISP, which has the layer at 286 and the state
  // at 288.
  cmd.i16(286, state);
  cmd.i16(288, layer);
  run(C_LAY_DISP, dbcb, cmd);
}

void IMAGE_DSPSET(uint8_t* dbcb, uint8_t disp) {
  Cmd cmd;
  cmd.b[286] = disp ? 1 : 0;
  run(C_IMAGE_DSPSET, dbcb, cmd);
}

}  // extern "C"
