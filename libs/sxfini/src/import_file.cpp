// SXFIMPRT.INI: the import converter's settings as the read-settings dialog
// shows and writes them.
#include <array>

#include "lines.h"
#include "qcore/char_find.h"
#include "qcore/settings.h"
#include "sxfini/sxfini.h"

namespace sxfini {
namespace {

// Besides the member, each key carries its mask bit, by which rewrite_import decides whether the
// line may be replaced.
struct IntKey {
  const char* name;
  ImportKey bit;
  int32_t ImportSettings::*field;
};

// COPY_DIR is not in this table, because it is text and is accepted only after a folder check.
const std::array<IntKey, 7> kIntKeys{{
    {"ADJUST", kAdjust, &ImportSettings::adjust},
    {"ADD", kAdd, &ImportSettings::add},
    {"SUBSTITUTION", kSubstitution, &ImportSettings::substitution},
    {"RASTER_COPY", kRasterCopy, &ImportSettings::raster_copy},
    {"COPY_MODE", kCopyMode, &ImportSettings::copy_mode},
    {"DISP_LOG", kDispLog, &ImportSettings::disp_log},
    {"BEZIER_CVT", kBezierCvt, &ImportSettings::bezier_cvt},
}};

constexpr const char* kCopyDirKey = "COPY_DIR";

}  // namespace

ImportSettings import_defaults() {
  ImportSettings s;
  const auto dir = qor::reg::get_string(qor::reg::Hive::CurrentUser, "SOFTWARE\\Qor\\QorSYS", "LOCALCAB");
  // The registry text is held to the same kTextMax limit as a value read from the file; without a
  // registry value copy_dir keeps its initial content.
  if (dir) s.copy_dir = dir->size() <= kTextMax ? *dir : qor::copy_chars(*dir, kTextMax, 1);
  return s;
}

// `s` comes in by value as the start values, and lines overwrite it one by one. Sections are not
// looked at, so a key counts wherever it stands.
ImportSettings parse_import(std::string_view text, ImportSettings s,
                            const std::function<bool(std::string_view)>& folder_exists) {
  for (const Line& line : split_lines(text)) {
    const std::string_view t = trim_left(line.text);
    if (t.empty()) continue;
    for (const IntKey& k : kIntKeys)
      if (starts_with_key(t, k.name)) read_int(t, s.*k.field);
    if (starts_with_key(t, kCopyDirKey)) {
      std::string dir;
      // The folder is tested only once a value was read. A folder that fails the test leaves the
      // earlier copy_dir, so among duplicates the last existing folder wins.
      if (read_quoted(t, dir) && folder_exists(dir)) s.copy_dir = std::move(dir);
    }
  }
  return s;
}

// A line is rebuilt only when its key matches and its bit is set in `keys`; otherwise it is copied
// with its blanks. Duplicate key lines all receive the same value.
std::string rewrite_import(std::string_view text, const ImportSettings& s, uint32_t keys) {
  std::string out;
  out.reserve(text.size() + 64);
  for (const Line& line : split_lines(text)) {
    const std::string_view t = trim_left(line.text);
    std::string replaced;
    bool done = false;
    for (const IntKey& k : kIntKeys) {
      if ((keys & k.bit) && starts_with_key(t, k.name)) {
        replaced = int_line(k.name, s.*k.field);
        done = true;
      }
    }
    if ((keys & kCopyDir) && starts_with_key(t, kCopyDirKey)) {
      replaced = quoted_line(kCopyDirKey, s.copy_dir);
      done = true;
    }
    out += done ? std::string_view(replaced) : line.text;
    out += line.end;
  }
  return out;
}

}  // namespace sxfini
