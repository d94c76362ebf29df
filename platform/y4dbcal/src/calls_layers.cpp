// The calls of layers, mode information, view fields and the drawing header.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "calls.h"
#include "y4dbcal/server.h"
#include "y4dbcal/y4dbcal.h"

using namespace y4dbcal;

extern "C" {

// ------------------------------------------------------------ layers

void MAX_LAYER(uint8_t* dbcb, int16_t* max) {
  Cmd cmd;
  // A failed command reads as 0.
  put(max, run(C_MAX_LAYER, dbcb, cmd) ? cmd.i16(286) : int16_t(0));
}

void NXT_LAYER(uint8_t* dbcb, int16_t layer, int16_t* next, int16_t* status) {
  Cmd cmd;
  cmd.i16(286, layer);
  bool ok = run(C_NXT_LAYER, dbcb, cmd);
  // On failure the next layer is 0 and the status 1, so a loop over the layers that tests the
  // status ends there too.
  put(next, ok ? cmd.i16(305) : int16_t(0));
  put(status, ok ? cmd.i16(381) : int16_t(1));
}

void GET_LYNO(uint8_t* dbcb, int16_t* layer) {
  Cmd cmd;
  put(layer, run(C_GET_LYNO, dbcb, cmd) ? cmd.i16(286) : int16_t(0));
}

// Reads a layer in its short form. The name takes 288..304 (a length byte and 16 characters), the
// two values follow at 305 and 307, the 72-byte block at 309, and the status at 309 + 72 = 381.
void REP_LAYER(uint8_t* dbcb, int16_t layer, uint8_t* name, int16_t* v1, int16_t* v2, void* block72,
               int16_t* status) {
  Cmd cmd;
  cmd.i16(286, layer);
  bool ok = run(C_REP_LAYER, dbcb, cmd);
  copy_pstr(name, ok ? cmd.pstr(288) : std::string_view{}, 16);
  put(v1, ok ? cmd.i16(305) : int16_t(0));
  put(v2, ok ? cmd.i16(307) : int16_t(0));
  if (block72) std::memcpy(block72, cmd.at(309), 72);
  put(status, ok ? cmd.i16(381) : int16_t(1));
}

// Writes the fields at the offsets REP_LAYER reads them from. A null name is sent as an empty one,
// and a null block leaves those 72 bytes as the new command holds them.
void DEF_LAYER(uint8_t* dbcb, int16_t layer, const uint8_t* name, int16_t v1, int16_t v2, const void* block72) {
  Cmd cmd;
  cmd.i16(286, layer);
  cmd.pstr(288, name ? qor::pstr_view(name) : std::string_view{}, 16);
  cmd.i16(305, v1);
  cmd.i16(307, v2);
  if (block72) std::memcpy(cmd.at(309), block72, 72);
  run(C_DEF_LAYER, dbcb, cmd);
}

// The long-name form of REP_LAYER. The name takes 288..543, a length byte and 255 characters, so
// the colour is at 544, the block at 550 and the status at 550 + 72 = 622. Name and text buffers
// here are zero-terminated, not length-prefixed.
void REP_LAYER_EX(uint8_t* dbcb, int16_t layer, char* name, int16_t* colour, int16_t* v1, int16_t* v2,
                  void* block72, uint8_t* flag, int16_t* status) {
  Cmd cmd;
  cmd.i16(286, layer);
  bool ok = run(C_REP_LAYER_EX, dbcb, cmd);
  copy_zstr(name, ok ? cmd.pstr(288) : std::string_view{}, 258);
  put(colour, ok ? cmd.i16(544) : int16_t(0));
  put(v1, ok ? cmd.i16(546) : int16_t(0));
  put(v2, ok ? cmd.i16(548) : int16_t(0));
  if (block72) std::memcpy(block72, cmd.at(550), 72);
  // The display flag: the layer is shown.
  int16_t state = 0;
  // The flag comes from a second command, skipped when the caller passes no flag or the layer read
  // failed; the state then stays 0 and the flag is 0.
  if (ok && flag) GET_LAY_DISP(dbcb, layer, &state);
  put(flag, uint8_t(state == 1 ? 1 : 0));
  // The status word of the reply is passed on as it is, and 1 stands for a command that did not
  // run. The fields above are filled in even when that word is not 0.
  put(status, ok ? cmd.i16(622) : int16_t(1));
}

// The unnamed argument after the name is ignored. The colour comes last in the argument list but
// goes first after the name in the block, at 544.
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
  // Only the outcome of the command is reported; there is no check beforehand that the layer
  // exists, as DEL_VFIELD makes for view fields.
  return run(C_DEL_LAYER, dbcb, cmd) ? int16_t(0) : int16_t(-1);
}

void GET_GNAME(uint8_t* dbcb, int16_t index, uint8_t* name) {
  Cmd cmd;
  cmd.i16(286, index);
  // Names in this form hold at most 16 characters; GET_GNAME_EX carries up to 255. A failure gives
  // an empty name.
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
  // The result is 1 only if the command ran and the byte after the name field (288 + 256 = 544) is
  // set. The buffer is filled from the reply even when that byte is 0.
  return ok && cmd.b[544] != 0;
}

void SET_GNAME_EX(uint8_t* dbcb, int16_t index, const char* text) {
  Cmd cmd;
  cmd.i16(286, index);
  cmd.pstr(288, zview(text, 255), 255);
  run(C_SET_GNAME_EX, dbcb, cmd);
}

void TRNPW(uint8_t* dbcb, int16_t layer, double x, double y, double* X, double* Y) {
  // The last two arguments are block offsets 16 bytes apart, room for one point of two doubles.
  // TRNWP uses the same pair with the opposite command.
  transform(C_TRNPW, dbcb, layer, x, y, X, Y, 288, 304);
}
void TRNWP(uint8_t* dbcb, int16_t layer, double x, double y, double* X, double* Y) {
  transform(C_TRNWP, dbcb, layer, x, y, X, Y, 288, 304);
}

// ------------------------------------------------------------ mode information

// Pieces of at most 446 bytes (from 290).
constexpr int kModePiece = kBlock - 290;

// Reads a range of the 2048-byte mode information, either directly from the open drawing or in
// pieces that fit a command block. The range check adds as int, so offset and length cannot wrap:
// 2000 + 100 is refused with -1.
int16_t GET_MODE_INF(uint8_t* dbcb, int16_t offset, void* buffer, int16_t length) {
  if (!buffer || offset < 0 || length < 0 || offset + length > 2048) return -1;
  auto* out = static_cast<uint8_t*>(buffer);
  if (dbcb) {
    // When the block has a direct slot, the whole range is fetched in one call and the piece loop
    // below is skipped.
    DirectSlot d = direct_slot(dbcb);
    if (d.calls) {
      // Noted as the commands would be: one a piece, or the check of a
      // read of nothing.
      for (int done = 0; done < length; done += kModePiece) note_call(kCallMap[C_GET_MODE_INF].name);
      if (length == 0) note_call(kCallMap[C_GET_ZUMEN_UPDATE_FLG].name);
      d.calls->mode_get(offset, out, length);
      return 0;
    }
  }
  for (int done = 0; done < length;) {
    // A read of 1000 bytes takes three commands, of 446, 446 and 108 bytes. If one fails, the
    // result is -1 but the pieces before it are already in the caller's buffer.
    int n = std::min(int(length) - done, kModePiece);
    Cmd cmd;
    cmd.i16(286, int16_t(offset + done));
    cmd.i16(288, int16_t(n));
    if (!run(C_GET_MODE_INF, dbcb, cmd)) return -1;
    std::memcpy(out + done, cmd.at(290), size_t(n));
    done += n;
  }
  // With no bytes to read the loop issues no command, so another one is run just to learn whether
  // the control block is answered. Without it a read of nothing would succeed on any block.
  if (length == 0) {
    Cmd cmd;
    if (!run(C_GET_ZUMEN_UPDATE_FLG, dbcb, cmd)) return -1;
  }
  return 0;
}

// Writes a range in the same pieces as GET_MODE_INF, with commands only and no direct path. The
// write is not atomic: when a later piece fails, the result is -1 and the earlier ones have
// already been carried out.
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
  // As in GET_MODE_INF, an empty range still has to find out whether commands run on this block.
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
  if (out) std::memcpy(out, cmd.at(288), sizeof *out);
  // Clearing after a failure matters to DEL_VFIELD, which takes a zero number in the record as a
  // missing view field.
  if (out && !ok) std::memset(out, 0, sizeof *out);
}

void REP_VFIELD2(uint8_t* dbcb, int16_t number, uint8_t* star, DBCAL_VFIELD* out) {
  Cmd cmd;
  cmd.i16(286, number);
  bool ok = run(C_REP_VFIELD2, dbcb, cmd);
  // The extra byte at 288 moves the record to 290, two bytes further on than in REP_VFIELD.
  put(star, ok ? cmd.b[288] : uint8_t(0));
  if (out) std::memcpy(out, cmd.at(290), sizeof *out);
  if (out && !ok) std::memset(out, 0, sizeof *out);
}

void DEF_VFIELD(uint8_t* dbcb, int16_t number, const uint8_t* name, const void* block72) {
  Cmd cmd;
  cmd.i16(286, number);
  cmd.pstr(288, name ? qor::pstr_view(name) : std::string_view{}, 16);
  // The block follows the name directly at 288 + 17 = 305; the two values that DEF_LAYER sends in
  // between have no place here.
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

// Reads the view field first and gives -1 without sending the delete when its number comes back as
// 0, which covers both a failed read and an empty record.
int16_t DEL_VFIELD(uint8_t* dbcb, int16_t number) {
  DBCAL_VFIELD vf{};
  REP_VFIELD(dbcb, number, &vf);
  if (vf.number == 0) return -1;
  Cmd cmd;
  cmd.i16(286, number);
  return run(C_DEL_VFIELD, dbcb, cmd) ? int16_t(0) : int16_t(-1);
}

void DEF_VFIELD2(uint8_t* dbcb, int32_t star, const DBCAL_VFIELD* field) {
  if (!field) return;
  Cmd cmd;
  // Only exactly 1 sets the byte; other values, 2 or -1 included, are sent as 0. The number is not
  // passed separately, since the record sent from 290 carries it.
  cmd.b[288] = star == 1 ? 1 : 0;
  std::memcpy(cmd.at(290), field, sizeof *field);
  run(C_DEF_VFIELD2, dbcb, cmd);
}

void TRNAV(uint8_t* dbcb, int16_t number, double x, double y, double* X, double* Y) {
  // Same block layout as the layer transforms TRNPW and TRNWP, with a view field number in place
  // of the layer.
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
  // The two offsets are swapped against TRNEP: both commands share one pair of point slots, at 381
  // and 397, and the direction decides which is given and which is answered.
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

// Shared by SET_SYSNAM and SET_PNAME, whose blocks are alike: a name of up to 16 characters at
// 286, then the number at 286 + 17 = 303. A null name is sent as empty.
static void set_name_value(Call c, uint8_t* dbcb, const uint8_t* name, int16_t number) {
  Cmd cmd;
  cmd.pstr(286, name ? qor::pstr_view(name) : std::string_view{}, 16);
  cmd.i16(303, number);
  run(c, dbcb, cmd);
}
// The reading side of set_name_value, with the same offsets. A failure gives an empty name and 0,
// so the caller's old values do not survive.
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
  // The same name slot as in set_name_value, but without a number after it.
  cmd.pstr(286, name ? qor::pstr_view(name) : std::string_view{}, 16);
  run(C_SET_SELNAM, dbcb, cmd);
}
void GET_SELNAM(uint8_t* dbcb, uint8_t* name) {
  Cmd cmd;
  copy_pstr(name, run(C_GET_SELNAM, dbcb, cmd) ? cmd.pstr(286) : std::string_view{}, 16);
}

// Four doubles back to back from 286, eight bytes each. The frame and size calls differ only in
// the command they pass, so a change of layout here affects both, and get_four must follow it.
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
  // All four values come from one reply; on failure each becomes 0.0, which a caller cannot tell
  // from a stored zero.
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
  // The message is limited to 60 characters, on the way in here and on the way out in GET_PMSG.
  cmd.pstr(286, text ? qor::pstr_view(text) : std::string_view{}, 60);
  run(C_SET_PMSG, dbcb, cmd);
}
void GET_PMSG(uint8_t* dbcb, uint8_t* text) {
  Cmd cmd;
  copy_pstr(text, run(C_GET_PMSG, dbcb, cmd) ? cmd.pstr(286) : std::string_view{}, 60);
}

}  // extern "C"
