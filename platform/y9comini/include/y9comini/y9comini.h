// Y9COMINI, the common-settings library (our stand-in), loaded by name by
// the metafile drawing library. Its settings are the workspace's: the INI
// file "Y9COMINI.INI" of the program folder (section [COMMON]) first, then
// the registry values under SOFTWARE\Qor\QorSYS and SOFTWARE\Qor\QorFONT
// (current user before local machine).
#pragma once

#include <cstdint>

extern "C" {

// Buffers of these routines hold 260 bytes.
inline constexpr int32_t kQorIniBuffer = 260;

// The program folder (a suite path ending in "\"): the registry value
// QorPROGS of SOFTWARE\Qor\QorSYS, else "A:\". Answers 0.
int32_t QorIni_GetProgramDir(char* buf);

// The text of the common setting `key` (selector 1, the common parts) into
// `buf`, zero-terminated and cut to the buffer. Answers 0 when it has a
// value, 1 when not (or for another selector).
int32_t QorIni_GetCurrentInf_forCommonParts(int32_t selector, const char* key, char* buf);

}  // extern "C"
