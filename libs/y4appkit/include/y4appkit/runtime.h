// Run-time services (modules PPEXTENS, ARY_STR, GETDEB): date and time,
// files, folders, drives, program start, text-file appends and the debug
// trace line. They are not exports of Y4APPKIT: the static library
// `y4appkit_rt` is compiled into Y4APPKIT and into whatever else uses them
// (the engine builds, the converter libraries), each keeping its copy to
// itself.
//
// Texts are length-prefixed (a pointer to the length byte); file names are
// suite paths mapped by the path layer (qcore/paths.h). Appended lines end
// in CR LF.
#pragma once

#include <cstddef>
#include <cstdint>

extern "C" {

// ------------------------------------------------------------ PPEXTENS

// The local date and time; the fraction is in hundredths of a second.
void GET_DATE_YMD(int32_t* year, int32_t* month, int32_t* day);
void GET_TIME_HMS(int32_t* hour, int32_t* minute, int32_t* second, int32_t* fraction);
void DELETE_FILE(const uint8_t* name);
void RENAME_FILE(const uint8_t* old_name, const uint8_t* new_name);
// Ends the process with the code (standard streams flushed).
void EXIT_PROGRAM(int32_t code);
bool FILE_EXISTS(const uint8_t* name);
// True when the folder can be made current (y4cstdrv); the current folder
// of its drive is restored afterwards.
bool DIR_EXISTS(const uint8_t* path);
// The current drive, by letter ('A' to 'Z', either case).
void SET_CUR_DRIVE(uint8_t drive);
uint8_t GET_CUR_DRIVE(void);
// Leading blanks removed (a text of up to 255 bytes).
void DEL_HEAD_BLANKS(uint8_t* text);
// Starts a program from a command line of up to 255 characters: leading
// blanks dropped, the program is the part before the first blank (a name
// in the program folder "A:", mapped by the path layer), the rest without
// its leading blanks is the argument text, split at blanks into the
// arguments. The program is started directly from an argument vector,
// never through a shell, and not waited for. result := its process id, or
// 0 when it could not be started.
void START_PROGRAM(const uint8_t* command_line, int32_t* result);
// Appends one line (the file is made when missing); a file that cannot be
// opened is passed over silently.
void APPEND_TEXT_LINE(const uint8_t* name, const uint8_t* text);
// text, a blank and the value right-aligned in 6 characters.
void APPEND_TEXT_INT(const uint8_t* name, const uint8_t* text, int32_t value);
// text, a blank and the value in floating form in 14 characters
// (" 1.50000E+0000").
void APPEND_TEXT_REAL(const uint8_t* name, const uint8_t* text, double value);

// ------------------------------------------------------------- ARY_STR

// Bytes up to the first zero byte, at most 80 (ARY_TO_STR, `text` 81 bytes)
// or 255 (ARY_TO_LSTR, 256 bytes); a double-byte character (code page 932)
// that the limit would cut in half is left out.
void ARY_TO_STR(const char* array, uint8_t* text);
void ARY_TO_LSTR(const char* array, uint8_t* text);
// The characters of a text of up to 80 bytes and a zero byte.
void STR_TO_ARY(const uint8_t* text, char* array);

// -------------------------------------------------------------- GETDEB

// Appends "<text> [<program>]" to the trace file `name`: the program is the
// full path of the running executable, cut at its first blank and at 80
// bytes.
void DebugFX(const uint8_t* name, const uint8_t* text);

}  // extern "C"

namespace y4appkit::rt {

// Appends `line` and CR LF to the file that the suite path `name` names
// (made when missing); false when it cannot be opened or written.
bool append_line(const uint8_t* name, const char* line, size_t length);

}  // namespace y4appkit::rt
