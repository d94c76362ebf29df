// `qorhost pdf DOCUMENT PDF [--pages FIRST[-LAST]] [--printer NAME]`: a
// sheet document printed to a PDF file, as a program outside the sheet
// subsystems does it: the sheet utility library (Y4SHTUTL) is loaded by
// name and its `ShuMakePdf` called with the printer name, the document, the
// page range and the PDF path. Command line and output: docs/host.md.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace qorhost {

struct PdfJob {
  std::string document, pdf;  // suite paths, code page 932
  std::string printer;        // code page 932; empty: the PDF service's printer
  int32_t first = 0, last = 0;  // 0 and 0: every page
};

// Reads the command line's UTF-8 paths and printer name into `job`, before
// the workspace is opened. False with one line in `err` when a text has no
// code page 932 form or a path is not a suite path.
bool check_pdf(const std::string& document, const std::string& pdf, const std::string& printer, int32_t first,
               int32_t last, PdfJob& job, std::string& err);

// What a negative result of `ShuMakePdf` means, for a person; empty for 0
// and for a code the library does not give.
std::string pdf_result_text(int32_t code);

// In the open workspace: loads the library, prints the document to the PDF
// and says what it wrote. 0 done; 3 when the PDF's folder is not a folder
// of the workspace (missing, or on a drive mapped outside it such as the
// program drive "A:") or the library or its exports cannot be had (said on
// standard error, nothing written); 4 when the library answered a failure
// (its code and meaning on standard error).
int run_pdf(const PdfJob& job);

}  // namespace qorhost
