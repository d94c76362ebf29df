// Reading "R" and "X" lines, and the scrambled package list.
#include <cstdint>

#include "installer_core/script.h"
#include "qcore/text.h"

namespace inst {

namespace {

void SkipBlanks(std::string_view s, size_t& i) {
  while (i < s.size() && s[i] == ' ') ++i;
}

}  // namespace

bool ReadRegistryLine(std::string_view line, RegistryLine& out) {
  out = RegistryLine{};
  size_t i = 1;  // after the letter
  SkipBlanks(line, i);
  std::string path;
  if (i < line.size() && line[i] == '"') {
    const size_t close = line.find('"', i + 1);
    if (close == std::string_view::npos) return false;
    path.assign(line.substr(i + 1, close - i - 1));
    i = close + 1;
  } else {
    const size_t blank = line.find(' ', i);
    // A bare key path at the very end of the line reads as empty.
    if (blank == std::string_view::npos) return false;
    path.assign(line.substr(i, blank - i));
    i = blank;
  }
  SkipBlanks(line, i);
  if (i >= line.size()) {
    out.remove = true;
  } else if (line[i] == '"') {
    const size_t close = line.find('"', i + 1);
    if (close != std::string_view::npos) out.value.assign(line.substr(i + 1, close - i - 1));
  } else {
    out.value.assign(line.substr(i));
  }
  static constexpr std::string_view hklm = "HKEY_LOCAL_MACHINE\\", hkcu = "HKEY_CURRENT_USER\\";
  std::string_view rest;
  if (path.compare(0, hklm.size(), hklm) == 0) {
    out.local_machine = true;
    rest = std::string_view(path).substr(hklm.size());
  } else if (path.compare(0, hkcu.size(), hkcu) == 0) {
    rest = std::string_view(path).substr(hkcu.size());
  } else {
    return false;
  }
  // The last single-byte "\" splits key and value name.
  size_t cut = std::string_view::npos;
  int levels = 0;
  for (size_t k = 0; k < rest.size(); ++k) {
    if (qor::is_lead(static_cast<uint8_t>(rest[k])) && k + 1 < rest.size()) {
      ++k;
      continue;
    }
    if (rest[k] == '\\') {
      cut = k;
      ++levels;
    }
  }
  if (cut == std::string_view::npos || levels < 2) return false;
  out.key.assign(rest.substr(0, cut));
  out.name.assign(rest.substr(cut + 1));
  return !out.key.empty() && !out.name.empty();
}

ProgramLine ReadProgramLine(std::string_view line) {
  ProgramLine p;
  size_t i = 1;  // after the letter
  SkipBlanks(line, i);
  const std::string_view rest = line.substr(i);
  const size_t quote = rest.find('"');
  if (quote == std::string_view::npos) {
    p.program.assign(rest);
    return p;
  }
  p.program.assign(rest.substr(0, quote == 0 ? 0 : quote - 1));
  const size_t close = rest.find('"', quote + 1);
  p.argument.assign(rest.substr(quote + 1, close == std::string_view::npos ? std::string_view::npos : close - quote - 1));
  return p;
}

void ScrambleBytes(std::string& bytes) {
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(static_cast<uint8_t>(bytes[i]) + i);
}

void UnscrambleBytes(std::string& bytes) {
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(static_cast<uint8_t>(bytes[i]) - i);
}

}  // namespace inst
