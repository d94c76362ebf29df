// The record dump.
#include <cstring>
#include <map>

#include "metafile/dump.h"
#include "metafile/emf.h"
#include "metafile/wmf.h"
#include "qcore/record.h"
#include "qcore/text.h"

namespace metafile {

namespace {

// Gives null for a type outside the table, and dump_emf() then prints RECORD and the number, so a
// new record type needs no entry here to show up in a dump.
const char* emf_name(uint32_t t) {
  static const std::map<uint32_t, const char*> kNames = {
      {emr::Header, "HEADER"}, {emr::PolyBezier, "POLYBEZIER"}, {emr::Polygon, "POLYGON"},
      {emr::Polyline, "POLYLINE"}, {emr::PolyBezierTo, "POLYBEZIERTO"}, {emr::PolylineTo, "POLYLINETO"},
      {emr::Eof, "EOF"}, {emr::SetPixelV, "SETPIXELV"}, {emr::SetMapMode, "SETMAPMODE"},
      {emr::SetBkMode, "SETBKMODE"}, {emr::SetPolyFillMode, "SETPOLYFILLMODE"}, {emr::SetRop2, "SETROP2"},
      {emr::SetTextAlign, "SETTEXTALIGN"}, {emr::SetTextColor, "SETTEXTCOLOR"}, {emr::SetBkColor, "SETBKCOLOR"},
      {emr::MoveToEx, "MOVETOEX"}, {emr::SetWindowExtEx, "SETWINDOWEXTEX"}, {emr::SetWindowOrgEx, "SETWINDOWORGEX"},
      {emr::SetViewportExtEx, "SETVIEWPORTEXTEX"}, {emr::SetViewportOrgEx, "SETVIEWPORTORGEX"},
      {emr::SelectObject, "SELECTOBJECT"}, {emr::CreatePen, "CREATEPEN"},
      {emr::CreateBrushIndirect, "CREATEBRUSHINDIRECT"}, {emr::DeleteObject, "DELETEOBJECT"},
      {emr::Ellipse, "ELLIPSE"}, {emr::Rectangle, "RECTANGLE"}, {emr::Arc, "ARC"},
      {emr::SelectPalette, "SELECTPALETTE"}, {emr::CreatePalette, "CREATEPALETTE"},
      {emr::RealizePalette, "REALIZEPALETTE"}, {emr::LineTo, "LINETO"}, {emr::ArcTo, "ARCTO"},
      {emr::BeginPath, "BEGINPATH"}, {emr::EndPath, "ENDPATH"}, {emr::CloseFigure, "CLOSEFIGURE"},
      {emr::FillPath, "FILLPATH"}, {emr::GdiComment, "GDICOMMENT"},
      {emr::ExtCreateFontIndirectW, "EXTCREATEFONTINDIRECTW"}, {emr::ExtTextOutW, "EXTTEXTOUTW"},
      {emr::Polygon16, "POLYGON16"}, {emr::Polyline16, "POLYLINE16"}, {emr::CreateMonoBrush, "CREATEMONOBRUSH"},
      {emr::ExtCreatePen, "EXTCREATEPEN"}};
  auto it = kNames.find(t);
  return it == kNames.end() ? nullptr : it->second;
}

// Goes by way of code page 932, so the dump shows the text as it comes back from that page, not
// the UTF-16 as stored.
std::string utf8_of(const std::u16string& u) { return qor::cp932_to_utf8(utf16_to_cp932(u)); }

}  // namespace

// Gives one line a record and stops at the Eof record, at the first bad size, or when fewer than 8
// bytes are left. Bytes after Eof are not reported.
std::vector<std::string> dump_emf(const std::string& b) {
  std::vector<std::string> out;
  const char* d = b.data();
  auto i32 = [&](size_t o) { return qor::ld_i32(d + o); };
  auto u32 = [&](size_t o) { return qor::ld_u32(d + o); };
  for (size_t at = 0; at + 8 <= b.size();) {
    const uint32_t type = u32(at), size = u32(at + 4);
    // The size counts its own 8 bytes of type and size. A size of 0 would keep the loop on the
    // same record for good, and the last test subtracts, since the loop condition has shown that
    // `at` is below the end.
    if (size < 8 || size % 4 != 0 || size > b.size() - at) {
      out.push_back("BAD " + std::to_string(at));
      break;
    }
    // p is a file offset just past type and size, so p + 16 is byte 24 of the record. Offsets
    // stored inside records count from the record's start and are added to `at` instead.
    const size_t p = at + 8, n = size - 8;
    const char* name = emf_name(type);
    std::string line = name ? name : "RECORD" + std::to_string(type);
    // Prints only the values that fit in the record's data, so a short record gives a shorter line
    // and no read past its end.
    auto vals = [&](size_t from, size_t count) {
      for (size_t k = 0; k < count && from + 4 * k + 4 <= n; ++k) line += " " + std::to_string(i32(p + from + 4 * k));
    };
    switch (type) {
      case emr::Header: {
        line += " bounds";
        vals(0, 4);
        line += " frame";
        vals(16, 4);
        // 80 data bytes make the 88-byte header without extensions; the last field read below ends
        // at byte 88.
        if (n >= 80) {
          line += " device " + std::to_string(i32(at + 72)) + " " + std::to_string(i32(at + 76)) + " mm " +
                  std::to_string(i32(at + 80)) + " " + std::to_string(i32(at + 84));
          line += " bytes " + std::to_string(u32(at + 48)) + " records " + std::to_string(u32(at + 52)) +
                  " handles " + std::to_string(qor::ld_u16(d + at + 56));
          const uint32_t nd = u32(at + 60), od = u32(at + 64);
          // The sum is taken in size_t, so a huge offset cannot wrap round and pass. Zero units
          // are skipped, which drops the separators between the parts of the description.
          if (od >= 88 && nd < 256 && od + 2 * size_t(nd) <= size) {
            std::u16string desc;
            for (uint32_t k = 0; k < nd; ++k)
              if (char16_t c = char16_t(qor::ld_u16(d + at + od + 2 * k))) desc += c;
            line += " \"" + utf8_of(desc) + "\"";
          }
        }
        break;
      }
      case emr::Polyline: case emr::Polygon: case emr::PolylineTo: case emr::PolyBezier: case emr::PolyBezierTo: {
        // 20 bytes are the bounds (16) and the point count (4); the points follow.
        if (n < 20) break;
        const uint32_t count = u32(p + 16);
        line += " " + std::to_string(count);
        // Dividing the room left avoids the overflow that 8 * count could give. With n = 36 there
        // is room for (36 - 20) / 8 = 2 points.
        if (count > (n - 20) / 8) {
          line += " BAD";
          break;
        }
        for (uint32_t k = 0; k < count; ++k)
          line += " " + std::to_string(i32(p + 20 + 8 * k)) + "," + std::to_string(i32(p + 24 + 8 * k));
        break;
      }
      case emr::ExtCreateFontIndirectW: {
        // The object index, then height, width, escapement, orientation and weight.
        vals(0, 6);
        if (n >= 96) {
          line += " italic " + std::to_string(uint8_t(d[p + 24])) + " charset " + std::to_string(uint8_t(d[p + 27]));
          std::u16string face;
          // The name ends at its first zero unit, or after 32 units when there is none.
          for (size_t k = 0; k < 32; ++k)
            if (char16_t c = char16_t(qor::ld_u16(d + p + 32 + 2 * k))) face += c;
            else break;
          line += " \"" + utf8_of(face) + "\"";
        }
        break;
      }
      case emr::ExtTextOutW: {
        // 68 data bytes are the fixed part of the record, 76 bytes with type and size.
        if (n < 68) break;
        const uint32_t chars = u32(p + 36), off = u32(p + 40);
        line += " " + std::to_string(i32(p + 28)) + " " + std::to_string(i32(p + 32));
        // The offset is checked against the size first, so size - off cannot wrap. When the test
        // fails the line keeps the position and leaves out the text.
        if (off >= 8 && off <= size && chars <= (size - off) / 2) {
          std::u16string t;
          for (uint32_t k = 0; k < chars; ++k) t += char16_t(qor::ld_u16(d + at + off + 2 * k));
          line += " \"" + utf8_of(t) + "\"";
        }
        break;
      }
      case emr::GdiComment: {
        if (n < 4) break;
        const uint32_t cb = u32(p);
        line += " " + std::to_string(cb);
        // The block is 66 bytes after the 4-byte count: the kind at p + 4, the tag at p + 6.
        // Padding makes the record longer, so n is tested for at least 70.
        if (cb == 66 && n >= 70 && b.compare(p + 6, 14, "TESSARA_EXTEND") == 0) {
          const uint16_t kind = qor::ld_u16(d + p + 4);
          line += " TESSARA_EXTEND " + std::to_string(kind);
          // Bytes 34 and 36 of the block, where Painter::paint_start() puts the colour number and
          // the pattern; the count in front moves them to 38 and 40.
          if (kind == 16)
            line += " " + std::to_string(qor::ld_i16(d + p + 38)) + " " + std::to_string(qor::ld_i16(d + p + 40));
          // The face name that Painter::string() stores from byte 34. The length is capped at 31,
          // as a full name may have no zero within those bytes.
          if (kind == 7) line += " \"" + qor::cp932_to_utf8(std::string(d + p + 38, strnlen(d + p + 38, 31))) + "\"";
        }
        break;
      }
      case emr::CreatePalette:
        // The second word holds the version in its low half and the number of entries in its high
        // half: 0x00100300 gives 16.
        if (n >= 8) line += " " + std::to_string(u32(p)) + " " + std::to_string(u32(p + 4) >> 16);
        break;
      case emr::CreateMonoBrush: vals(0, 1); break;
      case emr::ExtCreatePen: {
        vals(0, 1);
        if (n >= 44) {
          line += " style " + std::to_string(u32(p + 20)) + " width " + std::to_string(i32(p + 24)) + " color " +
                  std::to_string(u32(p + 32));
          const uint32_t ns = u32(p + 40);
          // The style entries are printed only if all of them fit; n is at least 44 here, so the
          // subtraction cannot wrap.
          if (ns <= (n - 44) / 4)
            for (uint32_t k = 0; k < ns; ++k) line += " " + std::to_string(u32(p + 44 + 4 * k));
        }
        break;
      }
      case emr::FillPath: break;
      // Each whole 32-bit field is shown as a signed decimal, colours included.
      default: vals(0, n / 4); break;
    }
    out.push_back(std::move(line));
    if (type == emr::Eof) break;
    at += size;
  }
  return out;
}

// Reads the optional 22-byte placeable header, the 18-byte standard header, then the records. A
// file too short for the standard header gives only what was found before it.
std::vector<std::string> dump_wmf(const std::string& b) {
  std::vector<std::string> out;
  size_t at = 0;
  if (b.size() >= 22 && qor::ld_u32(b.data()) == kPlaceableKey) {
    std::string line = "PLACEABLE";
    // The four edges of the box, then the units per inch.
    for (int k = 0; k < 5; ++k) line += " " + std::to_string(qor::ld_i16(b.data() + 6 + 2 * k));
    line += placeable_checksum(b.data()) == qor::ld_u16(b.data() + 20) ? " checksum-ok" : " checksum-bad";
    out.push_back(line);
    at = 22;
  }
  if (b.size() < at + 18) return out;
  out.push_back("HEADER type " + std::to_string(qor::ld_u16(b.data() + at)) + " objects " +
                std::to_string(qor::ld_u16(b.data() + at + 10)));
  static const std::map<uint16_t, const char*> kNames = {
      {0x0000, "EOF"}, {0x0103, "SETMAPMODE"}, {0x020B, "SETWINDOWORG"}, {0x020C, "SETWINDOWEXT"},
      {0x0102, "SETBKMODE"}, {0x0106, "SETPOLYFILLMODE"}, {0x0104, "SETROP2"}, {0x012E, "SETTEXTALIGN"},
      {0x0209, "SETTEXTCOLOR"}, {0x0201, "SETBKCOLOR"}, {0x02FA, "CREATEPENINDIRECT"},
      {0x02FC, "CREATEBRUSHINDIRECT"}, {0x0142, "DIBCREATEPATTERNBRUSH"}, {0x02FB, "CREATEFONTINDIRECT"},
      {0x00F7, "CREATEPALETTE"}, {0x0234, "SELECTPALETTE"}, {0x0035, "REALIZEPALETTE"}, {0x012D, "SELECTOBJECT"},
      {0x01F0, "DELETEOBJECT"}, {0x0214, "MOVETO"}, {0x0213, "LINETO"}, {0x0325, "POLYLINE"}, {0x0324, "POLYGON"},
      {0x0538, "POLYPOLYGON"}, {0x0418, "ELLIPSE"}, {0x041B, "RECTANGLE"}, {0x0817, "ARC"}, {0x041F, "SETPIXEL"},
      {0x0A32, "EXTTEXTOUT"}, {0x0626, "ESCAPE"}};
  at += 18;
  while (at + 6 <= b.size()) {
    const uint32_t words = qor::ld_u32(b.data() + at);
    const uint16_t fn = qor::ld_u16(b.data() + at + 4);
    // Sizes here count 16-bit words, and size and function take 3 of them. With 10 bytes left, at
    // most 5 words pass. The lower limit also keeps np from wrapping and the loop moving.
    if (words < 3 || words > (b.size() - at) / 2) {
      out.push_back("BAD " + std::to_string(at));
      break;
    }
    auto it = kNames.find(fn);
    std::string line = it == kNames.end() ? "RECORD" + std::to_string(fn) : it->second;
    const size_t np = words - 3;
    // Polylines and polygons show only their point count, not the points.
    if (fn == 0x0325 || fn == 0x0324) {
      const uint16_t count = np ? qor::ld_u16(b.data() + at + 6) : 0;
      line += " " + std::to_string(count);
    } else if (fn != 0x0A32 && fn != 0x0626 && fn != 0x0142 && fn != 0x0538) {
      // Parameters are shown in file order, which is the reverse of the drawing call's arguments,
      // and at most 32 of them.
      for (size_t k = 0; k < np && k < 32; ++k) line += " " + std::to_string(qor::ld_i16(b.data() + at + 6 + 2 * k));
    }
    out.push_back(std::move(line));
    if (fn == 0) break;
    at += size_t(words) * 2;
  }
  return out;
}

}  // namespace metafile
