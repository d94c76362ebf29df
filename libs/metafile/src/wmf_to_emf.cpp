// Windows-metafile files read as enhanced metafiles: the drawing records
// carried over one by one, the objects in their slots mapped to the
// enhanced metafile's object indices, and the picture placed by the
// placeable header's box (or, without one, by what the records draw on
// the reference screen).
#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

#include "metafile/emf.h"
#include "metafile/player.h"
#include "metafile/wmf.h"
#include "qcore/record.h"

namespace metafile {

// Checks the input with parse_wmf and returns an empty string if that fails. Otherwise it walks
// the records once and turns those it knows into calls on an EmfWriter. The frame and window found
// by parse_wmf set the first mapping, which the records may change later. Creating records fill a
// slot table that select and delete records look up by number. The walk ends at the end record, at
// an impossible record size or at the end of the data, and what was carried over by then is still
// returned.
std::string wmf_to_emf(const std::string& b) {
  Meta m;
  if (!parse_wmf(b, m)) return {};
  const auto* d = reinterpret_cast<const uint8_t*>(b.data());
  const bool placeable = b.size() >= 22 && qor::ld_u32(d) == kPlaceableKey;
  size_t at = placeable ? 22 : 0;
  const int32_t fw = qor::ld_i32(m.header + 32), fh = qor::ld_i32(m.header + 36);
  const RefDevice dev = RefDevice::current();
  EmfWriter w(dev, 0, 0, fw, fh, u"");
  // the picture's frame on the reference device, its logical units mapped
  // onto it by the records' window
  w.set_map_mode(gdi::MM_ANISOTROPIC);
  w.set_window_org(int32_t(m.lx0), int32_t(m.ly0));
  // The GDI ignores extents in a fixed map mode, so the anisotropic mode has to be set before
  // them. Each extent is kept at 1 or more, since an empty picture would otherwise give a zero
  // one.
  w.set_window_ext(std::max(1, int32_t(m.lx1 - m.lx0)), std::max(1, int32_t(m.ly1 - m.ly0)));
  w.set_viewport_ext(std::max(1, int32_t(fw / 100.0 * dev.px_per_mm_x() + 0.5)),
                     std::max(1, int32_t(fh / 100.0 * dev.px_per_mm_y() + 0.5)));

  std::vector<int64_t> slots;  // WMF slot -> object index of the enhanced metafile (0 free)
  // A new object takes the lowest free slot, as players of Windows metafiles number them. With
  // slots 0 to 2 filled and 1 deleted, the next object must land in 1, or later select records
  // would pick the wrong one.
  auto made = [&](uint32_t index) {
    for (auto& s : slots)
      if (!s) return void(s = index);
    slots.push_back(index);
  };
  auto slot = [&](uint16_t s) -> uint32_t { return s < slots.size() ? uint32_t(slots[s]) : 0; };

  at += 18;  // the Windows-metafile header (parse_wmf checked it)
  while (at + 6 <= b.size()) {
    const uint32_t words = qor::ld_u32(d + at);
    const uint16_t fn = qor::ld_u16(d + at + 4);
    // A size below three words cannot cover the record's own size and function. The remaining
    // bytes are halved rather than the words doubled, so a huge size cannot overflow the test.
    if (words < 3 || words > (b.size() - at) / 2) break;
    const uint8_t* p = d + at + 6;
    const size_t np = size_t(words) - 3;  // 16-bit parameters
    // Moved on before the switch, so a case that breaks off early only drops its own record.
    at += size_t(words) * 2;
    // A parameter beyond the record's end reads as 0, here and in the two readers below.
    auto s16 = [&](size_t k) { return k < np ? int32_t(qor::ld_i16(p + 2 * k)) : 0; };
    auto u16 = [&](size_t k) { return k < np ? uint32_t(qor::ld_u16(p + 2 * k)) : 0u; };
    auto u32 = [&](size_t k) { return u16(k) | u16(k + 1) << 16; };
    if (fn == 0x0000) break;
    switch (fn) {
      case 0x0103: w.set_map_mode(u16(0)); break;
      // Parameters are stored last argument first, so y comes before x here and in most cases
      // below.
      case 0x020B: w.set_window_org(s16(1), s16(0)); break;
      case 0x020C: w.set_window_ext(s16(1), s16(0)); break;
      case 0x0102: w.set_bk_mode(u16(0)); break;
      case 0x0106: w.set_poly_fill_mode(u16(0)); break;
      case 0x0104: w.set_rop2(u16(0)); break;
      case 0x012E: w.set_text_align(u16(0)); break;
      case 0x0209: w.set_text_color(u32(0)); break;
      case 0x0201: w.set_bk_color(u32(0)); break;
      case 0x02FA: made(w.create_pen(u16(0), s16(1), u32(3))); break;
      case 0x02FC: made(w.create_brush(u16(0), u32(1), u16(3))); break;
      case 0x0142: {  // a pattern brush: its bitmap is not carried, a hollow brush keeps its slot
        // Without an object here the next one created would slide into this slot.
        made(w.create_brush(gdi::BS_NULL, 0, 0));
        break;
      }
      case 0x02FB: {
        if (np < 9) break;
        Font f;
        f.height = s16(0), f.width = s16(1), f.escapement = s16(2), f.orientation = s16(3), f.weight = s16(4);
        f.italic = p[10], f.underline = p[11], f.strike_out = p[12], f.charset = p[13];
        const size_t room = np * 2 - 18;
        const char* face = reinterpret_cast<const char*>(p + 18);
        // The face may lack its terminator, so the length is bounded by 32 bytes and by the
        // record's end.
        f.face = cp932_to_utf16(std::string(face, strnlen(face, std::min<size_t>(room, 32))));
        if (f.face.size() > 31) f.face.resize(31);
        made(w.create_font(f));
        break;
      }
      case 0x00F7: {
        std::vector<uint32_t> colors;
        const uint32_t n = u16(1);
        // A count larger than the record is cut at the last whole entry; the mask drops each
        // entry's flag byte.
        for (uint32_t k = 0; k < n && 2 + 2 * k + 1 < np; ++k) colors.push_back(u32(2 + 2 * k) & 0xFFFFFF);
        made(w.create_palette(colors, 0));
        break;
      }
      case 0x012D:
        if (uint32_t ix = slot(uint16_t(u16(0)))) w.select_object(ix);
        break;
      case 0x0234:
        if (uint32_t ix = slot(uint16_t(u16(0)))) w.select_palette(ix);
        break;
      case 0x0035: w.realize_palette(); break;
      case 0x01F0: {
        const uint16_t s = uint16_t(u16(0));
        if (uint32_t ix = slot(s)) w.delete_object(ix), slots[s] = 0;
        break;
      }
      case 0x0214: w.move_to({s16(1), s16(0)}); break;
      case 0x0213: w.line_to({s16(1), s16(0)}); break;
      case 0x0325: case 0x0324: {
        const uint32_t n = u16(0);
        if (n > (np - 1) / 2) break;
        std::vector<Point> pts;
        for (uint32_t k = 0; k < n; ++k) pts.push_back({s16(1 + 2 * k), s16(2 + 2 * k)});
        if (fn == 0x0325) w.polyline(pts.data(), pts.size());
        else w.polygon(pts.data(), pts.size());
        break;
      }
      case 0x0538: {  // polypolygon: each polygon on its own
        const uint32_t polys = u16(0);
        if (polys > np) break;
        // The points follow all the counts. For two polygons of 4 and 3 points they start at word
        // 3, and the second polygon's at word 11.
        size_t k = 1 + polys;
        for (uint32_t i = 0; i < polys; ++i) {
          const uint32_t n = u16(1 + i);
          if (k + 2 * size_t(n) > np) break;
          std::vector<Point> pts;
          for (uint32_t j = 0; j < n; ++j, k += 2) pts.push_back({s16(k), s16(k + 1)});
          w.polygon(pts.data(), pts.size());
        }
        break;
      }
      case 0x0418: w.ellipse(s16(3), s16(2), s16(1), s16(0)); break;
      case 0x041B: {
        // no rectangle record of our own: its outline as a polygon
        const Point c[4] = {{s16(3), s16(2)}, {s16(3), s16(0)}, {s16(1), s16(0)}, {s16(1), s16(2)}};
        w.polygon(c, 4);
        break;
      }
      case 0x0817:
        w.arc(s16(7), s16(6), s16(5), s16(4), {s16(3), s16(2)}, {s16(1), s16(0)});
        break;
      case 0x041F: w.set_pixel({s16(3), s16(2)}, u32(0)); break;
      case 0x0A32: case 0x0521: {
        int32_t x = 0, y = 0;
        size_t count = 0, off = 0;
        if (fn == 0x0A32) {
          if (np < 4) break;
          y = s16(0), x = s16(1), count = u16(2);
          off = 8 + ((u16(3) & 6) ? 8 : 0);
        } else {
          count = u16(0);
          off = 2;
          // The text is padded to a whole word: 5 bytes fill words 1 to 3, so y is word 4 and x
          // word 5.
          const size_t xy = 1 + (count + 1) / 2;
          y = s16(xy), x = s16(xy + 1);
        }
        if (off + count > np * 2) break;
        const std::u16string text = cp932_to_utf16(std::string(reinterpret_cast<const char*>(p + off), count));
        // The advances are counted after the conversion, because a two-byte character becomes one
        // UTF-16 unit.
        w.text_out({x, y}, text, std::vector<int32_t>(text.size(), 0));
        break;
      }
      case 0x0626: {  // escape: a comment's data
        if (np < 2 || u16(0) != 15) break;
        const uint32_t cb = u16(1);
        if (cb > (np - 2) * 2) break;
        w.comment(p + 4, cb);
        break;
      }
      default: break;
    }
  }
  return w.finish();
}

}  // namespace metafile
