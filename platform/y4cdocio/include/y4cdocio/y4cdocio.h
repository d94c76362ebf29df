// Sheet-document library stand-in: sheet documents (.CSF) and form
// templates (.CFD, .CFT) in our own file format (docs/y4cdocio.md), their
// pages and items, and undo.
//
// Every call takes the caller's document handle first and returns 0 on
// success or one of the codes of records.h. Pages count from 1; rows and
// columns of a chart from 1, its row and column lines from 0. Texts are
// zero-terminated code page 932 of at most 255 bytes (256-byte buffers).
// A document is used by one thread at a time.
#pragma once

#include <cstdint>

#include "y4cdocio/records.h"

extern "C" {

// ------------------------------------------------------------- documents

// Opens the file `path` (a suite path) into `doc`. A file that cannot be
// read whole leaves `doc` unused (zeroed).
int32_t CdaOpenDoc(CdaDoc* doc, const char* path);
int32_t CdaCloseDoc(CdaDoc* doc);
// Writes the document to `path` (its own path when null or empty). Only a
// save to its own path clears the unsaved-changes state; a copy saved
// elsewhere leaves the state and the document's path as they were.
int32_t CdaSaveDoc(CdaDoc* doc, const char* path);
// 1 when the document has unsaved changes, 0 when not (and for a handle
// that is not open).
int32_t CdaQueryDocUpdate(CdaDoc* doc);
int32_t CdaGetDocInf(CdaDoc* doc, CdaDocInf* inf);
int32_t CdaPutDocInf(CdaDoc* doc, const CdaDocInf* inf);
// The information and the 41-byte document name.
int32_t CdaGetDocInf2(CdaDoc* doc, CdaDocInf* inf, char* name);
// Non-zero when the document has no header and footer.
int32_t CdaGetDocHeaderFooter(CdaDoc* doc, CdaHeaderFooter* hf);
int32_t CdaPutDocHeaderFooter(CdaDoc* doc, const CdaHeaderFooter* hf);
// 16 colours; the get is 0 only when the document has a table of its own.
int32_t CdaGetDocCColor(CdaDoc* doc, uint32_t* colours);
int32_t CdaPutDocCColor(CdaDoc* doc, const uint32_t* colours);

// ------------------------------------------------------------------ undo

int32_t CdaUndoControlStart(CdaDoc* doc);
int32_t CdaUndoControlEnd(CdaDoc* doc);
int32_t CdaUndoBlockStart(CdaDoc* doc);
int32_t CdaUndoBlockEnd(CdaDoc* doc);
int32_t CdaUndo(CdaDoc* doc);
int32_t CdaRedo(CdaDoc* doc);
int32_t CdaUndoCount(CdaDoc* doc, int32_t* count);
int32_t CdaRedoCount(CdaDoc* doc, int32_t* count);

// ----------------------------------------------------------------- pages

int32_t CdaGetPageCount(CdaDoc* doc, int32_t* count);
int32_t CdaGetCurPage(CdaDoc* doc, int32_t* page);
int32_t CdaPutCurPage(CdaDoc* doc, int32_t page);
// An empty page before (0) or after (1) the current page; it becomes the
// current page.
int32_t CdaInsertPage(CdaDoc* doc, int32_t where);
int32_t CdaDeletePage(CdaDoc* doc);
int32_t CdaMovePage(CdaDoc* doc, int32_t from, int32_t to);
// Appends copies of the pages of `other`.
int32_t CdaConcatDoc(CdaDoc* doc, CdaDoc* other);

// ------------------------------------------------- items of the current page

int32_t CdaGetPageDataCount(CdaDoc* doc, int32_t* count);
int32_t CdaGetPageData(CdaDoc* doc, int32_t index, uint16_t* entry);
// The entry after `*entry` (the first when its kind byte is 0); non-zero
// after the last.
int32_t CdaNextPageData(CdaDoc* doc, uint16_t* entry);
int32_t CdaDeletePageData(CdaDoc* doc, uint16_t entry);
int32_t CdaMoveBottomPageData(CdaDoc* doc, uint16_t entry);
int32_t CdaMoveTopPageData(CdaDoc* doc, uint16_t entry);

// ---------------------------------------------------------------- charts

int32_t CdaAddChart(CdaDoc* doc, const CdaChartInf* inf, uint16_t* entry);
int32_t CdaGetChartInf(CdaDoc* doc, uint16_t entry, CdaChartInf* inf);
// Moves the chart to the record's left and top and takes its line; the
// rows and columns must be the chart's.
int32_t CdaPutChartInf(CdaDoc* doc, uint16_t entry, const CdaChartInf* inf);
int32_t CdaGetChartRHight(CdaDoc* doc, uint16_t entry, int32_t row, uint16_t* height);
int32_t CdaPutChartRHight(CdaDoc* doc, uint16_t entry, int32_t row, uint16_t height);
int32_t CdaGetChartCWidth(CdaDoc* doc, uint16_t entry, int32_t column, uint16_t* width);
int32_t CdaPutChartCWidth(CdaDoc* doc, uint16_t entry, int32_t column, uint16_t width);
int32_t CdaInsertChartR(CdaDoc* doc, uint16_t entry, int32_t where, int32_t row, uint16_t height);
int32_t CdaInsertChartC(CdaDoc* doc, uint16_t entry, int32_t where, int32_t column, uint16_t width);
int32_t CdaDeleteChartR(CdaDoc* doc, uint16_t entry, int32_t row);
int32_t CdaDeleteChartC(CdaDoc* doc, uint16_t entry, int32_t column);
int32_t CdaGetChartVline(CdaDoc* doc, uint16_t entry, int32_t row, int32_t column_line, CdaLineAttr* line);
int32_t CdaPutChartVline(CdaDoc* doc, uint16_t entry, int32_t row, int32_t column_line, const CdaLineAttr* line);
int32_t CdaGetChartHline(CdaDoc* doc, uint16_t entry, int32_t row_line, int32_t column, CdaLineAttr* line);
int32_t CdaPutChartHline(CdaDoc* doc, uint16_t entry, int32_t row_line, int32_t column, const CdaLineAttr* line);
int32_t CdaGetChartCell(CdaDoc* doc, uint16_t entry, int32_t row, int32_t column, CdaCellAttr* attr, char* text);
int32_t CdaPutChartCell(CdaDoc* doc, uint16_t entry, int32_t row, int32_t column, const CdaCellAttr* attr, const char* text);
// The cell's rectangle relative to the chart, its merged area as one.
int32_t CdaChartCellRect(CdaDoc* doc, uint16_t entry, int32_t row, int32_t column,
                         int32_t* left, int32_t* top, int32_t* right, int32_t* bottom);
// The far (bottom-right) cell of the merged area holding the cell.
int32_t CdaChartCellArea(CdaDoc* doc, uint16_t entry, int32_t row, int32_t column,
                         int32_t* far_row, int32_t* far_column);
// Moves the cell to the owner (top-left cell) of its merged area.
int32_t CdaChartGetExistCell(CdaDoc* doc, uint16_t entry, int32_t* row, int32_t* column);
// The next cell in row order after (row, column), merged areas by their
// owner; (0, 0) gives the first. Flag 1 skips cells that take no input.
// Non-zero when there is none (the cell is left as it was).
int32_t CdaChartNextCell(CdaDoc* doc, int32_t flag, uint16_t entry, int32_t* row, int32_t* column);
// The neighbouring cell in a direction (1 up, 2 down, 3 left, 4 right),
// the same flag; non-zero at the chart's edge.
int32_t CdaChartNextCellEx(CdaDoc* doc, int32_t flag, uint16_t entry, int32_t direction,
                           int32_t* row, int32_t* column);

// ----------------------------------------------------------- other items

int32_t CdaAddText(CdaDoc* doc, const CdaTextRec* rec, const char* text, uint16_t* entry);
int32_t CdaGetText(CdaDoc* doc, uint16_t entry, CdaTextRec* rec, char* text);
int32_t CdaPutText(CdaDoc* doc, uint16_t entry, const CdaTextRec* rec, const char* text);
int32_t CdaAddFreCell(CdaDoc* doc, const CdaTextRec* rec, const char* text, uint16_t* entry);
int32_t CdaGetFreCell(CdaDoc* doc, uint16_t entry, CdaTextRec* rec, char* text);
int32_t CdaPutFreCell(CdaDoc* doc, uint16_t entry, const CdaTextRec* rec, const char* text);
int32_t CdaAddFigure(CdaDoc* doc, const CdaFigureRec* rec, uint16_t* entry);
int32_t CdaGetFigure(CdaDoc* doc, uint16_t entry, CdaFigureRec* rec);
int32_t CdaPutFigure(CdaDoc* doc, uint16_t entry, const CdaFigureRec* rec);
int32_t CdaAddInsFigure(CdaDoc* doc, const CdaInsFigureRec* rec, const char* path, uint16_t* entry);
int32_t CdaGetInsFigure(CdaDoc* doc, uint16_t entry, CdaInsFigureRec* rec, char* path);
int32_t CdaPutInsFigure(CdaDoc* doc, uint16_t entry, const CdaInsFigureRec* rec);

// ----------------------------------------------------------------- texts

// Reverses a zero-terminated code page 932 text in place, double-byte
// characters whole.
int32_t CdaSubsStrRev(char* text);
// Checks every text of the document (texts, free cells, chart cells) for
// bytes that are no whole code page 932 character (a lead byte without
// its trail byte, 0x80, 0xA0, 0xFD to 0xFF, control bytes) and, when
// `count` is positive, replaces at most `count` of them by the character
// `replacement` (one byte, or a double-byte code as lead * 256 + trail; 0
// stands for a blank). Returns the number of such characters found, or a
// negated result code (-kCdaNotFound for a handle that is not open,
// -kCdaNotPlaced for a replacement that is no character).
int32_t CdaCheckReplaceText(CdaDoc* doc, int32_t count, int32_t replacement);
}

namespace qor::cda {

// Building documents outside the editor (the form-template library,
// csftool, tests): a new document of no pages in `doc`, not yet saved
// anywhere (its own path is empty until the first save to a path).
int32_t new_document(CdaDoc* doc, const CdaDocInf& inf);
// The document name (40 characters at most).
int32_t set_doc_name(CdaDoc* doc, const char* name);
// Merges the cells (r1, c1)..(r2, c2) of a chart into one area owned by
// its top-left cell; the area must not meet another.
int32_t merge_cells(CdaDoc* doc, uint16_t entry, int32_t r1, int32_t c1, int32_t r2, int32_t c2);
// The cell text attribute of the cells of a new chart.
CdaCellAttr default_cell_attr();
// The document's own path (empty when it has none).
const char* doc_path(CdaDoc* doc);

// Reads a document image from memory (the reader of CdaOpenDoc): 0 and a
// handle, or a code and an unused handle.
int32_t open_bytes(CdaDoc* doc, const uint8_t* data, size_t size);

inline constexpr int32_t kMaxPages = 9999;
inline constexpr int32_t kMaxRows = 127;
inline constexpr int32_t kMaxColumns = 127;
inline constexpr int32_t kMaxItemsOfAKind = 255;

}  // namespace qor::cda
