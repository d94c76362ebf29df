// The calls that open, save and close a drawing and move the element cursor.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "calls.h"
#include "y4dbcal/server.h"
#include "y4dbcal/y4dbcal.h"

namespace y4dbcal {

namespace {

uint8_t cursor_move(Call c, uint8_t* dbcb, int32_t number = 0) {
  if (dbcb) {
    DirectSlot d = direct_slot(dbcb);
    if (d.calls) {
      note_call(kCallMap[c].name);
      switch (c) {
        case C_DB_SEEK: d.calls->seek(dbcb, number); break;
        case C_DB_HEAD: d.calls->head(dbcb); break;
        case C_DB_EOF: d.calls->end(dbcb); break;
        case C_DB_SKP: d.calls->skip(dbcb); break;
        default: d.calls->cut_skip(dbcb); break;
      }
      return dbcb[kRtn1];
    }
  }
  Cmd cmd;
  cmd.i32(286, number);
  if (!run(c, dbcb, cmd)) return not_open(dbcb);
  return dbcb[kRtn1];
}

bool all_asterisks(const char* name) {
  if (!name || !*name) return false;
  for (const char* p = name; *p; ++p)
    if (*p != '*') return false;
  return true;
}

// Opens the control block on the drawing `id` just opened.
int16_t open_block(uint8_t* dbcb, int16_t id, uint32_t serial, bool skeleton) {
  qor::st_i16(dbcb + kDbId, id);
  qor::st_u32(dbcb + kSerial, id < 0 ? 0 : serial);
  if (id < 0) {
    qor::st_i16(dbcb + kDbId, -1);
    return id == kDbOpenElsewhere ? id : int16_t(-1);
  }
  Cmd cmd;
  if (!run(skeleton ? C_DB_OPEN_SKL : C_DB_OPEN, dbcb, cmd)) {
    qor::st_i16(dbcb + kDbId, -1);
    return -1;
  }
  return 0;
}

}  // namespace

bool control(uint8_t* dbcb, uint8_t* block) {
  if (!dbcb || !block) return false;
  std::memcpy(block + kDbcbOff, dbcb, kDbcb);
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
  int16_t id = all_asterisks(name) ? open_lent(&serial) : name ? open_file(name, 0, &serial) : int16_t(-1);
  return open_block(dbcb, id, serial, false);
}

int16_t DB_OPEN_LONG(uint8_t* dbcb, const char* path) {
  if (!dbcb) return -1;
  uint32_t serial = 0;
  int16_t id = path ? open_file(path, 0, &serial) : int16_t(-1);
  return open_block(dbcb, id, serial, false);
}

int16_t DB_OPEN_LONG_LENGTH(uint8_t* dbcb, const char* path, int16_t capacity) {
  if (!dbcb) return -1;
  int size_class = capacity == 4000 ? 0 : capacity == 8000 ? 1 : capacity == 32000 ? 2 : -1;
  if (size_class < 0 || !path) {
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

int16_t DB_CLOSE(uint8_t* dbcb) {
  if (!dbcb || !close_drawing(dbcb)) return -1;
  qor::st_i16(dbcb + kDbId, -1);
  return 0;
}

void DB_SAVE(uint8_t* dbcb, uint8_t* name16) {
  Cmd cmd;
  copy_pstr(name16, run(C_DB_SAVE, dbcb, cmd) ? cmd.pstr(286) : std::string_view{}, 16);
}

void DB_SAVE_LONG(uint8_t* dbcb, uint8_t* name80) {
  Cmd cmd;
  copy_pstr(name80, run(C_DB_SAVE_LONG, dbcb, cmd) ? cmd.pstr(286) : std::string_view{}, 80);
}

int32_t GET_DB_PAGE_COUNT(uint8_t* dbcb, int16_t kind) {
  Cmd cmd;
  cmd.b[286] = kind == 1 ? 1 : 0;
  return run(C_GET_DB_PAGE_COUNT, dbcb, cmd) ? int32_t(qor::ld_u16(cmd.at(287))) : 0;
}

uint8_t GET_ZUMEN_UPDATE_FLG(uint8_t* dbcb) {
  Cmd cmd;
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
  if (!run(C_REP_PRM_STATUS, dbcb, status) || status.b[292] != 0) return 1;
  Cmd cmd;
  cmd.i32(286, number);
  return run(C_DB_IDDEL, dbcb, cmd) ? 0 : 1;
}

int16_t DB_RTN(uint8_t* dbcb, int32_t* number) {
  if (dbcb) {
    DirectSlot d = direct_slot(dbcb);
    if (d.calls) {
      note_call(kCallMap[C_DB_RTN].name);
      int32_t n = 0;
      const int16_t r = d.calls->current(dbcb, &n);
      put(number, n);
      return r;
    }
  }
  Cmd cmd;
  if (!run(C_DB_RTN, dbcb, cmd)) {
    put(number, int32_t(0));
    return not_open(dbcb);
  }
  put(number, cmd.i32(286));
  return cmd.i16(290);
}

// Element data move in pieces that fit the block (448 bytes from 288).
constexpr int kPiece = kBlock - 288;

uint8_t DB_GET(uint8_t* dbcb, void* buffer, int16_t count) {
  if (!buffer || count < 0) return not_open(dbcb);
  auto* out = static_cast<uint8_t*>(buffer);
  int left = count;
  if (dbcb) {
    DirectSlot d = direct_slot(dbcb);
    if (d.calls) {
      // The pieces of the commands, each read into a cleared piece and as
      // many bytes handed on as the cursor moved.
      uint8_t piece[kPiece];
      do {
        const int n = std::min(left, kPiece);
        note_call(kCallMap[C_DB_GET].name);
        const uint16_t pos = qor::ld_u16(dbcb + kPos);
        std::memset(piece, 0, size_t(n));
        d.calls->get(dbcb, piece, n);
        const uint8_t r = dbcb[kRtn1];
        if (r != 0 && r != 2) return r;
        const int got = std::clamp(int(qor::ld_u16(dbcb + kPos)) - int(pos), 0, n);
        std::memcpy(out, piece, size_t(got));
        out += got;
        left -= got;
        if (r != 0 || got < n) return r;
      } while (left > 0);
      return dbcb[kRtn1];
    }
  }
  do {
    int n = std::min(left, kPiece);
    Cmd cmd;
    cmd.i16(286, int16_t(n));
    uint16_t pos = dbcb ? qor::ld_u16(dbcb + kPos) : 0;
    if (!run(C_DB_GET, dbcb, cmd)) return not_open(dbcb);
    uint8_t r = dbcb[kRtn1];
    int got = int(qor::ld_u16(dbcb + kPos)) - int(pos);
    if (r != 0 && r != 2) return r;
    got = std::clamp(got, 0, n);
    std::memcpy(out, cmd.at(288), size_t(got));
    out += got;
    left -= got;
    if (r != 0 || got < n) return r;
  } while (left > 0);
  return dbcb[kRtn1];
}

uint8_t DB_PUT(uint8_t* dbcb, const void* data, int16_t count) {
  if (!data || count < 0) return not_open(dbcb);
  auto* in = static_cast<const uint8_t*>(data);
  int left = count;
  if (dbcb) {
    DirectSlot d = direct_slot(dbcb);
    if (d.calls) {
      do {
        const int n = std::min(left, kPiece);
        note_call(kCallMap[C_DB_PUT].name);
        d.calls->put(dbcb, in, n);
        if (dbcb[kRtn1] == 3) return 3;
        in += n;
        left -= n;
      } while (left > 0);
      return dbcb[kRtn1];
    }
  }
  do {
    int n = std::min(left, kPiece);
    Cmd cmd;
    cmd.i16(286, int16_t(n));
    std::memcpy(cmd.at(288), in, size_t(n));
    if (!run(C_DB_PUT, dbcb, cmd)) return not_open(dbcb);
    if (dbcb[kRtn1] == 3) return 3;
    in += n;
    left -= n;
  } while (left > 0);
  return dbcb[kRtn1];
}

void DB_REST_RECORD(uint8_t* dbcb, int16_t* rest) {
  if (dbcb) {
    DirectSlot d = direct_slot(dbcb);
    if (d.calls) {
      note_call(kCallMap[C_DB_REST_RECORD].name);
      int32_t n = 0;
      d.calls->remaining(dbcb, &n);
      put(rest, int16_t(uint16_t(n)));
      return;
    }
  }
  Cmd cmd;
  put(rest, run(C_DB_REST_RECORD, dbcb, cmd) ? int16_t(qor::ld_u16(cmd.at(290))) : int16_t(0));
}

void REP_PRM_STATUS(uint8_t* dbcb, int32_t number, int16_t* length, uint8_t* deleted, uint8_t* written,
                    int16_t* kind, int16_t* layer, int16_t* vfno) {
  if (dbcb) {
    DirectSlot d = direct_slot(dbcb);
    if (d.calls) {
      note_call(kCallMap[C_REP_PRM_STATUS].name);
      uint16_t len = 0;
      uint8_t del = 1, ch = 0;
      int16_t k = 0, l = 0, v = 0;
      d.calls->status(number, &len, &del, &ch, &k, &l, &v);
      put(length, int16_t(len));
      put(deleted, del);
      put(written, ch);
      put(kind, k);
      put(layer, l);
      put(vfno, v);
      return;
    }
  }
  Cmd cmd;
  cmd.i32(286, number);
  bool ok = run(C_REP_PRM_STATUS, dbcb, cmd);
  put(length, ok ? int16_t(qor::ld_u16(cmd.at(290))) : int16_t(0));
  put(deleted, ok ? cmd.b[292] : uint8_t(1));
  put(written, ok ? cmd.b[293] : uint8_t(0));
  put(kind, ok ? cmd.i16(294) : int16_t(0));
  put(layer, ok ? cmd.i16(296) : int16_t(0));
  put(vfno, ok ? cmd.i16(298) : int16_t(0));
}

void DB_STR_READ(uint8_t* dbcb, uint8_t* out) {
  uint8_t b[82] = {};
  if (DB_GET(dbcb, b, 82) == 3) std::memset(b, 0, sizeof b);
  int n = std::clamp<int>(qor::ld_i16(b), 0, 80);
  if (!out) return;
  out[0] = uint8_t(n);
  std::memcpy(out + 1, b + 2, size_t(n));
  out[n + 1] = 0;
}

void DB_STR_WRITE(uint8_t* dbcb, const uint8_t* text) {
  if (!text) return;
  int n = std::min<int>(text[0], 83);
  uint8_t b[85];
  qor::st_i16(b, int16_t(n));
  std::memcpy(b + 2, text + 1, size_t(n));
  DB_PUT(dbcb, b, int16_t(n + 2));
}

}  // extern "C"
