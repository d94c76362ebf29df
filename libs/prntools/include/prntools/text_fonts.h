// Which outline faces draw a print-database text: the outline font list
// "QORFONTN.TXT" (font numbers from 100) and the face-substitution table
// of the plotter's font kinds, named by the printing sheet in the font
// table "fontbmp.tbl".
#pragma once

#include <cstdint>

extern "C" {

struct TqdOutlineFont {
  int16_t font;
  uint8_t flag;      // 1: the face has its own single-byte characters
  char name_a[19];   // code page 932, zero-terminated
  char name_b[56];
};

// Loads the list from the folder (lines " %hd %hd %[^\n]": font, flag,
// the rest; of a rest of 19 characters or more the first 18 are name A,
// what follows the 19th name B; trailing blanks and ideographic spaces
// removed; at most 100 lines). The entries read, -1 when the file is
// missing (a console line).
int32_t TqdFont_LoadOutlineList(const char* folder, TqdOutlineFont* out, int32_t capacity);
// The entry of a font number, null when not listed.
const TqdOutlineFont* TqdFont_FindOutline(const TqdOutlineFont* list, int32_t count, int32_t font);

struct TqdFaceSubst {
  uint8_t found[2];  // single-byte, double-byte
  char face[2][65];
};
// The substitution pair of a font kind (0, 1, 2, 10, 11, 12, 99) from the
// sheet's fields and the font table in the folder: a field -n names line n
// (leading blanks skipped, at most 64 bytes kept on a whole character).
// 0 for any other kind (nothing found).
int32_t TqdFont_Substitution(const uint8_t* sheet, const char* folder, int32_t kind, TqdFaceSubst* out);

}  // extern "C"
