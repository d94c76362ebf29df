// Y4TOKUJI: user-defined characters.
//
// Programs take the double-byte codes of their icons and marks from pattern
// files ("A:CADGAIJI.PAT") and packages ("A:SDBSHEET.PAT"): each pattern
// number of a file gets a user-defined character code of the code page 932
// user area, handed out in order of first request from 0xF540 (second bytes
// 0x40 to 0xFC without 0x7F) up to 0xF9FC. The same pattern of the same file
// (by its file name, whatever the drive or folder) keeps its code for the
// life of the process. The glyph bitmaps are not read: the console shows
// user-defined characters by their codes (<F540> in snapshots).
#pragma once

#include <cstdint>
#include <string>

extern "C" {

// Open a pattern file (length-prefixed name). 0 when the file exists, 1
// when it does not (codes are handed out all the same).
int32_t TOKUJI_OPEN(const uint8_t* file);
// Write the codes of `count` patterns from pattern `first` into `buffer`
// (2 bytes each, lead byte first); returns the number of codes written.
// Without an open file nothing is written and the result is 0.
int32_t TOKUJI_SET(int32_t first, void* buffer, int32_t count);
void TOKUJI_CLOSE(void);
// Go on with another pattern file in place of the open one (as TOKUJI_OPEN).
int32_t TOKUJI_CHG_PAT_FILE(const uint8_t* file);
// Load a package file; 0 when it exists, 1 when it does not.
int32_t PKG_TOKUJI_LOAD(const uint8_t* file);
// Codes of `count` characters of the loaded package from `first`, as
// TOKUJI_SET.
int32_t GET_PKG_TOKUJI_CODE(int32_t first, void* buffer, int32_t count);

}  // extern "C"

namespace qor::tokuji {

// Forget every code handed out and the open file (tests).
void reset();
// The code a pattern of a file has received, or 0.
uint16_t code_of(const std::string& file, int32_t number);
// The pattern a code was handed out for: the file's name without drive and
// folders in upper case ("CADGAIJI.PAT"; "PACKAGE " before the name of a
// package) and the pattern number. False for a code not handed out.
bool pattern_of(uint16_t code, std::string* file, int32_t* number);

}  // namespace qor::tokuji
