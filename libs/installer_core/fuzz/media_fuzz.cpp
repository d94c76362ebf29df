// The media's scripts on any bytes: the control file's reader with the
// version checks, and one install script scanned and read line by line in
// the run's order. Every read must end and none may leave its text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "installer_core/control.h"
#include "installer_core/script_reader.h"

namespace {

bool Probe(std::string_view file, long& yyyymmdd) {
  yyyymmdd = 20240101;
  return !file.empty() && file.size() % 2 == 0;
}

bool Registry(std::string_view section, std::string_view name, std::string& value) {
  value = std::string(section.substr(0, 4)) + std::string(name.substr(0, 4));
  return !section.empty();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  inst::ControlFile rec;
  if (inst::ParseControlFile(text, rec) == 0) {
    (void)inst::CompareVersions(rec, rec.VersionText);
    (void)inst::CompareVersions(rec, "1.10");
  }
  long h = 0;
  (void)inst::VersionHundredths(text.substr(0, 64), h);
  const inst::ScanResult r = inst::ScanScript(text, "VER 1.10/00000123", Registry, "C:\\WINDOWS", Probe);
  if (r.item.name.size() > text.size()) __builtin_trap();
  inst::ScriptReader reader("VER 1.10/00000123", inst::ScriptReader::Mode::Run, Probe);
  size_t from = 0;
  while (from < text.size()) {
    size_t end = text.find('\n', from);
    if (end == std::string_view::npos) end = text.size();
    if (reader.Next(text.substr(from, end - from)) == inst::LineKind::HeaderMismatch) break;
    from = end + 1;
  }
  return 0;
}
