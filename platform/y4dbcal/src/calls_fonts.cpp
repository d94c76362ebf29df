// The calls of the family in y4dbcal/fonts.h.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "calls.h"
#include "y4dbcal/y4dbcal.h"

using namespace y4dbcal;

namespace {

constexpr int kPrtRoom = kBlock - 292;  // print-condition bytes per command
constexpr size_t kTextMax = 80;          // texts of the string commands
constexpr int kFontsMax = 100;

std::string_view text_of(const uint8_t* t) {
  if (!t) return {};
  std::string_view s = qor::pstr_view(t);
  return s.substr(0, qor::safe_cut(s, kTextMax));
}

// The print-condition transfer (973 write, 974 read) in pieces the block
// carries.
int16_t prt_transfer(Call c, uint8_t* dbcb, int16_t page, int16_t offset, uint8_t* bytes, int16_t length) {
  if (page < 1 || page > 8 || offset < 0 || length < 0 || offset + length > 2048 || (length > 0 && !bytes))
    return -1;
  int done = 0;
  do {
    int n = std::min(int(length) - done, kPrtRoom);
    Cmd cmd;
    cmd.b[287] = uint8_t(page);
    qor::st_u16(cmd.at(288), uint16_t(offset + done));
    qor::st_u16(cmd.at(290), uint16_t(n));
    if (c == C_PRTJKN_INFDEF && n > 0) std::memcpy(cmd.at(292), bytes + done, size_t(n));
    if (!run(c, dbcb, cmd)) return -1;
    if (c == C_PRTJKN_INFREP && n > 0) std::memcpy(bytes + done, cmd.at(292), size_t(n));
    done += n;
  } while (done < length);
  return 0;
}

// Font number, direction, height, ratio and text at the layout of the
// measuring commands (font at `font_at`, the reals from `reals_at`).
void text_args(Cmd& cmd, int font_at, int reals_at, int16_t font, double dir, double size, double ratio,
               const uint8_t* text) {
  cmd.i16(font_at, font);
  cmd.f64(reals_at, dir);
  cmd.f64(reals_at + 8, size);
  cmd.f64(reals_at + 16, ratio);
  cmd.pstr(reals_at + 24, text_of(text), kTextMax);
}

void copy_real(double* out, const Cmd& cmd, int off) {
  if (out) *out = cmd.f64(off);
}

// The length of a text along its base line as DB_GETSTRINGLENG answers it;
// false when the block designates no open drawing.
bool measure(uint8_t* dbcb, int16_t font, double dir, double size, double ratio, std::string_view text,
             double& length) {
  if (dbcb) {
    DirectSlot d = direct_slot(dbcb);
    if (d.calls) {
      note_call(kCallMap[C_DB_GETSTRINGLENG].name);
      text = text.substr(0, qor::safe_cut(text, kTextMax));
      length = d.calls->string_length(font, dir, size, ratio, text.data(), int32_t(text.size()));
      return true;
    }
  }
  Cmd cmd;
  const qor::PStr t(text);
  text_args(cmd, 286, 288, font, dir, size, ratio, t.raw());
  if (!run(C_DB_GETSTRINGLENG, dbcb, cmd)) return false;
  length = cmd.f64(393);
  return true;
}

// A text split by DB_STRINGARRANGEINIT, handed out piece by piece by
// DB_STRINGARRANGERTN on the same open drawing. One arrangement at a time
// per thread, as the converters split one text after the other.
struct Piece {
  size_t from, len;
  double advance, gap, x, y;
};
struct Arrangement {
  std::array<uint8_t, 6> owner{};  // db_id and serial of the control block
  std::string text;
  std::vector<Piece> pieces;
  size_t next = 0;
};

Arrangement& arrangement() {
  thread_local Arrangement a;
  return a;
}

std::array<uint8_t, 6> owner_of(const uint8_t* dbcb) {
  std::array<uint8_t, 6> o{};
  std::memcpy(o.data(), dbcb + kDbId, 2);
  std::memcpy(o.data() + 2, dbcb + kSerial, 4);
  return o;
}

}  // namespace

extern "C" {

// ------------------------------------------------------------ print conditions

uint8_t PRTJKN_CHKREP(uint8_t* dbcb) {
  Cmd cmd;
  return run(C_PRTJKN_CHKREP, dbcb, cmd) && cmd.b[286] != 0;
}

void PRTJKN_CHKDEF(uint8_t* dbcb) {
  Cmd cmd;
  run(C_PRTJKN_CHKDEF, dbcb, cmd);
}

int16_t PRTJKN_INFDEF(uint8_t* dbcb, int16_t page, int16_t offset, const void* data, int16_t length) {
  return prt_transfer(C_PRTJKN_INFDEF, dbcb, page, offset,
                      const_cast<uint8_t*>(static_cast<const uint8_t*>(data)), length);
}

int16_t PRTJKN_INFREP(uint8_t* dbcb, int16_t page, int16_t offset, void* buf, int16_t length) {
  return prt_transfer(C_PRTJKN_INFREP, dbcb, page, offset, static_cast<uint8_t*>(buf), length);
}

// ------------------------------------------------------------ fonts

void DB_GETQORFONTTABLE(uint8_t* dbcb, int16_t selection, int16_t* count, DBCAL_FONT_ENTRY* table) {
  put(count, int16_t(0));
  Cmd list;
  list.i16(286, selection);
  if (!run(C_DB_GETQORFONTTABLE, dbcb, list)) return;
  int n = std::clamp<int>(list.i16(288), 0, kFontsMax), filled = 0;
  for (int i = 0; i < n; ++i) {
    Cmd one;
    one.i16(286, list.i16(290 + 2 * i));
    if (!run(C_DB_GETQORFONTINFOMATION, dbcb, one) || one.i16(451) != 0) continue;
    if (table) {
      DBCAL_FONT_ENTRY e{};
      e.font = list.i16(290 + 2 * i);
      e.kind = one.b[288];
      qor::pstr_set(e.short_name, one.pstr(289), 18);
      qor::pstr_set(e.name, one.pstr(370), 54);
      table[filled] = e;
    }
    ++filled;
  }
  put(count, int16_t(filled));
}

int16_t DB_GETQORFONTINFOMATION(uint8_t* dbcb, int16_t font, uint8_t* kind, char* short_name, char* name) {
  Cmd cmd;
  cmd.i16(286, font);
  bool known = run(C_DB_GETQORFONTINFOMATION, dbcb, cmd) && cmd.i16(451) == 0;
  put(kind, known ? cmd.b[288] : uint8_t(0));
  copy_zstr(short_name, known ? cmd.pstr(289) : std::string_view("標準体"), 19);
  copy_zstr(name, known ? cmd.pstr(370) : std::string_view(), 81);
  return known ? 1 : 0;
}

int16_t DB_PUTQORFONTINFOMATION(uint8_t* dbcb, const char* short_name, const char* name) {
  std::string_view s = zview(short_name, 256), n = zview(name, 256);
  Cmd cmd;
  cmd.b[288] = 1;  // fonts registered here are numbered above 101: kind 1
  cmd.pstr(289, s.substr(0, qor::safe_cut(s, 16)), 16);
  cmd.pstr(370, n.substr(0, qor::safe_cut(n, kTextMax)), kTextMax);
  return run(C_DB_PUTQORFONTINFOMATION, dbcb, cmd) ? cmd.i16(286) : int16_t(0);
}

uint8_t DB_QORFONTUSEOK(uint8_t* dbcb, int16_t kind, int16_t font) {
  Cmd cmd;
  cmd.i16(286, kind);
  cmd.i16(288, font);
  return run(C_DB_QORFONTUSEOK, dbcb, cmd) && cmd.b[290] != 0;
}

uint8_t DB_FONTHANKAKUOK(uint8_t* dbcb, int16_t font) {
  if (dbcb) {
    DirectSlot d = direct_slot(dbcb);
    if (d.calls) {
      note_call(kCallMap[C_DB_FONTHANKAKUOK].name);
      return d.calls->font_halfwidth(font);
    }
  }
  Cmd cmd;
  cmd.i16(286, font);
  return run(C_DB_FONTHANKAKUOK, dbcb, cmd) && cmd.b[288] != 0;
}

// ------------------------------------------------------------ string metrics

double DB_GETSTRINGLENG(uint8_t* dbcb, int16_t font, double dir, double size, double ratio, const uint8_t* text) {
  double length = 0.0;
  return measure(dbcb, font, dir, size, ratio, text_of(text), length) ? length : 0.0;
}

void DB_GETSTRINGSEPOINT(uint8_t* dbcb, int16_t base, int16_t font, double dir, double size, double ratio,
                         const uint8_t* text, double* x1, double* y1, double* x2, double* y2) {
  Cmd cmd;
  cmd.i16(286, base);
  text_args(cmd, 288, 290, font, dir, size, ratio, text);
  double* out[4] = {x1, y1, x2, y2};
  // Results the engine leaves (an unknown font) stay the caller's.
  for (int i = 0; i < 4; ++i) cmd.f64(395 + 8 * i, out[i] ? *out[i] : 0.0);
  if (!run(C_DB_GETSTRINGSEPOINT, dbcb, cmd)) return;
  for (int i = 0; i < 4; ++i) copy_real(out[i], cmd, 395 + 8 * i);
}

void DB_GETSTRINGPICH(uint8_t* dbcb, int16_t font, double dir, double size, double ratio, const uint8_t* text,
                      double x1, double y1, double x2, double y2, double* spacing, double* length,
                      double* distance) {
  Cmd cmd;
  text_args(cmd, 286, 288, font, dir, size, ratio, text);
  const double pts[4] = {x1, y1, x2, y2};
  for (int i = 0; i < 4; ++i) cmd.f64(393 + 8 * i, pts[i]);
  double* out[3] = {spacing, length, distance};
  for (int i = 0; i < 3; ++i) cmd.f64(425 + 8 * i, out[i] ? *out[i] : 0.0);
  if (!run(C_DB_GETSTRINGPICH, dbcb, cmd)) return;
  for (int i = 0; i < 3; ++i) copy_real(out[i], cmd, 425 + 8 * i);
}

// The characters of the text (a double-byte character whole), each placed
// on the base line from the start: its own advance, then the same spacing
// after every character but the last, so the last ends on the end point.
// A font the drawing lacks measures 0: the characters then stand evenly
// from the start to the end.
void DB_STRINGARRANGEINIT(uint8_t* dbcb, int16_t font, double dir, double size, double ratio,
                          const uint8_t* text, double x1, double y1, double x2, double y2, double* rotation) {
  note_call(kCallMap[C_DB_STRINGARRANGEINIT].name);
  Arrangement& a = arrangement();
  a = Arrangement{};
  if (!dbcb) return;
  const std::string_view s = text_of(text);
  std::vector<Piece> pieces;
  double total = 0;
  for (size_t i = 0; i < s.size();) {
    const size_t n = qor::is_lead(uint8_t(s[i])) && i + 1 < s.size() ? 2 : 1;
    double adv = 0;
    if (!measure(dbcb, font, dir, size, ratio, s.substr(i, n), adv)) return;
    pieces.push_back({i, n, adv, 0, 0, 0});
    total += adv;
    i += n;
  }
  const double dx = x2 - x1, dy = y2 - y1, d = std::hypot(dx, dy);
  double ux = std::cos(dir), uy = -std::sin(dir), gap = 0;
  if (d > 0) {
    ux = dx / d;
    uy = dy / d;
    if (pieces.size() > 1) gap = (d - total) / double(pieces.size() - 1);
  }
  double at = 0;
  for (Piece& p : pieces) {
    p.gap = gap;
    p.x = x1 + ux * at;
    p.y = y1 + uy * at;
    at += p.advance + gap;
  }
  a.owner = owner_of(dbcb);
  a.text.assign(s);
  a.pieces = std::move(pieces);
  put(rotation, std::atan2(uy, ux) + dir);
}

uint8_t DB_STRINGARRANGERTN(uint8_t* dbcb, uint8_t* rest, uint8_t* piece, double* advance, double* spacing,
                            double* x, double* y) {
  note_call(kCallMap[C_DB_STRINGARRANGERTN].name);
  Arrangement& a = arrangement();
  if (!dbcb || owner_of(dbcb) != a.owner || a.next >= a.pieces.size()) {
    copy_pstr(rest, {}, kTextMax);
    copy_pstr(piece, {}, kTextMax);
    return 0;
  }
  const Piece& p = a.pieces[a.next++];
  const std::string_view t = a.text;
  copy_pstr(rest, t.substr(p.from + p.len), kTextMax);
  copy_pstr(piece, t.substr(p.from, p.len), kTextMax);
  put(advance, p.advance);
  put(spacing, p.gap);
  put(x, p.x);
  put(y, p.y);
  return 1;
}

}  // extern "C"
