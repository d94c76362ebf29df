// Reading the extension back: records of a joined database or of an
// extension file, and their text dump.
#include <cstdio>
#include <cstring>

#include "internal.h"
#include "qcore/record.h"
#include "y1cpdb/layout.h"

namespace y1cpdb {

// Defined in join.cpp. For a joined database it copies out just the bytes its trailer names and
// fails without a valid trailer; otherwise it hands back the whole file.
bool extension_bytes(const std::vector<uint8_t>& file, bool joined, std::vector<uint8_t>* out);

namespace {

// The 0 for an unknown tag makes read_extension refuse the file, so a new record kind must be
// added here before its files can be read back.
size_t payload_size(int16_t tag) {
  switch (tag) {
    case kLayer: return sizeof(LayerRec);
    case kSymbol: return sizeof(SymbolRec);
    case kLinePattern: return sizeof(LinePatternRec);
    case kPaint: case kPen: return sizeof(PenRec);
    case kFont: return sizeof(FontRec);
    case kHoleFirst: case kHoleNext: case kHoleEnd: return sizeof(HoleRec);
    default: return 0;
  }
}

// The payload must hold at least sizeof(T) bytes, which read_extension has checked for the type
// belonging to the tag. Copying avoids reading a T in place from a byte buffer.
template <class T>
T as(const Record& r) {
  T v;
  std::memcpy(&v, r.payload.data(), sizeof v);
  return v;
}

// A name that fills its field has no zero to stop at, so the search ends at n.
std::string text(const char* p, size_t n) { return std::string(p, strnlen(p, n)); }

}  // namespace

// Strict where the join is lenient: a torn tail makes the read fail here, while the join cuts it
// off. After false, out must not be used, since a bad record found midway leaves the source kind
// and the earlier records in it.
bool read_extension(const std::string& path, bool joined, Extension* out) {
  std::string host = host_file(path.c_str());
  std::vector<uint8_t> file, b;
  if (host.empty() || !read_all(host, &file) || !extension_bytes(file, joined, &b)) return false;
  // Whole records after a head; an empty or headless file is none.
  if (b.size() < sizeof(ExtHead) || valid_length(b) != b.size()) return false;
  // The source kind follows the 8 magic bytes.
  out->source_kind = qor::ld_i32(b.data() + 8);
  out->records.clear();
  // The walk needs no bounds checks of its own, because valid_length has just stepped over the
  // same records and ended exactly at b.size().
  for (size_t at = sizeof(ExtHead); at < b.size();) {
    int16_t tag = qor::ld_i16(b.data() + at);
    int32_t len = qor::ld_i32(b.data() + at + 4);
    // A record of a tag this file never holds is damage, whatever its length.
    const size_t want = payload_size(tag);
    if (want == 0 || want != static_cast<size_t>(len)) return false;
    const uint8_t* p = b.data() + at + sizeof(RecHead);
    out->records.push_back({tag, std::vector<uint8_t>(p, p + len)});
    at += sizeof(RecHead) + static_cast<size_t>(len);
  }
  return true;
}

// Gives one line per record in file order, after the head line. It trusts each payload to fit its
// tag, so the records should come from read_extension.
std::string dump(const Extension& e) {
  std::string s;
  char line[512];
  std::snprintf(line, sizeof line, "head kind %d\n", e.source_kind);
  s += line;
  for (const Record& r : e.records) {
    switch (r.tag) {
      case kLayer: {
        auto l = as<LayerRec>(r);
        std::snprintf(line, sizeof line, "layer %d [%s] rgb %d %d %d width %.3f\n", l.layer,
                      text(l.name, sizeof l.name).c_str(), l.rgb[0], l.rgb[1], l.rgb[2], l.width);
        break;
      }
      case kSymbol: {
        auto y = as<SymbolRec>(r);
        std::snprintf(line, sizeof line, "symbol %d ratio %.3f slanted %d slant %.3f spacing %.3f\n",
                      y.element, y.ratio, y.slanted, y.slant, y.spacing);
        break;
      }
      case kLinePattern: {
        auto l = as<LinePatternRec>(r);
        // n is the write position in line: each value is appended behind the last. Count 4 with 2,
        // 1, 0.5, 1 gives "count 4 2.000 1.000 0.500 1.000".
        int n = std::snprintf(line, sizeof line, "pattern %d count %d", l.element, l.count);
        // The count is the file's own and read_extension does not check it, so the loop also stops
        // at 10, the most PDB_ATT_LINE_Plus accepts.
        for (int i = 0; i < l.count && i < 10 && n < 400; ++i)
          n += std::snprintf(line + n, sizeof line - static_cast<size_t>(n), " %.3f", l.values[i]);
        std::snprintf(line + n, sizeof line - static_cast<size_t>(n), "\n");
        break;
      }
      case kPaint: case kPen: {
        auto p = as<PenRec>(r);
        std::snprintf(line, sizeof line, "%s %d rgb %d %d %d width %.3f colour %d width_no %d\n",
                      r.tag == kPen ? "pen" : "paint", p.number, p.rgb[0], p.rgb[1], p.rgb[2], p.width,
                      p.colour_no, p.width_no);
        break;
      }
      case kFont: {
        auto f = as<FontRec>(r);
        std::snprintf(line, sizeof line, "font %d [%s]\n", f.font, text(f.name, sizeof f.name).c_str());
        break;
      }
      // Only the three hole tags get here, as read_extension refuses unknown ones. A new tag needs
      // its own case, or it would be printed as a hole.
      default: {
        auto h = as<HoleRec>(r);
        const char* what = r.tag == kHoleFirst ? "hole" : r.tag == kHoleNext ? "hole+" : "hole-end";
        std::snprintf(line, sizeof line, "%s %d/%d type %d %.3f %.3f %.3f %.3f %.3f %.3f\n", what,
                      h.element, h.hole, h.type, h.v[0], h.v[1], h.v[2], h.v[3], h.v[4], h.v[5]);
        break;
      }
    }
    s += line;
  }
  return s;
}

}  // namespace y1cpdb
