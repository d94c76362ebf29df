// Unlha32, the archiver library of the extraction-data manager: LZH
// archives packed and unpacked by command texts, over libs/lzh. Loaded by
// name ("libunlha32.so"); its two entries are plain C functions.
//
// Command texts: a command letter, switches, then the archive and the
// other paths, blank-separated, a path with blanks in double quotation
// marks. Paths are suite paths (code page 932) through the workspace layer.
//   a [-switches] ARCHIVE SOURCE\MASK...  packs the regular files directly in
//                                         each source folder that match the
//                                         mask ("*.*" every file), no
//                                         subfolders, no symbolic links; the
//                                         archive must not exist yet
//   x [-switches] ARCHIVE FOLDER          unpacks every member into the
//                                         folder (made when missing); with
//                                         the switch x0 without the stored
//                                         folders (each file by its name)
// Switches: c (no time check), m (no messages), n (no progress) and x, x0,
// x1 (stored folders used, not used, used); these archives are always
// written whole and never ask, so only x0 changes what is done. Any other
// switch or command refuses the text.
#pragma once

#include <cstdint>

// The results of Unlha: 0 done, else one of these.
inline constexpr int32_t kUnlhaBadCommand = 0x8001;    // a command text it does not take
inline constexpr int32_t kUnlhaNoSource = 0x8002;      // a source folder missing or unreadable
inline constexpr int32_t kUnlhaArchiveExists = 0x8003; // "a" onto an archive already there
inline constexpr int32_t kUnlhaNotArchive = 0x8004;    // no archive, or no valid header in it
inline constexpr int32_t kUnlhaDamaged = 0x8005;       // a member that does not decode or check
inline constexpr int32_t kUnlhaUnsafeName = 0x8006;    // a member that would land outside the folder
inline constexpr int32_t kUnlhaWriteFailed = 0x8007;   // the archive or a file could not be written

extern "C" {

// Runs one command text. `owner` (a window) is not used; `output` (of `size`
// bytes, may be null) receives an empty text.
int32_t Unlha(uintptr_t owner, const char* command, char* output, uint32_t size);

// The number of file members (folders not counted) of the archive `archive`
// (a suite path), -1 when it cannot be read.
int32_t UnlhaGetFileCount(const char* archive);

}  // extern "C"
