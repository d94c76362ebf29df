// The sheet clipboard (our stand-in of y4cdclip): the private clipboard
// buffer of the form editor, which only the editor reads back. A copy
// fills it between CdfClipBuffPutSatrt(kind) and CdfClipBuffPutEnd with
// the texts of chart cells and free cells (kind 1) or whole page items
// (kind 2); a paste writes them into a document.
//
// The buffer is one file of the workspace, run/cdclip/<name> (the name
// given to CdfClipBuffInit), replaced whole at CdfClipBuffPutEnd, so that
// it is there as long as the clipboard's marker that points at it.
// Results are the sheet-document library's codes (y4cdocio/records.h):
// 0 done, kCdaNotFound before CdfClipBuffInit or for an item that is not
// there, kCdaBadData for a buffer that is damaged, kCdaNewerVersion for one
// of a later version, kCdaNotPlaced for a call out of order, kCdaCopyFailed
// when the buffer cannot be written.
#pragma once

#include <cstdint>

#include "y4cdocio/records.h"

extern "C" {

// Names the buffer's file (a plain file name, no folders); the mode is
// kept for the callers and means nothing here. 0, or kCdaOpenError for a
// name that cannot be a file of run/cdclip/.
int32_t CdfClipBuffInit(const char* name, int32_t mode);
// Forgets the buffer's name (the file stays for the next run).
int32_t CdfClipBuffTerm();
// Empties the buffer (its file removed).
int32_t CdfClipBuffClear();
// Starts filling: kind 1 cell texts, 2 page items.
int32_t CdfClipBuffPutSatrt(int32_t kind);
// A chart cell (row, column from 1) or, with row and column 0, a free
// cell: its attribute and its text as they stand.
int32_t CdClipBuffPutText(CdaDoc* doc, uint16_t item, int32_t row, int32_t column);
// A page item of the current page, whole.
int32_t CdClipBuffPutData(CdaDoc* doc, uint16_t item);
// Ends filling and writes the buffer.
int32_t CdfClipBuffPutEnd();
// The kind the buffer holds: 1, 2, or 0 for none (also when its file is
// missing, damaged or of another version).
int32_t CdfClipBuffType();
// Writes the buffer's cell texts into the chart `item` from (row, column)
// on, keeping their places relative to the first copied cell and dropping
// those past the chart's last row or column; into a free cell (row and
// column not counted) the first text. A cell keeps its own input kind.
int32_t CdClipBuffTextGet(CdaDoc* doc, uint16_t item, int32_t row, int32_t column);
// Adds the buffer's page items to the end of the current page, moved by
// (dx, dy) in 0.1 mm.
int32_t CdClipBuffDataGet(CdaDoc* doc, int32_t dx, int32_t dy);

}  // extern "C"
