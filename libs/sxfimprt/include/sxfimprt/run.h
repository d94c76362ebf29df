// One run of the SXF import converter: checks, read phase, write phase,
// the failure's text in the conversion log and the cleanup. The result is
// the program's exit code: 0 when the drawing was written, else the code
// of the first failure (kExit* below, the library's own negative codes or
// the loader's 800001 to 800007).
//
// A drawing or log that is the SXF file (or a log that is the drawing or a
// file of another kind) is refused before anything is touched. The kind
// and the SXF file are checked before the old log and the old drawing are
// deleted, so a line with its two paths swapped never deletes the SXF
// file. A read-only old drawing is never deleted. The new drawing is
// written under a work name beside the target and put in place whole. A
// failed run keeps its log (with its failure's text, also on standard
// error) and leaves no drawing.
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
  kExitSameFile = 8,  // the drawing or the log is the SXF file, or the log the drawing
  kExitLogKind = 9,   // the log names an existing file that is no log
  kExitDrawingOpen = 50,
  kExitDrawingMode = 51,
  kExitSymbolSheets = 52,
  kExitFeature = 70,
};

// The text of a code of the converter's own, or null for codes without
// one (0, 1, library and loader codes).
const char* failure_text(int code);
// The text written as ERROR/MESSAGE and on standard error for a failure:
// the code's own text, else one that names the code (the library's and the
// loader's codes among them).
std::string failure_message(int code);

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
