// Reading the text form: lines split into fields, records built into a
// document through the sheet-document library.
#include <cstring>
#include <sstream>

#include "qcore/text.h"
#include "sheet_text.h"

namespace csftool {

// Any code without a case keeps the neutral wording set first, and the number is put in front in
// every case, so a code this table does not know still reaches the user as its value.
std::string refusal(int32_t code) {
  const char* why = "the library's code";
  switch (code) {
    case kCdaNotFound: why = "no such file, folder, page or item"; break;
    case kCdaOpenError: why = "the file cannot be opened or read"; break;
    case kCdaBadData: why = "the file is truncated, of another kind or damaged"; break;
    case kCdaNewerVersion: why = "the file is of a later version of the format"; break;
    case kCdaTooManyFonts: why = "more faces than a document holds"; break;
    case kCdaNoProgram: why = "the form's program is not there"; break;
    case kCdaNotPlaced: why = "a limit or a position does not allow it"; break;
    case kCdaBadPlace: why = "an entry, row, column or line that is not there"; break;
    case kCdaCopyFailed: why = "the file cannot be written"; break;
    case kCdaNoSpace: why = "the work drive is full"; break;
    default: break;
  }
  return std::to_string(code) + ": " + why;
}

// Cuts one UTF-8 line into the record name and its name=value fields. A value is a quoted text or
// a decimal number, and commas join several: cell at=2,3 text="a" gives record cell, at with the
// numbers 2 and 3, and text with one text. It returns false with the line number in error at the
// first malformed field. A blank line would give an empty record name, which is why build drops
// those lines beforehand.
bool split_line(const std::string& utf8, int no, Line& out, std::string& error) {
  out = Line{};
  out.no = no;
  size_t i = 0, n = utf8.size();
  // Carriage returns count as blanks, so a description with CRLF line ends reads the same as one
  // with LF.
  auto blank = [&] { while (i < n && (utf8[i] == ' ' || utf8[i] == '\t' || utf8[i] == '\r')) ++i; };
  auto fail = [&](const std::string& why) {
    error = "line " + std::to_string(no) + ": " + why;
    return false;
  };
  blank();
  while (i < n && utf8[i] != ' ' && utf8[i] != '\t' && utf8[i] != '\r') out.record += utf8[i++];
  for (;;) {
    blank();
    if (i >= n) return true;
    std::string name;
    while (i < n && utf8[i] != '=' && utf8[i] != ' ') name += utf8[i++];
    if (i >= n || utf8[i] != '=' || name.empty()) return fail("a field is not name=value");
    ++i;
    std::vector<Value> values;
    for (;;) {
      Value v;
      if (i < n && utf8[i] == '"') {
        ++i;
        std::string u;
        while (i < n && utf8[i] != '"') {
          if (utf8[i] == '\\' && i + 1 < n) ++i;
          u += utf8[i++];
        }
        if (i >= n) return fail("a text is not closed");
        ++i;
        v.is_text = true;
        // The escapes are resolved while the text is still UTF-8, and only then is it converted.
        // From here on every text is code page 932, the form in which the builder measures it
        // against field widths and hands it to the library.
        if (!qor::utf8_to_cp932(u, v.text)) return fail("a text has no code page 932 form");
      } else {
        std::string digits;
        while (i < n && utf8[i] != ',' && utf8[i] != ' ' && utf8[i] != '\r') digits += utf8[i++];
        char* end = nullptr;
        v.number = std::strtoll(digits.c_str(), &end, 10);
        // The whole run must be a number: 12x stops strtoll at the x and fails, and the empty run
        // after the last comma of at=1, fails as well.
        if (digits.empty() || *end != 0) return fail("\"" + digits + "\" is no number");
      }
      values.push_back(std::move(v));
      if (i < n && utf8[i] == ',') {
        ++i;
        continue;
      }
      break;
    }
    // A name given twice on a line keeps only its last list of values.
    out.fields[name] = std::move(values);
  }
}

namespace {

// Carries the state that outlives one line while build feeds records in. The document and the
// error text belong to the caller, and the methods return false once error has been filled.
struct Builder {
  CdaDoc& doc;
  std::string& error;
  // Entry of the latest chart on the page being built, as CdaAddChart returned it, or 0 when there
  // is none. The merge, vline, hline and cell records go to this chart.
  uint16_t chart = 0;
  // Borrowed from the caller of one() and good only during that call. The helpers below, fail
  // included, read it without a check, so they may run only after one() has set it.
  const Line* line = nullptr;

  // Always returns false, so that a caller can report and leave in one return statement.
  bool fail(const std::string& why) {
    error = "line " + std::to_string(line->no) + ": " + why;
    return false;
  }
  // Null means either that the field is absent or that it has another number of values. A caller
  // that must tell the two apart looks the name up in the line's fields itself.
  const std::vector<Value>* get(const char* name, size_t count) {
    auto it = line->fields.find(name);
    if (it == line->fields.end() || it->second.size() != count) return nullptr;
    return &it->second;
  }
  // The field must be there with exactly count numbers, so after true the caller may index out up
  // to count - 1 without checking. Optional fields are therefore looked up before this is called.
  bool numbers(const char* name, std::vector<int64_t>& out, size_t count) {
    const auto* v = get(name, count);
    if (!v) return fail(std::string("field ") + name + " needs " + std::to_string(count) + " values");
    out.clear();
    for (const Value& x : *v) {
      if (x.is_text) return fail(std::string("field ") + name + " takes numbers");
      out.push_back(x.number);
    }
    return true;
  }
  bool text(const char* name, std::string& out, bool optional = true) {
    const auto* v = get(name, 1);
    if (!v) {
      out.clear();
      return optional || fail(std::string("field ") + name + " needs a text");
    }
    if (!(*v)[0].is_text) return fail(std::string("field ") + name + " takes a text");
    out = (*v)[0].text;
    return true;
  }
  // The field is cleared first and at most width - 1 bytes are copied, which leaves a terminating
  // zero and no remains of an earlier, longer text behind it.
  static void put_field(char* dst, size_t width, const std::string& s) {
    std::memset(dst, 0, width);
    std::memcpy(dst, s.data(), qor::safe_cut(s, width - 1));
  }
  // Overwrites the attributes with the face name and fifteen numbers, in the order attr_text
  // writes them; a change to one order needs the same change in the other. Without the field the
  // attributes stay as the caller prepared them: the cell's present ones in chart_part, the
  // library's defaults in text_item.
  bool attr(CdaCellAttr& a) {
    const auto* v = get("attr", 16);
    // A missing attr is accepted, but one with the wrong number of values is an error, so the two
    // are told apart here.
    if (!v) return line->fields.count("attr") ? fail("field attr needs 16 values") : true;
    if (!(*v)[0].is_text) return fail("attr begins with the face name");
    put_field(a.face, sizeof a.face, (*v)[0].text);
    int64_t x[15];
    for (int i = 0; i < 15; ++i) {
      if ((*v)[i + 1].is_text) return fail("attr: numbers after the face name");
      x[i] = (*v)[i + 1].number;
    }
    a.kind = uint8_t(x[0]);
    a.style = uint8_t(x[1]);
    a.direction = uint8_t(x[2]);
    a.h_align = uint8_t(x[3]);
    a.v_align = uint8_t(x[4]);
    a.wrap = uint8_t(x[5]);
    a.size = uint16_t(x[6]);
    a.spacing = uint16_t(x[7]);
    a.margin_top = uint16_t(x[8]);
    a.margin_bottom = uint16_t(x[9]);
    a.margin_left = uint16_t(x[10]);
    a.margin_right = uint16_t(x[11]);
    a.colour = uint32_t(x[12]);
    a.b55 = uint8_t(x[13]);
    a.v56 = uint32_t(x[14]);
    return true;
  }
  // With a count of 3, as for a chart's own line, the spare byte keeps the caller's value; with 4,
  // as for vline and hline, it is read too.
  bool line_attr(const char* name, CdaLineAttr& l, size_t count) {
    std::vector<int64_t> x;
    if (!numbers(name, x, count)) return false;
    l.kind = uint8_t(x[0]);
    l.width = uint16_t(x[1]);
    l.colour = uint32_t(x[2]);
    if (count > 3) l.spare = uint8_t(x[3]);
    return true;
  }
  bool font(const char* name, CdaHfFont& f) {
    const auto* v = get(name, 5);
    if (!v) return true;
    if (!(*v)[0].is_text) return fail(std::string(name) + " begins with the face name");
    put_field(f.face, sizeof f.face, (*v)[0].text);
    f.style = uint8_t((*v)[1].number);
    f.size = uint16_t((*v)[2].number);
    f.colour = uint32_t((*v)[3].number);
    // The last number is kept as two bytes in extra, which font_text reads back with ld_u16.
    qor::st_u16(f.extra, uint16_t((*v)[4].number));
    return true;
  }
  // on, h, v [, first, count], "text"
  bool hf_item(const char* name, uint8_t& on, uint8_t& h, uint8_t& vpos, char* text,
               int32_t* first = nullptr, int32_t* count = nullptr) {
    // Passing first selects the six-value form used by the page item, with the first page and the
    // page count ahead of the text. The others have four values, and in both forms the text is the
    // last one, at n - 1.
    const size_t n = first ? 6 : 4;
    const auto* v = get(name, n);
    if (!v) return true;
    on = uint8_t((*v)[0].number);
    h = uint8_t((*v)[1].number);
    vpos = uint8_t((*v)[2].number);
    if (first) {
      *first = int32_t((*v)[3].number);
      *count = int32_t((*v)[4].number);
    }
    if (!(*v)[n - 1].is_text) return fail(std::string(name) + " ends with a text");
    put_field(text, 41, (*v)[n - 1].text);
    return true;
  }
  // Turns a library result into the builder's own: 0 passes, and any other code becomes an error
  // line naming what was refused and why.
  bool rc(int32_t code, const char* what) {
    return code == 0 || fail(std::string(what) + " was refused (" + refusal(code) + ")");
  }

  // The information starts out all zero, so a field the line leaves out is stored as zero or as an
  // empty text. The name is not part of that structure and is set by a separate call.
  bool document() {
    CdaDocInf inf{};
    std::vector<int64_t> x;
    if (line->fields.count("kind") && numbers("kind", x, 1)) inf.kind = uint8_t(x[0]);
    if (line->fields.count("paper") && numbers("paper", x, 1)) inf.paper = uint8_t(x[0]);
    if (line->fields.count("size")) {
      if (!numbers("size", x, 2)) return false;
      inf.paper_width = uint16_t(x[0]);
      inf.paper_height = uint16_t(x[1]);
    }
    if (line->fields.count("landscape") && numbers("landscape", x, 1)) inf.landscape = uint8_t(x[0]);
    if (line->fields.count("order") && numbers("order", x, 1)) inf.writing_order = uint8_t(x[0]);
    if (line->fields.count("booklet") && numbers("booklet", x, 1)) inf.booklet = uint8_t(x[0]);
    if (line->fields.count("margins")) {
      if (!numbers("margins", x, 4)) return false;
      inf.margin_top = uint16_t(x[0]);
      inf.margin_bottom = uint16_t(x[1]);
      inf.margin_left = uint16_t(x[2]);
      inf.margin_right = uint16_t(x[3]);
    }
    std::string t;
    if (!text("title", t)) return false;
    put_field(inf.title, sizeof inf.title, t);
    if (!text("form", t)) return false;
    put_field(inf.form, sizeof inf.form, t);
    if (!text("field", t)) return false;
    put_field(inf.field_control, sizeof inf.field_control, t);
    if (!rc(CdaPutDocInf(&doc, &inf), "the information")) return false;
    if (!text("name", t)) return false;
    return rc(qor::cda::set_doc_name(&doc, t.c_str()), "the name");
  }

  bool header_footer() {
    CdaHeaderFooter hf{};
    std::vector<int64_t> x;
    if (line->fields.count("distances")) {
      if (!numbers("distances", x, 2)) return false;
      hf.header_distance = int32_t(x[0]);
      hf.footer_distance = int32_t(x[1]);
    }
    int32_t first = 0, count = 0;
    // The chain stops at the first field that fails, so error keeps that field's message, and the
    // put below is then skipped.
    bool ok = hf_item("title", hf.title_on, hf.title_h, hf.title_v, hf.title) &&
              font("title_font", hf.title_font) &&
              hf_item("subtitle", hf.subtitle_on, hf.subtitle_h, hf.subtitle_v, hf.subtitle) &&
              font("subtitle_font", hf.subtitle_font) &&
              hf_item("page", hf.page_on, hf.page_h, hf.page_v, hf.page_format, &first, &count) &&
              font("page_font", hf.page_font) &&
              hf_item("date", hf.date_on, hf.date_h, hf.date_v, hf.date) &&
              font("date_font", hf.date_font);
    hf.first_page = first;
    hf.page_count = count;
    return ok && rc(CdaPutDocHeaderFooter(&doc, &hf), "the header and footer");
  }

  bool colours() {
    std::vector<int64_t> x;
    if (!numbers("values", x, 16)) return false;
    uint32_t t[16];
    for (int i = 0; i < 16; ++i) t[i] = uint32_t(x[size_t(i)]);
    return rc(CdaPutDocCColor(&doc, t), "the colours");
  }

  bool add_chart() {
    std::vector<int64_t> at, hs, ws;
    auto hv = line->fields.find("heights"), wv = line->fields.find("widths");
    // Both lists are looked up before their sizes are used below. They have no fixed length: their
    // own sizes decide the rows and columns, and numbers then only checks that each value is a
    // number.
    if (hv == line->fields.end() || wv == line->fields.end()) return fail("a chart needs heights and widths");
    if (!numbers("at", at, 2) || !numbers("heights", hs, hv->second.size()) ||
        !numbers("widths", ws, wv->second.size()))
      return false;
    CdaLineAttr l{};
    if (line->fields.count("line") && !line_attr("line", l, 3)) return false;
    CdaChartInf ci{};
    ci.left = int32_t(at[0]);
    ci.top = int32_t(at[1]);
    ci.rows = uint16_t(hs.size());
    ci.columns = uint16_t(ws.size());
    // The chart is created with columns one unit wide and rows one unit high, because this
    // structure holds a single row height and no column widths. With heights=100,200,150 and
    // widths=50,60 it has 3 rows and 2 columns and right is left + 2; the loops below then set the
    // real sizes.
    ci.right = ci.left + int32_t(ws.size());  // one each, set below
    ci.row_height = 1;
    ci.line_kind = l.kind;
    ci.line_width = l.width;
    ci.line_colour = l.colour;
    if (!rc(CdaAddChart(&doc, &ci, &chart), "the chart")) return false;
    // Rows and columns count from 1 in the library and from 0 in the vectors, hence the + 1 here
    // and for the widths.
    for (size_t r = 0; r < hs.size(); ++r)
      if (!rc(CdaPutChartRHight(&doc, chart, int32_t(r + 1), uint16_t(hs[r])), "a row height")) return false;
    for (size_t c = 0; c < ws.size(); ++c)
      if (!rc(CdaPutChartCWidth(&doc, chart, int32_t(c + 1), uint16_t(ws[c])), "a column width")) return false;
    return true;
  }

  // A merge names its area in cells, first row and column and then last row and column, while the
  // other three records name one place in at.
  bool chart_part() {
    if (chart == 0) return fail(line->record + " follows no chart");
    std::vector<int64_t> x;
    if (line->record == "merge") {
      if (!numbers("cells", x, 4)) return false;
      return rc(qor::cda::merge_cells(&doc, chart, int32_t(x[0]), int32_t(x[1]), int32_t(x[2]),
                                      int32_t(x[3])),
                "the merge");
    }
    if (!numbers("at", x, 2)) return false;
    if (line->record == "vline" || line->record == "hline") {
      CdaLineAttr l{};
      if (!line_attr("line", l, 4)) return false;
      int32_t code = line->record == "vline"
                         ? CdaPutChartVline(&doc, chart, int32_t(x[0]), int32_t(x[1]), &l)
                         : CdaPutChartHline(&doc, chart, int32_t(x[0]), int32_t(x[1]), &l);
      return rc(code, "the line");
    }
    CdaCellAttr a;
    char old[256];
    // The cell is read first so that a record without attr writes back the attributes it already
    // had. The old text is not kept: a record without text gives the cell an empty one.
    if (!rc(CdaGetChartCell(&doc, chart, int32_t(x[0]), int32_t(x[1]), &a, old), "the cell")) return false;
    std::string t;
    if (!attr(a) || !text("text", t)) return false;
    return rc(CdaPutChartCell(&doc, chart, int32_t(x[0]), int32_t(x[1]), &a, t.c_str()), "the cell");
  }

  // Both kinds of item share the same fields and record layout, and free_cell only chooses the
  // library call that adds it.
  bool text_item(bool free_cell) {
    std::vector<int64_t> r, k;
    if (!numbers("rect", r, 4)) return false;
    CdaTextRec rec{};
    if (line->fields.count("kind") && numbers("kind", k, 1)) rec.kind = uint8_t(k[0]);
    CdaCellAttr a = qor::cda::default_cell_attr();
    if (!attr(a)) return false;
    cda_set_text_attr(rec, a);
    rec.left = int32_t(r[0]);
    rec.top = int32_t(r[1]);
    rec.right = int32_t(r[2]);
    rec.bottom = int32_t(r[3]);
    std::string t;
    if (!text("text", t)) return false;
    uint16_t e;
    return rc(free_cell ? CdaAddFreCell(&doc, &rec, t.c_str(), &e) : CdaAddText(&doc, &rec, t.c_str(), &e),
              "the item");
  }

  // Only kind and points are required. The line, fill and extra parts stay zero when left out.
  bool figure() {
    std::vector<int64_t> k, l, f, p, x;
    CdaFigureRec rec{};
    if (!numbers("kind", k, 1) || !numbers("points", p, 4)) return false;
    rec.kind = uint8_t(k[0]);
    if (line->fields.count("line")) {
      if (!numbers("line", l, 3)) return false;
      rec.line_kind = uint8_t(l[0]);
      rec.line_width = uint16_t(l[1]);
      rec.line_colour = uint32_t(l[2]);
    }
    if (line->fields.count("fill")) {
      if (!numbers("fill", f, 2)) return false;
      rec.fill_pattern = uint8_t(f[0]);
      rec.fill_colour = uint32_t(f[1]);
    }
    if (line->fields.count("extra")) {
      if (!numbers("extra", x, 3)) return false;
      for (int i = 0; i < 3; ++i) rec.reserved[i] = uint8_t(x[size_t(i)]);
    }
    rec.x1 = int32_t(p[0]);
    rec.y1 = int32_t(p[1]);
    rec.x2 = int32_t(p[2]);
    rec.y2 = int32_t(p[3]);
    uint16_t e;
    return rc(CdaAddFigure(&doc, &rec, &e), "the figure");
  }

  bool picture() {
    std::vector<int64_t> r, nat;
    CdaInsFigureRec rec{};
    if (!numbers("rect", r, 4)) return false;
    if (line->fields.count("natural")) {
      if (!numbers("natural", nat, 2)) return false;
      rec.natural_width = int32_t(nat[0]);
      rec.natural_height = int32_t(nat[1]);
    }
    std::string name, path;
    // The path must be given, while a missing name is stored as an empty one.
    if (!text("name", name) || !text("path", path, false)) return false;
    put_field(rec.name, sizeof rec.name, name);
    rec.left = int32_t(r[0]);
    rec.top = int32_t(r[1]);
    rec.right = int32_t(r[2]);
    rec.bottom = int32_t(r[3]);
    uint16_t e;
    return rc(CdaAddInsFigure(&doc, &rec, path.c_str(), &e), "the picture");
  }

  // The records for the document, the header and footer and the colours may come at any point, but
  // the rest need a page first. Fields that no method asks for are ignored, so the number= that
  // dump writes on its items does no harm when its output is read back.
  bool one(const Line& l) {
    line = &l;
    const std::string& r = l.record;
    if (r == "document") return document();
    if (r == "headerfooter") return header_footer();
    if (r == "colours") return colours();
    if (r == "page") {
      // A new page has no chart yet; without this reset a cell line could still reach the chart of
      // the page before.
      chart = 0;
      return rc(CdaInsertPage(&doc, 1), "the page");
    }
    int32_t pages = 0;
    CdaGetPageCount(&doc, &pages);
    if (pages == 0) return fail(r + " before the first page");
    if (r == "chart") return add_chart();
    if (r == "merge" || r == "vline" || r == "hline" || r == "cell") return chart_part();
    if (r == "text") return text_item(false);
    if (r == "freecell") return text_item(true);
    if (r == "figure") return figure();
    if (r == "picture") return picture();
    return fail("unknown record \"" + r + "\"");
  }
};

}  // namespace

// Stops at the first bad line and leaves the document as far as it was built, so the caller must
// still close it and should not save it. One Builder serves the whole description, which lets a
// chart line act on the lines after it.
bool build(const std::string& description, CdaDoc& doc, std::string& error) {
  Builder b{doc, error};
  std::istringstream in(description);
  std::string text;
  int no = 0;
  while (std::getline(in, text)) {
    // Blank and # lines are counted before they are skipped, so the number in an error matches the
    // line in an editor.
    ++no;
    size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos || text[first] == '#') continue;
    Line l;
    if (!split_line(text, no, l, error)) return false;
    if (!b.one(l)) return false;
  }
  return true;
}

}  // namespace csftool
