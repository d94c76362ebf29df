// The attribute calls: define or find an attribute by value, read one by number.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "calls.h"
#include "y4dbcal/server.h"
#include "y4dbcal/y4dbcal.h"

using namespace y4dbcal;

namespace {

// The element calls of the slot that holds the block's drawing, the call
// noted as its command would be; null for the host's drawing (reached by
// command) and for a block that designates nothing open.
DirectSlot direct(uint8_t* dbcb, Call c) {
  if (!dbcb) return {};
  DirectSlot d = direct_slot(dbcb);
  if (d.calls) note_call(kCallMap[c].name);
  return d;
}

}  // namespace

extern "C" {

// ------------------------------------------------------------ attributes

int16_t ATT_PNT(uint8_t* dbcb, int16_t pen) {
  if (DirectSlot d = direct(dbcb, C_ATT_PNT); d.calls) return d.calls->att_pnt_def(pen);
  Cmd cmd;
  cmd.i16(286, pen);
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

int16_t ATT_LINE_EX(uint8_t* dbcb, int16_t pen, int16_t kind, uint8_t nseg, const float* segs10) {
  Cmd cmd;
  cmd.i16(286, pen);
  cmd.i16(288, kind);
  cmd.i16(290, nseg);
  if (segs10) std::memcpy(cmd.at(292), segs10, 40);
  return run(C_ATT_LINE_EX, dbcb, cmd) ? cmd.i16(332) : int16_t(-1);
}

int16_t ATT_FACE(uint8_t* dbcb, int16_t pen, int16_t pattern) {
  if (DirectSlot d = direct(dbcb, C_ATT_FACE); d.calls) return d.calls->att_face_def(pen, pattern);
  Cmd cmd;
  cmd.i16(286, pen);
  cmd.i16(288, pattern);
  return run(C_ATT_FACE, dbcb, cmd) ? cmd.i16(290) : int16_t(-1);
}

static int16_t att_three(Call c, uint8_t* dbcb, int16_t v1, int16_t v2, double size) {
  if (DirectSlot d = direct(dbcb, c); d.calls) {
    const auto def = c == C_ATT_SYMB ? d.calls->att_symb_def : c == C_ATT_MARK ? d.calls->att_mark_def
                                                                                : d.calls->att_arrow_def;
    return def(v1, v2, size);
  }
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
  cmd.b[306] = italic ? 1 : 0;
  return run(C_ATT_SYMB_EX, dbcb, cmd) ? cmd.i16(307) : int16_t(-1);
}

int16_t ATT_ARROW_EX(uint8_t* dbcb, int16_t skind, int16_t spos, double ssize, int16_t ekind, int16_t epos,
                     double esize) {
  if (DirectSlot d = direct(dbcb, C_ATT_ARROW_EX); d.calls)
    return d.calls->att_arrow_ex_def(skind, spos, ssize, ekind, epos, esize);
  Cmd cmd;
  cmd.i16(288, skind);
  cmd.i16(290, spos);
  cmd.f64(292, ssize);
  cmd.i16(300, ekind);
  cmd.i16(302, epos);
  cmd.f64(304, esize);
  return run(C_ATT_ARROW_EX, dbcb, cmd) ? cmd.i16(286) : int16_t(-1);
}

int16_t GET_ATT_PNT(uint8_t* dbcb, int16_t no, int16_t* pen) {
  if (DirectSlot d = direct(dbcb, C_GET_ATT_PNT); d.calls) {
    put(pen, d.calls->att_pnt(no));
    return 0;
  }
  Cmd cmd;
  cmd.i16(288, no);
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
  cmd.i16(286, no);
  if (!run(C_GET_ATT_LINE_EX, dbcb, cmd)) return -1;
  put(pen, cmd.i16(288));
  put(kind, cmd.i16(290));
  put(nseg, cmd.b[292]);
  if (segs10) std::memcpy(segs10, cmd.at(293), 40);
  return cmd.i16(333);
}

int16_t GET_ATT_FACE(uint8_t* dbcb, int16_t no, int16_t* pen, int16_t* pattern) {
  if (DirectSlot d = direct(dbcb, C_GET_ATT_FACE); d.calls) {
    int16_t p = 0, f = 0;
    d.calls->att_face(no, &p, &f);
    put(pen, p);
    put(pattern, f);
    return 0;
  }
  Cmd cmd;
  cmd.i16(290, no);
  if (!run(C_GET_ATT_FACE, dbcb, cmd)) return -1;
  put(pen, cmd.i16(286));
  put(pattern, cmd.i16(288));
  return 0;
}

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
  if (DirectSlot d = direct(dbcb, C_GET_ATT_MARK); d.calls) {
    int16_t p = 0, m = 0;
    double s = 0;
    d.calls->att_mark(no, &p, &m, &s);
    put(pen, p);
    put(mark, m);
    put(size, s);
    return 0;
  }
  return get_three(C_GET_ATT_MARK, dbcb, no, pen, mark, size);
}
int16_t GET_ATT_ARROW(uint8_t* dbcb, int16_t no, int16_t* kind, int16_t* code, double* size) {
  return get_three(C_GET_ATT_ARROW, dbcb, no, kind, code, size);
}

int16_t GET_ATT_SYMB_EX(uint8_t* dbcb, int16_t no, int16_t* pen, int16_t* font, double* size, double* ratio,
                        uint8_t* italic) {
  Cmd cmd;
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
  if (DirectSlot d = direct(dbcb, C_GET_ATT_ARROW_EX); d.calls) {
    int16_t k[2] = {}, p[2] = {};
    double s[2] = {};
    d.calls->att_arrow_ex(no, k, p, s);
    put(skind, k[0]);
    put(spos, p[0]);
    put(ssize, s[0]);
    put(ekind, k[1]);
    put(epos, p[1]);
    put(esize, s[1]);
    return 0;
  }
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
  if (DirectSlot d = direct(dbcb, C_ATT_LINE_DETAIL); d.calls) {
    uint8_t text[256];
    qor::pstr_set(text, zview(name, 255), 255);
    return d.calls->att_line_detail_def(pen, kind, nseg, segs10, text);
  }
  Cmd cmd;
  cmd.i16(286, pen);
  cmd.i16(288, kind);
  cmd.i16(290, nseg);
  if (segs10) std::memcpy(cmd.at(292), segs10, 40);
  cmd.pstr(332, zview(name, 255), 255);
  return run(C_ATT_LINE_DETAIL, dbcb, cmd) ? cmd.i16(588) : int16_t(-1);
}

int16_t GET_ATT_LINE_DETAIL(uint8_t* dbcb, int16_t no, int16_t* pen, int16_t* kind, uint8_t* nseg,
                            float* segs10, char* name) {
  if (DirectSlot d = direct(dbcb, C_GET_ATT_LINE_DETAIL); d.calls) {
    int16_t p = 0, k = 0, n = 0;
    float s[10] = {};
    uint8_t text[256] = {};
    d.calls->att_line_detail(no, &p, &k, &n, s, text);
    put(pen, p);
    put(kind, k);
    put(nseg, uint8_t(n));
    if (segs10) std::memcpy(segs10, s, 40);
    copy_zstr(name, qor::pstr_view(text), 258);
    return 0;
  }
  Cmd cmd;
  cmd.i16(588, no);
  if (!run(C_GET_ATT_LINE_DETAIL, dbcb, cmd)) {
    copy_zstr(name, {}, 258);
    return -1;
  }
  put(pen, cmd.i16(286));
  put(kind, cmd.i16(288));
  put(nseg, uint8_t(cmd.i16(290)));
  if (segs10) std::memcpy(segs10, cmd.at(292), 40);
  copy_zstr(name, cmd.pstr(332), 258);
  return cmd.i16(590);
}

int16_t ATT_SYMB_DETAIL(uint8_t* dbcb, int16_t pen, int16_t font, double size, double ratio, double slant,
                        uint8_t base, double spacing) {
  if (DirectSlot d = direct(dbcb, C_ATT_SYMB_DETAIL); d.calls)
    return d.calls->att_symb_detail_def(pen, font, size, ratio, slant, base, spacing);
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
  if (DirectSlot d = direct(dbcb, C_GET_ATT_SYMB_DETAIL); d.calls) {
    int16_t p = 0, f = 0;
    double sz = 0, r = 0, sl = 0, sp = 0;
    uint8_t b = 0;
    d.calls->att_symb_detail(no, &p, &f, &sz, &r, &sl, &b, &sp);
    put(pen, p);
    put(font, f);
    put(size, sz);
    put(ratio, r);
    put(slant, sl);
    put(base, b);
    put(spacing, sp);
    return 0;
  }
  Cmd cmd;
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

}  // extern "C"
