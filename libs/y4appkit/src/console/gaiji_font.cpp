// Modules VOKGAIJI and GAIJISET: glyphs of the control file registered
// with the console under consecutive user-defined codes, and the codes an
// application's glyph file received.
#include "y4appkit/gaiji.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "qcore/paths.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "y4conlib/y4conlib.h"

namespace {

constexpr uint16_t kFirst = 0xF540;
constexpr uint16_t kLastMain = 0xF9FC;
constexpr uint16_t kSecondStart = 0xF280;
constexpr uint16_t kLastSecond = 0xF2FC;
constexpr uint16_t kExhausted = 0xFFFF;
constexpr int kRecord = 116;   // 29 rows of the glyph file
constexpr int kBitmap = 120;   // 30 rows of the cell
constexpr int kBlock = 32 + kBitmap;
constexpr int32_t kNoLimit = 32767;

uint16_t g_code = 0;      // current code
uint16_t g_app_first = 0; // first code of the application's glyph file

struct Entry {
  std::string name;
  int32_t count;
};

std::string strip_blanks(const std::string& s) {
  std::string out;
  for (char c : s)
    if (c != ' ' && c != '\t' && c != '\r') out += c;
  return out;
}

// The entries of "VOKGAIJI.CTL"; false when there is no control file.
bool read_control(std::vector<Entry>& entries) {
  const qor::HostPath p = qor::host_path("VOKGAIJI.CTL");
  if (!p.ok()) return false;
  std::ifstream in(p.path, std::ios::binary);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) {
    line.resize(qor::safe_cut(line, 80));
    if (!line.empty() && line[0] == '#') continue;
    const size_t comma = line.find(',');
    if (comma == std::string::npos) continue;
    // A count too long for its field is taken as the largest: the glyph
    // file's records bound it anyway.
    int64_t count = 0;
    for (char c : strip_blanks(line.substr(comma + 1)))
      count = std::clamp<int64_t>(count * 10 + (c - '0'), INT32_MIN, INT32_MAX);
    entries.push_back({strip_blanks(line.substr(0, comma)), int32_t(count)});
  }
  return true;
}

// The host path of a glyph file in the program folder; empty when the name
// leaves it.
std::string glyph_path(const std::string& name) {
  const qor::HostPath p = qor::host_path_in(qor::Workspace::drive_root('A'), name);
  return p.ok() ? p.path.string() : std::string();
}

// Glyphs a file holds of the `count` its entry names.
int32_t glyphs_in(const std::string& name, int32_t count) {
  const std::string path = glyph_path(name);
  std::error_code ec;
  if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return 0;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) return 0;
  return int32_t(std::min<uintmax_t>(uintmax_t(std::max(count, 0)), size / kRecord));
}

// GAIJI_FONT_SET, with the block template of GAIJI_FONT_SET_INIT.
void register_glyph(uint16_t code, const uint8_t* bitmap) {
  uint8_t block[kBlock] = {};
  const int index = 9092 + ((code >> 8) % 16) * 188 + ((code & 0xFF) - 64) - ((code & 0xFF) >= 128);
  qor::st_u16(block + 0, kBlock);
  qor::st_u16(block + 2, 32);
  qor::st_u16(block + 4, 932);
  block[10] = 28;
  block[11] = 30;
  qor::st_u16(block + 14, 32);
  qor::st_u16(block + 16, kBitmap);
  qor::st_u16(block + 18, 1);
  qor::st_u16(block + 20, uint16_t(index));
  qor::st_u16(block + 22, uint16_t(index));
  std::memcpy(block + 32, bitmap, kBitmap);
  VioFontRecord r{14, 0, 28, 30, block, kBlock};
  VIOSETFONT(&r, 0);
}

// Registers up to `count` glyphs of one file; false once the limit is
// passed.
// SET_GAIJI.
bool set_gaiji(int32_t limit, const std::string& name, int32_t count, int32_t& total) {
  const std::string path = glyph_path(name);
  if (path.empty()) return true;
  std::ifstream in(path, std::ios::binary);
  if (!in) return true;  // missing: its glyphs take no codes
  for (int32_t k = 0; k < count; ++k) {
    uint8_t bitmap[kBitmap] = {};
    if (in.peek() == std::char_traits<char>::eof()) break;
    if (++total > limit) return false;
    if (!in.read(reinterpret_cast<char*>(bitmap), kRecord)) break;
    if (g_code == kExhausted) continue;
    register_glyph(g_code, bitmap);
    g_code = appkit::gaiji::next_code(g_code);
  }
  return true;
}

// GAIJI_FONT_SETTING.
void font_setting(int32_t limit) {
  g_code = kFirst;
  std::vector<Entry> entries;
  if (!read_control(entries)) return;
  int32_t total = 0;
  for (const Entry& e : entries)
    if (!set_gaiji(limit, e.name, e.count, total)) break;
}

// The name without drive and folders.
std::string file_part(std::string_view name) { return std::string(name.substr(qor::name_start(name))); }

}  // namespace

namespace appkit::gaiji {

// CODE_COUNTUP.
uint16_t next_code(uint16_t code) {
  if (code == kExhausted || code == kLastSecond) return kExhausted;
  if (code == kLastMain) return kSecondStart;
  uint16_t next = uint16_t(code + 1);
  if ((next & 0xFF) == 0x7F) ++next;
  if ((next & 0xFF) > 0xFC || (next & 0xFF) < 0x40) next = uint16_t(((code >> 8) + 1) << 8 | 0x40);
  return next;
}

}  // namespace appkit::gaiji

extern "C" {

void SETUP_GAIJI_FONT(void) { font_setting(kNoLimit); }

void RESET_GAIJI_FONT(int32_t limit) { font_setting(limit); }

void AP_TOKUJI_OPEN(const uint8_t* name) {
  g_app_first = 0;
  const std::string want = file_part(qor::pstr_view(name));
  std::vector<Entry> entries;
  if (!read_control(entries)) return;
  int32_t n = 0;
  for (const Entry& e : entries) {
    if (e.name == want) break;
    n += glyphs_in(e.name, e.count);
  }
  uint16_t code = kFirst;
  for (int32_t k = 0; k < n; ++k) code = appkit::gaiji::next_code(code);
  g_app_first = code;
}

void AP_TOKUJI_SET_2ND(const uint8_t* name) { AP_TOKUJI_OPEN(name); }

void AP_TOKUJI_SET(int32_t start, uint8_t* codes, int32_t* count) {
  g_code = g_app_first;
  if (g_code == 0) {  // no glyph file of the application is open
    *count = 0;
    return;
  }
  for (int32_t k = 1; k < start && g_code != kExhausted; ++k) g_code = appkit::gaiji::next_code(g_code);
  int32_t given = 0;
  while (given < *count && g_code != kExhausted && g_code != 0) {
    codes[2 * given] = uint8_t(g_code >> 8);
    codes[2 * given + 1] = uint8_t(g_code & 0xFF);
    ++given;
    g_code = appkit::gaiji::next_code(g_code);
  }
  *count = given;
}

void AP_TOKUJI_CLOSE(void) { g_code = 0; }

void AP_TOKUJI_RESET(const uint8_t*) {}

}  // extern "C"
