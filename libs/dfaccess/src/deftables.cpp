// Colour, pen, line-width and font tables and their definition files.
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "internal.h"
#include "qcore/paths.h"
#include "qcore/record.h"
#include "qcore/settings.h"
#include "qcore/text.h"

namespace dfa {
namespace {

// Indexed by definition kind. A null entry has no standard file, and def_path answers "*" for such
// a kind with an empty path.
const char* const kFileOf[10] = {nullptr, "EXDCOLOR.DEF", "EXDPEN.DEF", nullptr, nullptr, nullptr, nullptr,
                                 "EXDLWIDE.DEF", nullptr, "EXDFONT.DEF"};
// Record sizes in bytes by kind: a colour is 4 bytes, a pen two 16-bit numbers, a line width a
// float plus a pixel byte, a font 2 + 258 + 1 + 18 = 279. load_kind divides by this, so a kind
// with 0 must never reach it.
constexpr int kRecOf[10] = {0, 4, 4, 0, 0, 0, 0, 5, 0, 279};

// The mode is the number of pens after which colours repeat. A stored value outside the four
// accepted ones reads as 10 without being corrected in g.mode, so pen_info never takes a modulo by
// zero.
int16_t pen_mode() {
  int16_t m = qor::ld_i16(g.mode + 1536);
  return (m == 10 || m == 16 || m == 32 || m == 256) ? m : 10;
}
void set_pen_mode(int16_t m) {
  if (m != 10 && m != 16 && m != 32 && m != 256) m = 10;
  // mode_changed is raised on a real difference only; setting the current mode again leaves it
  // alone.
  if (qor::ld_i16(g.mode + 1536) != m) {
    qor::st_i16(g.mode + 1536, m);
    g.mode_changed = true;
  }
}

// Asks the dynamic loader which module contains this very function, which gives the folder of the
// library rather than that of the host program. The working directory is the fallback.
fs::path library_folder() {
  Dl_info info{};
  if (::dladdr(reinterpret_cast<void*>(&library_folder), &info) && info.dli_fname)
    return fs::path(info.dli_fname).parent_path();
  return fs::current_path();
}

// A folder named by a setting: a suite path, or relative to `base`.
fs::path folder_from(const std::string& value, const fs::path& base) {
  if (value.empty()) return base;
  bool absolute = value[0] == '\\' || value[0] == '/' || (value.size() >= 2 && value[1] == ':');
  if (absolute) {
    // A path that can't be mapped gives an empty result, which callers take as "no folder".
    auto hp = qor::host_path(value);
    return hp.ok() ? hp.path : fs::path();
  }
  std::string rel = value;
  for (auto& c : rel)
    if (c == '\\') c = '/';
  return base / qor::cp932_to_utf8(rel);
}

// An existing CADACCSS.INI decides alone: with no Kzt_DAT in it the library's own folder is used,
// and the registry setting is not consulted.
fs::path data_folder() {
  fs::path lib = library_folder();
  fs::path ini = lib / "CADACCSS.INI";
  std::error_code ec;
  if (fs::exists(ini, ec)) return folder_from(qor::ini::get_or(ini, "CADACCESS", "Kzt_DAT", ""), lib);
  auto v = qor::reg::qor_string("QorSYS", "SYSCAB_USERINF");
  if (!v) return {};
  std::string s = *v;
  // The suffix needs exactly one separator before it: both "D:\USR" and "D:\USR\" become
  // "D:\USR\ST\CAD_ACS\".
  if (!s.empty() && s.back() != '\\') s += '\\';
  auto hp = qor::host_path(s + "ST\\CAD_ACS\\");
  return hp.ok() ? hp.path : fs::path();
}

fs::path font_folder() {
  fs::path lib = library_folder();
  fs::path ini = lib / "CADACCSS.INI";
  std::error_code ec;
  // Unlike data_folder, an INI file with a missing or empty entry here falls through to the
  // registry setting.
  if (fs::exists(ini, ec)) {
    if (auto v = qor::ini::get(ini, "CADACCESS", "QorFONT_D"); v && !v->empty()) return folder_from(*v, lib);
  }
  auto v = qor::reg::qor_string("QorFONT", "QorFONT_D");
  if (!v) return {};
  auto hp = qor::host_path(*v);
  return hp.ok() ? hp.path : fs::path();
}

// Host path of a definition file: "*..." is the file of the kind in the data folder.
fs::path def_path(int kind, const char* path) {
  std::string p = zstr(path, 260);
  if (!p.empty() && p[0] == '*') {
    fs::path dir = data_folder();
    if (dir.empty() || !kFileOf[kind]) return {};
    fs::path found;
    if (qor::find_entry(dir, kFileOf[kind], found)) return found;
    // The file doesn't exist yet; returning the standard name lets save_definition create it,
    // while load_kind sees no regular file and changes nothing.
    return dir / kFileOf[kind];
  }
  auto hp = qor::host_path(p);
  return hp.ok() ? hp.path : fs::path();
}

// Overlays paint colours from a text file of "number r g b" lines. Paint numbers it doesn't
// mention keep their present colour, so callers fill the paint half of g.colors first. The line "3
// 255 0 0" sets g.colors[260] to red.
void paint_from_file() {
  fs::path dir = font_folder();
  if (dir.empty()) return;
  fs::path f;
  if (!qor::find_entry(dir, "HPCPAINT.CLR", f)) return;
  std::ifstream in(f);
  std::string line;
  while (std::getline(in, line)) {
    int k, r, gg, b;
    // Lines without four leading integers, such as headings, are skipped. The range check keeps
    // 257 + k within 257..512.
    if (std::sscanf(line.c_str(), "%d %d %d %d", &k, &r, &gg, &b) != 4 || k < 0 || k > 255) continue;
    uint8_t* e = g.colors[257 + k];
    e[0] = uint8_t(r);
    e[1] = uint8_t(gg);
    e[2] = uint8_t(b);
    e[3] = 0;
  }
}

// Reads a whole definition file and spreads its records over the tables in g. The kind must be 1,
// 2, 7 or 9. A missing file counts as success and leaves the table as it was; a file that can't be
// opened returns errno.
int16_t load_kind(int kind, const char* path) {
  fs::path p = def_path(kind, path);
  std::error_code ec;
  if (p.empty() || !fs::is_regular_file(p, ec)) return 0;
  int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return int16_t(errno);
  std::vector<uint8_t> data;
  uint8_t buf[8192];
  for (;;) {
    ssize_t r = ::read(fd, buf, sizeof buf);
    if (r <= 0) break;
    data.insert(data.end(), buf, buf + r);
    // Bounds memory use: reading stops once more than 4 MiB have been collected.
    if (data.size() > (1u << 22)) break;
  }
  ::close(fd);
  size_t rl = size_t(kRecOf[kind]);
  // Integer division drops an incomplete record at the end: 23 bytes of line widths give 4
  // records, and 3 bytes are ignored.
  size_t n = data.size() / rl;
  const uint8_t* d = data.data();
  switch (kind) {
    case 1: {
      for (size_t i = 0; i < n && i < 512; ++i) std::memcpy(g.colors[i + 1], d + 4 * i, 4);
      // A file with fewer than 512 records doesn't cover all paint colours, so entries 257..512
      // are cleared, including any just read, and then taken from HPCPAINT.CLR. Files written by
      // save_definition hold 256 colours and take this route.
      if (n < 512) {
        for (int k = 0; k < 256; ++k) std::memset(g.colors[257 + k], 0, 4);
        paint_from_file();
      }
      break;
    }
    case 2: {
      for (size_t i = 0; i < n && i < 4096; ++i) {
        g.pens[i][0] = qor::ld_i16(d + 4 * i);
        g.pens[i][1] = qor::ld_i16(d + 4 * i + 2);
      }
      // Pens the file doesn't cover get their own number as colour: after 16 records, g.pens[16]
      // becomes colour 17.
      for (size_t i = n + 1; i <= 256; ++i) {
        g.pens[i - 1][0] = int16_t(i);
        g.pens[i - 1][1] = 1;
      }
      break;
    }
    case 7: {
      // The count restarts at 1 and follows the last record read, so it stays within 1..16 even
      // for an empty file.
      g.nwidth = 1;
      for (size_t i = 0; i < n && i < 16; ++i) {
        g.widths[i + 1] = qor::ld_f32(d + 5 * i);
        g.pixels[i + 1] = d[5 * i + 4];
        g.nwidth = int(i + 1);
      }
      break;
    }
    case 9: {
      // Fonts go into the drawing's extension records, not into a table in g. They are appended
      // without checking here whether the number is already present.
      for (size_t i = 0; i < n && i < 10000; ++i) {
        const uint8_t* r = d + rl * i;
        df::ExFontRecord f{};
        f.font = qor::ld_i16(r);
        f.face_no = name_put(zstr(reinterpret_cast<const char*>(r + 2), 258));
        // The stored length is capped at 18, the size of the name field in the file, before it is
        // used for copying.
        f.name_len = std::min<uint8_t>(r[260], 18);
        std::memcpy(f.name, r + 261, f.name_len);
        ex_append_auto(df::kExFont, &f, sizeof f);
      }
      break;
    }
  }
  return 0;
}

// Returns copies of the live font records with their ids, in list order, leaving out deleted,
// unreadable or too short ones. Both searches by callers take the first match in this order.
std::vector<std::pair<int32_t, df::ExFontRecord>> fonts() {
  std::vector<std::pair<int32_t, df::ExFontRecord>> out;
  std::vector<uint8_t> rec;
  for (int32_t id : g.ex_kind[df::kExFont].ids) {
    if (g.ex_items[size_t(id)].deleted || !ex_read(id, rec) || rec.size() < sizeof(df::ExFontRecord)) continue;
    out.emplace_back(id, qor::ld_rec<df::ExFontRecord>(rec.data()));
  }
  return out;
}

// Holds the last font found by db_getqorfontinfomation, saving a scan of all records when the same
// number is asked for repeatedly. Failed lookups aren't kept.
struct FontCache {
  bool valid = false;
  int16_t font = 0;
  uint8_t kind = 0;
  std::string name, face;
} font_cache;

}  // namespace

// Splits a pen number into a colour slot and a width number: the colour cycles every pen_mode()
// pens, and each full cycle moves on one width, wrapping at nwidth. In mode 10 with 16 widths, pen
// 25 has colour slot 24 % 10 = 4 and width 24 / 10 % 16 + 1 = 3. Pens outside 1..9999 give colour
// 1, width 1.
void pen_info(int pen, int16_t& colour, int16_t& width) {
  if (pen < 1 || pen > 9999) {
    colour = 1;
    width = 1;
    return;
  }
  int pm = pen_mode();
  colour = g.pens[(pen - 1) % pm][0];
  width = int16_t(((pen - 1) / pm) % std::max(g.nwidth, 1) + 1);
}

// Resets the tables and drops the cached font, which could otherwise be returned after the records
// behind it have changed. Tables count from 1, except g.pens, which counts from 0.
void def_defaults() {
  for (int i = 1; i <= 256; ++i) std::memset(g.colors[i], 127, 4);
  for (int i = 257; i <= 512; ++i) std::memset(g.colors[i], 0, 4);
  for (auto& p : g.pens) {
    p[0] = 1;
    p[1] = 1;
  }
  for (int i = 1; i <= 16; ++i) {
    g.widths[i] = 0.13f;
    g.pixels[i] = 1;
  }
  g.nwidth = 1;
  font_cache = FontCache{};
}

int16_t def_load_file(int kind, const char* path) {
  if (kind == 0) {
    int16_t rc = 0;
    // The path goes unchanged to each kind, so "*" resolves to a different file every time. A
    // failure doesn't stop the later kinds; the last nonzero code is returned.
    for (int k : {1, 2, 7, 9})
      if (int16_t r = load_kind(k, path)) rc = r;
    return rc;
  }
  if (kind != 1 && kind != 2 && kind != 7 && kind != 9) return -1;
  return load_kind(kind, path);
}

// Fills the colour, pen and width tables from the drawing's records, falling back to the standard
// file for each table that has none. Fonts need no step here because fonts() reads their records
// directly.
void def_load_from_drawing() {
  std::vector<uint8_t> all;
  ex_get_all(df::kExColor, all);
  size_t nc = all.size() / 4;
  if (nc == 0) {
    load_kind(1, "*");
  } else {
    for (size_t i = 0; i < nc && i < 512; ++i) std::memcpy(g.colors[i + 1], all.data() + 4 * i, 4);
    // With no complete paint half in the drawing, paint k starts as a copy of colour k + 1, so
    // paint 0 gets colour 1; HPCPAINT.CLR then overrides the entries it lists.
    if (nc < 512) {
      for (int k = 0; k < 256; ++k) std::memcpy(g.colors[257 + k], g.colors[k + 1], 4);
      paint_from_file();
    }
  }
  ex_get_all(df::kExPen, all);
  size_t np = all.size() / 4;
  if (np == 0) {
    load_kind(2, "*");
  } else {
    for (size_t i = 0; i < np && i < 4096; ++i) {
      g.pens[i][0] = qor::ld_i16(all.data() + 4 * i);
      g.pens[i][1] = qor::ld_i16(all.data() + 4 * i + 2);
    }
  }
  ex_get_all(df::kExWidth, all);
  size_t nw = all.size() / 5;
  if (nw == 0) {
    load_kind(7, "*");
  } else {
    g.nwidth = 1;
    for (size_t i = 0; i < nw && i < 16; ++i) {
      g.widths[i + 1] = qor::ld_f32(all.data() + 5 * i);
      g.pixels[i + 1] = all[5 * i + 4];
      g.nwidth = int(i + 1);
    }
  }
}

// Writes back 512 colours, 256 pens and nwidth widths. The fixed buffers rely on nwidth never
// exceeding 16, which the loaders, width_slot and db_add_lwidthinfo maintain.
void def_store_to_drawing() {
  uint8_t col[512 * 4];
  for (int i = 0; i < 512; ++i) std::memcpy(col + 4 * i, g.colors[i + 1], 4);
  ex_put_records(df::kExColor, col, 512);
  uint8_t pen[256 * 4];
  for (int i = 0; i < 256; ++i) {
    qor::st_i16(pen + 4 * i, g.pens[i][0]);
    qor::st_i16(pen + 4 * i + 2, g.pens[i][1]);
  }
  ex_put_records(df::kExPen, pen, 256);
  uint8_t wid[16 * 5];
  for (int i = 0; i < g.nwidth; ++i) {
    qor::st_f32(wid + 5 * i, g.widths[i + 1]);
    wid[5 * i + 4] = g.pixels[i + 1];
  }
  ex_put_records(df::kExWidth, wid, size_t(g.nwidth));
  // The number of widths varies; after shrinking from 5 to 3, the old records from index 3 on must
  // go, or the next load would bring them back.
  ex_delete_from(df::kExWidth, size_t(g.nwidth));
}

}  // namespace dfa

using namespace dfa;

extern "C" {

int16_t load_definition(dfa_dbcb*, int16_t kind, const char* path) {
  DFA_NEED_OPEN(-1);
  return def_load_file(kind, path);
}

// Builds the complete file image in memory before opening the target, so an invalid kind or path
// returns -1 without truncating anything. Open failures return errno, incomplete writes EIO.
int16_t save_definition(dfa_dbcb*, int16_t kind, const char* path) {
  DFA_NEED_OPEN(-1);
  if (kind == 0) {
    int16_t rc = 0;
    for (int16_t k : {1, 2, 7, 9})
      if (int16_t r = save_definition(nullptr, k, path)) rc = r;
    return rc;
  }
  if (kind != 1 && kind != 2 && kind != 7 && kind != 9) return -1;
  fs::path p = def_path(kind, path);
  if (p.empty()) return -1;
  std::vector<uint8_t> out;
  switch (kind) {
    case 1:
      for (int i = 1; i <= 256; ++i) out.insert(out.end(), g.colors[i], g.colors[i] + 4);
      break;
    case 2:
      // One cycle of pens is written, 10 to 256 records depending on the mode; load_kind fills in
      // the rest up to 256.
      for (int i = 1; i <= pen_mode(); ++i) {
        int16_t c, w;
        pen_info(i, c, w);
        uint8_t r[4];
        qor::st_i16(r, c);
        qor::st_i16(r + 2, w);
        out.insert(out.end(), r, r + 4);
      }
      break;
    case 7:
      for (int i = 1; i <= g.nwidth; ++i) {
        uint8_t r[5];
        qor::st_f32(r, g.widths[i]);
        r[4] = g.pixels[i];
        out.insert(out.end(), r, r + 5);
      }
      break;
    case 9:
      for (auto& [id, f] : fonts()) {
        // Zeroed so that the unused bytes after the face and font names are defined in the file.
        uint8_t r[279] = {};
        qor::st_i16(r, f.font);
        std::string face;
        // A face number that can't be resolved to a name is written as "--". Face number 0 with an
        // empty name is legitimate and stays empty.
        if (!name_get(f.face_no, face) || (f.face_no != 0 && face.empty())) face = "--";
        set_zstr(reinterpret_cast<char*>(r + 2), face, 258);
        r[260] = std::min<uint8_t>(f.name_len, 18);
        std::memcpy(r + 261, f.name, r[260]);
        out.insert(out.end(), r, r + 279);
      }
      break;
  }
  int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return int16_t(errno);
  size_t done = 0;
  // write may accept fewer bytes than asked for, so the loop continues from where it stopped.
  while (done < out.size()) {
    ssize_t w = ::write(fd, out.data() + done, out.size() - done);
    if (w <= 0) break;
    done += size_t(w);
  }
  ::close(fd);
  return done == out.size() ? 0 : int16_t(EIO);
}

void db_set_penmode(dfa_dbcb*, int16_t mode) {
  DFA_NEED_OPEN();
  set_pen_mode(mode);
}
int16_t db_get_penmode(dfa_dbcb*) { return g.open ? pen_mode() : 10; }

// The outputs are width first, then colour, the reverse of pen_info. They receive 1 and 1 when the
// call returns 0.
uint8_t db_get_peninfo(dfa_dbcb*, int16_t pen, int16_t* width_no, int16_t* colour_no) {
  int16_t c = 1, w = 1;
  if (g.open) pen_info(pen, c, w);
  if (width_no) *width_no = w;
  if (colour_no) *colour_no = c;
  return g.open && pen >= 1 && pen <= 9999 ? 1 : 0;
}
void db_put_peninfo(dfa_dbcb*, int16_t pen, int16_t second, int16_t colour_no) {
  DFA_NEED_OPEN();
  if (pen < 1) return;
  int pm = pen_mode();
  // The slot is shared by all pens one cycle apart: in mode 10, setting pen 23 also changes the
  // colour of pens 3 and 13. The second value is stored but doesn't affect pen_info, which
  // computes the width from the pen number.
  g.pens[(pen - 1) % pm][0] = colour_no;
  g.pens[(pen - 1) % pm][1] = second;
}

uint8_t db_get_colorinfo(dfa_dbcb*, int16_t colour, uint8_t* rgbf) {
  bool ok = g.open && colour >= 1 && colour <= 512;
  if (rgbf) {
    if (ok) std::memcpy(rgbf, g.colors[colour], 4);
    else std::memset(rgbf, 0, 4);
  }
  return ok ? 1 : 0;
}
void db_put_colorinfo(dfa_dbcb*, int16_t colour, uint32_t rgbf) {
  DFA_NEED_OPEN();
  if (colour < 1 || colour > 512) return;
  qor::st_u32(g.colors[colour], rgbf);
}
// Paint 0..255 lies at g.colors[257..512]. The range is checked before the shift, since paint -1
// would otherwise land on pen colour 256.
uint8_t db_get_paint_color(dfa_dbcb* cb, int16_t paint, uint8_t* rgbf) {
  if (paint < 0 || paint > 255) {
    if (rgbf) std::memset(rgbf, 0, 4);
    return 0;
  }
  return db_get_colorinfo(cb, int16_t(257 + paint), rgbf);
}
void db_put_paint_color(dfa_dbcb* cb, int16_t paint, uint32_t rgbf) {
  if (paint < 0 || paint > 255) return;
  db_put_colorinfo(cb, int16_t(257 + paint), rgbf);
}
void db_copy_color_pen_to_paint(dfa_dbcb*) {
  DFA_NEED_OPEN();
  // Paint 0 has no pen colour of the same number, so it is cleared; paint k then takes colour k.
  std::memset(g.colors[257], 0, 4);
  for (int k = 1; k <= 255; ++k) std::memcpy(g.colors[257 + k], g.colors[k], 4);
}
// Returns the lowest entry with exactly this colour, or else the nearest by RGB distance. Entries
// 1..257 are searched, so paint 0 is included but no other paint colour. The fourth byte is
// ignored.
int16_t db_search_colorinfo(dfa_dbcb*, uint8_t r, uint8_t gg, uint8_t b) {
  DFA_NEED_OPEN(-1);
  for (int i = 1; i <= 257; ++i)
    if (g.colors[i][0] == r && g.colors[i][1] == gg && g.colors[i][2] == b) return int16_t(i);
  int best = -1;
  // Above the largest possible distance, 255 * sqrt(3) or about 442, so some entry is sure to be
  // chosen. The strict comparison below gives ties to the lowest number.
  double bd = 510.0;
  for (int i = 1; i <= 257; ++i) {
    double dr = double(g.colors[i][0]) - r, dg = double(g.colors[i][1]) - gg, db = double(g.colors[i][2]) - b;
    double d = std::sqrt(dr * dr + dg * dg + db * db);
    if (d < bd) {
      bd = d;
      best = i;
    }
  }
  return int16_t(best);
}

uint8_t db_get_lwidthinfo(dfa_dbcb*, int16_t n, float* width) {
  bool ok = g.open && n >= 1 && n <= g.nwidth;
  if (width) *width = ok ? g.widths[n] : 0.13f;
  return ok ? 1 : 0;
}
// Writing beyond the current count extends it: with 3 widths, setting number 6 makes the count 6,
// and 4 and 5 show whatever the arrays already hold.
static bool width_slot(int16_t n) {
  if (n < 1 || n > 16) return false;
  if (n > g.nwidth) g.nwidth = n;
  return true;
}
void db_put_lwidthinfo(dfa_dbcb*, int16_t n, float width) {
  DFA_NEED_OPEN();
  if (width_slot(n)) g.widths[n] = width;
}
uint8_t db_get_pixel_lwidth(dfa_dbcb*, int16_t n, uint8_t* pixel) {
  bool ok = g.open && n >= 1 && n <= g.nwidth;
  if (pixel) *pixel = ok ? g.pixels[n] : 1;
  return ok ? 1 : 0;
}
void db_put_pixel_lwidth(dfa_dbcb*, int16_t n, uint8_t pixel) {
  DFA_NEED_OPEN();
  if (width_slot(n)) g.pixels[n] = pixel;
}
uint8_t db_get_lwidthinfo_ex(dfa_dbcb* cb, int16_t n, float* width, uint8_t* pixel) {
  db_get_pixel_lwidth(cb, n, pixel);
  return db_get_lwidthinfo(cb, n, width);
}
int16_t db_rep_lwidthmax(dfa_dbcb*) { return g.open ? int16_t(g.nwidth) : 0; }
int16_t db_add_lwidthinfo(dfa_dbcb*, float width, uint8_t pixel) {
  DFA_NEED_OPEN(0);
  if (g.nwidth >= 16) return 0;
  ++g.nwidth;
  g.widths[g.nwidth] = width;
  g.pixels[g.nwidth] = pixel;
  return int16_t(g.nwidth);
}
// Later widths move down, so their numbers change: deleting 2 of 4 turns 3 into 2 and 4 into 3.
// The last remaining width can't be deleted.
uint8_t db_del_lwidthinfo(dfa_dbcb*, int16_t n) {
  DFA_NEED_OPEN(0);
  if (g.nwidth < 2 || n < 1 || n > g.nwidth) return 0;
  for (int i = n; i < g.nwidth; ++i) {
    g.widths[i] = g.widths[i + 1];
    g.pixels[i] = g.pixels[i + 1];
  }
  // The freed slot returns to the defaults, which are what shows if width_slot later extends the
  // count over it.
  g.widths[g.nwidth] = 0.13f;
  g.pixels[g.nwidth] = 1;
  --g.nwidth;
  return 1;
}

// Looks up a font by number, from the cache if it was the last one found. When nothing matches,
// the outputs get kind 0, the standard font name and an empty face, and the result is 0.
int16_t db_getqorfontinfomation(dfa_dbcb*, int16_t font, uint8_t* kind, char* font_name, char* face_name) {
  FontCache& c = font_cache;
  bool found = false;
  if (g.open && c.valid && c.font == font) {
    found = true;
  } else if (g.open) {
    for (auto& [id, f] : fonts()) {
      if (f.font != font) continue;
      c.valid = true;
      c.font = font;
      c.kind = (font >= 0 && font <= 2) ? 0 : 1;
      c.name.assign(f.name, std::min<size_t>(f.name_len, 18));
      name_get(f.face_no, c.face);
      c.face.resize(safe_len(c.face, 80));
      found = true;
      break;
    }
  }
  if (!found) {
    if (kind) *kind = 0;
    if (font_name) set_zstr(font_name, "標準体", 19);
    if (face_name) face_name[0] = 0;
    return 0;
  }
  if (kind) *kind = c.kind;
  if (font_name) set_zstr(font_name, c.name, 19);
  if (face_name) set_zstr(face_name, c.face, 81);
  return 1;
}

// Returns the number of an existing font with the same name and face, or adds a record under a new
// number. Returns 0 if no drawing is open.
int16_t db_putqorfontinfomation(dfa_dbcb*, const char* font_name, const char* face_name) {
  DFA_NEED_OPEN(0);
  std::string fn = zstr(font_name, 256), face = zstr(face_name, 257);
  fn.resize(safe_len(fn, 16));
  face.resize(safe_len(face, 256));
  int highest = 0, seen = 0;
  for (auto& [id, f] : fonts()) {
    // Must precede the skip below: the highest number has to cover all fonts, while only the first
    // 100 numbered above 99 are compared.
    highest = std::max<int>(highest, f.font);
    if (f.font <= 99 || seen >= 100) continue;
    ++seen;
    std::string have(f.name, std::min<size_t>(f.name_len, 18)), hface;
    name_get(f.face_no, hface);
    if (have == fn && hface == face) return f.font;
  }
  df::ExFontRecord r{};
  // New numbers start at 201: a highest of 7 gives 201, a highest of 205 gives 206.
  r.font = int16_t(std::max(201, highest + 1));
  r.face_no = name_put(face);
  r.name_len = uint8_t(fn.size());
  std::memcpy(r.name, fn.data(), fn.size());
  ex_append_auto(df::kExFont, &r, sizeof r);
  font_cache.valid = false;
  return r.font;
}

}  // extern "C"
