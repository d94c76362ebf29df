// The three conversion types of the front end and the file kinds they
// take and make.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace sxfbatch {

// File kinds: 1 drawing file (".0" and two digits, not ".000"), 2 SFC,
// 3 P21, 4 SFC or P21.
enum FileKind : int { kDrawingFile = 1, kSfcFile = 2, kP21File = 3, kSxfFile = 4 };

struct TypeInfo {
  int id;
  std::string name;
  char accelerator;
  int source_kind;
  std::string source_filter;
  std::string source_extension;
  int destination_kind;
  std::string destination_filter;
  std::string destination_extension;
};

// The extension of a file name: from its last "." after the last folder
// separator (a "." or "\" that is the second byte of a character is none),
// or empty.
std::string extension_of(std::string_view name);
// The name without its extension.
std::string without_extension(std::string_view name);
// The file-name part of a path (after the last "\", "/" or ":").
std::string file_name_of(std::string_view path);
// The folder part of a path, with its last separator.
std::string folder_of(std::string_view path);

// Characters dropped from destination names, and those a drawing file's
// name gets "_" for.
inline constexpr std::string_view kRemovedChars = "\\/:,;*?<>|\"";
inline constexpr std::string_view kReplacedChars = "*?;,=+/[]<>|\"";

// Each single-byte character of `s` found in `set` removed (`with` 0) or
// replaced by `with`; double-byte characters kept whole.
std::string map_chars(std::string_view s, std::string_view set, char with);

// ".0" followed by two digits, but not ".000".
bool is_drawing_extension(std::string_view ext);

class TypeMng {
 public:
  TypeMng();
  const std::vector<TypeInfo>& types() const { return types_; }
  // The type of an id, or nullptr.
  const TypeInfo* find(int id) const;
  int current() const { return current_; }
  void set_current(int id) { current_ = id; }
  // The current type (nullptr while none is chosen).
  const TypeInfo* info() const { return find(current_); }

  // Does the current type take this file as a source?
  bool accepts(std::string_view path) const;

  // "%-50s%d" and the id read back from such an item.
  static std::string list_item(const TypeInfo& t);
  static int id_of_item(std::string_view item);
  // "%s(&%C)".
  static std::string menu_caption(const TypeInfo& t);

 private:
  std::vector<TypeInfo> types_;
  int current_ = 0;
};

}  // namespace sxfbatch

namespace sxfbatch {

// A path shortened for a field: whole when `fits` takes it or it has fewer
// than three parts; else the first part, "\..." and the last parts, as
// many as fit ("C:\...\c\d\e", "C:\...\d\e"); at least "C:\...\e".
std::string shorten_path(std::string_view path, const std::function<bool(const std::string&)>& fits);

}  // namespace sxfbatch
