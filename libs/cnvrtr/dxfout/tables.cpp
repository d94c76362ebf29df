// HEADER variables, symbol tables and objects of a DXF file.
#include "dxfout/tables.h"

#include <algorithm>

#include <cmath>
#include <string>
#include <vector>

#include "cnvtext/cnvtext.h"
#include "core/entry.h"
#include "dxf/dxfout_cond.h"
#include "dxfout/output.h"
#include "qcore/text.h"
#include "y4dbcal/fonts.h"
#include "y4dbcal/y4dbcal.h"
#include "y4dir_lo/y4dir_lo.h"
#include "y4nubexd/y4nubexd.h"

namespace cnvrtr::dxfout {

namespace {

// A frame height up to this value counts as zero when the aspect ratio is formed.
constexpr double kZero = 0.00001;
// Set by TABLE_STYLE_PUT and read by TABLE_R13JINFO_PUT, so the STYLE table has to be written
// before DIMSTYLE in each run.
int32_t g_first_style_handle = 0;  // FIRSTSTYLEHANDLE

bool r13() { return GETDXFVERSION() > kAC1009; }

// The y value goes under the x code plus 10: gx 12 writes groups 12 and 22.
void coord(int32_t& rtn, int gx, double x, double y) {
  put_real(rtn, gx, x);
  put_real(rtn, gx + 10, y);
}

// The table head: 0 TABLE, 2 name, handle, marker, 70 count.
void table_head(int32_t& rtn, const char* name, int32_t count) {
  // The count stands ahead of the records, so callers with a variable number of records complete
  // their list before they call this.
  put_str(rtn, 0, "TABLE");
  put_str(rtn, 2, name);
  HANDLENOPUT(rtn);
  if (r13()) put_str(rtn, 100, "AcDbSymbolTable");
  put_int(rtn, 70, count);
}

void record_head(int32_t& rtn, const char* kind, const char* marker) {
  put_str(rtn, 0, kind);
  HANDLENOPUT(rtn);
  if (r13()) {
    put_str(rtn, 100, "AcDbSymbolTableRecord");
    put_str(rtn, 100, marker);
  }
}

// The record is cleared first, so a view that REP_VFIELD does not fill counts as undefined.
bool view_defined(uint8_t* dbcb, int16_t v) {
  DBCAL_VFIELD f{};
  REP_VFIELD(dbcb, v, &f);
  return f.number > 0;
}

// Brings style names to one form for comparison. Dropping blanks byte by byte cannot split a
// character, since in code page 932 the second byte of a character is never a blank.
std::string no_blanks_upper(std::string s) {
  std::string r;
  for (char c : s) {
    if (c != ' ') r += c;
  }
  return qor::upper_sjis(r);
}

// The drawing's layer name; `found` whether the layer exists.
std::string drawing_layer(uint8_t* dbcb, int layno, bool& found) {
  qor::PStr name;
  int16_t v1 = 0, v2 = 0, st = -1;
  uint8_t block72[72] = {};
  REP_LAYER(dbcb, static_cast<int16_t>(layno), name.raw(), &v1, &v2, block72, &st);
  // An existing layer can have an empty name, so callers must test `found` and not the text.
  found = st == 0;
  return found ? std::string(qor::pstr_view(name.raw())) : std::string();
}

}  // namespace

// ------------------------------------------------------------ HEADER

void HEADER_DRFINF_PUT(uint8_t* dbcb, int32_t& rtn) {
  double sx1 = 0, sy1 = 0, sx2 = 0, sy2 = 0, fx1 = 0, fy1 = 0, fx2 = 0, fy2 = 0;
  GET_PSIZE(dbcb, &sx1, &sy1, &sx2, &sy2);
  GET_PFRAME(dbcb, &fx1, &fy1, &fx2, &fy2);
  int16_t view = 0;
  DB_ZUBAN_GET(dbcb, &view);
  // The view is needed only for the transformation below. When the current one is undefined, the
  // first defined view from 1 upwards replaces it; when there is none, the number stays as it was.
  if (!view_defined(dbcb, view)) {
    int16_t max = 0;
    MAX_VFNO(dbcb, &max);
    for (int16_t v = 1; v <= max; ++v) {
      if (view_defined(dbcb, v)) {
        view = v;
        break;
      }
    }
  }
  if (coord_transforming()) {
    // The view number is passed as the layer too, because COORD_TRANS picks its view by layer. The
    // corners are changed in place, so this must come before the first coordinate is written.
    COORD_TRANS(dbcb, view, view, fx1, fy1);
    COORD_TRANS(dbcb, view, view, fx2, fy2);
    COORD_TRANS(dbcb, view, view, sx1, sy1);
    COORD_TRANS(dbcb, view, view, sx2, sy2);
  }
  put_str(rtn, 9, "$EXTMIN");
  // The extents come from the drawing frame, the limits further down from the paper size.
  coord(rtn, 10, fx1, fy1);
  put_str(rtn, 9, "$EXTMAX");
  coord(rtn, 10, fx2, fy2);
  put_str(rtn, 9, "$LIMMIN");
  coord(rtn, 10, sx1, sy1);
  put_str(rtn, 9, "$LIMMAX");
  coord(rtn, 10, sx2, sy2);
  put_str(rtn, 9, "$LUNITS");
  put_int(rtn, 70, 2);
  put_str(rtn, 9, "$AUNITS");
  put_int(rtn, 70, 0);
  put_str(rtn, 9, "$ANGBASE");
  put_real(rtn, 50, 0.0);
  put_str(rtn, 9, "$ANGDIR");
  put_int(rtn, 70, 0);
  put_str(rtn, 9, "$LTSCALE");
  // Written as text, so the decimals chosen in the conditions do not change it.
  put_str(rtn, 40, "1.0");
  put_str(rtn, 9, "$DIMASO");
  put_str(rtn, 70, "1");
}

// ------------------------------------------------------------ VPORT, LAYER

void TABLE_LAYER_PUT(uint8_t* dbcb, int32_t& rtn) {
  // VPORT: the one "*ACTIVE" record (the count says what is written).
  table_head(rtn, "VPORT", 1);
  record_head(rtn, "VPORT", "AcDbViewportTableRecord");
  put_str(rtn, 2, "*ACTIVE");
  put_int(rtn, 70, 0);
  coord(rtn, 10, 0.0, 0.0);
  coord(rtn, 11, 1.0, 1.0);
  double fx1 = 0, fy1 = 0, fx2 = 0, fy2 = 0;
  GET_PFRAME(dbcb, &fx1, &fy1, &fx2, &fy2);
  if (coord_transforming()) {
    int16_t view = 0;
    DB_ZUBAN_GET(dbcb, &view);
    COORD_TRANS(dbcb, view, view, fx1, fy1);
    COORD_TRANS(dbcb, view, view, fx2, fy2);
  }
  // Absolute values, because a transformation can swap the corners. A frame from (0, 0) to (420,
  // 297) gives height 297, width 420, centre (210, 148.5) and the ratio 420 / 297, about 1.414.
  const double h = std::fabs(fy2 - fy1);
  const double w = std::fabs(fx2 - fx1);
  coord(rtn, 12, (fx1 + fx2) / 2, (fy1 + fy2) / 2);
  coord(rtn, 13, 0.0, 0.0);
  coord(rtn, 14, 10.0, 10.0);
  coord(rtn, 15, 10.0, 10.0);
  coord(rtn, 16, 0.0, 0.0);
  put_real(rtn, 36, 1.0);
  coord(rtn, 17, 0.0, 0.0);
  put_real(rtn, 37, 0.0);
  put_real(rtn, 40, h);
  // A frame without height has no aspect ratio: a square view.
  put_real(rtn, 41, h > kZero ? w / h : 1.0);
  put_real(rtn, 42, 50.0);
  for (int c : {43, 44, 50, 51}) put_real(rtn, c, 0.0);
  const int flags[][2] = {{71, 0}, {72, 100}, {73, 1}, {74, 1}, {75, 0}, {76, 0}, {77, 0}, {78, 0}};
  for (const auto& f : flags) put_int(rtn, f[0], f[1]);
  put_str(rtn, 0, "ENDTAB");

  // LAYER: "0", then every named layer; the count is the records written.
  int16_t max = 0;
  MAX_LAYER(dbcb, &max);
  // Decides where names come from. When all three conditions hold, the drawing's own names are
  // used, cut by layer_name_cut; otherwise LAYNAME supplies them. Either way they must match what
  // the entities carry in group 8, or an element would name a layer that has no record.
  const bool drawing_names = NUBEXTESSARASYSTEM() && r13() && !GETVALIDFLG();
  std::vector<std::string> names;
  for (int n = 0; n <= max; ++n) {
    bool found = false;
    std::string own = drawing_layer(dbcb, n, found);
    std::string name;
    if (drawing_names) {
      if (n == 0) {
        name = "補助層";
      } else if (found) {
        if (own.empty()) {
          // An existing layer without a name gets a generated one. The buffer holds a length byte
          // and up to 16 characters.
          uint8_t g[17] = {};
          MAKELAYERGASOUNAME(static_cast<int16_t>(n), g);
          own = std::string(qor::pstr_view(g));
        }
        name = layer_name_cut(own);
      }
    } else if (n == 0 || found) {
      // Layer 0 is asked for even when the drawing does not have it; any other layer must exist.
      name = LAYNAME(dbcb, n);
    }
    // Layers whose names came out alike share one record: a table of two
    // records of one name is no DXF.
    if (name.empty() || name == "0" || std::find(names.begin(), names.end(), name) != names.end()) continue;
    names.push_back(name);
  }
  // One is added for layer "0", which the list never contains. If layers 0 to 3 yield "0", "A",
  // "B" and "A", the list is A, B and the count is 3.
  table_head(rtn, "LAYER", static_cast<int32_t>(names.size()) + 1);
  // Written whatever the drawing holds, because the block heads and block figures lie on layer
  // "0".
  record_head(rtn, "LAYER", "AcDbLayerTableRecord");
  put_str(rtn, 2, "0");
  put_int(rtn, 70, 0);
  put_int(rtn, 62, 7);
  put_str(rtn, 6, "CONTINUOUS");
  for (const std::string& name : names) {
    record_head(rtn, "LAYER", "AcDbLayerTableRecord");
    put_str(rtn, 2, name);
    put_int(rtn, 70, 64);
    put_int(rtn, 62, 7);
    put_str(rtn, 6, "CONTINUOUS");
  }
  put_str(rtn, 0, "ENDTAB");
}

// ------------------------------------------------------------ STYLE

std::string dxfstyle_name() {
  // The file is optional: TABLE_STYLE_PUT goes on without it, and the styles then keep the
  // defaults of StyleFonts.
  return qor::dirs::folder(8) + (NUBEXTESSARASYSTEM() ? "DXFSTYLE.TXT" : "DXFSTYLE.XXX");
}

// Looks up one style in the whole text of the style file. The text is split into lines and read as
// pairs of code and value; collecting starts at a group 2 with the wanted name and ends at the
// next group 0. If no name matches, the defaults of StyleFonts are returned.
StyleFonts FONT_STYLE_INFO_GET(const std::string& file, std::string name) {
  StyleFonts r;
  name = no_blanks_upper(name);
  std::vector<std::string> lines;
  size_t pos = 0;
  while (pos < file.size()) {
    size_t e = file.find('\n', pos);
    // A last line without a line end is still taken; a CR before the line feed is dropped below.
    if (e == std::string::npos) e = file.size();
    std::string l = file.substr(pos, e - pos);
    if (!l.empty() && l.back() == '\r') l.pop_back();
    lines.push_back(l);
    pos = e + 1;
  }
  bool wanted = false;
  size_t i = 0;
  while (i < lines.size()) {
    std::string code;
    for (char c : lines[i]) {
      if (c != ' ') code += c;
    }
    ++i;
    if (i >= lines.size()) break;  // a code on the last line has no value
    // Compared as text, not as numbers: "1000" and "1071" sort before "999" and pass, while an
    // empty line or one starting with a letter fails. Only that single line is skipped, and the
    // next one is tried as a code.
    if (code < "0" || code > "999") continue;
    const std::string value = lines[i++];
    if (code == "2") {
      std::string s;
      for (char c : value) {
        if (c != ' ') s += c;
      }
      // The file's name gets the same rewriting as the style names of the conditions; without it a
      // rewritten name would not be found here.
      REPSTYLENAME(s);
      // Only groups after the name are collected, so fonts or a ratio standing before group 2 in a
      // record have no effect.
      if (qor::upper_sjis(s) == name) wanted = true;
      continue;
    }
    if (!wanted) continue;
    // Reached only after a match, so the group 0 that opens the wanted record does not end the
    // search.
    if (code == "0") break;
    if (code == "3") r.han = value.substr(0, qor::safe_cut(value, 32));
    if (code == "4") r.zen = value.substr(0, qor::safe_cut(value, 32));
    if (code == "41") {
      // VALREAL takes a length-prefixed string, hence the conversion.
      qor::PStr v(value);
      r.hiritu = VALREAL(v.raw());
    }
    if (code == "1000") r.x1000 = value;
    if (code == "1071") r.x1071 = value;
  }
  return r;
}

void TABLE_STYLE_PUT(uint8_t* dbcb, int32_t& rtn) {
  // "STANDARD" is listed first in every case. Its record supplies the handle that DIMSTYLE refers
  // to, and DIMSTYLE itself relies on at least one style being there.
  std::vector<std::string> styles{"STANDARD"};
  auto list = [&](int16_t font) {
    std::string s = qor::upper_sjis(GETFONTSTYLE(font).Styl);
    // Cut before the comparison, so names that differ only after byte 32 share one record instead
    // of giving two records of the same name.
    s.resize(qor::safe_cut(s, 32));
    bool listed = false;
    for (const std::string& have : styles) listed = listed || have == s;
    if (!listed && !s.empty()) styles.push_back(s);
  };
  std::vector<DBCAL_FONT_ENTRY> table(100);
  int16_t count = 0;
  DB_GETQORFONTTABLE(dbcb, 2, &count, table.data());
  // Bounded by the size of `table` as well as by `count`, so a larger count does not read past the
  // 100 entries.
  for (int i = 0; i < count && i < 100; ++i) list(table[static_cast<size_t>(i)].font);
  // A text of a font the drawing's table lacks takes a style of the
  // conditions' table (its first entry when none names the font): every
  // style a TEXT can name is listed.
  const Font& cond = cond_font();
  for (int i = 0; i < cond.TblMax && i < kFontMax; ++i) list(cond.tbl[i].font);
  std::string file;
  {
    qor::PStr name(dxfstyle_name());
    int32_t h = 0;
    if (L_FSTAT(name.raw()) && PAS_RESET(&h, name.raw()) == 0) {
      const int32_t size = FILESIZE(name.raw());
      if (size > 0) {
        file.resize(static_cast<size_t>(size));
        // The text has its full size before the read. After a failed read it is emptied, so that
        // the parser does not work on a partly filled buffer.
        if (PAS_READ(h, file.data(), size) != 0) file.clear();
      }
      PAS_CLOSE(h);
    }
  }
  table_head(rtn, "STYLE", static_cast<int32_t>(styles.size()));
  for (size_t i = 0; i < styles.size(); ++i) {
    const StyleFonts f = FONT_STYLE_INFO_GET(file, styles[i]);
    put_str(rtn, 0, "STYLE");
    HANDLENOPUT(rtn);
    // Has to follow HANDLENOPUT directly, before another record takes a handle.
    if (i == 0) g_first_style_handle = NOWHANDLENOGET();
    if (r13()) {
      put_str(rtn, 100, "AcDbSymbolTableRecord");
      put_str(rtn, 100, "AcDbTextStyleTableRecord");
    }
    put_str(rtn, 2, styles[i]);
    put_int(rtn, 70, 64);
    put_str(rtn, 40, "0.0000");
    put_real(rtn, 41, f.hiritu);
    put_str(rtn, 50, "0.0000");
    put_int(rtn, 71, 0);
    put_str(rtn, 42, "1.0000");
    put_str(rtn, 3, f.han);
    put_str(rtn, 4, f.zen);
    // Extended data is written only when the style file gave a group 1000 for this style. The
    // application name "ACAD" used here is the one registered in the APPID table.
    if (!f.x1000.empty() && r13()) {
      put_str(rtn, 1001, "ACAD");
      put_str(rtn, 1000, f.x1000);
      put_str(rtn, 1071, f.x1071);
    }
  }
  put_str(rtn, 0, "ENDTAB");
}

// ------------------------------------------------------------ VIEW, UCS, APPID, DIMSTYLE

void TABLE_R13JINFO_PUT(int32_t& rtn) {
  // Both tables are written empty: a head with count 0 and the end.
  for (const char* t : {"VIEW", "UCS"}) {
    table_head(rtn, t, 0);
    put_str(rtn, 0, "ENDTAB");
  }
  table_head(rtn, "APPID", 1);
  record_head(rtn, "APPID", "AcDbRegAppTableRecord");
  put_str(rtn, 2, "ACAD");
  put_int(rtn, 70, 0);
  put_str(rtn, 0, "ENDTAB");

  table_head(rtn, "DIMSTYLE", 1);
  put_str(rtn, 0, "DIMSTYLE");
  // A DIMSTYLE record carries its handle under 105 instead of 5, so neither record_head nor
  // HANDLENOPUT fits. The number still comes from the common counter and stays unique. This and
  // the 100 groups below have no version test, so the function is for versions above 12.
  put_str(rtn, 105, HANDLENOTO16STR(NEXTHANDLENOGET()));
  put_str(rtn, 100, "AcDbSymbolTableRecord");
  put_str(rtn, 100, "AcDbDimStyleTableRecord");
  put_str(rtn, 2, "STANDARD");
  put_int(rtn, 70, 0);
  for (int c = 3; c <= 7; ++c) put_str(rtn, c, "");
  // Held as text so that these values keep their decimals whatever the conditions say.
  const struct {
    int code;
    const char* value;
  } reals[] = {{40, "1.0"},  {41, "3.00"},  {42, "0.0625"}, {43, "0.38"}, {44, "0.0"},
               {45, "0.0"},  {46, "0.0"},   {47, "0.0"},    {48, "0.0"},  {140, "3.00"},
               {141, "0.09"}, {142, "0.0"}, {143, "25.4"},  {144, "1.0"}, {145, "0.0"},
               {146, "1.0"}, {147, "0.09"}};
  for (const auto& r : reals) put_str(rtn, r.code, r.value);
  const int ints[][2] = {{71, 0},  {72, 0},  {73, 1},  {74, 1},  {75, 1},  {76, 1},  {77, 0},
                         {78, 0},  {170, 0}, {171, 2}, {172, 0}, {173, 0}, {174, 0}, {175, 0},
                         {176, 0}, {177, 0}, {178, 0}, {270, 2}, {271, 4}, {272, 4}, {273, 2},
                         {274, 2}};
  for (const auto& v : ints) put_int(rtn, v[0], v[1]);
  // The text style of the dimension style, given by handle: the first STYLE record, "STANDARD".
  put_str(rtn, 340, HANDLENOTO16STR(g_first_style_handle));
  const int tail[][2] = {{275, 0}, {280, 0}, {281, 0}, {282, 0}, {283, 1},
                         {284, 0}, {285, 0}, {286, 0}, {287, 3}, {288, 0}};
  for (const auto& v : tail) put_int(rtn, v[0], v[1]);
  put_str(rtn, 0, "ENDTAB");
}

// ------------------------------------------------------------ OBJECTS

void TABLE_OBJECT_PUT(int32_t& rtn) {
  // The objects use fixed handles C, D, 1B and 1C, which refer to each other and must be changed
  // together. They do not meet those of the counter, which starts at 100 and gives 65 hexadecimal
  // as its first handle.
  put_str(rtn, 0, "DICTIONARY");
  put_str(rtn, 5, "C");
  put_str(rtn, 100, "AcDbDictionary");
  put_str(rtn, 3, "ACAD_GROUP");
  put_str(rtn, 350, "D");
  put_str(rtn, 3, "ACAD_MLINESTYLE");
  put_str(rtn, 350, "1B");
  // The order matters: "1B" comes last, so its dictionary is still open after the loop and the
  // entry "STANDARD" below falls into it. "D", the group dictionary, stays empty.
  for (const char* h : {"D", "1B"}) {
    put_str(rtn, 0, "DICTIONARY");
    put_str(rtn, 5, h);
    put_str(rtn, 102, "{ACAD_REACTORS");
    put_str(rtn, 330, "C");
    put_str(rtn, 102, "}");
    put_str(rtn, 330, "C");  // the owner: the root dictionary
    put_str(rtn, 100, "AcDbDictionary");
  }
  put_str(rtn, 3, "STANDARD");
  // Must equal the handle that the MLINESTYLE object carries in its group 5.
  put_str(rtn, 350, "1C");
  put_str(rtn, 0, "MLINESTYLE");
  put_str(rtn, 5, "1C");
  put_str(rtn, 102, "{ACAD_REACTORS");
  put_str(rtn, 330, "1B");
  put_str(rtn, 102, "}");
  put_str(rtn, 330, "1B");  // the owner: the multiline-style dictionary
  put_str(rtn, 100, "AcDbMlineStyle");
  put_str(rtn, 2, "STANDARD");
  put_int(rtn, 70, 0);
  put_str(rtn, 3, "");
  put_int(rtn, 62, 256);
  put_str(rtn, 51, "90.0");
  put_str(rtn, 52, "90.0");
  // The number of line elements, which has to match the offsets written by the loop below.
  put_int(rtn, 71, 2);
  for (const char* offset : {"0.5", "-0.5"}) {
    put_str(rtn, 49, offset);
    put_int(rtn, 62, 256);
    put_str(rtn, 6, "BYLAYER");
  }
}

}  // namespace cnvrtr::dxfout
