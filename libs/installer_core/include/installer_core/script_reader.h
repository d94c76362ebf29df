// The line states of an install script, shared by the scan and the run:
// header, between blocks, block, true condition, false condition, notes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "installer_core/script.h"

namespace inst {

enum class LineKind {
  Skipped,         // a comment, an ignored line, a skipped line
  HeaderMismatch,  // the file belongs to another media: stop reading it
  Header,
  InstBlock,       // "INST," + name
  UninstBlock,     // "UNINST," + name
  NotesStart,
  NoteLine,        // a line of the notes, the closing one included
  Condition,       // an "IF " line of a block (already evaluated)
  ConditionEnd,
  Command,
  BlockEnd,
};

class ScriptReader {
 public:
  enum class Mode { Scan, Run };
  // `header` is the media's version text in upper case + "/" + control number.
  ScriptReader(std::string header, Mode mode, FileProbe probe);
  // One line as expanded and upper-cased (comments already left out by
  // the caller, or passed: they give Skipped).
  LineKind Next(std::string_view line);
  bool in_condition() const { return state_ == State::TrueCondition; }

 private:
  enum class State { Header, Between, Block, TrueCondition, FalseCondition, Notes };
  std::string header_;
  Mode mode_;
  FileProbe probe_;
  State state_ = State::Header;
  State notes_return_ = State::Between;
};

struct InstallItem {
  std::string script_no;  // "00".."99"
  std::string name;       // at most 40 bytes, as written
  int command_count = 0;
  int kind = 0;           // 1 with an "UNINST," block
};

struct ScanResult {
  InstallItem item;
  std::string notes;      // the notes lines, expanded, in their written case
  bool wildcard = false;  // message -8 was due
  bool stop_scan = false; // ... in a block: the whole scan stops
  std::vector<std::string> failed_lines;  // registry references that failed (-13)
};

// Scans one script's text (lines separated by CR LF or LF).
ScanResult ScanScript(std::string_view text, const std::string& header, const RegistryRead& read,
                      std::string_view windir, const FileProbe& probe);

}  // namespace inst
