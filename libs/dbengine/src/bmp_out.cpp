// Writing monochrome bitmap files (62-byte head, rows bottom-up) and the
// conversion of a written bitmap to TIFF or JPEG by PICRECNV; finding the
// converter programs through the suite's settings.
#include <fstream>

#include "bmp_file.h"
#include "qcore/paths.h"
#include "qcore/process.h"
#include "qcore/record.h"
#include "qcore/settings.h"
#include "qcore/text.h"
#include "y4newosg/y4newosg.h"
#include "y4nubexd/y4nubexd.h"
#include "y4window/y4window.h"

namespace dbeng {

namespace {

bool ends_with(const std::string& s, std::string_view tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

std::string work_file_name() {
  uint8_t n[256] = {};
  GET_WFNM(n);
  return std::string(qor::pstr_view(n));
}

bool write_bytes(const std::string& name, const std::vector<uint8_t>& bytes) {
  qor::HostPath hp = qor::host_path(name);
  if (!hp.ok()) return false;
  std::ofstream out(hp.path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  out.close();
  return bool(out);
}

void remove_file(const std::string& name) {
  qor::HostPath hp = qor::host_path(name);
  std::error_code ec;
  if (hp.ok()) qor::fs::remove(hp.path, ec);
}

// PICRECNV work file -> target. The options follow the target's kind: a
// JPEG target takes "/Q<quality>" (0..8), a TIFF one "27" (the TIFF switch;
// the colour bits then count as 1) or "3", then "/C<bits>" for 1, 8 or 24
// bits. The names go to the converter as separate arguments, so blanks in
// them need no copies. True when the converter made the target.
bool convert_out(const std::string& work, const std::string& target, const BmpOutOptions& opt) {
  const std::string exe = converter_path("KEBRUN", std::string(1, qor::current_drive()) + ":\\Qor\\", "PICRECNV.EXE");
  qor::HostPath wp = qor::host_path(work), tp = qor::host_path(target);
  std::error_code ec;
  if (exe.empty() || !wp.ok() || !tp.ok() || !qor::fs::exists(wp.path, ec)) return false;
  std::vector<std::string> argv{exe, qor::full_suite_path(work), qor::full_suite_path(target)};
  if (ends_with(target, ".JPG")) {
    if (opt.jpeg_quality >= 0 && opt.jpeg_quality <= 8) argv.push_back("/Q" + std::to_string(opt.jpeg_quality));
  } else {
    int16_t bits = opt.colour_bits;
    if (opt.tiff) {
      argv.push_back("27");
      bits = 1;
    } else {
      argv.push_back("3");
    }
    if (bits == 1 || bits == 8 || bits == 24) argv.push_back("/C" + std::to_string(bits));
  }
  qor::fs::remove(tp.path, ec);
  group_message("TIFFﾌｧｲﾙに変換中です");
  const int rc = qor::proc::run(argv);
  group_message("");
  return rc == 0 && qor::fs::exists(tp.path, ec);
}

}  // namespace

void group_message(std::string_view text) {
  uint8_t p[256];
  qor::pstr_set(p, text, 255);
  WGRPMSGWRITE(p);
}

bool bmp_write(std::string_view name, int32_t surface, uint16_t colour_kind, int16_t white_entry, int32_t xres,
               int32_t yres, const BmpOutOptions& opt, bool inv_first, bool inv_second) {
  if (colour_kind != 1) return false;
  int32_t w = 0, h = 0;
  if (!osgw_surface_size(surface, &w, &h)) return false;
  const bool invert = inv_first ? inv_second : GETWINDOWCOLORTYPE() == 0;
  std::vector<uint32_t> px(size_t(w) * size_t(h));
  if (!osgw_surface_get_argb(surface, 0, 0, w, h, px.data(), w)) return false;
  std::vector<bool> white(px.size());
  for (size_t k = 0; k < px.size(); ++k) {
    const uint32_t p = px[k];
    const bool light = ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) >= 384;
    white[k] = light != invert;
  }
  const std::string target(qor::trim(qor::upper_sjis(name)));
  if (target.empty()) return false;
  const bool convert = ends_with(target, ".TIF") || ends_with(target, ".JPG");
  const std::string file = convert ? work_file_name() : target;
  const bool ok = write_bytes(file, bmp_encode_mono(w, h, white_entry, xres, yres, white));
  if (!convert) return ok;
  // The converted target is the result: a write whose conversion failed
  // is a failed write.
  const bool made = ok && convert_out(file, target, opt);
  remove_file(file);
  return made;
}

std::string converter_path(std::string_view key, std::string_view fallback, std::string_view program) {
  std::string folder = qor::reg::qor_string("QorSYS", key).value_or(std::string(fallback));
  if (folder.empty()) folder = std::string(fallback);
  return qor::program_file_in(folder, program);
}

}  // namespace dbeng
