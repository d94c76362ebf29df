// Element record services: elements read and written as the callers'
// primitive record (attribute values in place of attribute ids) and as
// the older element record image, ready-made put commands, set elements,
// the drawing extent and the move of extended-layer elements between view
// frames.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "dbengine/dbengine.h"
#include "engine.h"
#include "qcore/text.h"

namespace dbeng {

namespace {

// How a primitive record maps to a stored element: its size, the
// attributes it carries by value and where the stored body begins in it.
enum Cls : uint8_t { kNone, kRaw, kPnt, kLine, kLineFace, kSymbDetail, kSymb8, kSymb19, kMark, kLineArrow1, kLineArrow2 };
// Describes the fixed part of one kind in the callers' primitive record. Bytes from body up to
// size are copied unchanged between the record and the stored element; in the kinds with
// attributes, values before body are kept in the store as ids. Kind 2 has 85 - 53 = 32 such body
// bytes, the four doubles of its two points.
struct KindInfo {
  uint8_t size;
  Cls cls;
  uint8_t body;  // offset in the primitive record of the stored body
};
// Expects a base kind. Where size equals body, as for kinds 6, 10 and 17, the fixed part carries
// no coordinates and the list that follows is left to the caller. A kind not listed here keeps
// just its 8-byte head.
KindInfo kind_info(int k) {
  switch (k) {
    case 1: return {24, kPnt, 8};
    case 2: return {85, kLine, 53};
    case 3: return {101, kLine, 53};
    case 4: return {77, kLine, 53};
    case 5: return {81, kLineFace, 57};
    case 6: return {57, kLineFace, 57};
    case 7: case 14: return {68, kSymbDetail, 28};
    case 8: return {42, kSymb8, 18};
    case 9: return {34, kMark, 18};
    case 10: return {65, kLineArrow1, 65};
    case 11: return {109, kLineArrow2, 77};
    case 12: return {125, kLineArrow2, 77};
    case 13: return {60, kRaw, 0};
    case 15: return {75, kLineFace, 57};
    case 16: return {57, kLineFace, 57};
    case 17: return {53, kLine, 53};
    case 18: return {157, kLine, 53};
    case 19: return {42, kSymb19, 18};
    case 20: return {68, kRaw, 0};
    case 25: return {55, kPnt, 8};
    case 26: return {110, kLine, 53};
    case 27: return {62, kLine, 53};
    case 28: return {40, kRaw, 0};
    case 29: return {77, kLineFace, 57};
    case 30: return {94, kLine, 53};
    case 31: return {118, kLineArrow2, 77};
  }
  return {8, kNone, 8};
}

// A kind may be stored negated or with 50 added; these forms share one layout. -57 becomes 57 and
// then 7, while 50 itself stays 50.
int base_kind(int16_t k) {
  int a = k < 0 ? -k : k;
  if (a > 50) a -= 50;
  return a;
}

// Stored length of the fixed part of a kind.
int stored_len(int k) {
  // The 8-byte head holds kind, layer, view field and attribute id; faces and arrows add a second
  // 2-byte id. Kind 11 gives 8 + 2 + (109 - 77) = 42.
  KindInfo ki = kind_info(k);
  if (ki.cls == kRaw) return ki.size;
  if (ki.cls == kNone) return 8;
  int second = (ki.cls == kLineFace || ki.cls == kLineArrow1 || ki.cls == kLineArrow2) ? 2 : 0;
  return 8 + second + (ki.size - ki.body);
}

// Fills 45 bytes: type 2, count 1, ten floats 40, name number 2. Only the first n entries of segs
// are read, so the caller's values beyond n may be unset.
void ltype_out(uint8_t* lt, int16_t type, int n, const float* segs, int16_t name_no) {
  std::memset(lt, 0, 45);
  qor::st_i16(lt, type);
  lt[2] = uint8_t(n);
  for (int i = 0; i < 10; ++i) qor::st_f32(lt + 3 + 4 * i, i < n ? segs[i] : 0.0f);
  qor::st_i16(lt + 43, name_no);
}

}  // namespace

// ------------------------------------------------ primitive record <-> stored

static bool shape_to_stored(Engine& e, const uint8_t* s, std::vector<uint8_t>& out);
static int16_t stored_to_shape(Engine& e, const uint8_t* st, int len, uint8_t* s);

// Turns attribute values into ids through the atr_ definition calls and puts the unchanged body
// behind them. out gets the fixed length and no more; a text or point list is for the caller to
// append.
bool shape_to_stored(Engine& e, const uint8_t* s, std::vector<uint8_t>& out) {
  int16_t kind = qor::ld_i16(s);
  int k = base_kind(kind);
  KindInfo ki = kind_info(k);
  out.assign(size_t(stored_len(k)), 0);
  if (ki.cls == kRaw) {
    std::memcpy(out.data(), s, ki.size);
    return true;
  }
  // Kind, layer and view field go over as they are, so a negated kind or one with 50 added is
  // kept; the base kind only selects the layout.
  std::memcpy(out.data(), s, 6);
  int16_t pen = qor::ld_i16(s + 6);
  int16_t id = 0;
  size_t at = 8;
  auto line_id = [&]() {
    float segs[10];
    for (int i = 0; i < 10; ++i) segs[i] = qor::ld_f32(s + 8 + 3 + 4 * i);
    return e.atr_line_def(pen, qor::ld_i16(s + 8), s[10], segs, qor::ld_i16(s + 8 + 43));
  };
  switch (ki.cls) {
    case kPnt: id = e.atr_pnt_def(pen); break;
    case kLine: id = line_id(); break;
    case kLineFace:
      id = line_id();
      qor::st_i16(out.data() + 8, e.atr_face_def(qor::ld_i16(s + 53), qor::ld_i16(s + 55)));
      at = 10;
      break;
    case kSymbDetail:
      // The record has one byte for slant, so it is on or off: any non-zero byte is stored as
      // 0.26, and stored_to_shape turns any non-zero slant back into 1. A slant of 0.5 that is
      // read and written again comes out as 0.26.
      id = e.atr_symb_def(pen, qor::ld_i16(s + 8), qor::ld_f64(s + 10), qor::ld_f64(s + 18), s[26] ? 0.26 : 0.0,
                          s[27], 0.0);
      break;
    case kSymb8: id = e.atr_symb_def(pen, qor::ld_i16(s + 8), qor::ld_f64(s + 10), 1.0, 0.0, 0, 0.0); break;
    case kSymb19: id = e.atr_symb_def(pen, qor::ld_i16(s + 16), qor::ld_f64(s + 8), 1.0, 0.0, 0, 0.0); break;
    case kMark: id = e.atr_mark_def(pen, qor::ld_i16(s + 8), qor::ld_f64(s + 10)); break;
    case kLineArrow1:
      id = line_id();
      qor::st_i16(out.data() + 8, e.atr_arrow_def1(qor::ld_i16(s + 53), qor::ld_i16(s + 55), qor::ld_f64(s + 57)));
      at = 10;
      break;
    case kLineArrow2: {
      id = line_id();
      int16_t kk[2] = {qor::ld_i16(s + 53), qor::ld_i16(s + 65)};
      int16_t pp[2] = {qor::ld_i16(s + 55), qor::ld_i16(s + 67)};
      double ss[2] = {qor::ld_f64(s + 57), qor::ld_f64(s + 69)};
      qor::st_i16(out.data() + 8, e.atr_arrow_def2(kk, pp, ss));
      at = 10;
      break;
    }
    default: break;
  }
  qor::st_i16(out.data() + 6, id);
  // at is 10 when a second id was stored after the first and 8 otherwise; stored_len sized out on
  // the same rule, so the copy finishes exactly at its end.
  if (ki.size > ki.body) std::memcpy(out.data() + at, s + ki.body, size_t(ki.size - ki.body));
  return true;
}

// The reverse of shape_to_stored: looks up the ids and spreads their values over the record. s
// must hold 157 bytes, the size of the largest record, kind 18. An element shorter than its fixed
// part gives a zero record and the result 0.
int16_t stored_to_shape(Engine& e, const uint8_t* st, int len, uint8_t* s) {
  std::memset(s, 0, 157);
  if (len < 8) return 0;
  int16_t kind = qor::ld_i16(st);
  int k = base_kind(kind);
  KindInfo ki = kind_info(k);
  if (len < stored_len(k)) return 0;
  if (ki.cls == kRaw) {
    std::memcpy(s, st, ki.size);
    return kind;
  }
  std::memcpy(s, st, 6);
  int16_t id = qor::ld_i16(st + 6);
  int at = 8;
  auto line_vals = [&]() {
    int16_t pen, type, nm;
    int n;
    float segs[10];
    e.atr_get_line(id, pen, type, n, segs, nm);
    qor::st_i16(s + 6, pen);
    ltype_out(s + 8, type, n, segs, nm);
  };
  switch (ki.cls) {
    case kNone: qor::st_i16(s + 6, qor::ld_i16(st + 6)); break;
    case kPnt: qor::st_i16(s + 6, e.atr_get_pnt(id)); break;
    case kLine: line_vals(); break;
    case kLineFace: {
      line_vals();
      int16_t fp, pat;
      e.atr_get_face(qor::ld_i16(st + 8), fp, pat);
      qor::st_i16(s + 53, fp);
      qor::st_i16(s + 55, pat);
      at = 10;
      break;
    }
    case kSymbDetail: case kSymb8: case kSymb19: {
      int16_t pen, font;
      double size, ratio, slant, sp;
      int base;
      e.atr_get_symb_detail(id, pen, font, size, ratio, slant, base, sp);
      qor::st_i16(s + 6, pen);
      if (ki.cls == kSymb19) {
        qor::st_f64(s + 8, size);
        qor::st_i16(s + 16, font);
      } else {
        qor::st_i16(s + 8, font);
        qor::st_f64(s + 10, size);
        if (ki.cls == kSymbDetail) {
          qor::st_f64(s + 18, ratio);
          s[26] = slant != 0 ? 1 : 0;
          s[27] = uint8_t(base);
        }
      }
      break;
    }
    case kMark: {
      int16_t pen, mk;
      double size;
      e.atr_get_mark(id, pen, mk, size);
      qor::st_i16(s + 6, pen);
      qor::st_i16(s + 8, mk);
      qor::st_f64(s + 10, size);
      break;
    }
    case kLineArrow1: {
      line_vals();
      int16_t ak, code;
      double size;
      e.atr_get_arrow1(qor::ld_i16(st + 8), ak, code, size);
      qor::st_i16(s + 53, ak);
      qor::st_i16(s + 55, code);
      qor::st_f64(s + 57, size);
      at = 10;
      break;
    }
    case kLineArrow2: {
      line_vals();
      int16_t kk[2], pp[2];
      double ss[2];
      e.atr_get_arrow(qor::ld_i16(st + 8), kk, pp, ss);
      for (int i = 0; i < 2; ++i) {
        qor::st_i16(s + 53 + 12 * i, kk[i]);
        qor::st_i16(s + 55 + 12 * i, pp[i]);
        qor::st_f64(s + 57 + 12 * i, ss[i]);
      }
      at = 10;
      break;
    }
    default: break;
  }
  if (ki.size > ki.body) std::memcpy(s + ki.body, st + at, size_t(ki.size - ki.body));
  return kind;
}

// ---------------------------------------------------- element record image

namespace {
// Bytes of the body after the attribute fields in the older image, used in both directions so that
// they agree. Kinds with a list of points, such as 6, 10 and 17, give 0; point, symbol and mark
// kinds are not listed because the two converters use lengths of their own for them.
int image_body(int k) {
  switch (k) {
    case 2: return 32;
    case 3: return 48;
    case 4: return 24;
    case 18: return 104;
    case 26: return 57;
    case 27: return 9;
    case 5: return 24;
    case 15: return 18;
    case 11: return 32;
    case 12: return 48;
  }
  return 0;
}
}  // namespace

// Element bytes (the fixed part) from an element record image.
static std::vector<uint8_t> image_to_stored(Engine& e, const uint8_t* im) {
  // The image has room for less than the primitive record: three line lengths as doubles and one
  // arrow description. Most kinds start from the 8-byte head and append their body; kinds 13, 20
  // and 28 cut the head back first, as no attribute id is looked up for them.
  int16_t kind = qor::ld_i16(im);
  int k = base_kind(kind);
  std::vector<uint8_t> out(8, 0);
  std::memcpy(out.data(), im, 6);
  int16_t pen = qor::ld_i16(im + 6);
  auto put = [&](const uint8_t* p, size_t n) { out.insert(out.end(), p, p + n); };
  auto line3 = [&]() {
    double v[3] = {qor::ld_f64(im + 10), qor::ld_f64(im + 18), qor::ld_f64(im + 26)};
    return e.atr_line_def3(pen, qor::ld_i16(im + 8), v);
  };
  int16_t id = 0;
  switch (k) {
    case 1: case 25:
      id = e.atr_pnt_def(pen);
      put(im + 8, k == 1 ? 16 : 47);
      break;
    case 2: case 3: case 4: case 17: case 18: case 26: case 27:
      id = line3();
      put(im + 34, size_t(image_body(k)));
      break;
    case 5: case 6: case 15: case 16: {
      id = line3();
      uint8_t f[2];
      qor::st_i16(f, e.atr_face_def(qor::ld_i16(im + 34), qor::ld_i16(im + 36)));
      put(f, 2);
      put(im + 38, size_t(image_body(k)));
      break;
    }
    case 7: case 14:
      // The image has no fields for ratio, slant and base, so they are set to 1.0, 0.0 and 0. The
      // 40 bytes are five doubles, and a text would follow them at 48.
      id = e.atr_symb_def(pen, qor::ld_i16(im + 8), qor::ld_f64(im + 10), 1.0, 0.0, 0, 0.0);
      put(im + 18, 40);
      break;
    case 8:
      id = e.atr_symb_def(pen, qor::ld_i16(im + 8), qor::ld_f64(im + 10), 1.0, 0.0, 0, 0.0);
      put(im + 18, 24);
      break;
    case 9:
      id = e.atr_mark_def(pen, qor::ld_i16(im + 8), qor::ld_f64(im + 10));
      put(im + 18, 16);
      break;
    case 10: case 11: case 12: {
      id = line3();
      uint8_t a[2];
      qor::st_i16(a, e.atr_arrow_def1(qor::ld_i16(im + 34), qor::ld_i16(im + 36), qor::ld_f64(im + 38)));
      put(a, 2);
      put(im + 46, size_t(image_body(k)));
      break;
    }
    case 13:
      // No attribute id in this kind: the head shrinks to the 2-byte kind, and 58 more bytes make
      // the 60 of a set's head.
      out.resize(2);
      put(im + 2, 58);
      return out;
    case 19:
      id = e.atr_symb_def(pen, qor::ld_i16(im + 16), qor::ld_f64(im + 8), 1.0, 0.0, 0, 0.0);
      put(im + 18, 24);
      break;
    case 20:
      out.resize(6);
      put(im + 6, 62);
      return out;
    case 28:
      out.resize(4);
      put(im + 4, 36);
      return out;
    default: id = pen; break;
  }
  qor::st_i16(out.data() + 6, id);
  return out;
}

// An element record image from the element bytes; kind 0 when the length
// does not fit the kind.
static void stored_to_image(Engine& e, const uint8_t* st, int len, uint8_t* im) {
  // im must hold 138 bytes, which kind 18 fills completely: 34 in front and a body of 104.
  std::memset(im, 0, 138);
  if (len < 2) return;
  int16_t kind = qor::ld_i16(st);
  int k = base_kind(kind);
  auto need = [&](int n) { return len >= n; };
  int16_t id = len >= 8 ? qor::ld_i16(st + 6) : 0;
  auto line3 = [&]() {
    int16_t pen, type, nm;
    int n;
    float s[10];
    e.atr_get_line(id, pen, type, n, s, nm);
    qor::st_i16(im + 6, pen);
    // The image has no type above 5, so such a line is reported as 0, while its first three
    // lengths are still passed on. The first two lengths are set from type 2 on, the third from
    // type 3 on.
    qor::st_i16(im + 8, type > 5 ? 0 : type);
    qor::st_f64(im + 10, type > 1 ? s[0] : 0.0);
    qor::st_f64(im + 18, type > 1 ? s[1] : 0.0);
    qor::st_f64(im + 26, type > 2 ? s[2] : 0.0);
  };
  bool ok = true;
  switch (k) {
    case 1: case 25:
      if (!(ok = need(8 + (k == 1 ? 16 : 47)))) break;
      qor::st_i16(im + 6, e.atr_get_pnt(id));
      std::memcpy(im + 8, st + 8, k == 1 ? 16 : 47);
      break;
    case 2: case 3: case 4: case 17: case 18: case 26: case 27:
      if (!(ok = need(8 + image_body(k)))) break;
      line3();
      std::memcpy(im + 34, st + 8, size_t(image_body(k)));
      break;
    case 5: case 6: case 15: case 16: {
      if (!(ok = need(10 + image_body(k)))) break;
      line3();
      int16_t fp, pat;
      e.atr_get_face(qor::ld_i16(st + 8), fp, pat);
      qor::st_i16(im + 34, fp);
      qor::st_i16(im + 36, pat);
      std::memcpy(im + 38, st + 10, size_t(image_body(k)));
      break;
    }
    case 7: case 14: case 8: case 9: case 19: {
      int body = (k == 7 || k == 14) ? 40 : k == 9 ? 16 : 24;
      if (!(ok = need(8 + body))) break;
      int16_t pen, font;
      double size;
      if (k == 9) {
        e.atr_get_mark(id, pen, font, size);
      } else {
        double r, sl, sp;
        int b;
        e.atr_get_symb_detail(id, pen, font, size, r, sl, b, sp);
      }
      qor::st_i16(im + 6, pen);
      if (k == 19) {
        qor::st_f64(im + 8, size);
        qor::st_i16(im + 16, font);
      } else {
        qor::st_i16(im + 8, font);
        qor::st_f64(im + 10, size);
      }
      std::memcpy(im + 18, st + 8, size_t(body));
      break;
    }
    case 10: case 11: case 12: {
      if (!(ok = need(10 + image_body(k)))) break;
      line3();
      int16_t ak, code;
      double size;
      e.atr_get_arrow1(qor::ld_i16(st + 8), ak, code, size);
      qor::st_i16(im + 34, ak);
      qor::st_i16(im + 36, code);
      qor::st_f64(im + 38, size);
      std::memcpy(im + 46, st + 10, size_t(image_body(k)));
      break;
    }
    case 13:
      if (!(ok = need(60))) break;
      std::memcpy(im + 2, st + 2, 58);
      break;
    case 20:
      if (!(ok = need(68))) break;
      std::memcpy(im + 6, st + 6, 62);
      break;
    case 28:
      if (!(ok = need(40))) break;
      std::memcpy(im + 4, st + 4, 36);
      break;
    default:
      ok = need(8);
      if (ok) std::memcpy(im + 2, st + 2, 6);
      break;
  }
  if (!ok) {
    std::memset(im, 0, 138);
    return;
  }
  // The kind is stored last, after the length test, so a kind of 0 tells the caller that there is
  // no image.
  qor::st_i16(im, kind);
  if (k != 13 && k != 28 && len >= 6) std::memcpy(im + 2, st + 2, 4);
}

// ------------------------------------------------------------- commands

namespace {
// The part of the control block needed here: element length, position of the next byte counted
// from 1, and return code, where 0 means that the cursor stands on an element.
struct Cur {
  uint16_t leng, pos;
  uint8_t rtn1;
};
Cur cur_of(const uint8_t* dbcb) {
  return {qor::ld_u16(dbcb + kCbOff + 6), qor::ld_u16(dbcb + kCbOff + 8), dbcb[kCbOff + 1]};
}
}  // namespace

// The element bytes from the cursor position on, up to n.
static std::vector<uint8_t> read_rest(Engine& e, uint8_t* dbcb, int n) {
  Cur c = cur_of(dbcb);
  // Length 42 at position 9 leaves 34 bytes, and a return code other than 0 leaves none. The
  // result can be shorter than n, so callers have to look at its size.
  int have = int(c.leng) - int(c.pos) + 1;
  if (have < 0 || c.rtn1 != 0) have = 0;
  if (n > have) n = have;
  std::vector<uint8_t> b(static_cast<size_t>(n));
  // Peek without moving: a copy of the control block.
  uint8_t copy[kDbcbSize];
  std::memcpy(copy, dbcb, kDbcbSize);
  if (n > 0) e.prm_read(copy, b.data(), n);
  return b;
}

// Writes an element at a number (1 and above: rewritten when it exists,
// else appended), closes it at the written length and moves on; the
// element's number is answered.
int32_t Engine::elem_put(uint8_t* dbcb, int32_t ext, const std::vector<uint8_t>& bytes) {
  bool found = false;
  if (ext >= 1) {
    // prm_seek leaves 0 in the return code when it found the element. Otherwise, and for numbers
    // below 1, prm_end sets the cursor for appending.
    prm_seek(dbcb, ext);
    found = dbcb[kCbOff + 1] == 0;
  }
  if (!found) prm_end(dbcb);
  int32_t num = 0;
  // Taken before the writing starts, because prm_skp_update moves the cursor off the element.
  prm_current_id(dbcb, num);
  for (size_t at = 0; at < bytes.size();) {
    int32_t n = int32_t(std::min<size_t>(256, bytes.size() - at));
    prm_write(dbcb, bytes.data() + at, n);
    at += size_t(n);
  }
  prm_skp_update(dbcb);
  drawing_changed_ = true;
  return num;
}

// Defaults from the mode information for the put commands.
void Engine::put_defaults(int kind, int16_t& layer, int16_t& pen, int16_t& vf) {
  // A negative argument asks for the default. The layer slot at lo depends on the kind, and its
  // pen slot lies 64 bytes further on, so kind 7 reads 1030 and 1094. Kinds 2, 3 and 4 share 1026.
  auto m16 = [&](int off) { return qor::ld_i16(mode_ + off); };
  int lo = kind == 1 ? 1024 : kind == 7 ? 1030 : kind == 8 ? 1032 : kind == 9 ? 1034
           : (kind >= 10 && kind <= 12) ? 1028 : kind == 19 ? 1036 : 1026;
  if (layer < 0) {
    // A 1 in the mode word at 4 selects layer 0 outright. Otherwise a slot of 0 or below falls
    // back to the general layer at 512.
    if (m16(4) == 1) layer = 0;
    else {
      layer = m16(lo);
      if (layer <= 0) layer = m16(512);
    }
  }
  if (pen < 0) {
    pen = m16(lo + 64);
    if (pen < 1) pen = m16(544);
  }
  if (!varnok_) vf = 0;
  else if (vf < 0) vf = m16(514);
}

// Runs one command on the shared buffer b: the control block lies at kDbcbOff, arguments and
// results from 286 on. An unlisted code leaves the buffer as it is.
void Engine::elem_services(int16_t code, uint8_t* b) {
  uint8_t* dbcb = b + kDbcbOff;
  auto i16 = [&](int off) { return qor::ld_i16(b + off); };
  auto f64 = [&](int off) { return qor::ld_f64(b + off); };
  switch (code) {
    case 1513: {
      uint8_t s[157];
      std::memset(s, 0, 157);
      std::vector<uint8_t> head = read_rest(*this, dbcb, 8);
      if (head.size() == 8) {
        int k = base_kind(qor::ld_i16(head.data()));
        int n = stored_len(k);
        std::vector<uint8_t> st = read_rest(*this, dbcb, n);
        // Moves the real cursor past the fixed part, so that the caller can go on with the text or
        // point list. On a failed conversion it stays put and the caller gets a zero record.
        if (int(st.size()) == n && stored_to_shape(*this, st.data(), n, s) != 0) prm_read(dbcb, st.data(), n);
        else std::memset(s, 0, 157);
      }
      std::memcpy(b + 286, s, 157);
      break;
    }
    case 1514: case 1412: {
      uint8_t s[157];
      std::memcpy(s, b + 286, 157);
      int k = base_kind(qor::ld_i16(s));
      if (code == 1412 && (k == 11 || k == 12)) {
        // One arrow kind and position code: both ends, coordinates moved
        // behind the second arrow.
        int16_t id = atr_arrow_def1(qor::ld_i16(s + 53), qor::ld_i16(s + 55), qor::ld_f64(s + 57));
        int16_t kk[2], pp[2];
        double ss[2];
        atr_get_arrow(id, kk, pp, ss);
        uint8_t coords[48];
        // Saved first: the second arrow's fields at 65 to 76 overwrite the place where these
        // coordinates lie.
        std::memcpy(coords, s + 65, k == 11 ? 32 : 48);
        for (int i = 0; i < 2; ++i) {
          qor::st_i16(s + 53 + 12 * i, kk[i]);
          qor::st_i16(s + 55 + 12 * i, pp[i]);
          qor::st_f64(s + 57 + 12 * i, ss[i]);
        }
        std::memcpy(s + 77, coords, k == 11 ? 32 : 48);
      }
      std::vector<uint8_t> st;
      shape_to_stored(*this, s, st);
      prm_write(dbcb, st.data(), int32_t(st.size()));
      drawing_changed_ = true;
      break;
    }
    case 26: {
      Cur c = cur_of(dbcb);
      std::vector<uint8_t> st = read_rest(*this, dbcb, 200);
      uint8_t im[138];
      stored_to_image(*this, st.data(), int(st.size()), im);
      int k = base_kind(qor::ld_i16(im));
      if (qor::ld_i16(im) != 0 && !st.empty()) {
        // Converted back just for its length, which tells how far the cursor must move: for kind 2
        // that is 40 bytes. min keeps the read within what the element has.
        std::vector<uint8_t> fixed = image_to_stored(*this, im);
        int n = int(std::min(fixed.size(), st.size()));
        prm_read(dbcb, st.data(), n);
      }
      (void)c;
      (void)k;
      std::memcpy(b + 286, im, 138);
      break;
    }
    case 27: {
      std::vector<uint8_t> st = image_to_stored(*this, b + 286);
      prm_write(dbcb, st.data(), int32_t(st.size()));
      drawing_changed_ = true;
      break;
    }
    case 44: case 45: {
      std::vector<uint8_t> st = image_to_stored(*this, b + 286);
      int k = base_kind(qor::ld_i16(b + 286));
      // These kinds carry a text behind the fixed part: a 16-bit length and then the bytes. The
      // length lands at 48 for kinds 7 and 14, where frame_move looks for it, and at 32 for kind
      // 8.
      if (k == 7 || k == 8 || k == 14) {
        auto t = qor::pstr_view(b + 424);
        uint8_t l[2];
        qor::st_i16(l, int16_t(t.size()));
        st.insert(st.end(), l, l + 2);
        st.insert(st.end(), t.begin(), t.end());
      }
      int32_t num = qor::ld_i32(b + 505);
      // -1 asks for a new element. The number in use is written back to 505, so a repeated call
      // with the same buffer rewrites that element.
      int32_t got = elem_put(dbcb, num == -1 ? 0 : num, st);
      qor::st_i32(b + 505, got);
      if (code == 44) lnk_set(got, qor::ld_i32(b + 509), qor::ld_i32(b + 513));
      break;
    }
    case 801: case 802: case 803: case 804: case 807: case 808: case 809: case 819: case 850: case 851: {
      int kind = code == 801 ? 1 : code == 802 ? 2 : code == 803 ? 3 : code == 804 ? 4 : code == 807 ? 7
                 : code == 808 ? 8 : code == 809 ? 9 : code == 819 ? 19 : code == 850 ? 10 : 11;
      int16_t layer = i16(290), vf = i16(292), pen = i16(294);
      put_defaults(kind, layer, pen, vf);
      std::vector<uint8_t> st(8, 0);
      qor::st_i16(st.data(), int16_t(kind));
      qor::st_i16(st.data() + 2, layer);
      qor::st_i16(st.data() + 4, vf);
      auto reals = [&](std::initializer_list<int> offs) {
        for (int o : offs) {
          uint8_t r[8];
          qor::st_f64(r, f64(o));
          st.insert(st.end(), r, r + 8);
        }
      };
      int16_t id = 0;
      auto line_id = [&]() {
        int16_t t = i16(296);
        float segs[2];
        // A negative type takes the current line type from the mode information; its lengths are
        // in hundredths, so 600 at 1308 becomes 6.0.
        if (t < 0) {
          t = qor::ld_i16(mode_ + 560);
          segs[0] = float(qor::ld_i16(mode_ + 1308) * 0.01);
          segs[1] = float(qor::ld_i16(mode_ + 1310) * 0.01);
        } else {
          segs[0] = float(f64(298));
          segs[1] = float(f64(306));
        }
        return atr_line_def(pen, t, 2, segs, 0);
      };
      std::string text;
      bool with_text = false;
      if (kind == 1) {
        id = atr_pnt_def(pen);
        reals({332, 340});
      } else if (kind == 2 || kind == 3 || kind == 4) {
        id = line_id();
        if (kind == 2) reals({332, 340, 364, 372});
        else if (kind == 3) reals({332, 340, 348, 356, 364, 372});
        else reals({332, 340, 380});
      } else if (kind == 10 || kind == 11) {
        id = line_id();
        uint8_t a[2];
        qor::st_i16(a, atr_arrow_def1(i16(322), i16(324), f64(326)));
        st.insert(st.end(), a, a + 2);
        if (kind == 10) {
          int16_t n = i16(334);
          // Fewer than two points leave the case before elem_put, so no element is written and the
          // number at 286 stays. More than four are cut to four, whose last y lies at 392.
          if (n < 2) break;
          if (n > 4) n = 4;
          for (int i = 0; i < n; ++i) reals({336 + 16 * i, 344 + 16 * i});
        } else {
          reals({336, 344, 352, 360});
        }
      } else {
        int16_t num = i16(322);
        double size = f64(324);
        auto m16 = [&](int off) { return qor::ld_i16(mode_ + off); };
        if (num < 0) {
          if (kind == 7 || kind == 8) {
            num = m16(640);
            // Stored sizes are tenths: 35 gives 3.5. Kind 8 has its own slot at 704, and a
            // negative value there falls back on the one at 648.
            int16_t sz = kind == 8 ? m16(704) : m16(648);
            if (sz < 0) sz = m16(648);
            size = sz / 10.0;
          } else if (kind == 9) {
            num = m16(624);
            size = m16(626) / 10.0;
          } else {
            num = m16(720);
            size = m16(722) / 10.0;
          }
        }
        if (kind == 9) {
          id = atr_mark_def(pen, num, size);
          reals({332, 340});
        } else {
          id = atr_symb_def(pen, num, size, 1.0, 0.0, 0, 0.0);
          if (kind == 7) reals({332, 340, 364, 372, 380});
          else reals({332, 340, 380});
          with_text = kind == 7 || kind == 8;
          text = std::string(qor::pstr_view(b + 388));
        }
      }
      qor::st_i16(st.data() + 6, id);
      if (with_text) {
        uint8_t l[2];
        qor::st_i16(l, int16_t(text.size()));
        st.insert(st.end(), l, l + 2);
        st.insert(st.end(), text.begin(), text.end());
      }
      qor::st_i32(b + 286, elem_put(dbcb, qor::ld_i32(b + 286), st));
      break;
    }
    case 152: set_create(b); break;
    case 153: set_delete(qor::ld_i32(b + 344)); drawing_changed_ = true; break;
    case 141: extent(b); break;
    case 151: frame_move(b); break;
    case 1461: image_link(b); break;
    default: break;
  }
}

// ------------------------------------------------------------ set elements

bool Engine::set_read(int32_t ext, std::vector<int32_t>& members, uint8_t head[60]) {
  // Callers use external numbers, the directory internal ones. A multiple of 128 is not treated as
  // an element, and the loops over the directory in extent and frame_move skip it too.
  int32_t id = id_conv(ext, 1);
  members.clear();
  if (id <= 0 || id > dir_.count || id % 128 == 0) return false;
  Entry e{};
  prm_entry_get(id, e);
  if (e.page == 0 || (e.deleted & 1) || e.len < 60) return false;
  int32_t p = e.page, o = e.off;
  area_read(p, o, 60, head, 3);
  int k = base_kind(qor::ld_i16(head));
  if (k != 13) return false;
  // Members are 4-byte numbers behind the 60-byte head, so length 72 gives 3. area_read moves p
  // and o on, which lets the loop pick up where the head ended.
  int32_t n = (int32_t(e.len) - 60) / 4;
  if (n > 2048) n = 2048;
  for (int32_t i = 0; i < n; ++i) {
    uint8_t v[4];
    area_read(p, o, 4, v, 3);
    members.push_back(qor::ld_i32(v));
  }
  return true;
}

void Engine::set_create(uint8_t* b) {
  uint8_t* dbcb = b + kDbcbOff;
  int32_t first = qor::ld_i32(b + 344), last = qor::ld_i32(b + 348);
  // Numbers below 1 name no element; an element's length is 16-bit, so a
  // set holds at most (65535 - 60) / 4 members (the collection 2048).
  std::vector<int32_t> list;
  // 64-bit counters let the loops end even when last is the largest 32-bit number, where an
  // int32_t could not step past it.
  const int64_t from = std::max<int64_t>(first, 1);
  // With this bit set the list gathers the sets found in the range instead of all its numbers;
  // none found means that no set is written.
  if (b[352] & 1) {
    const int64_t to = std::min<int64_t>(last, id_conv(dir_.count, 2));
    for (int64_t n = from; n <= to && list.size() < 2048; ++n) {
      std::vector<int32_t> m;
      uint8_t h[60];
      if (set_read(int32_t(n), m, h)) list.push_back(int32_t(n));
    }
    if (list.empty()) return;
  } else {
    for (int64_t n = from; n <= last && list.size() < size_t(65535 - 60) / 4; ++n) list.push_back(int32_t(n));
  }
  // Head layout: kind 13 in 2 bytes, then 2, 16 and 40 bytes from the command, 60 together. The
  // members follow directly, as set_read expects.
  std::vector<uint8_t> st(60, 0);
  qor::st_i16(st.data(), 13);
  std::memcpy(st.data() + 2, b + 286, 2);
  std::memcpy(st.data() + 4, b + 288, 16);
  std::memcpy(st.data() + 20, b + 304, 40);
  for (int32_t n : list) {
    uint8_t v[4];
    qor::st_i32(v, n);
    st.insert(st.end(), v, v + 4);
  }
  elem_put(dbcb, 0, st);
}

void Engine::set_delete(int32_t ext) {
  std::vector<int32_t> members;
  uint8_t h[60];
  if (!set_read(ext, members, h)) return;
  // A control block of its own, so the caller's cursor is not touched.
  uint8_t cb[kDbcbSize] = {};
  db_open0(cb, false);
  prm_iddel(cb, ext);
  for (int32_t m : members) {
    std::vector<int32_t> sub;
    uint8_t sh[60];
    // Read before the deletion, because set_read refuses a deleted entry. Expansion goes one level
    // down: a set inside a member set is deleted itself, but its members are not followed.
    if (set_read(m, sub, sh)) {
      prm_iddel(cb, m);
      for (int32_t s : sub) prm_iddel(cb, s);
    } else {
      prm_iddel(cb, m);
    }
  }
}

// ------------------------------------------------------------ extent, move

void Engine::extent(uint8_t* b) {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool found = false;
  auto take = [&](double x, double y) {
    if (!found) {
      x0 = x1 = x;
      y0 = y1 = y;
      found = true;
      return;
    }
    x0 = std::min(x0, x);
    x1 = std::max(x1, x);
    y0 = std::min(y0, y);
    y1 = std::max(y1, y);
  };
  for (int32_t id = 1; id <= dir_.count; ++id) {
    if (id % 128 == 0) continue;
    Entry e{};
    prm_entry_get(id, e);
    if (e.page == 0 || (e.deleted & 1) || e.len < 8) continue;
    std::vector<uint8_t> d(e.len);
    int32_t p = e.page, o = e.off;
    area_read(p, o, e.len, d.data(), 3);
    int k = base_kind(qor::ld_i16(d.data()));
    auto r = [&](size_t off) { return qor::ld_f64(d.data() + off); };
    switch (k) {
      case 1: if (d.size() >= 24) take(r(8), r(16)); break;
      case 2: if (d.size() >= 40) { take(r(8), r(16)); take(r(24), r(32)); } break;
      case 4: case 5: {
        // Kind 5 has a face id after the head, which shifts its centre from 8 to 10. Centre (10,
        // 20) with radius 5 adds the corners (5, 15) and (15, 25).
        size_t c = k == 4 ? 8 : 10;
        if (d.size() >= c + 24) {
          take(r(c) - r(c + 16), r(c + 8) - r(c + 16));
          take(r(c) + r(c + 16), r(c + 8) + r(c + 16));
        }
        break;
      }
      case 6: for (size_t at = 10; at + 16 <= d.size(); at += 16) take(r(at), r(at + 8)); break;
      case 17: for (size_t at = 8; at + 32 <= d.size(); at += 32) take(r(at), r(at + 8)); break;
      default: break;
    }
  }
  b[286] = found ? 1 : 0;
  qor::st_f64(b + 287, x0);
  qor::st_f64(b + 295, y0);
  qor::st_f64(b + 303, x1);
  qor::st_f64(b + 311, y1);
}

void Engine::frame_move(uint8_t* b) {
  const uint8_t* S = b + 286;
  const uint8_t* D = b + 377;
  auto T = [](const uint8_t* v, int i) { return qor::ld_f64(v + 19 + 8 * i); };
  auto map = [&](double& x, double& y) {
    // Takes a coordinate out of the source frame and into the target: remove the offset, divide by
    // the scale, shift between the origins, then scale and offset again. With source offset 10 and
    // scale 2, target offset 0 and scale 4, and equal origins, 30 becomes (20 / 2) * 4 = 40.
    double nx = ((x - T(S, 5)) / T(S, 2) + T(S, 0) - T(D, 0)) * T(D, 2) + T(D, 5);
    double ny = ((y - T(S, 6)) / T(S, 3) + T(S, 1) - T(D, 1)) * T(D, 3) + T(D, 6);
    x = nx;
    y = ny;
  };
  // A frame without scale cannot be left: nothing is moved.
  if (T(S, 2) == 0 || T(S, 3) == 0) return;
  double ax = 0, ay = 0, bx = 100, by = 0;
  map(ax, ay);
  map(bx, by);
  // Lengths have no position, so their factor is measured on a mapped horizontal stretch of 100.
  // With scales 2 and 4 it is 200 long afterwards and kf is 2. Being horizontal, it follows the x
  // scales alone.
  double kf = std::hypot(bx - ax, by - ay) / 100.0;
  double mark_size = qor::ld_f64(b + 468), cstr_size = qor::ld_f64(b + 476), str_size = qor::ld_f64(b + 484);
  for (int32_t id = 1; id <= dir_.count; ++id) {
    if (id % 128 == 0) continue;
    Entry e{};
    prm_entry_get(id, e);
    if (e.page == 0 || (e.deleted & 1) || e.len < 8) continue;
    std::vector<uint8_t> d(e.len);
    int32_t p = e.page, o = e.off;
    area_read(p, o, e.len, d.data(), 3);
    int16_t layer = qor::ld_i16(d.data() + 2), vf = qor::ld_i16(d.data() + 4);
    // Limits the move to view field 1 and layers from 1000 up, with 2000 and 32767 left out.
    if (layer < 1000 || layer == 2000 || layer == 32767 || vf != 1) continue;
    int k = base_kind(qor::ld_i16(d.data()));
    auto pt = [&](size_t off) {
      if (off + 16 > d.size()) return;
      double x = qor::ld_f64(d.data() + off), y = qor::ld_f64(d.data() + off + 8);
      map(x, y);
      qor::st_f64(d.data() + off, x);
      qor::st_f64(d.data() + off + 8, y);
    };
    auto scale = [&](size_t off, double f) {
      if (off + 8 <= d.size()) qor::st_f64(d.data() + off, qor::ld_f64(d.data() + off) * f);
    };
    auto set = [&](size_t off, double v) {
      if (off + 8 <= d.size()) qor::st_f64(d.data() + off, v);
    };
    bool changed = true;
    switch (k) {
      case 1: pt(8); break;
      case 2: pt(8); pt(24); break;
      case 3: pt(8); pt(24); pt(40); break;
      case 4: pt(8); scale(24, kf); break;
      case 5: pt(10); scale(26, kf); break;
      case 6: for (size_t at = 10; at + 16 <= d.size(); at += 16) pt(at); break;
      case 10: for (size_t at = 10; at + 16 <= d.size(); at += 16) pt(at); break;
      case 17: for (size_t at = 8; at + 32 <= d.size(); at += 32) pt(at); break;
      case 11: pt(10); pt(26); break;
      case 12: pt(10); pt(26); pt(42); break;
      case 18:
        // Start, end and the two further points; parameter and the radii
        // and values at both ends scale.
        pt(16); pt(48); pt(80); pt(96);
        scale(8, kf); scale(32, kf); scale(64, kf); scale(40, kf);
        break;
      case 7: case 14: case 8: case 9: case 19: {
        int16_t pen, font;
        double size, r, sl, sp;
        int base;
        int16_t aid = qor::ld_i16(d.data() + 6);
        // Text and mark sizes are taken from the command, not multiplied by kf. Kind 19 shares the
        // size of marks.
        double newsize = (k == 7 || k == 14) ? str_size : k == 8 ? cstr_size : mark_size;
        if (k == 9) {
          atr_get_mark(aid, pen, font, size);
          // Size is part of the attribute, so a new one needs an id for the changed values; pen
          // and font are kept.
          qor::st_i16(d.data() + 6, atr_mark_def(pen, font, newsize));
        } else {
          atr_get_symb_detail(aid, pen, font, size, r, sl, base, sp);
          qor::st_i16(d.data() + 6, atr_symb_def(pen, font, newsize, r, sl, base, sp));
        }
        pt(8);
        if (k == 7 || k == 14) {
          // Laid out again: the end point follows the start by the text's
          // character count.
          double sx = qor::ld_f64(d.data() + 8), sy = qor::ld_f64(d.data() + 16);
          int chars = 0;
          if (d.size() >= 50) {
            // The text length sits at 48 after the five doubles, its bytes from 50. A length that
            // is not positive or runs past the element counts as no characters, and the end point
            // falls on the start.
            int tl = qor::ld_i16(d.data() + 48);
            if (tl > 0 && size_t(50 + tl) <= d.size()) {
              std::vector<uint8_t> t(d.begin() + 50, d.begin() + 50 + tl);
              t.insert(t.begin(), uint8_t(tl > 255 ? 255 : tl));
              chars = str_char_count(t.data());
            }
          }
          set(24, sx + str_size * chars);
          set(32, sy);
        }
        break;
      }
      default: changed = false; break;
    }
    if (!changed) continue;
    // area_read has moved p and o past the element, so they go back to its start for the write.
    p = e.page;
    o = e.off;
    // The first push runs while the old bytes are still stored, the second after the new ones are
    // in place; the write has to stay between them.
    vo_prm_push(b + kDbcbOff, id, false);
    undo_prm_note(undo_, 3, id);
    area_write(p, o, e.len, d.data(), 3);
    vo_prm_push(b + kDbcbOff, id, true);
  }
  drawing_changed_ = true;
}

// The image element of a key: among the records of kind 99, the one whose
// head holds "fili" and the key gives the element number that follows it.
void Engine::image_link(uint8_t* b) {
  int32_t key = qor::ld_i32(b + 286);
  int32_t found_no = -1;
  for (int32_t no = 1; no < int32_t(exd_ids_.size()); ++no) {
    if (exd_ids_[size_t(no)].kind != 99 || exd_ids_[size_t(no)].deleted) continue;
    std::vector<uint8_t> r;
    if (!exd_record_read(no, r) || r.size() < 17) continue;
    if (std::memcmp(r.data(), "fili", 4) != 0 || qor::ld_i32(r.data() + 4) != key) continue;
    found_no = qor::ld_i32(r.data() + 13);
    break;
  }
  b[294] = 0;
  qor::st_i32(b + 290, found_no);
  if (found_no < 1) return;
  int32_t id = id_conv(found_no, 1);
  if (id <= 0 || id > dir_.count) return;
  Entry e{};
  prm_entry_get(id, e);
  if (e.page != 0 && !(e.deleted & 1) && e.len >= 2) {
    uint8_t h[2];
    int32_t p = e.page, o = e.off;
    area_read(p, o, 2, h, 3);
    if (qor::ld_i16(h) == 28) {
      b[294] = 1;
      return;
    }
  }
  // Reached when the number leads to no live element of kind 28: its entry is then marked as
  // deleted and the flag at 294 stays 0. An entry without a page is left alone.
  if (e.page != 0) {
    e.deleted = 1;
    e.kind = 0;
    prm_entry_put(id, e);
  }
}

}  // namespace dbeng
