// Enhanced metafiles into Windows-metafile records.
#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <vector>

#include "metafile/emf.h"
#include "metafile/wmf.h"
#include "qcore/record.h"

namespace metafile {

namespace {

// Converts an enhanced metafile to a Windows metafile held in memory. emf_to_wmf checks the
// header, scans the records for the mapping, writes the window, then lets Records replay the input
// one record at a time. The handlers append 16-bit words to Out, which also tracks object slots
// and the largest record for the final header. Output slots have to follow the order of creation
// and deletion records, because a Windows metafile refers to objects by slot number. Path figures
// are gathered until a fill writes them as polygons.
constexpr double kPi = 3.14159265358979323846;

// Coordinates beyond 16 bits stick to the nearest limit; a plain cast would wrap them to the other
// side.
int16_t sat16(int64_t v) { return int16_t(std::clamp<int64_t>(v, -32768, 32767)); }

// slots mirrors the object table a player builds while reading: each created object takes the
// lowest free place, and no record states the number.
struct Out {
  std::vector<uint16_t> w;
  uint32_t max_record = 0;
  std::vector<bool> slots;
  uint16_t max_slots = 0;

  void rec(uint16_t fn, const std::vector<uint16_t>& p) {
    // Sizes count words: two for the size itself, one for the function and then the parameters, so
    // one parameter gives 4.
    const uint32_t size = uint32_t(3 + p.size());
    w.push_back(uint16_t(size & 0xFFFF)), w.push_back(uint16_t(size >> 16)), w.push_back(fn);
    w.insert(w.end(), p.begin(), p.end());
    max_record = std::max(max_record, size);
  }
  uint16_t take_slot() {
    for (size_t k = 0; k < slots.size(); ++k)
      if (!slots[k]) return slots[k] = true, uint16_t(k);
    slots.push_back(true);
    // The vector does not shrink, so its size is the highest number of objects alive at once,
    // which the header needs.
    max_slots = uint16_t(std::min<size_t>(slots.size(), 0xFFFF));
    return uint16_t(slots.size() - 1);
  }
  void free_slot(uint16_t s) {
    if (s < slots.size()) slots[s] = false;
  }
};

void add_u32(std::vector<uint16_t>& p, uint32_t v) { p.push_back(uint16_t(v & 0xFFFF)), p.push_back(uint16_t(v >> 16)); }
// Writes x first, as point lists want it. Records with a single point take y first and do not use
// this.
void add_xy(std::vector<uint16_t>& p, int64_t x, int64_t y) { p.push_back(uint16_t(sat16(x))), p.push_back(uint16_t(sat16(y))); }
void add_bytes(std::vector<uint16_t>& p, const std::string& s) {
  // The first byte goes into the low half, and an odd length is padded with zero: "ABC" gives
  // 0x4241, 0x0043.
  for (size_t k = 0; k < s.size(); k += 2)
    p.push_back(uint16_t(uint8_t(s[k]) | (k + 1 < s.size() ? uint8_t(s[k + 1]) << 8 : 0)));
}

struct Pt {
  double x, y;
};

// The points of an arc of the box from the radial through s to the radial
// through e, counter-clockwise as seen with y pointing down.
std::vector<Pt> arc_points(double l, double t, double r, double b, Pt s, Pt e) {
  const double cx = (l + r) / 2, cy = (t + b) / 2, rx = std::abs(r - l) / 2, ry = std::abs(b - t) / 2;
  std::vector<Pt> out;
  // A flat box has no usable angles, and the divisions below need both radii. Callers must accept
  // an empty result.
  if (rx < 1e-9 || ry < 1e-9) return out;
  // Dividing by the radii gives the parameter of the ellipse, and the minus sign turns downward y
  // into upward angles.
  auto angle = [&](Pt p) { return std::atan2(-(p.y - cy) / ry, (p.x - cx) / rx); };
  const double a0 = angle(s);
  // Raised below until it passes a0, so equal radials mean a full turn, not an empty arc.
  double a1 = angle(e);
  while (a1 <= a0) a1 += 2 * kPi;
  // Uses about 72 chords for a full turn and 18 for a quarter, with a minimum of 2.
  const int n = std::max(2, int(std::ceil((a1 - a0) / (2 * kPi) * 72)));
  for (int k = 0; k <= n; ++k) {
    const double a = a0 + (a1 - a0) * k / n;
    out.push_back({cx + rx * std::cos(a), cy - ry * std::sin(a)});
  }
  return out;
}

// The records of an enhanced metafile played into Windows-metafile
// records: the object slots, the pen selected, the current point and the
// figures of an open path, and a member a record kind or family of kinds
// for the record at hand (its parameters at `p`, `n` bytes of them).
struct Records {
  // The input and the output are held by reference, so both must outlive this object.
  const std::string& b;
  const char* d;
  Out& o;
  std::map<uint32_t, uint16_t> slot;  // object index of the EMF -> WMF slot
  int pen_slot = -1;
  std::set<uint32_t> pens;  // object indices of the EMF that are pens
  Pt cur{0, 0};
  bool in_path = false;
  std::vector<std::vector<Pt>> figures;
  uint32_t type = 0, size = 0;
  size_t at = 0, p = 0, n = 0;
  // Parameter words of the record being written; play empties it before each input record.
  std::vector<uint16_t> q;

  Records(const std::string& bytes, Out& out) : b(bytes), d(bytes.data()), o(out) {}

  int32_t i32(size_t off) const { return qor::ld_i32(d + off); }
  uint32_t u32(size_t off) const { return qor::ld_u32(d + off); }
  Pt xy(size_t k) const { return Pt{double(i32(p + k)), double(i32(p + k + 4))}; }
  void figure_to(Pt to) {
    // A figure that begins with a line starts at the current point, so callers must update cur
    // only after this call.
    if (figures.empty()) figures.push_back({cur});
    figures.back().push_back(to);
  }
  // Call once for each object record written, so that the slot numbers stay in step. The index may
  // have held a pen before, hence the erase; create_pen adds it again afterwards.
  void made(uint32_t emf_ix) {
    auto it = slot.find(emf_ix);
    if (it != slot.end()) o.free_slot(it->second);
    slot[emf_ix] = o.take_slot();
    pens.erase(emf_ix);
  }

  void play(size_t hsize) {
    for (at = hsize; at + 8 <= b.size();) {
      type = u32(at), size = u32(at + 4);
      // A damaged size ends the replay and keeps what was converted so far. Sizes below 8 would
      // also stall the loop or underflow n.
      if (size < 8 || size % 4 != 0 || size > b.size() - at) break;
      p = at + 8, n = size - 8;  // parameters and their bytes
      // Advanced before the handlers run, so they locate their data by p, and Eof can end the loop
      // by setting at.
      at += size;
      q.clear();
      switch (type) {
        case emr::Eof: at = b.size(); break;
        case emr::SetBkMode: if (n >= 4) o.rec(0x0102, {uint16_t(u32(p))}); break;
        case emr::SetPolyFillMode: if (n >= 4) o.rec(0x0106, {uint16_t(u32(p))}); break;
        case emr::SetRop2: if (n >= 4) o.rec(0x0104, {uint16_t(u32(p))}); break;
        case emr::SetTextAlign: if (n >= 4) o.rec(0x012E, {uint16_t(u32(p))}); break;
        case emr::SetTextColor: if (n >= 4) add_u32(q, u32(p)), o.rec(0x0209, q); break;
        case emr::SetBkColor: if (n >= 4) add_u32(q, u32(p)), o.rec(0x0201, q); break;
        case emr::CreatePen:
        case emr::ExtCreatePen: create_pen(); break;
        case emr::CreateBrushIndirect: create_brush(); break;
        case emr::CreateMonoBrush: create_mono_brush(); break;
        case emr::ExtCreateFontIndirectW: create_font(); break;
        case emr::CreatePalette: create_palette(); break;
        case emr::SelectObject:
        case emr::SelectPalette: select(); break;
        case emr::RealizePalette: o.rec(0x0035, {}); break;
        case emr::DeleteObject: delete_object(); break;
        case emr::MoveToEx: move_to(); break;
        case emr::LineTo: line_to(); break;
        case emr::Polyline: case emr::Polygon: case emr::PolylineTo:
        case emr::Polyline16: case emr::Polygon16: polyline(); break;
        case emr::Ellipse: case emr::Rectangle: ellipse_or_rectangle(); break;
        case emr::Arc: case emr::ArcTo: arc(); break;
        case emr::SetPixelV: set_pixel(); break;
        case emr::ExtTextOutW: text_out(); break;
        case emr::GdiComment: comment(); break;
        case emr::BeginPath: in_path = true, figures.clear(); break;
        // The figures stay in place, since FillPath comes after the path has ended.
        case emr::EndPath: in_path = false; break;
        case emr::CloseFigure: close_figure(); break;
        case emr::FillPath: fill_path(); break;
        // Mapping records end up here too; the window was already written before the replay.
        default: break;
      }
      // Remembers the slot of the selected pen so that fill_path can select it again.
      if (type == emr::SelectObject && n >= 4 && pens.count(u32(p))) {
        auto it = slot.find(u32(p));
        if (it != slot.end()) pen_slot = it->second;
      }
    }
  }

  void create_pen() {
    const bool ext = type == emr::ExtCreatePen;
    // The lengths cover all fields read below: the extended form has 20 bytes before the pen data,
    // the plain one 4.
    if (n < (ext ? 44u : 20u)) return;
    const size_t lp = ext ? p + 20 : p + 4;
    uint32_t style = u32(lp) & 0x0F;
    // Styles past PS_NULL, such as PS_USERSTYLE, have no counterpart here and become solid.
    if (style > gdi::PS_NULL) style = gdi::PS_SOLID;
    // a one-unit pen that is not geometric is one pixel wide whatever
    // the mapping: width 0 says so in a Windows metafile
    const int32_t width = (u32(lp) & gdi::PS_GEOMETRIC) || i32(lp + 4) > 1 ? i32(lp + 4) : 0;
    const uint32_t color = u32(lp + 12);  // LOGPEN and LOGPENEX alike
    q = {uint16_t(style | (u32(lp) & 0x0F00)), uint16_t(sat16(width)), 0};
    add_u32(q, color);
    made(u32(p));
    // Has to follow made, which removes the index from this set.
    pens.insert(u32(p));
    o.rec(0x02FA, q);
  }

  void create_brush() {
    if (n < 16) return;
    // The words are style, colour as two words, then hatch.
    q = {uint16_t(u32(p + 4))};
    add_u32(q, u32(p + 8));
    q.push_back(uint16_t(u32(p + 12)));
    made(u32(p));
    o.rec(0x02FC, q);
  }

  void create_mono_brush() {
    if (n < 24) return;
    const uint32_t off_bmi = u32(p + 8), cb_bmi = u32(p + 12), off_bits = u32(p + 16), cb_bits = u32(p + 20);
    // The offsets count from the start of the record, 8 bytes before its parameters.
    const size_t rec0 = p - 8;
    // The sums are widened to size_t and checked against the record before substr uses them.
    if (off_bmi + size_t(cb_bmi) > size || off_bits + size_t(cb_bits) > size) return;
    q = {uint16_t(gdi::BS_PATTERN), 0};
    // Bitmap header and bits are joined without a gap, whatever space lay between them in the
    // input.
    add_bytes(q, b.substr(rec0 + off_bmi, cb_bmi) + b.substr(rec0 + off_bits, cb_bits));
    made(u32(p));
    o.rec(0x0142, q);
  }

  void create_font() {
    if (n < 96) return;
    const size_t lf = p + 4;
    // Height, width, escapement, orientation and weight shrink from 32 to 16 bits; the eight
    // single-byte fields after them are copied as they are.
    for (int k = 0; k < 5; ++k) q.push_back(uint16_t(sat16(i32(lf + 4 * k))));
    add_bytes(q, b.substr(lf + 20, 8));
    std::u16string face;
    for (size_t k = 0; k < 32; ++k) {
      const char16_t c = char16_t(qor::ld_u16(d + lf + 28 + 2 * k));
      if (!c) break;
      face += c;
    }
    std::string f = utf16_to_cp932(face);
    // The face field is a fixed 32 bytes. Setting the last one to zero keeps a long name
    // terminated, at 31 bytes at most.
    f.resize(32, '\0');
    f[31] = '\0';
    add_bytes(q, f);
    made(u32(p));
    o.rec(0x02FB, q);
  }

  void create_palette() {
    if (n < 8) return;
    // The version is in the low half of this word and the number of entries in the high half.
    const uint32_t count = u32(p + 4) >> 16;
    // Dividing the space left avoids the overflow that multiplying count could cause.
    if (count > (n - 8) / 4) return;
    q = {0x0300, uint16_t(count)};
    for (uint32_t k = 0; k < count; ++k) add_u32(q, u32(p + 8 + 4 * k));
    made(u32(p));
    o.rec(0x00F7, q);
  }

  void select() {
    if (n < 4) return;
    auto it = slot.find(u32(p));
    if (it == slot.end()) return;  // stock objects have no slot
    o.rec(type == emr::SelectObject ? 0x012D : 0x0234, {it->second});
  }

  void delete_object() {
    if (n < 4) return;
    auto it = slot.find(u32(p));
    if (it == slot.end()) return;
    o.rec(0x01F0, {it->second});
    // Otherwise fill_path could select a slot that is empty or belongs to another object.
    if (pen_slot == it->second) pen_slot = -1;
    pens.erase(u32(p));
    // Freed after the delete record is out, so the next creation can take the same slot as the
    // player will.
    o.free_slot(it->second);
    slot.erase(it);
  }

  void move_to() {
    if (n < 8) return;
    cur = xy(0);
    // In a path, a move opens a new figure and writes nothing.
    if (in_path) figures.push_back({cur});
    else o.rec(0x0214, {uint16_t(sat16(int64_t(cur.y))), uint16_t(sat16(int64_t(cur.x)))});
  }

  void line_to() {
    if (n < 8) return;
    if (in_path) figure_to(xy(0));
    else o.rec(0x0213, {uint16_t(sat16(i32(p + 4))), uint16_t(sat16(i32(p)))});
    // Set last, because figure_to may still need the old point as the start of a figure.
    cur = xy(0);
  }

  void polyline() {
    const bool wide = type != emr::Polyline16 && type != emr::Polygon16;
    if (n < 20) return;
    const uint32_t count = u32(p + 16), each = wide ? 8 : 4;
    // The points follow 16 bytes of bounds and the 4-byte count, at 8 or 4 bytes each.
    if (count > (n - 20) / each) return;
    std::vector<Pt> pts;
    for (uint32_t k = 0; k < count; ++k) {
      const size_t e = p + 20 + size_t(k) * each;
      pts.push_back(wide ? Pt{double(i32(e)), double(i32(e + 4))}
                         : Pt{double(qor::ld_i16(d + e)), double(qor::ld_i16(d + e + 2))});
    }
    if (type == emr::PolylineTo) {
      if (in_path) {
        for (Pt t : pts) figure_to(t);
      } else {
        // There is no polyline-to record in a Windows metafile. The current point is put in front
        // of the list, and a move to the last point follows because a polyline leaves the position
        // unchanged.
        q = {uint16_t(count + 1)};
        add_xy(q, int64_t(cur.x), int64_t(cur.y));
        for (Pt t : pts) add_xy(q, int64_t(t.x), int64_t(t.y));
        o.rec(0x0325, q);
        if (count) o.rec(0x0214, {uint16_t(sat16(int64_t(pts.back().y))), uint16_t(sat16(int64_t(pts.back().x)))});
      }
      if (count) cur = pts.back();
      return;
    }
    if (in_path) {
      figures.push_back(pts);
      return;
    }
    q = {uint16_t(std::min<uint32_t>(count, 0xFFFF))};
    for (Pt t : pts) add_xy(q, int64_t(t.x), int64_t(t.y));
    o.rec(type == emr::Polygon || type == emr::Polygon16 ? 0x0324 : 0x0325, q);
  }

  void ellipse_or_rectangle() {
    if (n < 16) return;
    if (in_path) {
      const double l = i32(p), t = i32(p + 4), r = i32(p + 8), bo = i32(p + 12);
      // Equal start and end radials make arc_points go all the way round.
      figures.push_back(type == emr::Ellipse ? arc_points(l, t, r, bo, {r, (t + bo) / 2}, {r, (t + bo) / 2})
                                             : std::vector<Pt>{{l, t}, {r, t}, {r, bo}, {l, bo}});
      return;
    }
    // The box is written in reverse order: bottom, right, top, left.
    q = {uint16_t(sat16(i32(p + 12))), uint16_t(sat16(i32(p + 8))), uint16_t(sat16(i32(p + 4))),
         uint16_t(sat16(i32(p)))};
    o.rec(type == emr::Ellipse ? 0x0418 : 0x041B, q);
  }

  void arc() {
    if (n < 32) return;
    const double l = i32(p), t = i32(p + 4), r = i32(p + 8), bo = i32(p + 12);
    const std::vector<Pt> pts = arc_points(l, t, r, bo, xy(16), xy(24));
    if (in_path) {
      // ArcTo continues the open figure with a line to the start of the arc, while Arc becomes a
      // figure of its own.
      if (type == emr::ArcTo) for (Pt t2 : pts) figure_to(t2);
      else figures.push_back(pts);
    } else {
      // Arcs go over as the polylines they are: the Windows-metafile
      // readers differ on arcs under a scaled mapping.
      if (!pts.empty()) {
        q = {uint16_t(std::min<size_t>(pts.size(), 0xFFFF))};
        for (Pt t2 : pts) add_xy(q, std::llround(t2.x), std::llround(t2.y));
        // A line joins the current point to the start of the arc, and the move after the polyline
        // leaves the position at its end.
        if (type == emr::ArcTo) {
          o.rec(0x0213, {uint16_t(sat16(std::llround(pts.front().y))), uint16_t(sat16(std::llround(pts.front().x)))});
        }
        o.rec(0x0325, q);
        if (type == emr::ArcTo) {
          o.rec(0x0214, {uint16_t(sat16(std::llround(pts.back().y))), uint16_t(sat16(std::llround(pts.back().x)))});
        }
      }
    }
    // Done after figure_to has used the old current point, and skipped for a flat box, which gives
    // no points.
    if (type == emr::ArcTo && !pts.empty()) cur = pts.back();
  }

  void set_pixel() {
    if (n < 12) return;
    add_u32(q, u32(p + 8));
    q.push_back(uint16_t(sat16(i32(p + 4)))), q.push_back(uint16_t(sat16(i32(p))));
    o.rec(0x041F, q);
  }

  void text_out() {
    if (n < 68) return;
    const int32_t x = i32(p + 28), y = i32(p + 32);
    const uint32_t chars = u32(p + 36), off = u32(p + 40);
    // The offset counts from the start of the record. Limiting it to size keeps the subtraction
    // from wrapping: an offset past the end leaves room for 0 characters.
    if (off < 8 || chars > (size - std::min<size_t>(off, size)) / 2) return;
    std::u16string text;
    for (uint32_t k = 0; k < chars; ++k) text += char16_t(qor::ld_u16(d + p - 8 + off + 2 * k));
    const std::string bytes = utf16_to_cp932(text);
    if (bytes.size() > 0x7FFF) return;
    // The length is in converted bytes, not characters. The options word is 0, so neither a
    // rectangle nor a spacing array is written.
    q = {uint16_t(sat16(y)), uint16_t(sat16(x)), uint16_t(bytes.size()), 0};
    add_bytes(q, bytes);
    o.rec(0x0A32, q);
  }

  void comment() {
    if (n < 4) return;
    const uint32_t cb = u32(p);
    // The first test keeps the data within the record, and the second keeps the length within its
    // 16-bit word.
    if (cb > n - 4 || cb > 0xFFF0) return;
    // 15 is the MFCOMMENT escape, which carries application data.
    q = {15, uint16_t(cb)};
    add_bytes(q, b.substr(p + 4, cb));
    o.rec(0x0626, q);
  }

  void close_figure() {
    // The polygon fill closes figures by itself, so only the position matters: it returns to the
    // start of the figure, and later lines begin a new figure there.
    if (in_path && !figures.empty()) figures.push_back({figures.back().front()}), cur = figures.back().front();
  }

  void fill_path() {
    // These point into figures, which must stay unchanged until the polygons are written.
    std::vector<const std::vector<Pt>*> polys;
    for (auto& f : figures)
      if (f.size() >= 3) polys.push_back(&f);
    if (polys.empty()) return;
    // the fill has no outline: a null pen for the polygons
    const uint16_t np = o.take_slot();
    q = {uint16_t(gdi::PS_NULL), 0, 0, 0, 0};
    o.rec(0x02FA, q);
    o.rec(0x012D, {np});
    // The number of polygons comes first, then every point count, then all the points.
    q = {uint16_t(polys.size())};
    for (auto* f : polys) q.push_back(uint16_t(std::min<size_t>(f->size(), 0xFFFF)));
    for (auto* f : polys)
      for (Pt t : *f) add_xy(q, std::llround(t.x), std::llround(t.y));
    o.rec(0x0538, q);
    // The earlier pen goes back before the temporary one is deleted.
    if (pen_slot >= 0) o.rec(0x012D, {uint16_t(pen_slot)});
    o.rec(0x01F0, {np});
    o.free_slot(np);
    figures.clear();
  }
};

}  // namespace

std::string emf_to_wmf(const std::string& b) {
  // The fixed header fields end at byte 88, and the signature sits at offset 40. Input that fails
  // a check gives an empty string.
  if (b.size() < 88 || qor::ld_u32(b.data()) != emr::Header || qor::ld_u32(b.data() + 40) != 0x464D4520) return {};
  const uint32_t hsize = qor::ld_u32(b.data() + 4);
  if (hsize < 88 || hsize > b.size()) return {};
  const char* d = b.data();
  auto i32 = [&](size_t o) { return qor::ld_i32(d + o); };
  auto u32 = [&](size_t o) { return qor::ld_u32(d + o); };

  // The mapping of the records: window and viewport as first set.
  int64_t wex = 0, wey = 0, vex = 0, vey = 0, wox = 0, woy = 0;
  bool got_wex = false, got_vex = false;
  for (size_t at = hsize; at + 8 <= b.size();) {
    const uint32_t type = u32(at), size = u32(at + 4);
    if (size < 8 || size % 4 != 0 || size > b.size() - at) break;
    if (size >= 16) {
      if (type == emr::SetWindowExtEx && !got_wex) wex = i32(at + 8), wey = i32(at + 12), got_wex = true;
      if (type == emr::SetViewportExtEx && !got_vex) vex = i32(at + 8), vey = i32(at + 12), got_vex = true;
      if (type == emr::SetWindowOrgEx) wox = i32(at + 8), woy = i32(at + 12);
    }
    at += size;
  }
  // The window covers the frame: the frame in reference pixels, then in
  // logical units.
  const double dpx = i32(72), dpy = i32(76), dmx = i32(80), dmy = i32(84);
  double fx0 = 0, fy0 = 0, fx1 = 0, fy1 = 0;
  if (dpx > 0 && dpy > 0 && dmx > 0 && dmy > 0) {
    // The frame is in hundredths of a millimetre. An edge at 21000 is 210 mm, and on a reference
    // device of 1000 pixels over 250 mm that makes 840 pixels.
    fx0 = i32(24) * 0.01 * dpx / dmx, fy0 = i32(28) * 0.01 * dpy / dmy;
    fx1 = i32(32) * 0.01 * dpx / dmx, fy1 = i32(36) * 0.01 * dpy / dmy;
  }
  // Logical units per pixel: a window of 2000 over a viewport of 1000 gives 2, so 840 pixels
  // become 1680 units. Without both extents, or with a zero viewport, the scale is 1.
  const double sx = got_wex && got_vex && vex != 0 ? double(wex) / vex : 1.0;
  const double sy = got_wex && got_vex && vey != 0 ? double(wey) / vey : 1.0;
  const int64_t ox = wox + std::llround(fx0 * sx), oy = woy + std::llround(fy0 * sy);
  // At least 1, so an empty frame or unusable device sizes do not write a zero extent.
  const int64_t ex = std::max<int64_t>(1, std::llround((fx1 - fx0) * sx)), ey = std::max<int64_t>(1, std::llround((fy1 - fy0) * sy));

  Out o;
  // Comes before the extent, which the fixed mapping modes ignore.
  o.rec(0x0103, {uint16_t(gdi::MM_ANISOTROPIC)});
  o.rec(0x020B, {uint16_t(sat16(oy)), uint16_t(sat16(ox))});
  o.rec(0x020C, {uint16_t(sat16(ey)), uint16_t(sat16(ex))});
  Records r(b, o);
  r.play(hsize);
  // The closing record has function 0 and no parameters. It goes through rec as well, so it counts
  // in the total.
  o.rec(0x0000, {});

  // header: type 1 (memory), 9 words, version 3.0, size, objects, largest record
  std::vector<uint16_t> h = {1, 9, 0x0300};
  // Counted in words, including the 9 of the header.
  const uint32_t total = uint32_t(9 + o.w.size());
  add_u32(h, total);
  h.push_back(o.max_slots);
  add_u32(h, o.max_record);
  h.push_back(0);
  std::string out(2 * total, '\0');
  for (size_t k = 0; k < h.size(); ++k) qor::st_u16(out.data() + 2 * k, h[k]);
  // The records start right after the header, 9 words or 18 bytes in.
  for (size_t k = 0; k < o.w.size(); ++k) qor::st_u16(out.data() + 18 + 2 * k, o.w[k]);
  return out;
}

}  // namespace metafile
