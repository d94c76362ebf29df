// The install script language of the version-up installer, without any
// toolkit: registry references, conditions, the command letters the scan
// counts, the registry and program lines, and the scrambled form of the
// installed-package list. Text is code page 932.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace inst {

// Reads the text value `name` of the subkey `section` (empty: the key
// itself) of the suite's key under HKEY_CURRENT_USER; false when missing.
using RegistryRead = std::function<bool(std::string_view section, std::string_view name, std::string& value)>;

struct Expansion {
  std::string line;
  bool failed = false;  // an empty or missing value, or a "%" without its pair
};

// Replaces every "%section\name%" (or "%name%", or "%WINDIR%" in any case)
// by its value; after each replacement one trailing "\" of the whole line
// is removed. A failed reference is replaced by nothing.
Expansion ExpandRegistryRefs(std::string_view line, const RegistryRead& read, std::string_view windir);

// Whether a file exists and, when it does, its last-write date (local
// time) as yyyymmdd.
using FileProbe = std::function<bool(std::string_view file, long& yyyymmdd)>;

// The probe over the workspace's files.
bool ProbeSuiteFile(std::string_view file, long& yyyymmdd);

// A condition: one simple condition, or two joined by the first "&" (else
// the first "|"). Simple: file, "!" file, file op yyyymmdd with op one of
// ">=", ">", "<=", "<". A date that is not eight digits never holds.
bool EvalCondition(std::string_view line, const FileProbe& probe);

// 0 for a command the scan counts, 1 for a line it does not count, -8 for
// an "L" or "Z" line with a wildcard.
int CheckCommandLetter(std::string_view line);

// An "R" line: R key-path [value]. `remove` when no value follows.
struct RegistryLine {
  bool local_machine = false;  // else HKEY_CURRENT_USER
  std::string key;             // below the root, at least two levels
  std::string name;            // the value name
  std::string value;
  bool remove = false;
};
bool ReadRegistryLine(std::string_view line, RegistryLine& out);

// An "X" line: the program and its one argument (empty when none). The
// argument reaches the program as one argument, never through a shell.
struct ProgramLine {
  std::string program;
  std::string argument;
};
ProgramLine ReadProgramLine(std::string_view line);

// The installed-package list's stored form: byte i is the plain byte + i
// (mod 256); unscrambling subtracts it again.
void ScrambleBytes(std::string& bytes);
void UnscrambleBytes(std::string& bytes);

}  // namespace inst
