/*
 * Creates the drawing database and gives it its starting state. open_drawing removes the old file,
 * opens a new one and hands it to set_up_drawing, which loads definitions, names, sheet size and
 * modes. A mode template, if found, is written last over the mode area.
 */
#include <sxfimprt/drawing_setup.h>
#include <sxfimprt/environment.h>

#include <qcore/paths.h>

#include <cstring>
#include <filesystem>
#include <fstream>

namespace sxfimprt {

namespace {

// A length-prefixed record of 16 characters, blank-padded.
void padded16(uint8_t (&out)[17], const char* text) {
  // The first byte is the length, always 16; longer text is cut and shorter text keeps its blanks.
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

constexpr size_t kModeBytes = 2048;

std::optional<std::string> read_whole_block(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::string block(kModeBytes, '\0');
  in.read(block.data(), kModeBytes);
  // A short file counts as no template, so a block is either complete or absent.
  if (static_cast<size_t>(in.gcount()) != kModeBytes) return std::nullopt;
  return block;
}

// Stores the low byte first; -1 becomes FF FF.
void set_block_word(std::string& block, size_t position, int16_t value) {
  block[position] = static_cast<char>(value & 0xFF);
  block[position + 1] = static_cast<char>((value >> 8) & 0xFF);
}

}  // namespace

// The configured folder has priority. If its file is missing or short, the one beside the program
// is tried.
std::optional<std::string> read_mode_template(const std::filesystem::path& program_folder) {
  const std::string folder = mode_template_folder(program_folder);
  if (!folder.empty()) {
    const qor::HostPath h = qor::host_path(folder + "MODEINF.BIN");
    if (h.ok())
      if (auto block = read_whole_block(h.path)) return block;
  }
  std::filesystem::path beside;
  if (!qor::find_entry(program_folder, "MODEINF.BIN", beside)) return std::nullopt;
  return read_whole_block(beside);
}

void set_up_drawing(dfa_dbcb& cb, const SheetSize& sheet, const std::filesystem::path& program_folder) {
  const std::string own = suite_folder_of(program_folder);
  // An empty result means the program folder lies under no workspace drive; the definition files
  // are then skipped and setup goes on.
  if (!own.empty()) {
    const std::pair<int16_t, const char*> files[] = {{1, "SXFCOLOR"}, {2, "SXFPEN"}, {7, "SXFLWIDE"}, {9, "SXFFONT"}};
    for (const auto& [number, base] : files) load_definition(&cb, number, (own + base + ".DEF").c_str());
  }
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

  // Word 514 is 1 while set_version runs and afterwards takes the number found in word 512.
  set_mode_word(cb, 514, 1);
  set_version(&cb, 250);
  const int16_t number = mode_word(cb, 512);
  set_mode_word(cb, 514, number);
  db_zuban_set(&cb, number);
  if (mode_word(cb, 1040) == 0) set_mode_word(cb, 1040, -1);
  if (mode_word(cb, 1104) == 0) set_mode_word(cb, 1104, -1);

  // The template replaces the mode area from position 0, including words set above, so the words
  // this drawing needs are put into the block before it is written. The loop sets 16 words, 1024
  // to 1054, to -1.
  if (auto block = read_mode_template(program_folder)) {
    set_block_word(*block, 512, 1);
    set_block_word(*block, 514, 1);
    for (size_t p = 1024; p <= 1054; p += 2) set_block_word(*block, p, -1);
    set_block_word(*block, 8, 0);
    put_mode_inf(&cb, 0, block->data(), static_cast<int16_t>(kModeBytes));
    set_mode_word(cb, 14, 0);
  }
}

// Returns 0 on success, 50 when the path or the open fails and 51 when the setup throws.
int open_drawing(dfa_dbcb& cb, const std::string& path, const SheetSize& sheet,
                 const std::filesystem::path& program_folder) {
  const qor::HostPath host = qor::host_path(path);
  if (!host.ok()) return 50;
  std::error_code ec;
  // An error here is ignored; the open that follows decides.
  std::filesystem::remove(host.path, ec);
  if (db_open_ex(&cb, path.c_str(), 2, 0) != 0) return 50;
  try {
    set_up_drawing(cb, sheet, program_folder);
  } catch (...) {
    // The database is already open at this point, so it must be closed before returning.
    db_close(&cb);
    return 51;
  }
  return 0;
}

}  // namespace sxfimprt
