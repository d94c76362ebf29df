// User-defined characters of the console windows.
//
// The control file "VOKGAIJI.CTL" (current folder; "#" lines are comments)
// lists glyph files, one "name, count" a line. The glyph files (in the
// program folder "A:") hold 116-byte records, one glyph each: 29 rows of
// 4 bytes (28 pixels a row), from the top; the 30th row of the cell is
// blank. Registration gives the glyphs consecutive codes from 0xF540 to
// 0xF9FC and then 0xF280 to 0xF2FC (second bytes 0x40 to 0xFC without
// 0x7F; 1065 codes) and installs each with the console (VIOSETFONT).
// A glyph file that is missing, or holds fewer records than its count,
// takes only the codes of the glyphs it has: AP_TOKUJI_OPEN counts the
// same way, so an application always gets the codes its glyphs received.
#pragma once

#include <cstdint>

extern "C" {

// Registers the glyphs of the control file (at most 32767).
void SETUP_GAIJI_FONT(void);
// Registers them again from 0xF540, at most `limit` glyphs.
void RESET_GAIJI_FONT(int32_t limit);
// The application's glyph file (length-prefixed name; drive and folders are
// ignored): its first code becomes the start of AP_TOKUJI_SET.
void AP_TOKUJI_OPEN(const uint8_t* name);
void AP_TOKUJI_SET_2ND(const uint8_t* name);
// Codes of the application's glyphs from glyph number `start` (1 the
// first): up to `count` codes, 2 bytes each (first byte first); `count`
// becomes the number handed out.
void AP_TOKUJI_SET(int32_t start, uint8_t* codes, int32_t* count);
void AP_TOKUJI_CLOSE(void);
void AP_TOKUJI_RESET(const uint8_t* code);

}  // extern "C"

namespace appkit::gaiji {

// The code after `code` in the sequence; 0xFFFF past the last.
uint16_t next_code(uint16_t code);

}  // namespace appkit::gaiji
