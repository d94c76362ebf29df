/*
 * Gathers the texts of chart cells and free cells, page by page, into one comma-separated string
 * and writes it to disk only after the last page is read. The pages are walked through the
 * document's current-page state, so each page must be made current before its entries are asked
 * for. Once the document is open, control always reaches the close call, and the first failure is
 * the code that is returned and stored.
 */
#include "y4shtgfx/csv_export.h"

#include <unistd.h>

#include <cerrno>
#include <string>

#include "qcore/file_replace.h"
#include "qcore/paths.h"
#include "y4cdocio/y4cdocio.h"

namespace {

// The written form of a text: as it is when it holds a digit, else quoted.
std::string written(const char* text) {
  std::string t(text);
  // One digit anywhere is enough: A1 is written bare, while AB gets quotes.
  if (t.find_first_of("0123456789") != std::string::npos) return t;
  return "\"" + t + "\"";
}

void chart_lines(CdaDoc& doc, uint16_t entry, int32_t mode, std::string& out) {
  CdaChartInf inf;
  if (CdaGetChartInf(&doc, entry, &inf) != 0) return;
  for (int32_t r = 1; r <= inf.rows; ++r) {
    std::string line;
    for (int32_t c = 1; c <= inf.columns; ++c) {
      CdaCellAttr attr;
      char text[256];
      // A cell that fails to read, is empty or is of another kind still adds its comma below, so
      // later columns keep their place.
      if (CdaGetChartCell(&doc, entry, r, c, &attr, text) == 0 && mode == 0 && attr.kind == 1 &&
          text[0] != 0)
        line += written(text);
      line += ",";
    }
    // Each column adds one comma, so only a line longer than the column count holds a text. A
    // blank row of 3 columns is ",,,", length 3, and is dropped.
    if (line.size() > size_t(inf.columns)) out += line + "\r\n";
  }
}

int32_t write_whole(const qor::fs::path& path, const std::string& bytes) {
  qor::FileReplacement rep;
  if (!rep.begin(path, ".~cv")) return kCdaCopyFailed;
  // One write may take only part of the bytes, so each round goes on from what is done.
  for (size_t done = 0; done < bytes.size();) {
    ssize_t w = ::write(rep.fd(), bytes.data() + done, bytes.size() - done);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return errno == ENOSPC ? kCdaNoSpace : kCdaCopyFailed;
    done += size_t(w);
  }
  return rep.commit() ? 0 : kCdaCopyFailed;
}

}  // namespace

extern "C" {

int32_t CdocToText(const char* doc_path, const char* out_path, int32_t mode, int32_t* result) {
  int32_t rc = 0;
  CdaDoc doc{};
  rc = CdaOpenDoc(&doc, doc_path);
  if (rc == 0) {
    std::string text;
    int32_t pages = 0;
    CdaGetPageCount(&doc, &pages);
    for (int32_t p = 1; p <= pages; ++p) {
      if (CdaPutCurPage(&doc, p) != 0) continue;
      uint16_t entry = 0;
      while (CdaNextPageData(&doc, &entry) == 0) {
        if ((entry & 0xFF) == kCdaChart) {
          chart_lines(doc, entry, mode, text);
        } else if ((entry & 0xFF) == kCdaFreeCell) {
          CdaTextRec rec;
          char t[256];
          if (CdaGetFreCell(&doc, entry, &rec, t) == 0 && t[0] != 0) text += written(t) + ",\r\n";
        }
      }
    }
    qor::HostPath out = qor::host_path(out_path ? out_path : "");
    std::error_code ec;
    if (!out.ok()) {
      rc = kCdaNotFound;
    } else {
      // Removed even when there is no text, so that an empty result leaves no earlier export
      // behind.
      qor::fs::remove(out.path, ec);
      if (!text.empty()) rc = write_whole(out.path, text);
    }
    // The close result counts only if all went well before; an earlier error is kept.
    int32_t closed = CdaCloseDoc(&doc);
    if (rc == 0) rc = closed;
  }
  if (result) *result = rc;
  return rc;
}

}  // extern "C"
