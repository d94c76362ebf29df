// The placement of a raster image (a drawing group whose name holds
// "$$RASTER$$"): the image beside the SXF file measured by the image
// information library, one raster element on the figure's polyline frame,
// and the copy of the image into the copy folder of the settings.
#include <sxfimprt/converter.h>
#include <sxfimprt/element_group.h>
#include <sxfimprt/environment.h>
#include <sxfimprt/feature.h>
#include <sxfimprt/question.h>

#include <common_lib/sxf_records.h>
#include <qcore/file_replace.h>
#include <qcore/paths.h>
#include <qcore/text.h>
#include <sxfini/sxfini.h>
#include <y4imginf/y4imginf.h>

#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

namespace sxfimprt {

namespace {

// The marker need not open the figure's name: what follows its first occurrence is taken, so
// "$$RASTER$$photo.tif" gives photo.tif.
constexpr const char* kRasterMarker = "$$RASTER$$";

// The file name and extension of a path (after its last "\", "/" or ":").
std::string file_name_of(const std::string& path) {
  size_t start = 0;
  // Each separator is searched for and the rightmost one wins. In "C:\img\a.tif" the last "\" is
  // at 6 and the ":" at 1, so start becomes 7 and the result is "a.tif". A path that ends in a
  // separator gives an empty name, which file_in turns down.
  for (char c : {'\\', '/', ':'}) {
    const size_t at = qor::rfind_single(path, c);
    if (at != std::string::npos) start = std::max(start, at + 1);
  }
  return path.substr(start);
}

// The host file of `name` in the suite folder `folder`; empty when the
// name cannot be one.
std::filesystem::path file_in(const std::string& folder, const std::string& name) {
  // An empty name or "." would stand for the folder itself and ".." for its parent, not for a file
  // in it.
  if (name.empty() || name == "." || name == "..") return {};
  const qor::HostPath dir = qor::host_path(add_folder_separator(folder));
  if (!dir.ok()) return {};
  const qor::HostPath file = qor::host_path_in(dir.path, name);
  return file.ok() ? file.path : std::filesystem::path();
}

// Truncates towards zero (-12.7 gives -12) and holds the result to the int32_t range, because
// casting a double outside that range is undefined.
int32_t pixels(double v) {
  const double t = std::trunc(v);
  // Written as a negated comparison so that NaN, for which each comparison is false, ends here as
  // well and does not reach the cast.
  if (!(t > -2147483648.0)) return INT32_MIN;
  if (t > 2147483647.0) return INT32_MAX;
  return static_cast<int32_t>(t);
}

// Looks at the owner's write bit alone. A file whose status cannot be read counts as writable.
bool read_only(const std::filesystem::path& file) {
  struct stat st {};
  return ::stat(file.c_str(), &st) == 0 && (st.st_mode & S_IWUSR) == 0;
}

// Copies the image whole; the logged result.
void copy_image(SxfConverter& conv, const std::string& source, const std::filesystem::path& source_file,
                const std::string& target, const std::filesystem::path& target_file) {
  std::error_code ec;
  // An existing read-only target is left as it is and gets its own wording in the log, chosen by
  // the last argument.
  if (std::filesystem::exists(target_file, ec) && read_only(target_file)) {
    conv.messages.raster_copy_failed(source, target, true);
    return;
  }
  std::ifstream in(source_file, std::ios::binary);
  const std::string bytes(std::istreambuf_iterator<char>(in), {});
  if (!in.bad() && qor::replace_whole(target_file, bytes, ".~cp")) conv.messages.raster_copied(source, target);
  else conv.messages.raster_copy_failed(source, target, false);
}

// The path the element keeps: the source, or its copy in the copy folder.
std::string stored_path(SxfConverter& conv, const std::string& source, const std::filesystem::path& source_file,
                        const std::string& name) {
  const sxfini::ConverterSettings& s = conv.settings;
  if (!s.raster_copy) return source;
  if (s.copy_dir.empty()) {
    conv.messages.raster_folder_unset();
    return source;
  }
  if (!sxfini::folder_exists(s.copy_dir)) {
    conv.messages.raster_folder_missing(s.copy_dir);
    return source;
  }
  const std::string target = s.copy_dir + name;
  const std::filesystem::path target_file = file_in(s.copy_dir, name);
  // When both paths name the same file, letter case aside, a copy would replace the image with
  // itself, so it is skipped. A name that cannot be a file in the copy folder skips it too.
  if (target_file.empty() || qor::iequal_sjis(qor::full_suite_path(target), qor::full_suite_path(source)))
    return target;
  std::error_code ec;
  if (std::filesystem::exists(target_file, ec)) {
    // These modes matter only when the target exists. Mode 2 keeps the existing file without
    // asking, mode 3 keeps it unless the answer is yes, and other modes go on to overwrite it.
    if (s.copy_mode == 2) return target;
    if (s.copy_mode == 3) {
      const std::string text = "ラスタファイルコピー先に既に同名ファイルが存在します。\n\n「" + target + "」\n\n\n上書きしますか？";
      if (ask_question(conv.log, text, "ラスタファイル上書き確認", kAnswerYes) != kAnswerYes) return target;
    }
  }
  // The outcome goes to the log only; the element is given the target path either way.
  copy_image(conv, source, source_file, target, target_file);
  return target;
}

}  // namespace

// The checks that can give up all come before the layer lookup and the first write, so a refused
// image adds nothing to the drawing. The caller must pass a figure whose name holds the marker,
// because the result of the search for it is used unchecked.
void FigurePlacementFeature::write_raster(dfa_dbcb& drawing, const LayeredAssembly& figure,
                                          const PlacementTransform& placement, int32_t layer_override,
                                          const std::string& group_name) {
  const auto& p = as<sxf::FigurePlacementFeature>();
  // The image: the name after the marker, looked for beside the SXF file.
  const std::string& figure_name = figure.name;
  // Folders written after the marker are dropped; just the last part of the path is looked for.
  const std::string name = file_name_of(figure_name.substr(figure_name.find(kRasterMarker) + std::strlen(kRasterMarker)));
  const std::string folder = folder_part(context->sxf_path);
  const std::string source = add_folder_separator(folder) + name;
  const std::filesystem::path source_file = file_in(folder, name);
  std::error_code ec;
  if (source_file.empty() || !std::filesystem::is_regular_file(source_file, ec)) {
    context->messages.raster_missing(source);
    return;
  }
  double flag = 0, height = 0, width = 0, ry = 0, rx = 0;
  // A size or resolution of 0 would give no scale: measured as failed.
  if (GETIMAGEFILE(&flag, &height, &width, &ry, &rx, source.c_str()) != 1 || !(height > 0) || !(width > 0) ||
      !(ry > 0) || !(rx > 0) || !std::isfinite(height * width * ry * rx)) {
    context->messages.raster_info_failed(source);
    return;
  }
  // The frame: the figure's last polyline, corners 0, 1 and 3.
  const SxfFeature* frame = nullptr;
  // The loop runs on after a match, so a later polyline replaces an earlier one. A figure without
  // a polyline ends the method with no message.
  for (const auto& f : figure.features())
    if (f->code == kPolyline) frame = f.get();
  if (!frame) return;
  const auto& poly = frame->as<sxf::PolylineFeature>();
  // The stated point count is held to what both arrays really contain, and an array without data
  // counts as 0. This keeps the reads of corners 0, 1 and 3 in range.
  const int32_t points = std::min({poly.points, poly.x.data ? poly.x.size : 0, poly.y.data ? poly.y.size : 0});
  if (points < 4) return;
  const double x0 = poly.x.at(0), y0 = poly.y.at(0);
  double c0x = 0, c0y = 0, c1x = 0, c1y = 0, c3x = 0, c3y = 0;
  placement.map(x0, y0, c0x, c0y);
  placement.map(poly.x.at(1), poly.y.at(1), c1x, c1y);
  placement.map(poly.x.at(3), poly.y.at(3), c3x, c3y);

  int32_t code = 0;
  // A layer of 0 in the placement hands the choice to the frame's own layer. A non-zero override
  // wins in both cases.
  if (p.layer != 0) code = layer_override != 0 ? layer_override : p.layer;
  else code = layer_override != 0 ? layer_override : frame->layer_code();
  context->set_current(this->code, data());
  const int32_t layer = context->LayerNumber(drawing, code, group_name);

  db_element_ex rec{};
  rec.kind = 20;
  // The field has 16 bits and takes numbers up to 999 as they are. Layer 1200 is stored as 32765,
  // and the real number follows as the tag -1 data at the end.
  rec.layno = static_cast<int16_t>(layer > 999 ? 32765 : layer);
  rec.vfno = 0;
  // Taken from the frame's corner before placement: with x0 = 100 and rx = 4000, px is 400.
  const int32_t px = pixels(x0 * rx * 0.001), py = pixels(y0 * ry * 0.001);
  put_field<int32_t>(rec, 6, px);
  put_field<int32_t>(rec, 10, py);
  put_field<int16_t>(rec, 14, -1);
  put_field<uint8_t>(rec, 40, 0);
  for (size_t at : {41, 42, 43}) put_field<uint8_t>(rec, at, 128);
  const double l01 = std::hypot(c1x - c0x, c1y - c0y), l03 = std::hypot(c3x - c0x, c3y - c0y);
  // Drawn length of side 0-1 against the image's own height. With l01 = 200, ry = 10000 and height
  // = 2000 the result is 1.0. The check after measuring keeps the divisor above zero; side 0-3
  // does the same for the width.
  put_field<double>(rec, 44, std::fabs(l01 * ry) / (height * 1000.0));
  put_field<double>(rec, 52, std::fabs(l03 * rx) / (width * 1000.0));
  const double rotation = std::atan2(c3y - c0y, c3x - c0x);
  put_field<double>(rec, 60, rotation);
  // The position is read at the end of the drawing just before the record is written there. The
  // data attached further down finds the element by it.
  int32_t position = -1;
  db_eof(&drawing);
  db_rtn(&drawing, &position);
  db_write_ex2(&drawing, &rec);
  // The element has already been written; a turned frame adds a message and nothing else. Angles
  // within 1e-14 of zero are folded to 0 first and raise none.
  if (std::fabs(radians_pm_pi(rotation)) > 1e-15) context->messages.raster_rotated();

  const std::string path = stored_path(*context, source, source_file, name);
  // One byte longer than the longest path kept and zeroed, so a path cut to 256 bytes still ends
  // in a null.
  char block[257] = {};
  std::memcpy(block, path.data(), qor::safe_cut(path, 256));
  db_put(&drawing, block, sizeof block);
  // Fixed layout: px at 0, py at 4, then the placed corner 0 with x at 8 and y at 16. Copying
  // piece by piece keeps padding out of it.
  uint8_t note[24];
  std::memcpy(note, &px, 4);
  std::memcpy(note + 4, &py, 4);
  std::memcpy(note + 8, &c0x, 8);
  std::memcpy(note + 16, &c0y, 8);
  db_put_prim_exdata(&drawing, position, -5, note, sizeof note);
  cut_skp(&drawing);
  if (layer > 999) db_put_prim_exdata(&drawing, position, -1, &layer, 4);
  db_pastimg_count_up(&drawing);
}

}  // namespace sxfimprt
