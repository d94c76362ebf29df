// The print routine shared by ShuPrintCsf and the PDF paths, and the
// print-mode flags the PDF paths set around it.
#pragma once

#include <atomic>
#include <cstdint>

#include "winspool/winspool.h"

namespace shu {

// Print-mode flags (module-wide): a PDF path sets its flag just before it
// calls the print routine, which notes and clears all three.
extern std::atomic<int32_t> g_mode_writer, g_mode_distiller, g_mode_pdfprinter;

// Prints pages first..last of a document (first 0: all; a last page above
// the count or not positive: the last). `output` may be null or empty.
int32_t print_document(const char* printer, WspDevMode* dm, const char* path, const char* doc_name,
                       int32_t first, int32_t last, const char* output);

}  // namespace shu
