// The sheet clipboard of a document window (sheet_clip.h).
#include "shteditr_core/sheet_clip.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "qcore/file_replace.h"
#include "qcore/paths.h"
#include "qcore/text.h"
#include "shteditr_core/clip_text.h"
#include "shteditr_core/support.h"
#include "y4cdclip/y4cdclip.h"
#include "y4cdocio/y4cdocio.h"
#include "y4shtgfx/port.h"
#include "y4shtgfx/y4shtgfx.h"

namespace shted {

namespace {

// Removes a file (suite path), quietly.
void remove_file(const std::string& name) {
  qor::HostPath hp = qor::host_path(name);
  std::error_code ec;
  // The error code overload keeps a failed removal from throwing, and the failure is dropped.
  if (hp.ok()) qor::fs::remove(hp.path, ec);
}

// False for a path with no host form as well as for a failed write.
bool write_file(const std::string& file, const std::string& bytes) {
  remove_file(file);
  qor::HostPath hp = qor::host_path(file);
  return hp.ok() && qor::replace_whole(hp.path, bytes, ".~cl");
}

// The low byte of a data reference holds the item's kind.
uint8_t kind_of(uint16_t ref) { return uint8_t(ref & 0xFF); }

bool has_selection(const ClipWindow& w) { return w.doc && w.edit && w.clip && w.edit->GetCount() > 0; }

// A fresh file in the work folder that outlives the run: a pasted
// picture's file stays with the picture item that names it.
std::string kept_picture_name() {
  std::string folder;
  GetWorkFolder(folder);
  // Takes the first free number: with CLIP0001.EMF present, CLIP0002.EMF is returned. The name is
  // only looked up, not reserved, so the caller should write the file at once. The result is empty
  // when the folder has no host path or all numbers are taken.
  for (uint32_t n = 1; n <= 0xFFFF; ++n) {
    char name[16];
    std::snprintf(name, sizeof name, "CLIP%04X.EMF", unsigned(n));
    qor::HostPath hp = qor::host_path(folder + name);
    if (!hp.ok()) return {};
    std::error_code ec;
    if (!qor::fs::exists(hp.path, ec)) return folder + name;
  }
  return {};
}

}  // namespace

// ------------------------------------------------------ the system's side

bool ClearClipboard(ClipboardPort& clip) { return clip.Empty(); }

// The mark has no contents; its presence alone says that the data lies in the CdfClipBuff buffer.
bool MarkPrivateClipboard(ClipboardPort& clip) {
  const uint32_t f = clip.Register(kPrivateFormat);
  return f != 0 && clip.Put(f, std::string());
}

// Looks through the formats present and compares their names, so asking doesn't register the
// format.
bool HasPrivateClipboard(ClipboardPort& clip) {
  for (uint32_t f : clip.Formats())
    if (clip.FormatName(f, 20) == kPrivateFormat) return true;
  return false;
}

bool HasClipboardFormat(ClipboardPort& clip, uint32_t format) { return clip.Has(format); }

// The text is taken by value, so the terminating zero doesn't reach the caller's string.
bool PutTextOnClipboard(ClipboardPort& clip, std::string text) {
  text.push_back('\0');
  return clip.Put(kClipText, text);
}

bool PutMetafileOnClipboard(ClipboardPort& clip, const std::string& emf) {
  return !emf.empty() && clip.Put(kClipEnhMetafile, emf);
}

bool ClipboardText(ClipboardPort& clip, std::string& text) {
  if (!clip.Get(kClipText, text)) return false;
  text.resize(strnlen(text.c_str(), text.size()));  // up to its terminating zero
  return true;
}

// The old file goes first, so a clipboard without a metafile leaves no earlier picture under this
// name.
bool SaveClipboardMetafile(ClipboardPort& clip, const std::string& file) {
  remove_file(file);
  std::string bytes;
  return clip.Get(kClipEnhMetafile, bytes) && !bytes.empty() && write_file(file, bytes);
}

// ------------------------------------------------------------- copying

void CopyCellText(ClipWindow& w) {
  // Copies in two steps: the selected texts go into the private buffer, then a plain text version
  // and the private mark go onto the system clipboard. An error in the first step leaves the
  // system clipboard empty.
  if (!has_selection(w)) return;
  if (!ClearClipboard(*w.clip)) return;
  TEditBuff& eb = *w.edit;
  eb.SortCells(false);
  const int32_t n = eb.GetCount();
  CdfClipBuffClear();
  int32_t rc = CdfClipBuffPutSatrt(1);
  for (int32_t i = 1; i <= n && rc == 0; ++i) {
    const SelEntry e = eb.GetEntry(i, true);
    if (kind_of(e.DataId) != kCdaChart) {
      rc = CdClipBuffPutText(w.doc, e.DataId, 0, 0);
      continue;
    }
    // A zero in the second corner means a single cell, so the first corner serves as both ends of
    // the loops.
    const bool single = e.Row2 == 0 || e.Col2 == 0;
    const int32_t r2 = single ? e.Row1 : e.Row2, c2 = single ? e.Col1 : e.Col2;
    for (int32_t r = e.Row1; r <= r2 && rc == 0; ++r)
      for (int32_t c = e.Col1; c <= c2 && rc == 0; ++c) rc = CdClipBuffPutText(w.doc, e.DataId, r, c);
  }
  // The buffer is closed even after a failed put, and an earlier error is kept over the one from
  // closing.
  if (CdfClipBuffPutEnd() != 0 && rc == 0) rc = kCdaCopyFailed;
  if (rc != 0) return;

  std::vector<CellPair> pairs;
  const SelEntry first = eb.GetEntry(1, true), last = eb.GetEntry(n, true);
  if (kind_of(first.DataId) == kCdaChart) {
    // Pairs hold the column first, while CdClipBuffPutText above takes the row first.
    for (int32_t i = 1; i <= n; ++i) {
      const SelEntry e = eb.GetEntry(i, true);
      const bool single = e.Row2 == 0 || e.Col2 == 0;
      const int32_t r2 = single ? e.Row1 : e.Row2, c2 = single ? e.Col1 : e.Col2;
      for (int32_t r = e.Row1; r <= r2; ++r)
        for (int32_t c = e.Col1; c <= c2; ++c) pairs.push_back({c, r});
    }
  } else {
    pairs.push_back({0, 0});
  }
  const std::string text = WriteCellsAsText(w.doc, last.DataId, pairs);
  if (text.empty()) return;
  // The mark is set only once the text is in place. Without the mark, a paste reads the plain text
  // instead of the private buffer.
  if (PutTextOnClipboard(*w.clip, text)) MarkPrivateClipboard(*w.clip);
}

// Draws the selected items into a metafile and returns its bytes, or an empty string when there is
// no document, no bounds or no graphics context.
std::string SelectionMetafile(ClipWindow& w) {
  if (!w.doc || !w.edit) return {};
  int32_t x1, y1, x2, y2;
  if (!w.edit->Bounds(w.doc, x1, y1, x2, y2)) return {};
  int32_t fw = (x2 - x1) * 10, fh = (y2 - y1) * 10;
  GrpChgPutMetaSize(nullptr, &fw, &fh);
  // A context is made only when the window has none, and only that one is ended below; the
  // window's own stays open.
  GfxContext* own = nullptr;
  GfxContext* ctx = w.gfx;
  if (!ctx) {
    if (SHTGFX_Init(&own) != 0) return {};
    ctx = own;
  }
  shtgfx::EmfPort port(fw, fh);
  // The offsets -x1 and -y1 move the selection's top left corner to the metafile's origin.
  for (int32_t i = 1; i <= w.edit->GetCount(); ++i)
    GDrawData(&port, ctx, 0, 1.0, -x1, -y1, w.doc, w.edit->GetEntry(i, false).DataId);
  if (own) SHTGFX_Term(own);
  return port.finish();
}

// Returns an error only from filling the private buffer. No selection, a clipboard that can't be
// cleared and a failed metafile all give 0.
int32_t CopyItems(ClipWindow& w) {
  if (!has_selection(w)) return 0;
  if (!ClearClipboard(*w.clip)) return 0;
  CdfClipBuffClear();
  int32_t rc = CdfClipBuffPutSatrt(2);
  for (int32_t i = 1; i <= w.edit->GetCount() && rc == 0; ++i)
    rc = CdClipBuffPutData(w.doc, w.edit->GetEntry(i, false).DataId);
  if (int32_t end = CdfClipBuffPutEnd(); end != 0 && rc == 0) rc = end;
  if (rc != 0) return rc;
  const std::string emf = SelectionMetafile(w);
  // Here the mark comes first, and without it no metafile is offered.
  if (!emf.empty() && MarkPrivateClipboard(*w.clip)) PutMetafileOnClipboard(*w.clip, emf);
  return 0;
}

// ------------------------------------------------------------- pasting

int32_t ClipboardPasteKind(ClipWindow& w) {
  // 1 stands for text into cells, 2 for items or a picture, 0 for nothing to paste. The private
  // buffer is asked first, so its type wins over other formats on the clipboard. Foreign text
  // counts only with cells selected.
  if (!w.clip) return 0;
  if (HasPrivateClipboard(*w.clip)) {
    const int32_t t = CdfClipBuffType();
    return t == 1 || t == 2 ? t : 0;
  }
  if (HasClipboardFormat(*w.clip, kClipText) && w.edit && w.edit->GetMode() == kModeCells &&
      w.edit->GetCount() > 0)
    return 1;
  if (HasClipboardFormat(*w.clip, kClipEnhMetafile)) return 2;
  return 0;
}

int32_t PasteCellText(ClipWindow& w, uint16_t item, int32_t row, int32_t column) {
  if (!w.doc || !w.clip) return 0;
  CdaUndoBlockStart(w.doc);
  if (HasPrivateClipboard(*w.clip)) {
    CdClipBuffTextGet(w.doc, item, row, column);
  } else {
    std::string text;
    // ReadTextIntoCells takes the column before the row, the reverse of CdClipBuffTextGet.
    if (ClipboardText(*w.clip, text)) ReadTextIntoCells(text, w.doc, item, w.cell_template, column, row);
  }
  CdaUndoBlockEnd(w.doc);
  return 0;
}

void PasteItems(ClipWindow& w, int32_t dx, int32_t dy) {
  if (!w.doc || !w.edit || !w.clip) return;
  // The old selection is dropped first, so that after a private paste only the new items are
  // selected.
  w.edit->Clear(w.doc);
  CdaUndoBlockStart(w.doc);
  if (HasPrivateClipboard(*w.clip)) {
    int32_t before = 0, after = 0;
    CdaGetPageDataCount(w.doc, &before);
    CdClipBuffDataGet(w.doc, dx, dy);
    CdaGetPageDataCount(w.doc, &after);
    // New items are taken to follow the existing ones: with 3 before and 5 after, items 4 and 5
    // are selected. If nothing was added, the loop doesn't run.
    for (int32_t i = before + 1; i <= after; ++i) {
      uint16_t ref = 0;
      if (CdaGetPageData(w.doc, i, &ref) == 0) w.edit->Select(w.doc, kModeItems, SelEntry{ref});
    }
  } else if (w.insert_picture) {
    // The picture item names its file: the file is kept unless the
    // insertion failed.
    const std::string file = kept_picture_name();
    // The checks run left to right, so the file is removed here only after it was saved and its
    // insertion failed.
    if (!file.empty() && SaveClipboardMetafile(*w.clip, file) && !w.insert_picture(file)) remove_file(file);
  }
  CdaUndoBlockEnd(w.doc);
}

}  // namespace shted
