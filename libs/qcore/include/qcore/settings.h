// Settings: INI files with the private-profile semantics the programs rely
// on, and the registry of the suite kept in the workspace.
//
// Sections and keys compare without regard to ASCII case (double-byte
// characters compared exactly). Values are the text after "=", without the
// blanks around it and without one pair of enclosing quotes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qor::ini {

namespace fs = std::filesystem;

// The profile read: section and key given, the value or the default (its
// trailing blanks removed) goes to `buf` of `size` bytes, zero-terminated
// and cut to size - 1; the count of bytes copied is returned. A null key
// lists the section's keys, a null section the file's sections, each
// zero-terminated with one more zero at the end; a list cut short returns
// size - 2.
size_t get_string(const fs::path& file, const char* section, const char* key,
                  const char* def, char* buf, size_t size);

// The value as text, or nullopt when the file, section or key is missing.
std::optional<std::string> get(const fs::path& file, std::string_view section,
                               std::string_view key);
std::string get_or(const fs::path& file, std::string_view section, std::string_view key,
                   std::string_view def);

// The value as an integer: leading blanks, an optional sign and decimal
// digits ("0x" for hexadecimal); a missing key gives `def`, a value without
// digits 0.
int get_int(const fs::path& file, std::string_view section, std::string_view key, int def);

// Sections and keys in file order.
std::vector<std::string> sections(const fs::path& file);
std::vector<std::string> keys(const fs::path& file, std::string_view section);

// The profile write: sets key = value, making file and section as needed. A
// null value removes the key, a null key removes the section. The file is
// replaced whole, so a reader never sees half a write; writers in several
// processes are serialised.
bool write_string(const fs::path& file, const char* section, const char* key, const char* value);

// Several keys of a section in one replacement of the file: what
// write_string of each in turn leaves (nullopt removes the key).
bool write_strings(const fs::path& file, const char* section,
                   const std::vector<std::pair<std::string, std::optional<std::string>>>& keys);

// The section written anew with `keys` in their order, in one replacement
// of the file: what removing the section and then writing each key with
// write_string leaves, without the states in between.
bool write_section(const fs::path& file, const char* section,
                   const std::vector<std::pair<std::string, std::string>>& keys);

}  // namespace qor::ini

namespace qor::reg {

enum class Hive { CurrentUser, LocalMachine };

// The suite's key; subkeys such as "QorSYS" are named below it.
inline constexpr std::string_view kQorKey = "SOFTWARE\\Qor";

bool key_exists(Hive hive, std::string_view key);
std::optional<std::string> get_string(Hive hive, std::string_view key, std::string_view name);
std::optional<uint32_t> get_dword(Hive hive, std::string_view key, std::string_view name);
bool set_string(Hive hive, std::string_view key, std::string_view name, std::string_view value);
bool set_dword(Hive hive, std::string_view key, std::string_view name, uint32_t value);
bool delete_value(Hive hive, std::string_view key, std::string_view name);

// A value of a subkey of SOFTWARE\Qor, looked up for the current user
// first, then for the local machine.
std::optional<std::string> qor_string(std::string_view subkey, std::string_view name);

}  // namespace qor::reg
