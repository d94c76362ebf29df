// The print-database tools' shared utilities (PRNDBMAK, PRNRASTR): trace
// lines to the print system's monitor pipe, file kinds and the drawing-file
// check, file and temporary-name services, code page 932 path helpers and
// object lists (growable lists of byte items). Paths are suite paths,
// zero-terminated code page 932 text. Utility failures are codes from -9000
// down.
#pragma once

#include <cstdint>

extern "C" {

// ---- trace ------------------------------------------------------------
// Formats into a 260-byte line (longer lines are cut on a whole character),
// sends it with its terminating zero to the monitor pipe
// "\PIPE\DBGPRT\TQDMON" and answers the bytes written minus 1; -1 when
// nobody listens (the line is dropped at once).
int32_t TqdTrace(const char* format, ...) __attribute__((format(printf, 1, 2)));

// ---- files and paths ---------------------------------------------------
// 1 a drawing (".0" and two digits, or a file passing the drawing-file
// check), 2 ".TUF" ... 19 ".PDF", 0 anything else.
int32_t TqdDos_FileKind(const char* path);
// True for a file of at least 40,960 bytes, a multiple of 2048 below 2^31,
// whose first 16-bit word lies in 250..260 (and, when asked, not read-only).
bool TqdDb_IsDraftFile(const char* path, bool refuse_read_only);
// Size of the file; 0 (and a console line) when it cannot be had.
int64_t TqdDos_FileSize(const char* path);
// Reads the file's first 2048 bytes into `buffer`: 1 when it was opened.
int32_t TqdDb_Head_DirectRead(const char* path, uint8_t* buffer);
// The path's drive, folder and name with `extension` (".F01"); 0, or -9225
// when the result does not fit `out` (260 bytes).
int32_t TqdDos_MakeSiblingPath(const char* path, const char* extension, char* out);
bool TqdDos_FileExists(const char* path);
// A name in the print system's temporary folder that does not exist yet
// (`out` holds 260 bytes): 1, or 0 (and an empty name) when 51 random
// names and three time-stamp names a second apart are all taken.
int32_t TqdDos_TempFileName(char* out, const char* extension);
// ((((month * 31 + day) * 24 + hour) * 60 + minute) * 60 + second) of the
// local time, the month counted from 0.
int32_t TqdDos_TimeStamp(void);
bool TqdDos_IsWinNT(void);

// ---- programs ----------------------------------------------------------
// Starts the command line (its first word the program: a suite path such
// as "A:\DFCHECKR.EXE", or a name in the program folder) with its standard
// input from nowhere; with `wait` waits without time limit and stores the
// exit code (128 + the signal when it was killed) in `exit_code`, else
// stores 0 and lets it run. 0, -9446 without a command line, -9447 when the
// program cannot be started.
int32_t TqdDos_RunProgram(const char* command_line, bool wait, uint32_t* exit_code);

// ---- code page 932 text -------------------------------------------------
// 100 single-byte, 101 first byte, 102 second byte of a double-byte
// character; -9208 without text, -9209 outside the text.
int32_t TqdStr_CharKind(const char* text, int32_t position);
// Inserts `text` at `position` of the zero-terminated `buffer` (the caller
// makes room); -9206 beyond the buffer's text.
int32_t TqdStr_InsertAt(char* buffer, int32_t position, const char* text);
// Appends a backslash unless the path ends in a single-byte one; 0, -9223
// without text, -9224 for an empty text.
int32_t TqdDos_AddBackslash(char* path);

// ---- installed fonts -----------------------------------------------------
// The font-search cache: while it is open the installed fonts are
// enumerated once, at the first search; without it every search enumerates
// them itself.
int32_t TqdFont_CacheOpen(void);
int32_t TqdFont_CacheClose(void);
// The 60-byte logical font of the installed font whose face name or full
// name is `name` (byte 27: pitch and family, bit value 2 variable pitch;
// byte 23: character set 1); 0, -9398 without a name, -9399 for an empty
// name, -9320 when no font has it.
int32_t TqdFont_Find(const char* name, uint8_t* logfont);

// ---- object lists --------------------------------------------------------
typedef struct TqdObjList TqdObjList;

TqdObjList* ObjList_Create(int32_t index_step, int32_t data_step);
int32_t ObjList_Append(TqdObjList* list, const void* item, int32_t length);
int32_t ObjList_Count(const TqdObjList* list);
// Copies item `index` (1-based) to `out` (when given) and its length to
// `out_length` (when given).
int32_t ObjList_Get(const TqdObjList* list, int32_t index, void* out, int32_t* out_length);
int32_t ObjList_Data(const TqdObjList* list, const uint8_t** data, int32_t* used);
int32_t ObjList_Reset(TqdObjList* list);
int32_t ObjList_Destroy(TqdObjList* list);

}
