// The conversion types and the name helpers of the list.
#include "sxfbatch/types.h"

#include <cstdio>
#include <cstdlib>

#include "qcore/text.h"

namespace sxfbatch {

namespace {

// Skips the second byte of double-byte characters, because in Shift-JIS it can equal a backslash
// (0x5C). A plain backward search would split a name inside such a character. A lead byte at the
// very end counts as a single one.
size_t last_separator(std::string_view path) {
  size_t at = std::string_view::npos;
  for (size_t i = 0; i < path.size(); ++i) {
    const auto c = static_cast<uint8_t>(path[i]);
    if (qor::is_lead(c) && i + 1 < path.size()) {
      ++i;
      continue;
    }
    if (c == '\\' || c == '/' || c == ':') at = i;
  }
  return at;
}

}  // namespace

std::string file_name_of(std::string_view path) {
  const size_t at = last_separator(path);
  return std::string(at == std::string_view::npos ? path : path.substr(at + 1));
}

// Keeps the separator, so folder_of() and file_name_of() joined give the path back.
std::string folder_of(std::string_view path) {
  const size_t at = last_separator(path);
  return at == std::string_view::npos ? std::string() : std::string(path.substr(0, at + 1));
}

// Looks at the file name alone, so a dot in a folder does not count: "B:\\A.P21\\B" has no
// extension. The dot is part of the result.
std::string extension_of(std::string_view name) {
  const std::string file = file_name_of(name);
  const size_t dot = qor::rfind_single(file, '.');
  return dot == std::string::npos ? std::string() : file.substr(dot);
}

// Cuts by length from the end, so a folder in front is kept: "C:\\A\\x.sfc" gives "C:\\A\\x".
std::string without_extension(std::string_view name) {
  const std::string ext = extension_of(name);
  return std::string(name.substr(0, name.size() - ext.size()));
}

// Replaces each byte found in set, or drops it when with is 0: with '=' in set and '_' as with,
// "a=b" becomes "a_b". Double-byte characters are copied whole, so a second byte that happens to
// be in set stays intact.
std::string map_chars(std::string_view s, std::string_view set, char with) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    const auto c = static_cast<uint8_t>(s[i]);
    if (qor::is_lead(c) && i + 1 < s.size()) {
      out += s.substr(i, 2);
      ++i;
    } else if (set.find(char(c)) != std::string_view::npos) {
      if (with != 0) out += with;
    } else {
      out += char(c);
    }
  }
  return out;
}

// Accepts .001 to .099, which is why the first digit is fixed to 0.
bool is_drawing_extension(std::string_view ext) {
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  return ext.size() == 4 && ext[0] == '.' && ext[1] == '0' && digit(ext[2]) && digit(ext[3]) &&
         ext != ".000";
}

TypeMng::TypeMng() {
  types_ = {
      {1, "Tessara⇒SXF（SFC)", 'S', kDrawingFile, "Tessaraﾌｧｲﾙ(*.0?\?)|*.0??", ".001", kSfcFile,
       "SXFﾌｧｲﾙ(*.sfc)|*.sfc", ".sfc"},
      {2, "Tessara⇒SXF（P21)", 'P', kDrawingFile, "Tessaraﾌｧｲﾙ(*.0?\?)|*.0??", ".001", kP21File,
       "SXFﾌｧｲﾙ(*.p21)|*.p21", ".p21"},
      {3, "SXF（SFC/P21）⇒Tessara", 'C', kSxfFile, "SXFﾌｧｲﾙ(*.sfc;*.p21)|*.sfc;*.p21", ".sfc",
       kDrawingFile, "Tessaraﾌｧｲﾙ(*.0?\?)|*.0??", ".001"},
  };
}

// The pointer refers into types_, so it is valid while this object and that list stay unchanged.
// An unknown id gives null.
const TypeInfo* TypeMng::find(int id) const {
  for (const TypeInfo& t : types_)
    if (t.id == id) return &t;
  return nullptr;
}

bool TypeMng::accepts(std::string_view path) const {
  const TypeInfo* t = info();
  if (t == nullptr) return false;
  const std::string ext = extension_of(path);
  switch (t->source_kind) {
    case kDrawingFile: return is_drawing_extension(ext);
    case kSxfFile: return qor::iequal_sjis(ext, ".SFC") || qor::iequal_sjis(ext, ".P21");
    default: return qor::iequal_sjis(ext, t->source_extension);
  }
}

// Pads the name to 50 bytes so that the id starts at byte 50, where id_of_item() looks for it. A
// longer name would push the id out of place.
std::string TypeMng::list_item(const TypeInfo& t) {
  char buf[128];
  std::snprintf(buf, sizeof buf, "%-50s%d", t.name.c_str(), t.id);
  return buf;
}

// Returns 0, which is no type's id, for an item too short to hold one.
int TypeMng::id_of_item(std::string_view item) {
  if (item.size() <= 50) return 0;
  return std::atoi(std::string(item.substr(50)).c_str());
}

std::string TypeMng::menu_caption(const TypeInfo& t) {
  return t.name + "(&" + t.accelerator + ")";
}

}  // namespace sxfbatch

namespace sxfbatch {

// Drops folders from the left after the first part until fits() agrees. With room for 13 bytes,
// "C:\\aaaa\\b\\c\\d\\e" becomes "C:\\...\\c\\d\\e".
std::string shorten_path(std::string_view path, const std::function<bool(const std::string&)>& fits) {
  const std::string whole(path);
  if (fits(whole)) return whole;
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t at = qor::find_single(path, '\\'); at != std::string_view::npos;
       at = qor::find_single(path, '\\', at + 1)) {
    parts.emplace_back(path.substr(start, at - start));
    start = at + 1;
  }
  parts.emplace_back(path.substr(start));
  // With two parts there is no middle to replace, so the path is returned whole even though it
  // doesn't fit.
  if (parts.size() < 3) return whole;
  for (size_t i = 2; i + 1 < parts.size(); ++i) {
    std::string candidate = parts[0] + "\\...";
    for (size_t j = i; j < parts.size(); ++j) candidate += "\\" + parts[j];
    if (fits(candidate)) return candidate;
  }
  // The shortest form is returned without asking fits(), so callers may get a text that is still
  // too wide.
  return parts[0] + "\\...\\" + parts.back();
}

}  // namespace sxfbatch
