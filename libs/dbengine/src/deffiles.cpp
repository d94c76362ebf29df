// The colour, pen and line-width tables of the open drawing and the
// definition files they are loaded from and written to.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine_tables.h"
#include "outside.h"
#include "qcore/file_replace.h"
#include "qcore/paths.h"
#include "qcore/text.h"

namespace dbeng {

using namespace drawfile;

namespace {

const char kNoDefFile[] = "属性定義ﾌｧｲﾙがありません";
const char kNoPalette[] = "ﾊﾟﾚｯﾄ定義ﾌｧｲﾙがありません";
const char kNoExPalette[] = "APﾊﾟﾚｯﾄ定義ﾌｧｲﾙがありません";

// Gives null for a kind without a definition file, on which the load, save and reload methods
// return without a message.
const char* base_name(int kind) {
  switch (kind) {
    case 1: return "EXDCOLOR";
    case 2: return "EXDPEN";
    case 7: return "EXDLWIDE";
    case 9: return "EXDFONT";
  }
  return nullptr;
}

// Bytes per record in a binary definition file. The 279 of a font record are a number (2), the
// name (256), the name's unused bytes (2), the short name's length (1) and its text (18).
int rec_size(int kind) { return kind == 1 || kind == 2 ? 4 : kind == 7 ? 5 : 279; }

// An empty result stands for a bad path, a file that cannot be opened and an empty file alike;
// read_lines asks for the file's existence to tell them apart.
std::vector<uint8_t> read_all(const std::string& name) {
  std::vector<uint8_t> d;
  auto hp = qor::host_path(name);
  if (!hp.ok()) return d;
  FILE* f = std::fopen(hp.path.c_str(), "rb");
  if (!f) return d;
  uint8_t buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) d.insert(d.end(), buf, buf + n);
  std::fclose(f);
  return d;
}

// The file replaced whole: a write that fails leaves the file as it was.
bool write_all(const std::string& name, const std::vector<uint8_t>& d) {
  auto hp = qor::host_path(name);
  if (!hp.ok()) return false;
  std::error_code ec;
  // An error here is not looked at; the answer of this function is that of the replacing alone.
  fs::create_directories(hp.path.parent_path(), ec);
  return qor::replace_whole(hp.path, std::string_view(reinterpret_cast<const char*>(d.data()), d.size()), ".~df");
}

bool read_lines(const std::string& name, std::vector<std::string>& lines) {
  lines.clear();
  auto d = read_all(name);
  auto hp = qor::host_path(name);
  // An existing file without content is a success with no lines.
  if (d.empty() && !(hp.ok() && out::exists(name))) return false;
  std::string cur;
  for (uint8_t c : d) {
    if (c == '\n') {
      if (!cur.empty() && cur.back() == '\r') cur.pop_back();
      lines.push_back(cur);
      cur.clear();
    } else {
      cur += char(c);
    }
  }
  // A last line without a line end still counts: "a\r\nb" gives "a" and "b", while "a\n" gives
  // only "a".
  if (!cur.empty()) lines.push_back(cur);
  return true;
}

// Integers and reals separated by blanks, read from a position on.
bool next_int(const std::string& s, size_t& at, long& v) {
  while (at < s.size() && (s[at] == ' ' || s[at] == '\t' || s[at] == ',')) ++at;
  // At the end of the line v keeps its value. Text that is not a number sets v to 0 and leaves the
  // position, so later calls stop at the same place. In "12, 34" the first call gives 12 and the
  // second skips the comma and blank and gives 34.
  if (at >= s.size()) return false;
  char* end = nullptr;
  v = std::strtol(s.c_str() + at, &end, 10);
  if (end == s.c_str() + at) return false;
  at = size_t(end - s.c_str());
  return true;
}
// Same separators and same handling of the position as next_int, so the two can be mixed on one
// line: "3 25.5" read by next_int and then next_real gives 3 and 25.5.
bool next_real(const std::string& s, size_t& at, double& v) {
  while (at < s.size() && (s[at] == ' ' || s[at] == '\t' || s[at] == ',')) ++at;
  if (at >= s.size()) return false;
  char* end = nullptr;
  v = std::strtod(s.c_str() + at, &end);
  if (end == s.c_str() + at) return false;
  at = size_t(end - s.c_str());
  return true;
}

}  // namespace

// Texts are only collected here; the caller decides whether it goes on or returns.
void EngineTables::message(const char* text) { messages_.emplace_back(text); }

// ---------------------------------------------------------- the tables

// PEN_COLOR_COUNT_SET (read back as PEN_COLOR_COUNT_GET).
void EngineTables::cols_per_row_set(int32_t n) {
  // Any other count becomes 10, so the divisions by it in the pen methods never meet a zero.
  cols_per_row_ = (n == 10 || n == 16 || n == 32 || n == 256) ? n : 10;
}

bool EngineTables::colour_get(int n, uint8_t out[4]) const {
  // Numbers run from 1 to 512, slot 0 not being reachable; 257 to 512 are the entries palette_read
  // fills. A refused number leaves `out` untouched.
  if (n < 1 || n > 512) return false;
  std::memcpy(out, colours_[n], 4);
  return true;
}

bool EngineTables::colour_set(int n, const uint8_t in[4]) {
  if (n < 1 || n > 512) return false;
  std::memcpy(colours_[n], in, 4);
  // def_write_binary writes a stored colour only when this mark is set, and grey otherwise.
  colour_defined_[n] = true;
  extable_changed_ = true;
  return true;
}

bool EngineTables::width_set(int n, float w, uint8_t unit) {
  // Replaces a width that exists; a number just past the last is refused here and needs width_add.
  if (n < 1 || n > width_count_) return false;
  widths_[n] = w;
  width_units_[n] = unit;
  extable_changed_ = true;
  return true;
}

int EngineTables::width_add(float w, uint8_t unit) {
  // The table ends at 16, and 0 is free to mean refused because widths count from 1.
  if (width_count_ >= 16) return 0;
  ++width_count_;
  widths_[width_count_] = w;
  width_units_[width_count_] = unit;
  extable_changed_ = true;
  return width_count_;
}

bool EngineTables::width_delete(int n) {
  // The last width cannot be deleted: pen_decode divides by the count.
  if (width_count_ <= 1 || n < 1 || n > width_count_) return false;
  // Later widths move down by one. Deleting width 2 of 4 makes the old 3 and 4 the new 2 and 3, so
  // a pen that named width 3 now draws with the old 4.
  for (int i = n; i < width_count_; ++i) {
    widths_[i] = widths_[i + 1];
    width_units_[i] = width_units_[i + 1];
  }
  --width_count_;
  extable_changed_ = true;
  return true;
}

// PEN_COLOR_SET.
bool EngineTables::pen_colour_set(int32_t pen, int16_t colour, int16_t second) {
  if (pen < 1 || pen > 9999) return false;
  // Pens with the same column share their colour. With 10 per row, pen 23 is in column 22 % 10 + 1
  // = 3, so this also changes pens 3, 13 and so on.
  int col = int((pen - 1) % cols_per_row_) + 1;
  pen_cols_[col] = colour;
  pen_second_[col] = second;
  extable_changed_ = true;
  return true;
}

bool EngineTables::pen_decode(int32_t pen, int16_t& colour, int16_t& width) {
  if (pen < 1 || pen > 9999 || width_count_ < 1) return false;
  colour = pen_cols_[(pen - 1) % cols_per_row_ + 1];
  // The row gives the width, starting over after the last one. With 10 per row, pen 23 is in row
  // 2: width 3 when there are four widths, width 1 when there are two.
  width = int16_t(((pen - 1) / cols_per_row_) % width_count_ + 1);
  return true;
}

int16_t EngineTables::pen_encode(int16_t colour, int16_t width) {
  if (colour < 1 || colour > 256 || width < 1 || width > width_count_) return -1;
  // The first column holding the colour wins when several do. Colour 7 found in column 5 with
  // width 3 and 10 per row gives pen 2 * 10 + 5 = 25; a colour in no column gives -1.
  for (int j = 1; j <= cols_per_row_ && j <= 256; ++j)
    if (pen_cols_[j] == colour) return int16_t((width - 1) * cols_per_row_ + j);
  return -1;
}

void EngineTables::palette_read() {
  std::vector<std::string> lines;
  // The second file is tried only when the first cannot be read; the two are not merged.
  if (!read_lines(out::folder_path(6) + "HPCPAINT.CLR", lines) &&
      !read_lines(out::folder_path(22) + "HPPALET.TXT", lines)) {
    message(kNoPalette);
    return;
  }
  // The line's place decides the entry: the first line fills colour 257, the 256th colour 512, and
  // further lines are ignored. The first number on a line is read but not used.
  for (size_t i = 0; i < lines.size() && i < 256; ++i) {
    size_t at = 0;
    long v[4] = {};
    for (long& x : v) next_int(lines[i], at, x);
    colours_[257 + i][0] = uint8_t(v[1]);
    colours_[257 + i][1] = uint8_t(v[2]);
    colours_[257 + i][2] = uint8_t(v[3]);
    colours_[257 + i][3] = 0;
  }
}

void EngineTables::extable_open() {
  // Defaults for a drawing that brings nothing: every pen column has colour 1, and there is a
  // single width.
  for (int i = 1; i <= 256; ++i) {
    std::memset(colours_[i], 127, 4);
    pen_cols_[i] = 1;
    pen_second_[i] = 1;
  }
  std::memset(colour_defined_, 0, sizeof colour_defined_);
  for (int i = 1; i <= 16; ++i) {
    widths_[i] = 0.13f;
    width_units_[i] = 1;
  }
  width_count_ = 1;
  // The columns per row are kept with the drawing's modes, at the place the pen table readers
  // write them to.
  cols_per_row_set(qor::ld_i16(mode_ + 1536));
  extable_changed_ = false;
}

// Loads the three tables from the drawing, or from the definition files
// when the drawing has none of a kind.
void EngineTables::extable_load() {
  auto count_of = [&](int k) {
    // Asked for position 0 without a buffer, exd_get hands back the number of records in pos.
    int16_t pos = 0, len = 0;
    exd_get(int16_t(k), pos, nullptr, 0, len);
    return int(pos);
  };
  int n = count_of(1);
  if (n > 0) {
    // The tables hold 512 colours, 256 pen columns and 16 widths; records beyond that are not
    // read.
    if (n > 512) n = 512;
    std::vector<uint8_t> d(size_t(n) * 4);
    int16_t pos = 1, len = 0;
    exd_get(1, pos, d.data(), int32_t(d.size()), len);
    // Only the records covered by the length handed back are taken, so a short read leaves the
    // remaining entries as they were.
    for (int i = 1; i <= len / 4; ++i) {
      std::memcpy(colours_[i], d.data() + (i - 1) * 4, 4);
      colour_defined_[i] = true;
    }
    // With fewer than 512 colours in the drawing, entries from 257 on come from the palette file,
    // over any the drawing had there.
    if (n < 512) palette_read();
  } else {
    deffile_load("*", 1);
  }
  n = count_of(2);
  if (n > 0) {
    if (n > 256) n = 256;
    std::vector<uint8_t> d(size_t(n) * 4);
    int16_t pos = 1, len = 0;
    exd_get(2, pos, d.data(), int32_t(d.size()), len);
    for (int i = 1; i <= len / 4; ++i) {
      pen_cols_[i] = qor::ld_i16(d.data() + (i - 1) * 4);
      pen_second_[i] = qor::ld_i16(d.data() + (i - 1) * 4 + 2);
    }
  } else {
    deffile_load("*", 2);
  }
  n = count_of(7);
  if (n > 0) {
    if (n > 16) n = 16;
    std::vector<uint8_t> d(size_t(n) * 5);
    int16_t pos = 1, len = 0;
    exd_get(7, pos, d.data(), int32_t(d.size()), len);
    for (int i = 1; i <= len / 5; ++i) {
      widths_[i] = qor::ld_f32(d.data() + (i - 1) * 5);
      width_units_[i] = d[size_t(i - 1) * 5 + 4];
    }
    width_count_ = n;
  } else {
    deffile_load("*", 7);
  }
  // The setters used while loading from files mark the tables as changed; loading alone is no
  // change, so the mark is cleared last.
  extable_changed_ = false;
}

void EngineTables::extable_store(int kind) {
  // `fill` gets the entry number counted from 1 and the place of its record. A kind with no
  // records yet gets them put one by one at position -1; otherwise each is put at its own
  // position.
  auto store = [&](int k, int count, auto fill) {
    int16_t pos = 0, len = 0;
    exd_get(int16_t(k), pos, nullptr, 0, len);
    int16_t have = pos;
    int rs = exd_kind_[k].size;
    std::vector<uint8_t> data(size_t(count) * size_t(rs));
    for (int i = 0; i < count; ++i) fill(i + 1, data.data() + size_t(i) * size_t(rs));
    if (have == 0) {
      for (int i = 0; i < count; ++i) {
        int16_t p = -1, w = 0;
        exd_put(int16_t(k), p, data.data() + size_t(i) * size_t(rs), rs, w);
      }
    } else {
      // Written from position 1 in one go (in pieces the argument area holds).
      for (int i = 0; i < count; ++i) {
        int16_t p = int16_t(i + 1), w = 0;
        exd_put(int16_t(k), p, data.data() + size_t(i) * size_t(rs), rs, w);
      }
      if (k == kExWidth) {
        for (int i = count + 1;; ++i) {
          int32_t no = exd_nth_live(k, i);
          if (no == 0) break;
          exd_record_delete(no);
        }
      }
    }
  };
  if (kind == -1 || kind == 1)
    store(1, 512, [&](int i, uint8_t* r) { std::memcpy(r, colours_[i], 4); });
  if (kind == -1 || kind == 2)
    store(2, 256, [&](int i, uint8_t* r) {
      qor::st_i16(r, pen_cols_[i]);
      qor::st_i16(r + 2, pen_second_[i]);
    });
  if (kind == -1 || kind == 7)
    store(7, width_count_, [&](int i, uint8_t* r) {
      qor::st_f32(r, widths_[i]);
      r[4] = width_units_[i];
    });
  // Storing one kind leaves the mark set, as the other tables may still hold changes.
  if (kind == -1) extable_changed_ = false;
}

// ------------------------------------------------------ definition files

void EngineTables::def_read_binary(const std::string& file, int kind) {
  auto d = read_all(file);
  int rs = rec_size(kind);
  // Bytes after the last whole record are dropped, and a missing or empty file gives no records.
  int n = int(d.size() / size_t(rs));
  const uint8_t* r = d.data();
  switch (kind) {
    case 1:
      for (int i = 1; i <= n && i <= 512; ++i) colour_set(i, r + (i - 1) * 4);
      break;
    case 2: {
      // A longer file is cut to the current row: 256 records with 16 columns per row leave 16, and
      // the count set below is then 16 as well.
      if (cols_per_row_ < n) n = cols_per_row_;
      int32_t keep = cols_per_row_;
      (void)keep;
      // pen_colour_set wraps by the columns per row. At 256 record i lands in column i; at 10,
      // record 11 would overwrite column 1.
      cols_per_row_ = 256;
      for (int i = 1; i <= n && i <= 256; ++i)
        pen_colour_set(i, qor::ld_i16(r + (i - 1) * 4), qor::ld_i16(r + (i - 1) * 4 + 2));
      int c = (n == 16 || n == 32 || n == 256) ? n : 10;
      // Columns the file does not cover take their own number as colour, which needs the 256
      // columns still in force.
      for (int i = c + 1; i <= 256; ++i) pen_colour_set(i, int16_t(i), 1);
      int16_t c16 = int16_t(c);
      mode_inf_put(1536, &c16, 2);
      // Ends the temporary 256; the tables are in use with the real count from here on.
      cols_per_row_set(c);
      break;
    }
    case 7:
      // With the count at 1, the first record replaces width 1. Each later one is refused by
      // width_set, being past the end, and is appended by width_add.
      width_count_ = 1;
      for (int i = 1; i <= n; ++i) {
        float w = qor::ld_f32(r + (i - 1) * 5);
        uint8_t u = r[(i - 1) * 5 + 4];
        if (!width_set(i, w, u) && i <= 16) width_add(w, u);
      }
      break;
    case 9:
      for (int i = 0; i < n; ++i) {
        const uint8_t* f = r + i * 279;
        uint16_t freec = qor::ld_u16(f + 258);
        // The file keeps the unused bytes of the name, not its length: 250 unused means a name of
        // 6 bytes. A value above 256 gives an empty name.
        int len = freec > 256 ? 0 : 256 - freec;
        std::string name(reinterpret_cast<const char*>(f + 2), size_t(len));
        // The length byte is held to the 18 bytes the field has, so the read stays within the
        // record; the text is then cut to 16.
        std::string shrt(reinterpret_cast<const char*>(f + 261), std::min<size_t>(f[260], 18));
        shrt.resize(qor::safe_cut(shrt, 16));
        // A font record in the drawing holds the name as a number from exd_name_number, where the
        // file holds its text.
        uint8_t rec[23] = {};
        qor::st_i16(rec, qor::ld_i16(f));
        qor::st_i16(rec + 2, exd_name_number(name));
        rec[4] = uint8_t(shrt.size());
        std::memcpy(rec + 5, shrt.data(), shrt.size());
        int16_t pos = -2, w = 0;
        exd_put(kExFont, pos, rec, 23, w);
      }
      break;
  }
}

bool EngineTables::def_read_text(const std::string& file, int kind) {
  std::vector<std::string> lines;
  if (!read_lines(file, lines)) return false;
  switch (kind) {
    case 1: {
      int i = 0;
      for (const auto& l : lines) {
        // The line's place is the colour number; the first number on the line is read over. A line
        // without numbers sets a colour of zeros.
        if (++i > 512) break;
        size_t at = 0;
        long v[5] = {};
        for (long& x : v) next_int(l, at, x);
        uint8_t c[4] = {uint8_t(v[1]), uint8_t(v[2]), uint8_t(v[3]), uint8_t(v[4])};
        colour_set(i, c);
      }
      // Read last, so the palette file wins for the entries from 257 on.
      palette_read();
      break;
    }
    case 2: {
      // Here the columns per row come from the drawing's mode, not from the file's length as with
      // the binary file.
      int16_t c = qor::ld_i16(mode_ + 1536);
      if (c != 16 && c != 32 && c != 256) c = 10;
      cols_per_row_ = 256;
      for (size_t k = 1; k < lines.size() && k <= 256; ++k) {
        size_t at = 0;
        long v[3] = {};
        for (long& x : v) next_int(lines[k], at, x);
        pen_colour_set(int32_t(k), int16_t(v[1]), int16_t(v[2]));
      }
      for (int i = c + 1; i <= 256; ++i) pen_colour_set(i, int16_t(i), 1);
      mode_inf_put(1536, &c, 2);
      cols_per_row_set(c);
      break;
    }
    case 7: {
      width_count_ = 1;
      int i = 0;
      for (const auto& l : lines) {
        std::string s = l.substr(0, 80);
        // Lines passed over are not counted, so the first usable line replaces width 1 wherever it
        // stands in the file.
        if (s.empty() || s[0] == '#') continue;
        size_t at = 0;
        long n = 0;
        double v = 0;
        if (!next_int(s, at, n) || !next_real(s, at, v)) continue;
        ++i;
        // The text gives hundredths: 25 becomes 0.25. The number in front of it is read but does
        // not choose the width's place.
        float w = float(v * 0.01);
        if (i == 1) width_set(1, w, 1);
        else width_add(w, 1);
      }
      break;
    }
    case 9: {
      // The first line is passed over here too, and a line not starting with a number is skipped.
      for (size_t k = 1; k < lines.size(); ++k) {
        const std::string& s = lines[k];
        size_t at = 0;
        long num = 0, ign = 0;
        if (!next_int(s, at, num)) continue;
        next_int(s, at, ign);
        std::string rest = at < s.size() ? s.substr(at) : std::string();
        // `rest` begins right after the second number: byte 0 is a separator, the short name fills
        // bytes 1 to 16 and the name starts at byte 18. The columns are fixed, so a line cut short
        // simply gives empty names.
        std::string shrt = rest.size() > 1 ? rest.substr(1, 16) : std::string();
        std::string name = rest.size() > 18 ? rest.substr(18, 256) : std::string();
        shrt = std::string(qor::trim(shrt));
        name = std::string(qor::trim(name));
        uint8_t rec[23] = {};
        qor::st_i16(rec, int16_t(num));
        qor::st_i16(rec + 2, exd_name_number(name));
        shrt.resize(qor::safe_cut(shrt, 16));
        rec[4] = uint8_t(shrt.size());
        std::memcpy(rec + 5, shrt.data(), shrt.size());
        int16_t pos = -2, w = 0;
        exd_put(kExFont, pos, rec, 23, w);
      }
      break;
    }
  }
  return true;
}

void EngineTables::def_write_binary(const std::string& file, int kind) {
  std::vector<uint8_t> d;
  switch (kind) {
    case 1:
      d.resize(512 * 4);
      for (int i = 1; i <= 512; ++i) {
        static const uint8_t grey[4] = {127, 127, 127, 0};
        std::memcpy(d.data() + (i - 1) * 4, colour_defined_[i] ? colours_[i] : grey, 4);
      }
      break;
    case 2: {
      // The row is widened to 256 so that pen i decodes to column i, and put back afterwards
      // because writing a file must not change the drawing's pens.
      int32_t keep = cols_per_row_;
      cols_per_row_ = 256;
      d.resize(256 * 4);
      for (int i = 1; i <= 256; ++i) {
        int16_t c = 1, w = 1;
        if (!pen_decode(i, c, w)) c = w = 1;
        qor::st_i16(d.data() + (i - 1) * 4, c);
        qor::st_i16(d.data() + (i - 1) * 4 + 2, w);
      }
      cols_per_row_ = keep;
      break;
    }
    case 7:
      d.resize(size_t(width_count_) * 5);
      for (int i = 1; i <= width_count_; ++i) {
        qor::st_f32(d.data() + (i - 1) * 5, widths_[i]);
        d[size_t(i - 1) * 5 + 4] = width_units_[i];
      }
      break;
    case 9: {
      int16_t pos = 0, len = 0;
      exd_get(kExFont, pos, nullptr, 0, len);
      int16_t n = pos;
      for (int16_t i = 1; i <= n; ++i) {
        uint8_t rec[23];
        int16_t p = i, l = 0;
        if (exd_get(kExFont, p, rec, 23, l) != 1) continue;
        std::string name;
        // A font without a name, or whose name number is not found, is written as "--".
        if (!exd_name_get(qor::ld_i16(rec + 2), name) || qor::ld_i16(rec + 2) == 0) name = "--";
        name.resize(qor::safe_cut(name, 256));
        // Starting from zeros leaves the unused part of both text fields zero. A name of 6 bytes
        // gets 250 as its unused count, which def_read_binary turns back into 6.
        uint8_t f[279] = {};
        qor::st_i16(f, qor::ld_i16(rec));
        std::memcpy(f + 2, name.data(), name.size());
        qor::st_u16(f + 258, uint16_t(256 - name.size()));
        int sl = rec[4] > 16 ? 16 : rec[4];
        f[260] = uint8_t(sl);
        std::memcpy(f + 261, rec + 5, size_t(sl));
        d.insert(d.end(), f, f + 279);
      }
      break;
    }
  }
  write_all(file, d);
}

void EngineTables::deffile_load(const std::string& name, int kind) {
  if (kind == 0) {
    // Kind 0 stands for all four kinds, each from its standard file; a name given with it is not
    // used.
    for (int k : {1, 2, 7, 9}) deffile_load("*", k);
    return;
  }
  const char* base = base_name(kind);
  if (!base) return;
  // Only the first character is looked at, so "*" and "*NEW" both choose the standard files.
  if (name.empty() || name[0] != '*') {
    if (!out::exists(name)) {
      message(kNoDefFile);
      return;
    }
    def_read_binary(name, kind);
  } else {
    std::string def = out::folder_path(200) + base + ".DEF";
    std::string dat = out::folder_path(22) + base + ".DAT";
    // The binary file has precedence. When only the text file exists it is read and a binary file
    // is written from it, so later loads no longer look at the text; deffile_dat_reload is the way
    // to read it again.
    if (out::exists(def)) {
      def_read_binary(def, kind);
    } else if (out::exists(dat)) {
      def_read_text(dat, kind);
      def_write_binary(def, kind);
    } else {
      message(kNoDefFile);
      return;
    }
  }
  // The other kinds have only reached the tables in memory so far and must be stored in the
  // drawing. Font records were put there by the reader itself.
  if (kind != 9) extable_store(kind);
}

void EngineTables::deffile_save(const std::string& name, int kind) {
  if (kind == 0) {
    for (int k : {1, 2, 7, 9}) deffile_save("*", k);
    return;
  }
  const char* base = base_name(kind);
  if (!base) return;
  // A name starting with "*" means the standard binary file, the one deffile_load tries first;
  // text files are never written.
  if (!name.empty() && name[0] == '*') def_write_binary(out::folder_path(200) + base + ".DEF", kind);
  else def_write_binary(name, kind);
}

void EngineTables::deffile_dat_reload(int kind) {
  if (kind == 0) {
    for (int k : {1, 2, 7, 9}) deffile_dat_reload(k);
    return;
  }
  const char* base = base_name(kind);
  if (!base) return;
  // Goes to the text file even when a binary one exists, and leaves the binary file as it is.
  if (!def_read_text(out::folder_path(22) + base + ".DAT", kind)) {
    message(kNoDefFile);
    return;
  }
  if (kind != 9) extable_store(kind);
}

// Set-up of a drawing that has never been opened by this format: the four
// tables from the definition files and an extended record for every layer.
void EngineTables::deffile_new_drawing() {
  for (int k : {1, 2, 7, 9}) deffile_load("*NEW", k);
  for (int16_t n = 1; n <= 999; ++n) {
    LayerRecord r{};
    // Layer numbers that lay_get does not answer for get no record.
    if (!lay_get(n, r)) continue;
    uint8_t rec[11];
    qor::st_i16(rec, n);
    qor::st_i16(rec + 2, exd_name_number(qor::get_fixed(r.name, 16)));
    qor::st_i16(rec + 4, -1);
    // Colours repeat through the layers, by tens when no count is set. With a count of 10 and
    // first colour 1, layer 10 gets colour 10 and layer 11 starts again at 1.
    qor::st_i16(rec + 6, int16_t((n - 1) % (lay_colour_count_ ? lay_colour_count_ : 10) + lay_first_colour_));
    qor::st_i16(rec + 8, 1);
    rec[10] = 1;
    int16_t pos = -2, w = 0;
    exd_put(kExLayer, pos, rec, 11, w);
  }
}

void EngineTables::deffile_palette_ext() {
  std::string def200 = out::folder_path(200) + "EXDEXCLR.DEF";
  // An existing binary file is kept, so the text file is converted only once.
  if (out::exists(def200)) return;
  std::vector<std::string> lines;
  if (!read_lines(out::folder_path(22) + "EXDEXCLR.DAT", lines)) {
    message(kNoExPalette);
    return;
  }
  // Always 256 entries: those without a line in the text file stay zero.
  std::vector<uint8_t> d(256 * 4, 0);
  for (size_t k = 0; k < lines.size() && k < 256; ++k) {
    size_t at = 0;
    long v[5] = {};
    for (long& x : v) next_int(lines[k], at, x);
    // The first number on the line is skipped, the next four are the entry's bytes.
    for (int i = 0; i < 4; ++i) d[k * 4 + size_t(i)] = uint8_t(v[i + 1]);
  }
  write_all(def200, d);
  write_all(out::folder_path(3) + "EXDEXCLR.DEF", d);
}

// ----------------------------------------------------------- commands

void EngineTables::colour_command(int16_t code, uint8_t* b) {
  // Arguments start at byte 286 of the block, and answers go back into the same block at places
  // that differ from command to command.
  auto i16 = [&](int off) { return qor::ld_i16(b + off); };
  switch (code) {
    case 1427: case 1428: case 1429: {
      std::string name(qor::pstr_view(b + 288));
      int kind = i16(286);
      // 1428 EXD_DEF_LOAD, 1427 EXD_DEF_SAVE, 1429 EXD_DAT_RELOAD.
      if (code == 1428) deffile_load(name, kind);
      else if (code == 1427) deffile_save(name, kind);
      else deffile_dat_reload(kind);
      // Saving only writes files; loading and reloading may store records in the drawing.
      if (code != 1427) drawing_changed_ = true;
      break;
    }
    case 1430: {
      int16_t c = 0, w = 0;
      // The colour and width are written back in either case, as 0 when the pen is refused, so the
      // caller has to look at byte 292.
      bool ok = pen_decode(i16(286), c, w);
      qor::st_i16(b + 288, c);
      qor::st_i16(b + 290, w);
      b[292] = ok ? 1 : 0;
      break;
    }
    case 1431: pen_colour_set(i16(286), i16(288)); drawing_changed_ = true; break;
    case 1432: b[292] = colour_get(i16(286), b + 288) ? 1 : 0; break;
    case 1433: colour_set(i16(286), b + 288); drawing_changed_ = true; break;
    // 1434: COLOR_NEAREST
    case 1434: {
      int r = b[286], g = b[287], bl = b[288];
      int16_t best = -1;
      // The greatest distance between two colours is sqrt(3 * 255 * 255), about 442, so starting
      // at 510 lets the first entry compared always be taken.
      double bd = 510.0;
      for (int i = 1; i <= 257; ++i) {
        const uint8_t* c = colours_[i];
        if (c[0] == r && c[1] == g && c[2] == bl) {
          // An exact match ends the search. Otherwise the smallest distance wins, and between
          // equal ones the lower number: for (10, 0, 0), an entry (13, 4, 0) lies at distance 5.
          best = int16_t(i);
          break;
        }
        double d = std::sqrt(double((r - c[0]) * (r - c[0]) + (g - c[1]) * (g - c[1]) + (bl - c[2]) * (bl - c[2])));
        if (d < bd) {
          bd = d;
          best = int16_t(i);
        }
      }
      qor::st_i16(b + 289, best);
      break;
    }
    case 1437: {
      int n = i16(286);
      // A width number outside the table answers with width 0, unit 0 and a 0 in byte 293.
      bool ok = n >= 1 && n <= width_count_;
      qor::st_f32(b + 288, ok ? widths_[n] : 0.0f);
      b[292] = ok ? width_units_[n] : 0;
      b[293] = ok ? 1 : 0;
      break;
    }
    case 1438: width_set(i16(286), qor::ld_f32(b + 288), b[292]); drawing_changed_ = true; break;
    case 1477: extable_store(i16(286)); break;
    case 1478: qor::st_i16(b + 286, int16_t(width_count_)); break;
    case 1479: qor::st_i16(b + 291, int16_t(width_add(qor::ld_f32(b + 286), b[290]))); drawing_changed_ = true; break;
    case 1480: b[288] = width_delete(i16(286)) ? 1 : 0; drawing_changed_ = true; break;
    case 1481: qor::st_i16(b + 290, pen_encode(i16(286), i16(288))); break;
    case 1482: {
      int i = i16(286);
      bool ok = i >= 0 && i <= 255;
      // Palette entries count from 0 here: entry 0 is colour 257 and entry 255 is colour 512. A
      // refused entry leaves the colour bytes of the block as they were.
      if (ok) std::memcpy(b + 288, colours_[257 + i], 4);
      b[292] = ok ? 1 : 0;
      break;
    }
    case 1483: {
      int i = i16(286);
      // The same shift by 257 on the way in; an entry out of range changes no colour.
      if (i >= 0 && i <= 255) colour_set(257 + i, b + 288);
      drawing_changed_ = true;
      break;
    }
    default: break;
  }
}

}  // namespace dbeng
