// The SXF settings files: SXFIMPRT.INI (import) and SXFEXPT.INI (export).
//
// Both are INI-form text files delivered with every key in place. They are
// read and rewritten as lists of lines, without the profile functions: a
// line is recognised by its key after its leading blanks, the key matched
// whole (followed by "=", a blank or the end of the line, so ADDFONT is not
// ADD); a rewrite replaces the lines of the keys it writes by "KEY = value"
// and keeps every other line, with its own line end, byte for byte where it
// was. Nothing is ever added to a file.
//
// Values: integers are decimal texts read with every blank removed (a text
// that is no integer leaves the value as it was); texts stand in double
// quotes, the value running from the first quotation mark after "=" to the
// last one of the line, so a value holding a quotation mark reads back as
// written. Texts are held to 255 bytes, cut between characters.
//
// The import file's sections are not looked at. In the export file a line
// "[CAD_LINE]" switches to the line-kind state and "[CAD_FONT]" to the font
// state, where the keys "0".."6" give the line kinds and "0 ", "1 ", "2 "
// (the digit and a blank), "10", "11", "12", "98" and "99" the fonts' faces;
// no other line leaves a state. Texts are code page 932 bytes; paths are
// suite paths.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace sxfini {

inline constexpr size_t kTextMax = 255;

// ------------------------------------------------------------ import file

struct ImportSettings {
  int32_t adjust = 0;        // ADJUST: adjust the width of each character
  int32_t add = 0;           // ADD: adding fonts enabled
  int32_t substitution = 0;  // SUBSTITUTION: font code replacing an invalid font
  int32_t raster_copy = 0;   // RASTER_COPY: copy linked raster files
  std::string copy_dir;      // COPY_DIR: their folder
  int32_t copy_mode = 1;     // COPY_MODE: 1 overwrite, 2 ignore, 3 confirm
  int32_t bezier_cvt = 0;    // BEZIER_CVT: 0 contours, 1 Bezier curves
  int32_t disp_log = 0;      // DISP_LOG: show the conversion result
  bool operator==(const ImportSettings&) const = default;
};

// The keys of the import file, as a mask of the ones a rewrite replaces.
enum ImportKey : uint32_t {
  kAdjust = 1u << 0,
  kAdd = 1u << 1,
  kSubstitution = 1u << 2,
  kRasterCopy = 1u << 3,
  kCopyDir = 1u << 4,
  kCopyMode = 1u << 5,
  kBezierCvt = 1u << 6,
  kDispLog = 1u << 7,
  kAllImportKeys = 0xFF,
};

// The defaults for keys missing from the file; COPY_DIR is the registry
// value LOCALCAB of HKCU\SOFTWARE\Qor\QorSYS (empty when there is none).
ImportSettings import_defaults();

// The settings of the import file `text`, starting from `start`. A COPY_DIR
// is taken only when `folder_exists` says its folder exists.
ImportSettings parse_import(std::string_view text, ImportSettings start,
                            const std::function<bool(std::string_view)>& folder_exists);

// `text` with the lines of the keys in `keys` replaced by the values of `s`.
std::string rewrite_import(std::string_view text, const ImportSettings& s,
                           uint32_t keys = kAllImportKeys);

// ------------------------------------------------------------ export file

inline constexpr int kLineKinds = 7;
inline constexpr int kLineTypeCount = 15;
inline constexpr int kFontCount = 8;

// The SXF predefined line types, in their order (the index is the value
// of a line kind), without their quotation marks.
extern const std::array<const char*, kLineTypeCount> kLineTypes;
// The drawing's font numbers of [CAD_FONT], in the order of the settings.
extern const std::array<int32_t, kFontCount> kFontNumbers;

struct ExportSettings {
  std::string author;                  // AUTHOR
  std::string organization;            // ORGANIZATION
  int32_t easy_mode = 1;               // EASY_MODE: 1 SXF predefined line types
  std::array<int32_t, kLineKinds> line_kinds{0, 1, 3, 6, 8, 11, 13};  // [CAD_LINE]
  std::array<std::string, kFontCount> fonts{  // [CAD_FONT], by kFontNumbers
      "ＭＳ 明朝", "ＭＳ 明朝", "ＭＳ ゴシック", "ＭＳ 明朝",
      "ＭＳ 明朝", "ＭＳ ゴシック", "ＭＳ ゴシック", "ＭＳ ゴシック"};
  int32_t zahyokei = 0;                // ZAHYOKEI: 0 free, 1 mathematical, 2 surveying
  int32_t use_zerotrans = 0;           // USE_ZEROTRANS
  int32_t raster_copy = 0;             // RASTER_COPY
  int32_t copy_mode = 1;               // COPY_MODE
  std::string raster_layer = "RASTER"; // RASTER_LAYER
  int32_t conta_cvt = 0;               // CONTA_CVT: 0 Bezier curves, 1 polylines
  int32_t cadsetout = 1;               // CADSETOUT
  int32_t errhojo_toline = 0;          // ERRHOJO_TOLINE
  int32_t disp_log = 0;                // DISP_LOG
  bool operator==(const ExportSettings&) const = default;
};

// The settings of the export file `text`, starting from the defaults.
ExportSettings parse_export(std::string_view text);

// `text` with the lines of every key replaced by the values of `s`; the
// line of line kind 0 is never written.
std::string rewrite_export(std::string_view text, const ExportSettings& s);

// ------------------------------------------------------------------ files

// Whether the suite path names an existing folder.
bool folder_exists(std::string_view suite_path);

// The settings of the file `path` (the defaults when it is missing).
ImportSettings read_import_file(std::string_view path);
ExportSettings read_export_file(std::string_view path);

enum class WriteResult {
  Written = 0,  // the file was replaced whole
  NoName = 1,   // empty file name: nothing written
  Missing,      // the file does not exist or cannot be read: nothing written
  Failed,       // it could not be replaced: it stays as it was
};

// Rewrites the file whole (temporary file, sync, rename).
WriteResult write_import_file(std::string_view path, const ImportSettings& s,
                              uint32_t keys = kAllImportKeys);
WriteResult write_export_file(std::string_view path, const ExportSettings& s);

}  // namespace sxfini
