// The new drawing of a conversion: created through DFACCESS (size class 2)
// and given its header names, paper, view field 1, drawing group 0 and
// mode information before any element is written.
#pragma once

#include <dfaccess/dfaccess.h>

#include <filesystem>
#include <optional>
#include <string>

namespace sxfimprt {

struct SheetSize {
  double width = 0.0;   // 0 and 0 when the file had no sheet
  double height = 0.0;
};

// Deletes an old file of the name, creates the drawing and sets it up.
// 0, 50 (not created) or 51 (the set-up failed; the drawing is closed).
// `program_folder` (host) holds the definition files SXFCOLOR, SXFPEN,
// SXFLWIDE and SXFFONT (".DEF"), CADACCSS.INI and the fallback
// "MODEINF.BIN"; missing files leave the drawing's defaults.
int open_drawing(dfa_dbcb& cb, const std::string& path, const SheetSize& sheet,
                 const std::filesystem::path& program_folder);

// The set-up on an open drawing (definitions, header, paper, view field,
// group 0, mode information, the mode template); throws on a failure.
void set_up_drawing(dfa_dbcb& cb, const SheetSize& sheet, const std::filesystem::path& program_folder);

// The mode template "MODEINF.BIN" (2048 bytes) of the installation: in the
// folder of the access setting Tessara, else beside the program. Nullopt
// when neither can be read whole.
std::optional<std::string> read_mode_template(const std::filesystem::path& program_folder);

}  // namespace sxfimprt
