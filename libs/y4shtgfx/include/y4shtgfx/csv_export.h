// The texts of a sheet document as comma-separated lines: one line per
// chart row that holds text, one per free cell.
#pragma once

#include <cstdint>

extern "C" {

// Writes the texts of the document `doc_path` to `out_path` (suite paths):
// mode 0 chart cells (input cells only) and free cells, any other mode
// free cells only. A text holding a digit is written as it is, any other
// text in double quotes; every field is followed by ",", every line by CR
// LF. An existing output file is replaced; a document without text leaves
// no file. The result (also in `result`): the document library's result
// of opening the document when that fails, 301 when the file cannot be
// written, else the result of closing the document.
int32_t CdocToText(const char* doc_path, const char* out_path, int32_t mode, int32_t* result);
}
