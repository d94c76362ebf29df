// Records that cross the sheet-document library's exports and that its
// files hold whole: document information, header and footer, cell text
// attribute, ruled line, chart, text and free cell, figure and inserted
// picture. Sheet lengths are signed 32-bit 0.1 mm from the printable
// origin; sizes, margins, row heights and column widths unsigned 16-bit.
#pragma once

#include <cstddef>
#include <cstdint>

#include "qcore/record.h"

extern "C" {

// The caller's 8-byte document handle, filled by CdaOpenDoc.
struct QOR_PACKED CdaDoc {
  uint32_t id;     // the library's document number, 0 when unused
  uint32_t check;  // a check value the library gave with the number
};
QOR_RECORD(CdaDoc, 8);

// Kinds of an item of a page: the low byte of a page entry; the high byte
// is the item's number on its page (1..255). Kind 0 stands before the
// first item.
enum : uint8_t {
  kCdaChart = 1,
  kCdaText = 2,
  kCdaFreeCell = 3,
  kCdaFigure = 4,
  kCdaPicture = 5,
};

// Result codes (0 is success).
enum : int32_t {
  kCdaNotFound = 100,     // no such file, document, page or item
  kCdaOpenError = 101,    // the file cannot be opened or read
  kCdaBadData = 102,      // a truncated, foreign or damaged file
  kCdaNewerVersion = 103, // a file of a later version of the format
  kCdaTooManyFonts = 104,
  kCdaNoProgram = 105,
  kCdaNotPlaced = 106,    // the change is refused (limits, positions)
  kCdaBadPlace = 107,     // an entry, row, column or line that is not there
  kCdaCopyFailed = 301,   // the file cannot be written
  kCdaNoSpace = 302,      // the work drive is full
};

// Document information. The editor reads the fields from offset 1 on; the
// kind at 0 and the field-control name at 71 belong to the library.
struct QOR_PACKED CdaDocInf {
  uint8_t kind;             // 0 document (.CSF), 1 template (.CFD), 2 template (.CFT)
  char title[41];           // zero-terminated
  char form[13];            // template the document was made from, zero-terminated
  uint8_t paper;            // paper kind
  uint16_t paper_width;     // 0.1 mm
  uint16_t paper_height;
  uint8_t landscape;        // 0 portrait, 1 landscape
  uint8_t writing_order;    // 0..3
  uint8_t booklet;          // 1 bound as a booklet
  uint16_t margin_top;
  uint16_t margin_bottom;
  uint16_t margin_left;
  uint16_t margin_right;
  char field_control[13];   // field-control record of a template, zero-terminated
  uint8_t reserved[44];
};
QOR_RECORD(CdaDocInf, 128);
QOR_OFFSET(CdaDocInf, form, 42);
QOR_OFFSET(CdaDocInf, paper, 55);
QOR_OFFSET(CdaDocInf, landscape, 60);
QOR_OFFSET(CdaDocInf, margin_top, 63);
QOR_OFFSET(CdaDocInf, margin_right, 69);
QOR_OFFSET(CdaDocInf, field_control, 71);

// Font of a header or footer item. The two bytes at 36 are carried
// unchanged; the colour takes 38 to 41.
struct QOR_PACKED CdaHfFont {
  char face[33];
  uint8_t style;      // 1 bold, 2 italic, 4 underline, 8 strike-out
  uint16_t size;      // 0.1 pt
  uint8_t extra[2];
  uint32_t colour;
};
QOR_RECORD(CdaHfFont, 42);
QOR_OFFSET(CdaHfFont, colour, 38);

struct QOR_PACKED CdaHeaderFooter {
  int32_t header_distance;  // from the top edge, 0.1 mm
  int32_t footer_distance;  // from the bottom edge
  uint8_t title_on;
  char title[41];
  uint8_t title_h, title_v;
  CdaHfFont title_font;
  uint8_t subtitle_on;
  char subtitle[41];
  uint8_t subtitle_h, subtitle_v;
  CdaHfFont subtitle_font;
  uint8_t page_on;
  int32_t first_page;
  int32_t page_count;
  char page_format[41];
  uint8_t page_h, page_v;
  CdaHfFont page_font;
  uint8_t date_on;
  char date[41];
  uint8_t date_h, date_v;
  CdaHfFont date_font;
};
QOR_RECORD(CdaHeaderFooter, 360);
QOR_OFFSET(CdaHeaderFooter, title_font, 52);
QOR_OFFSET(CdaHeaderFooter, subtitle_font, 138);
QOR_OFFSET(CdaHeaderFooter, first_page, 181);
QOR_OFFSET(CdaHeaderFooter, page_format, 189);
QOR_OFFSET(CdaHeaderFooter, page_font, 232);
QOR_OFFSET(CdaHeaderFooter, date_font, 318);

// Cell text attribute of chart cells, free cells and texts.
struct QOR_PACKED CdaCellAttr {
  uint8_t kind;           // chart cells: 1 an input (text) cell, else a cell without input
  char face[33];
  uint8_t style;          // 1 bold, 2 italic, 4 underline
  uint8_t direction;      // 0 vertical .. 4
  uint8_t h_align;        // 0 left, 1 centred, 2 right, 3 justified
  uint8_t v_align;        // 0 top, 1 middle, 2 bottom
  uint8_t wrap;
  uint16_t size;          // 0.1 pt
  uint16_t spacing;       // 0.1 pt
  uint16_t margin_top, margin_bottom, margin_left, margin_right;  // 0.1 mm
  uint32_t colour;
  uint8_t b55;
  uint32_t v56;
};
QOR_RECORD(CdaCellAttr, 60);
QOR_OFFSET(CdaCellAttr, size, 39);
QOR_OFFSET(CdaCellAttr, colour, 51);

// A ruled line of a chart (and the line attributes of a new chart).
struct QOR_PACKED CdaLineAttr {
  uint8_t kind;      // 0 no line, 10 a guide line
  uint16_t width;    // 0.1 pt
  uint32_t colour;
  uint8_t spare;
};
QOR_RECORD(CdaLineAttr, 8);

// Chart information. CdaAddChart takes the rectangle, the rows and columns,
// the row height and the line; CdaGetChartInf gives the rectangle the rows
// and columns make, the first row's height and the chart's line.
struct QOR_PACKED CdaChartInf {
  uint8_t reserved0;
  int32_t left, top, right, bottom;
  uint16_t rows, columns;
  uint16_t row_height;
  uint8_t line_kind;
  uint16_t line_width;
  uint32_t line_colour;
  uint8_t reserved[2];
};
QOR_RECORD(CdaChartInf, 32);
QOR_OFFSET(CdaChartInf, rows, 17);
QOR_OFFSET(CdaChartInf, row_height, 21);
QOR_OFFSET(CdaChartInf, line_kind, 23);
QOR_OFFSET(CdaChartInf, line_colour, 26);

// Text and free-cell record. The cell text attribute begins at offset 16,
// so its first byte is the high byte of `bottom`: the record holds only the
// attribute's bytes 1 to 59 (`attr_tail`). cda_text_attr reads the whole
// attribute with that first byte as the bytes stand.
struct QOR_PACKED CdaTextRec {
  uint8_t kind;   // text kind (texts); 0 for free cells
  int32_t left, top, right, bottom;
  uint8_t attr_tail[59];
};
QOR_RECORD(CdaTextRec, 76);
QOR_OFFSET(CdaTextRec, attr_tail, 17);

// Figure record: line, rectangle or circle.
struct QOR_PACKED CdaFigureRec {
  uint8_t kind;          // 1 line, 2 rectangle, 3 circle
  uint8_t line_kind;
  uint16_t line_width;   // 0.1 pt
  uint32_t line_colour;
  uint8_t fill_pattern;  // 0 none
  uint32_t fill_colour;
  int32_t x1, y1, x2, y2;  // a circle: centre (x1, y1), radius x2
  uint8_t reserved[3];
};
QOR_RECORD(CdaFigureRec, 32);
QOR_OFFSET(CdaFigureRec, fill_pattern, 8);
QOR_OFFSET(CdaFigureRec, x1, 13);

// Inserted-picture record; the picture's path travels beside it.
struct QOR_PACKED CdaInsFigureRec {
  char name[13];  // short file name, zero-terminated
  int32_t left, top, right, bottom;
  int32_t natural_width, natural_height;
  uint8_t reserved[3];
};
QOR_RECORD(CdaInsFigureRec, 40);
QOR_OFFSET(CdaInsFigureRec, left, 13);
QOR_OFFSET(CdaInsFigureRec, natural_width, 29);

}  // extern "C"

// The cell text attribute of a text or free-cell record (offset 16 on).
inline CdaCellAttr cda_text_attr(const CdaTextRec& r) {
  return qor::ld_rec<CdaCellAttr>(reinterpret_cast<const uint8_t*>(&r) + 16);
}
// Writes the attribute's bytes 1 to 59 into the record (its first byte
// would overwrite the high byte of `bottom`).
inline void cda_set_text_attr(CdaTextRec& r, const CdaCellAttr& a) {
  std::memcpy(r.attr_tail, reinterpret_cast<const uint8_t*>(&a) + 1, sizeof r.attr_tail);
}
