// One run of the SXF import converter: checks, read phase, write phase,
// the failure's text in the conversion log and the cleanup. The result is
// the program's exit code: 0 when the drawing was written, else the code
// of the first failure (kExit* below, the library's own negative codes or
// the loader's 800001 to 800007).
//
// The kind and the SXF file are checked before the old log and the old
// drawing are deleted, so a line with its two paths swapped never deletes
// the SXF file. A read-only old drawing is never deleted. A failed run
// keeps its log and leaves no drawing.
#pragma once

#include <sxfimprt/command_line.h>

#include <filesystem>
#include <string>

namespace sxfimprt {

enum ExitCode : int {
  kExitDone = 0,
  kExitCommandLine = 1,
  kExitSourceMissing = 2,
  kExitFolderMissing = 3,
  kExitReadOnly = 4,
  kExitBadKind = 5,
  kExitSettings = 6,
  kExitOpen = 7,
  kExitDrawingOpen = 50,
  kExitDrawingMode = 51,
  kExitSymbolSheets = 52,
  kExitFeature = 70,
};

// The text written as ERROR/MESSAGE for a code, or null for codes without
// one (0, 1, library and loader codes).
const char* failure_text(int code);

// The caption of the converter's message boxes.
inline constexpr const char kCaption[] = "SXF読み込み";
// The text of the box shown for a failure that escapes every phase.
inline constexpr const char kUnknownException[] = "Unknown Exception 処理を中止します。";

struct RunEnvironment {
  // The folder of the SXF libraries and the definition files; empty: the
  // running program's folder.
  std::filesystem::path program_folder;
};

// Runs the conversion of a parsed command line.
int run_conversion(const CommandLine& line, const RunEnvironment& env = {});

// The whole program: parses the line (1 when refused) and runs it.
int sxfimprt_main(int argc, const char* const* argv, const RunEnvironment& env = {});

}  // namespace sxfimprt
