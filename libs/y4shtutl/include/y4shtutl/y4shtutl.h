// Y4SHTUTL: sheet documents (.CSF) and form templates (.CFD, .CFT) for
// programs without drawing code of their own: information, CSV export,
// printing a page range, page and thumbnail metafiles, a text check-and-
// replace, and PDF files through the PDF printers.
//
// Every call opens and closes its document; the sheet graphics library is
// loaded by name for each call that draws or exports (for the metafile
// series from ShuCsftoEmfStart to ShuCsftoEmfEnd). Paths are zero-
// terminated code page 932 suite paths of up to 255 bytes.
#pragma once

#include <cstdint>

#include "winspool/winspool.h"
#include "y4cdocio/records.h"

typedef struct ShuEmfJob ShuEmfJob;

extern "C" {

int32_t ShuGetCfdInf(const char* path, int32_t size, void* out);
int32_t ShuGetCftInf(const char* path, void* out);
// The document's information (when `inf` is given) and page count; 0, or
// the library's result of the open (page count 0).
int32_t ShuGetCsfInf(const char* path, CdaDocInf* inf, int32_t* pages);
// CdocToText of the graphics library: its result, -100 when it cannot be
// loaded.
int32_t ShuCsfToCsv(const char* path, const char* csv_path);
// Prints pages first..last (first 0: all) on a printer. 0, or -100 (no
// graphics library), -1 (document), -5 (printer), -6 (job not started),
// -7 (page not ended), -8 (job not ended).
int32_t ShuPrintCsf(const char* printer, WspDevMode* dm, const char* path, const char* doc_name, int32_t first,
                    int32_t last);

// Page metafiles: a handle over the open document, the pages (1-based)
// written as enhanced metafiles, the end.
ShuEmfJob* ShuCsftoEmfStart(const char* path, void* reference_dc);
int32_t ShuCsftoEmf(ShuEmfJob* job, int32_t page, const char* emf_path);
int32_t ShuCsftoEmfEnd(ShuEmfJob* job);
// Page 1 as a metafile on the screen's reference device.
int32_t ShuMakeCsfThum(const char* path, const char* emf_path);

// The document library's text check-and-replace, the document saved back
// when it changed. Its result; -100001 not opened, -100002 not saved.
int32_t ShuCheckReplaceText(const char* path, int32_t count, int32_t replacement);

// PDF files: see docs/y4shtutl.md.
int32_t ShuMakePdfByPDFWriter(const char* printer, WspDevMode* dm, const char* path, const char* doc_name,
                              int32_t first, int32_t last, const char* pdf_path);
int32_t ShuMakePdfByDistiller(const char* printer, WspDevMode* dm, const char* path, const char* doc_name,
                              int32_t first, int32_t last, const char* pdf_path, const char* settings,
                              int32_t owner);
int32_t ShuMakePdfByAdobePDF(const char* printer, WspDevMode* dm, const char* path, const char* doc_name,
                             int32_t first, int32_t last, const char* pdf_path, const char* settings,
                             int32_t owner, int32_t distil);
int32_t ShuMakePdf(const char* printer, WspDevMode* dm, const char* path, const char* doc_name, int32_t first,
                   int32_t last, const char* pdf_path, const char* settings, int32_t owner, int32_t old_driver);
}
