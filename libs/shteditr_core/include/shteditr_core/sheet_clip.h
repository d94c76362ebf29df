// Cut, copy and paste of a document window: the texts of chart cells and
// free cells, or whole page items. A copy goes in full to the private
// buffer of the sheet clipboard (y4cdclip), which only the editor reads
// back, and in a plain form to the system clipboard for other programs
// (tab-separated text, or an enhanced metafile picture), beside the
// marker format "Qor Private Format". A paste takes the private buffer
// while the marker is there, else the other program's text or picture.
//
// The text and picture files of an exchange are work files of this
// process in the work folder, never files of the current folder.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "shteditr_core/clip_port.h"
#include "shteditr_core/editbuff.h"
#include "y4cdocio/records.h"

struct GfxContext;

namespace shted {

// The marker that the private buffer belongs to the clipboard's contents.
inline constexpr const char* kPrivateFormat = "Qor Private Format";

// What the clipboard commands need of a document window.
struct ClipWindow {
  CdaDoc* doc = nullptr;
  TEditBuff* edit = nullptr;
  ClipboardPort* clip = nullptr;
  // The window's graphics context (a context of its own when null).
  GfxContext* gfx = nullptr;
  // The default cell text attribute of new cells (pasted cells that
  // cannot be read take it).
  CdaCellAttr cell_template{};
  // The window's picture insertion of a file (suite path): true when the
  // picture was inserted.
  std::function<bool(const std::string& path)> insert_picture;
};

// Copy of the selected cells or free cell.
void CopyCellText(ClipWindow& w);
// Copy of the selected page items with a picture: the library's result
// code, 0 done.
int32_t CopyItems(ClipWindow& w);
// Paste of text into a chart from a cell on, or into a free cell, inside
// an undo block. 0.
int32_t PasteCellText(ClipWindow& w, uint16_t item, int32_t row, int32_t column);
// Paste of page items (the private buffer's, selected afterwards in item
// mode) or of another program's picture, moved by (dx, dy) in 0.1 mm.
void PasteItems(ClipWindow& w, int32_t dx, int32_t dy);
// 0 nothing to paste, 1 cell text, 2 page items or a picture.
int32_t ClipboardPasteKind(ClipWindow& w);

// The system clipboard's side.
bool ClearClipboard(ClipboardPort& clip);
bool MarkPrivateClipboard(ClipboardPort& clip);
bool HasPrivateClipboard(ClipboardPort& clip);
bool HasClipboardFormat(ClipboardPort& clip, uint32_t format);
// A text as the clipboard's text, with its terminating zero; a picture's
// bytes as its enhanced metafile.
bool PutTextOnClipboard(ClipboardPort& clip, std::string text);
bool PutMetafileOnClipboard(ClipboardPort& clip, const std::string& emf);
// The clipboard's text up to its terminating zero; false when there is none.
bool ClipboardText(ClipboardPort& clip, std::string& text);
// The clipboard's enhanced metafile into a file (suite path), an old file
// removed first; false when there is none or it cannot be written.
bool SaveClipboardMetafile(ClipboardPort& clip, const std::string& file);

// The selected items drawn as an enhanced metafile: the frame the
// selection's bounds, the items at zoom 1 moved to its corner. Empty when
// nothing is selected.
std::string SelectionMetafile(ClipWindow& w);

}  // namespace shted
