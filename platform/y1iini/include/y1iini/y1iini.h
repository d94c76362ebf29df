// Y1IINI: the print system's folders, read from the workspace's registry
// key SOFTWARE\Qor\QorTQD (values TQDDIR, TMPDIR, PROGSDIR, FONTDIR,
// SHEETDIR, CABINETn; suite paths without a closing backslash). An unset value falls back to "A:" for the
// print system's and the suite's program folders and to "C:\TEMP" for the
// temporary folder.
#pragma once

#include <cstdint>

extern "C" {

// Each fills `out` (capacity `size` bytes, zero-terminated, cut on a whole
// character) and answers the length written, or -1 without a buffer.
int32_t TqdIni_GetTqdDir(char* out, int32_t size);
int32_t TqdIni_GetTmpDir(char* out, int32_t size);
int32_t TqdIni_GetQorprogsDir(char* out, int32_t size);
// The folders of the outline font list (FONTDIR) and of the printing
// sheets and font table (SHEETDIR); both fall back to the print system's
// folder.
int32_t TqdIni_GetFontDir(char* out, int32_t size);
int32_t TqdIni_GetSheetDir(char* out, int32_t size);
// The folder of the suite's cabinet place `which` (value CABINET<which>:
// CABINET2 holds the colour files of the printers). Unlike the others it
// has no fallback: 0 (and an empty `out`) when the installation set none.
int32_t TqdIni_GetVelmarCabinetDir(int32_t which, char* out, int32_t size);

}
