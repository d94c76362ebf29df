// Y4GR_ZUS, the road system's file-name library (stand-in).
//
// The road system keeps its files in three folders, named by string values
// of the registry key SOFTWARE\Qor\QorROAD of the workspace:
//   SYSDIR   the system folder   (default "B:\ROAD\SYS\")
//   SPECDIR  the special folder  (default "B:\ROAD\SPEC\")
//   PATDIR   the pattern folder  (default "B:\ROAD\PAT\")
// A folder value without a closing "\" gets one. The MAKE_ calls join a
// folder and a file name into a full suite path (length-prefixed strings,
// 256-byte buffers). The name must be a plain file name: one with a drive,
// a folder separator or ".." gives the empty text, so no caller reaches
// outside the folder.
//
// SYSTEM_KBN gives the road-system kind of a system code (the 16-bit code
// of system-memory slot 0xF800): the dword value SYSTEMKBN<code> of the same
// key, 0 (no road system) when it is not set.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace y4gr_zus {

inline constexpr const char* kKey = "QorROAD";
// The folder (with its closing "\") behind a value name; `fallback` when the
// value is not set.
std::string folder(const char* value_name, const char* fallback);
// The full path of `name` in the folder; empty when `name` is no plain file
// name.
std::string join(const std::string& folder, std::string_view name);

}  // namespace y4gr_zus

extern "C" {

void MAKE_SYS_FNM(const uint8_t* name, uint8_t* full_name);
void MAKE_SPEC_FNM(const uint8_t* name, uint8_t* full_name);
void MAKE_PAT_FNM(const uint8_t* name, uint8_t* full_name);
void SYSTEM_KBN(int16_t code, int16_t* kind);

}  // extern "C"
