#include <sxfimprt/drawing_setup.h>

#include <qcore/paths.h>

#include <cstring>
#include <filesystem>

namespace sxfimprt {

namespace {

// A length-prefixed record of 16 characters, blank-padded.
void padded16(uint8_t (&out)[17], const char* text) {
  out[0] = 16;
  std::memset(out + 1, ' ', 16);
  std::memcpy(out + 1, text, std::min<size_t>(std::strlen(text), 16));
}

int16_t mode_word(dfa_dbcb& cb, int16_t position) {
  int16_t v = 0;
  get_mode_inf(&cb, position, &v, 2);
  return v;
}

void set_mode_word(dfa_dbcb& cb, int16_t position, int16_t value) { put_mode_inf(&cb, position, &value, 2); }

}  // namespace

void set_up_drawing(dfa_dbcb& cb, const SheetSize& sheet) {
  uint8_t name[17];
  padded16(name, "Tessara");
  set_sysnam(&cb, name, 0);
  padded16(name, "");
  set_pname(&cb, name, 0);
  set_selnam(&cb, name);
  set_pframe(&cb, 0.0, 0.0, sheet.width, sheet.height);
  set_psize(&cb, 0.0, 0.0, sheet.width, sheet.height);
  set_gname_ex(&cb, 0, "手入力データ    ");
  const uint8_t no_name[1] = {0};
  const double field[9] = {0.0, 0.0, 210.0, 297.0, 0.0, 0.0, 0.0, 0.0, 0.0};
  def_vfield(&cb, 1, no_name, field);

  set_mode_word(cb, 514, 1);
  set_version(&cb, 250);
  const int16_t number = mode_word(cb, 512);
  set_mode_word(cb, 514, number);
  db_zuban_set(&cb, number);
  if (mode_word(cb, 1040) == 0) set_mode_word(cb, 1040, -1);
  if (mode_word(cb, 1104) == 0) set_mode_word(cb, 1104, -1);
}

int open_drawing(dfa_dbcb& cb, const std::string& path, const SheetSize& sheet) {
  const qor::HostPath host = qor::host_path(path);
  if (!host.ok()) return 50;
  std::error_code ec;
  std::filesystem::remove(host.path, ec);
  if (db_open_ex(&cb, path.c_str(), 2, 0) != 0) return 50;
  try {
    set_up_drawing(cb, sheet);
  } catch (...) {
    db_close(&cb);
    return 51;
  }
  return 0;
}

}  // namespace sxfimprt
