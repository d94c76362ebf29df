#include <sxfini/converter_settings.h>

#include <qcore/paths.h>
#include <qcore/settings.h>
#include <qcore/text.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

namespace sxfini {

namespace {

// The value of a key, or nullopt when it is missing or empty. Values are
// held to 255 bytes as the profile read's buffer holds them.
std::optional<std::string> value(const std::filesystem::path& file, const char* section, const char* key) {
  char buf[256];
  const size_t n = qor::ini::get_string(file, section, key, "", buf, sizeof buf);
  if (n == 0) return std::nullopt;
  return std::string(buf, n);
}

// The leading number of a text (0 when there is none).
int32_t leading_int(const std::string& s) { return static_cast<int32_t>(std::strtol(s.c_str(), nullptr, 10)); }
double leading_real(const std::string& s) { return std::strtod(s.c_str(), nullptr); }

// Leading and trailing single-byte blanks dropped (a double-byte character
// ends the leading scan and is never taken for a trailing blank), then a
// final "\" unless there is one.
std::string cleaned_folder(const std::string& s) {
  size_t begin = 0;
  while (begin < s.size() && s[begin] == ' ') ++begin;
  size_t end = begin;
  bool ends_with_separator = false;
  for (size_t i = begin; i < s.size(); ++i) {
    if (qor::is_lead(static_cast<uint8_t>(s[i])) && i + 1 < s.size()) {
      ++i;
      end = i + 1;
      ends_with_separator = false;
      continue;
    }
    if (s[i] != ' ') {
      end = i + 1;
      ends_with_separator = s[i] == '\\';
    }
  }
  if (end <= begin) return {};
  return s.substr(begin, end - begin) + (ends_with_separator ? "" : "\\");
}

}  // namespace

const char* substitution_face(int32_t code) {
  switch (code) {
    case 1: return "明朝体";
    case 2: return "高品位体";
    case 10: return "標準体（半角）";
    case 11: return "明朝体（半角）";
    case 12: return "高品位体（半角）";
    case 98: return "ＲＯＭ（半角）";
    case 99: return "ＲＯＭ";
    case 100: return "ＭＳ 明朝";
    case 101: return "ＭＳ ゴシック";
    default: return "標準体";
  }
}

void read_converter_settings(std::string_view path, ConverterSettings& out) {
  if (path.empty()) return;
  const qor::HostPath host = qor::host_path(path);
  std::error_code ec;
  if (!host.ok() || !std::filesystem::is_regular_file(host.path, ec)) return;
  const auto& f = host.path;
  if (auto v = value(f, "SXFTOCAD", "TORELANCE")) out.tolerance = leading_real(*v);
  if (auto v = value(f, "SXFTOCAD", "ANGTORELANCE")) out.angle_tolerance = leading_real(*v);
  if (auto v = value(f, "SXFTOCAD", "DEVIDE")) out.divide = leading_real(*v);
  if (auto v = value(f, "SXF_FONT", "ADD")) out.add_fonts = leading_int(*v) != 0;
  if (auto v = value(f, "SXF_FONT", "SUBSTITUTION")) {
    out.substitution = leading_int(*v);
    out.substitution_face = substitution_face(out.substitution);
  }
  if (auto v = value(f, "SXF_TEXT", "ADJUST")) out.adjust_text = leading_int(*v) != 0;
  if (auto v = value(f, "SXF_ARCH", "SAVENOTE")) out.save_note = leading_int(*v) != 0;
  if (auto v = value(f, "SXF_LINEKIND", "USER_TO_EX")) out.user_to_extended = leading_int(*v) != 0;
  if (auto v = value(f, "SXF_RASTER", "RASTER_COPY")) out.raster_copy = leading_int(*v) != 0;
  if (auto v = value(f, "SXF_RASTER", "COPY_DIR")) {
    std::string folder = cleaned_folder(*v);
    if (!folder.empty()) out.copy_dir = folder;
  }
  if (auto v = value(f, "SXF_RASTER", "COPY_MODE")) out.copy_mode = leading_int(*v);
  if (auto v = value(f, "SXF_DIFFSCALE", "MODE")) out.diffscale_mode = leading_int(*v);
  if (auto v = value(f, "SXF_CONVERT", "BEZIER_CVT")) out.bezier_cvt = leading_int(*v);
}

}  // namespace sxfini
