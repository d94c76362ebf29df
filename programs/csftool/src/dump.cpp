// The document as description lines.
#include <cstring>
#include <sstream>

#include "qcore/text.h"
#include "sheet_text.h"

namespace csftool {

namespace {

// Writes a text so that split_line reads the same one back, with quotes and backslashes escaped.
std::string quoted(std::string_view cp932) {
  std::string u = qor::cp932_to_utf8(cp932);
  std::string out = "\"";
  // The escaping runs over the UTF-8 form because in code page 932 the second byte of a character
  // can be 0x5C, the code of the backslash. In UTF-8 every byte of a multibyte character is above
  // 0x7F, so none can be mistaken for one.
  for (char c : u) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

// The length is bounded by the width, so a field filled to its last byte with no terminating zero
// is not read past its end.
std::string field_text(const char* f, size_t width) { return quoted(std::string_view(f, strnlen(f, width))); }

// Besides being output, this text serves dump_chart as the key for comparing a cell's attributes
// with the defaults. The int casts make the byte-sized members print as numbers and not as
// characters.
std::string attr_text(const CdaCellAttr& a) {
  std::ostringstream o;
  o << field_text(a.face, sizeof a.face) << "," << int(a.kind) << "," << int(a.style) << ","
    << int(a.direction) << "," << int(a.h_align) << "," << int(a.v_align) << "," << int(a.wrap)
    << "," << a.size << "," << a.spacing << "," << a.margin_top << "," << a.margin_bottom << ","
    << a.margin_left << "," << a.margin_right << "," << a.colour << "," << int(a.b55) << ","
    << a.v56;
  return o.str();
}

// Four values, as the vline and hline records take them; the chart record writes its line itself
// with only three.
std::string line_text(const CdaLineAttr& l) {
  std::ostringstream o;
  o << int(l.kind) << "," << l.width << "," << l.colour << "," << int(l.spare);
  return o.str();
}

std::string font_text(const CdaHfFont& f) {
  std::ostringstream o;
  o << field_text(f.face, sizeof f.face) << "," << int(f.style) << "," << f.size << ","
    << f.colour << "," << qor::ld_u16(f.extra);
  return o.str();
}

// The chart line comes first because the builder attaches the merge, vline, hline and cell lines
// that follow to the latest chart. If the chart's information cannot be read, nothing is written
// for it.
void dump_chart(CdaDoc& doc, uint16_t e, std::ostringstream& o) {
  CdaChartInf ci;
  if (CdaGetChartInf(&doc, e, &ci) != 0) return;
  o << "chart number=" << (e >> 8) << " at=" << ci.left << "," << ci.top << " line="
    << int(ci.line_kind) << "," << ci.line_width << "," << ci.line_colour << " heights=";
  for (int r = 1; r <= ci.rows; ++r) {
    uint16_t h = 0;
    CdaGetChartRHight(&doc, e, r, &h);
    o << (r > 1 ? "," : "") << h;
  }
  o << " widths=";
  for (int c = 1; c <= ci.columns; ++c) {
    uint16_t w = 0;
    CdaGetChartCWidth(&doc, e, c, &w);
    o << (c > 1 ? "," : "") << w;
  }
  o << "\n";
  // Merged areas: each by its owner.
  for (int r = 1; r <= ci.rows; ++r)
    for (int c = 1; c <= ci.columns; ++c) {
      // A merged area must give one line, not one per cell. With cells 1,1 to 2,2 merged, cell 1,1
      // is its own owner and its far corner 2,2 differs, so it writes merge cells=1,1,2,2; cell
      // 1,2 has the owner 1,1 and is passed over. A cell on its own ends at itself and writes
      // nothing.
      int32_t fr = 0, fc = 0, orow = r, ocol = c;
      CdaChartCellArea(&doc, e, r, c, &fr, &fc);
      CdaChartGetExistCell(&doc, e, &orow, &ocol);
      if (orow == r && ocol == c && (fr != r || fc != c))
        o << "merge cells=" << r << "," << c << "," << fr << "," << fc << "\n";
    }
  // Ruled lines and cells that differ from a new chart's.
  CdaLineAttr own{};
  own.kind = ci.line_kind;
  own.width = ci.line_width;
  own.colour = ci.line_colour;
  // Each row has one more vertical line than it has columns, counted from 0: with 3 columns they
  // are 0 to 3. The horizontal lines below run from 0 to the row count in the same way.
  for (int r = 1; r <= ci.rows; ++r)
    for (int l = 0; l <= ci.columns; ++l) {
      CdaLineAttr a;
      if (CdaGetChartVline(&doc, e, r, l, &a) == 0 && std::memcmp(&a, &own, sizeof a) != 0)
        o << "vline at=" << r << "," << l << " line=" << line_text(a) << "\n";
    }
  for (int l = 0; l <= ci.rows; ++l)
    for (int c = 1; c <= ci.columns; ++c) {
      CdaLineAttr a;
      if (CdaGetChartHline(&doc, e, l, c, &a) == 0 && std::memcmp(&a, &own, sizeof a) != 0)
        o << "hline at=" << l << "," << c << " line=" << line_text(a) << "\n";
    }
  // The defaults are compared as text and not as bytes, so whatever lies behind the end of a face
  // name does not make a cell look changed.
  const std::string fresh = attr_text(qor::cda::default_cell_attr());
  for (int r = 1; r <= ci.rows; ++r)
    for (int c = 1; c <= ci.columns; ++c) {
      CdaCellAttr a;
      char t[256];
      if (CdaGetChartCell(&doc, e, r, c, &a, t) != 0) continue;
      std::string at = attr_text(a);
      // Left out only when both hold: a cell with default attributes but some text is still
      // written, and so is an empty cell with changed attributes.
      if (at == fresh && !t[0]) continue;
      o << "cell at=" << r << "," << c << " attr=" << at << " text=" << quoted(t) << "\n";
    }
}

}  // namespace

// Writes the records in an order build accepts, with the document's own ones first and each page
// line ahead of its items.
std::string dump(CdaDoc& doc) {
  std::ostringstream o;
  CdaDocInf inf;
  char name[41];
  CdaGetDocInf2(&doc, &inf, name);
  o << "document kind=" << int(inf.kind) << " paper=" << int(inf.paper) << " size="
    << inf.paper_width << "," << inf.paper_height << " landscape=" << int(inf.landscape)
    << " order=" << int(inf.writing_order) << " booklet=" << int(inf.booklet) << " margins="
    << inf.margin_top << "," << inf.margin_bottom << "," << inf.margin_left << ","
    << inf.margin_right << " title=" << field_text(inf.title, sizeof inf.title)
    << " form=" << field_text(inf.form, sizeof inf.form)
    << " field=" << field_text(inf.field_control, sizeof inf.field_control)
    << " name=" << field_text(name, 40) << "\n";
  CdaHeaderFooter hf;
  // The line is left out when the library returns no header and footer, and the colours below are
  // treated alike.
  if (CdaGetDocHeaderFooter(&doc, &hf) == 0) {
    o << "headerfooter distances=" << hf.header_distance << "," << hf.footer_distance
      << " title=" << int(hf.title_on) << "," << int(hf.title_h) << "," << int(hf.title_v) << ","
      << field_text(hf.title, 41) << " title_font=" << font_text(hf.title_font)
      << " subtitle=" << int(hf.subtitle_on) << "," << int(hf.subtitle_h) << ","
      << int(hf.subtitle_v) << "," << field_text(hf.subtitle, 41)
      << " subtitle_font=" << font_text(hf.subtitle_font) << " page=" << int(hf.page_on) << ","
      << int(hf.page_h) << "," << int(hf.page_v) << "," << hf.first_page << "," << hf.page_count
      << "," << field_text(hf.page_format, 41) << " page_font=" << font_text(hf.page_font)
      << " date=" << int(hf.date_on) << "," << int(hf.date_h) << "," << int(hf.date_v) << ","
      << field_text(hf.date, 41) << " date_font=" << font_text(hf.date_font) << "\n";
  }
  uint32_t colours[16];
  if (CdaGetDocCColor(&doc, colours) == 0) {
    o << "colours values=";
    for (int i = 0; i < 16; ++i) o << (i ? "," : "") << colours[i];
    o << "\n";
  }
  int32_t pages = 0, cur = 0;
  CdaGetPageCount(&doc, &pages);
  // The walk below moves the document's current page, so the caller's is noted here and put back
  // at the end, unless it was 0.
  CdaGetCurPage(&doc, &cur);
  for (int32_t p = 1; p <= pages; ++p) {
    CdaPutCurPage(&doc, p);
    o << "page\n";
    // Zero starts the walk at the page's first entry, and each call moves e on to the next until
    // the library returns a nonzero code. It has to be reset for every page.
    uint16_t e = 0;
    while (CdaNextPageData(&doc, &e) == 0) {
      // The low byte of an entry is its kind and the high byte its number: 0x0302 would be number
      // 3 of kind 2. A kind without a case here writes no line.
      switch (e & 0xFF) {
        case kCdaChart: dump_chart(doc, e, o); break;
        case kCdaText:
        // Both kinds fill the same record, so they share one line format and differ only in the
        // call that reads them and in the record name.
        case kCdaFreeCell: {
          CdaTextRec r;
          char t[256];
          if ((e & 0xFF) == kCdaText) CdaGetText(&doc, e, &r, t);
          else CdaGetFreCell(&doc, e, &r, t);
          o << ((e & 0xFF) == kCdaText ? "text" : "freecell") << " number=" << (e >> 8)
            << " kind=" << int(r.kind) << " rect=" << r.left << "," << r.top << "," << r.right
            << "," << r.bottom << " attr=" << attr_text(cda_text_attr(r)) << " text=" << quoted(t)
            << "\n";
          break;
        }
        // The three reserved bytes are written as extra, so that a figure built again from this
        // line carries them too.
        case kCdaFigure: {
          CdaFigureRec f;
          CdaGetFigure(&doc, e, &f);
          o << "figure number=" << (e >> 8) << " kind=" << int(f.kind) << " line="
            << int(f.line_kind) << "," << f.line_width << "," << f.line_colour << " fill="
            << int(f.fill_pattern) << "," << f.fill_colour << " points=" << f.x1 << "," << f.y1
            << "," << f.x2 << "," << f.y2 << " extra=" << int(f.reserved[0]) << ","
            << int(f.reserved[1]) << "," << int(f.reserved[2]) << "\n";
          break;
        }
        case kCdaPicture: {
          CdaInsFigureRec r;
          char path[256];
          CdaGetInsFigure(&doc, e, &r, path);
          o << "picture number=" << (e >> 8) << " name=" << field_text(r.name, sizeof r.name)
            << " rect=" << r.left << "," << r.top << "," << r.right << "," << r.bottom
            << " natural=" << r.natural_width << "," << r.natural_height
            << " path=" << quoted(path) << "\n";
          break;
        }
      }
    }
  }
  if (cur > 0) CdaPutCurPage(&doc, cur);
  return o.str();
}

}  // namespace csftool
