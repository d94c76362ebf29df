// The line states of install scripts and the scan of one script.
#include "installer_core/script_reader.h"

#include "qcore/text.h"
#include "suite_files.h"

namespace inst {

ScriptReader::ScriptReader(std::string header, Mode mode, FileProbe probe)
    : header_(std::move(header)), mode_(mode), probe_(std::move(probe)) {}

LineKind ScriptReader::Next(std::string_view line) {
  if (line.empty() || line[0] == ';') return LineKind::Skipped;
  switch (state_) {
    case State::Header:
      if (line != header_) return LineKind::HeaderMismatch;
      state_ = State::Between;
      return LineKind::Header;
    case State::Between:
      if (line.starts_with("INST,")) {
        state_ = State::Block;
        return LineKind::InstBlock;
      }
      if (line.starts_with("UNINST,")) {
        state_ = State::Block;
        return LineKind::UninstBlock;
      }
      if (mode_ == Mode::Scan ? line == "README" : line.starts_with("README")) {
        state_ = State::Notes;
        return LineKind::NotesStart;
      }
      return LineKind::Skipped;
    case State::Notes:
      if (line.starts_with("READMEEND")) state_ = State::Between;
      return LineKind::NoteLine;
    case State::Block:
      if (line.starts_with("IF ")) {
        state_ = EvalCondition(line, probe_) ? State::TrueCondition : State::FalseCondition;
        return LineKind::Condition;
      }
      if (line.starts_with("INSTEND")) {
        state_ = State::Between;
        return LineKind::BlockEnd;
      }
      if (line[0] == 'I') return LineKind::Skipped;
      return LineKind::Command;
    case State::TrueCondition:
      // Conditions do not nest: here "IF " and "INSTEND" are commands.
      if (line.starts_with("END")) {
        state_ = State::Block;
        return LineKind::ConditionEnd;
      }
      if (line[0] == 'E') return LineKind::Skipped;
      return LineKind::Command;
    case State::FalseCondition:
      if (line.starts_with("END")) {
        state_ = State::Block;
        return LineKind::ConditionEnd;
      }
      return LineKind::Skipped;
  }
  return LineKind::Skipped;
}

ScanResult ScanScript(std::string_view text, const std::string& header, const RegistryRead& read,
                      std::string_view windir, const FileProbe& probe) {
  ScanResult r;
  ScriptReader reader(header, ScriptReader::Mode::Scan, probe);
  for (const std::string& raw : SplitLines(text)) {
    if (r.stop_scan) break;
    if (raw.empty() || raw[0] == ';') continue;
    const Expansion e = ExpandRegistryRefs(raw, read, windir);
    if (e.failed) r.failed_lines.push_back(e.line);
    const std::string upper = qor::upper_sjis(e.line);
    const LineKind kind = reader.Next(upper);
    if (kind == LineKind::HeaderMismatch) break;
    switch (kind) {
      case LineKind::InstBlock:
      case LineKind::UninstBlock: {
        if (kind == LineKind::UninstBlock) r.item.kind = 1;
        const size_t comma = e.line.find(',');
        const std::string_view name = std::string_view(e.line).substr(comma + 1);
        r.item.name.assign(name.substr(0, qor::safe_cut(name, 40)));  // no half character
        break;
      }
      case LineKind::NoteLine:
        if (e.line[0] != 'R' && e.line[0] != 'r') r.notes += e.line + "\r\n";
        break;
      case LineKind::Command: {
        const int check = CheckCommandLetter(upper);
        if (check == 0) ++r.item.command_count;
        if (check == -8) {
          r.wildcard = true;
          if (!reader.in_condition()) r.stop_scan = true;
        }
        break;
      }
      default:
        break;
    }
  }
  if (r.item.command_count == 0) r.notes.clear();
  return r;
}

}  // namespace inst
