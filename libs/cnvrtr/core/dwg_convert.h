// DWG files through an outside converter program, both ways: the DXF
// writer turns its DXF into DWG, the DXF reader a DWG source into DXF. The
// converter never reads or writes DWG itself.
//
// Which program runs:
//  1. The setting "DWGCONVERTER" of SOFTWARE\Qor\QorCNVRTR (current user,
//     then local machine): a suite path ("A:\BIN\DWGCONV.EXE", mapped
//     through the workspace) or a host program (an absolute path, or a name
//     searched in PATH). "DWGCONVERTFORM" of the same key says which
//     command form it takes: "DWGCONVEX", "DWGCONV" or "DCONVERT" (the
//     default when empty).
//  2. Without that setting, folder 44: "DWGCONVEX.EXE" (its form), else
//     "DWGCONV.EXE", else "DCONVERT.EXE" or "DCONVERT" (the DCONVERT form).
//  3. None of them: nothing is started.
//
// Command forms (each name one argument, blanks and all; the files are
// given as host paths; TYPE is "DWG" or "DXF", the type to make):
//   DWGCONVEX  program source target TYPE INFILE NOSET
//   DWGCONV    program source TYPE
//   DCONVERT   program source TYPE
// The program is started with an argument vector (never through a shell)
// and waited for.
#pragma once

#include <cstdint>
#include <string>

namespace cnvrtr {

enum class DwgMake { Dwg, Dxf };

// The setting's key and values.
inline constexpr const char* kDwgSettingKey = "QorCNVRTR";
inline constexpr const char* kDwgSettingProgram = "DWGCONVERTER";
inline constexpr const char* kDwgSettingForm = "DWGCONVERTFORM";
inline constexpr int16_t kDwgFolder = 44;
// The result when no converter is configured or found (the code of a
// program start that finds no program).
inline constexpr int32_t kDwgNoConverter = 2;

// Converts `source` (a suite path) into the file of the same name with the
// extension ".DWG" or ".DXF" (`made` gets that suite path; a file of that
// name is deleted first). Answers 0 when the made file exists after the
// program ended, whatever it answered; otherwise the program's code. A
// program ended by a signal fails (128 + the signal) even when it left a
// file, and that file is deleted. A program that cannot be started gives
// kDwgNoConverter, as does a missing converter. Every failure writes the
// log block "DWG変換に失敗しました。" with the code (naming the missing
// setting when there was no converter) and the line "DXFN,S080," + made.
int32_t dwg_convert(const std::string& source, DwgMake make, std::string& made);

}  // namespace cnvrtr
