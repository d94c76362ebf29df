// Colours of a run: the 15-colour table of the device, the full-colour
// rules and the colour table with each colour's element records.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "prntools/colours.h"
#include "qcore/paths.h"
#include "qcore/settings.h"

// Colours in the order they were first added. Callers number them from 1, as position + 1; entries
// are only appended, so a number once given stays valid until the table is freed.
struct TqdColourTable {
  int32_t capacity = 16;
  struct Entry {
    uint8_t rgb[3];
    std::vector<int32_t> records;
  };
  std::vector<Entry> entries;
};

namespace {

constexpr uint8_t kDataDefaults[16][3] = {{0, 0, 0},       {255, 0, 0},     {0, 255, 0},     {0, 0, 255},
                                          {255, 255, 0},   {255, 0, 255},   {0, 255, 255},   {255, 255, 255},
                                          {192, 0, 128},   {192, 128, 64},  {255, 128, 0},   {128, 192, 128},
                                          {0, 128, 255},   {128, 64, 255},  {192, 192, 192}, {128, 128, 128}};

double luma(const uint8_t* c) { return 0.3 * c[0] + 0.59 * c[1] + 0.11 * c[2]; }

}  // namespace

extern "C" {

// Returns how many rows were filled, 0 when the file cannot be read; the rows after them stay
// black. Rows fill in file order and not by the number that starts the line: a first line "5 10 20
// 30" fills table[0].
int32_t TqdClr_Load15(const char* folder, int32_t device_id, uint8_t table[15][3]) {
  std::memset(table, 0, 45);
  if (folder == nullptr) return 0;
  char name[300];
  std::snprintf(name, sizeof name, "%s\\%ld%s", folder, static_cast<long>(device_id), ".CLR");
  auto hp = qor::host_path(name);
  if (!hp.ok()) return 0;
  FILE* f = std::fopen(hp.path.c_str(), "r");
  if (f == nullptr) return 0;
  int32_t n = 0;
  char line[256];
  while (n < 15 && std::fgets(line, sizeof line, f) != nullptr) {
    short no = 0;
    int r = 0, g = 0, b = 0;
    // Lines without four numbers, such as headings or blank lines, are passed over and use up no
    // row.
    if (std::sscanf(line, " %hd %d %d %d", &no, &r, &g, &b) != 4) continue;
    table[n][0] = static_cast<uint8_t>(r);
    table[n][1] = static_cast<uint8_t>(g);
    table[n][2] = static_cast<uint8_t>(b);
    ++n;
  }
  std::fclose(f);
  return n;
}

// Colour numbers start at 1. A number outside the table or past the rows loaded gives black, so
// rgb is set in each case.
void TqdClr_Colour15(const uint8_t table[15][3], int32_t count, int32_t colour_no, uint8_t rgb[3]) {
  if (table == nullptr || colour_no < 1 || colour_no > 15 || colour_no > count) {
    rgb[0] = rgb[1] = rgb[2] = 0;
    return;
  }
  std::memcpy(rgb, table[colour_no - 1], 3);
}

// Two devices share one settings file: 12003 uses that of 12001.
int32_t TqdClr_SettingsDevice(int32_t device_id) { return device_id == 12003 ? 12001 : device_id; }

void TqdClr_FullDefaults(TqdFullColour* s) {
  std::memset(s, 0, sizeof *s);
  s->select = 2;
  std::memcpy(s->data_rgb, kDataDefaults, sizeof kDataDefaults);
}

// Loading can also write: missing defaults are put into the file. Returns 0, 1 when a default
// could not be written, or -1 when there is no usable path; s then still holds the defaults set
// first.
int32_t TqdClr_LoadFull(const char* folder, int32_t device_id, TqdFullColour* s) {
  TqdClr_FullDefaults(s);
  if (folder == nullptr) return -1;
  char name[300];
  // An empty folder names the file in the current folder.
  std::snprintf(name, sizeof name, "%s%sH%ld%s", folder, *folder ? "\\" : "",
                static_cast<long>(TqdClr_SettingsDevice(device_id)), ".CLR");
  const qor::HostPath hp = qor::host_path(name);
  if (!hp.ok()) return -1;
  const auto& file = hp.path;
  char buf[512];
  bool written = true;  // every missing default written
  // A value of the information section, its default written when missing.
  const auto number = [&](const char* key, const char* def, int32_t* out) {
    if (qor::ini::get_string(file, "information", key, "", buf, sizeof buf) == 0) {
      // The write stands left of && so that it is tried even after an earlier one failed. The
      // default then goes into buf and is parsed like a stored value.
      written = qor::ini::write_string(file, "information", key, def) && written;
      std::snprintf(buf, sizeof buf, "%s", def);
    }
    long v = 0;
    // Text that is no number leaves the preset value, so select stays at 2.
    if (std::sscanf(buf, "%ld", &v) == 1) *out = static_cast<int32_t>(v);
  };
  int32_t version = 1;
  number("version", "1", &version);
  number("select", "2", &s->select);
  number("select4_mode", "0", &s->select4_mode);
  const auto rgb_of = [&](const char* section, int32_t i, uint8_t out[3]) {
    const std::string key = std::to_string(i + 1);
    // A missing key leaves `out` untouched, which the callers rely on. A value with fewer than
    // three numbers gets 0 for the rest: "255" reads as 255 0 0.
    if (qor::ini::get_string(file, section, key.c_str(), "", buf, sizeof buf) == 0) return false;
    int r = 0, g = 0, b = 0;
    std::sscanf(buf, "%d %d %d", &r, &g, &b);
    out[0] = static_cast<uint8_t>(r);
    out[1] = static_cast<uint8_t>(g);
    out[2] = static_cast<uint8_t>(b);
    return true;
  };
  // Replacement colours are optional: a missing one only clears its flag, and nothing is written
  // for it.
  for (int32_t i = 0; i < 16; ++i) s->has_chg[i] = rgb_of("chg_rgb", i, s->chg_rgb[i]) ? 1 : 0;
  bool complete = true;
  for (int32_t i = 0; i < 16 && complete; ++i) complete = rgb_of("data_rgb", i, s->data_rgb[i]);
  // One missing colour resets the whole section: with 1 to 5 present and 6 missing, all sixteen
  // are written as defaults.
  if (!complete) {
    for (int32_t i = 0; i < 16; ++i) {
      const std::string key = std::to_string(i + 1);
      char value[16];
      std::snprintf(value, sizeof value, "%d %d %d", kDataDefaults[i][0], kDataDefaults[i][1], kDataDefaults[i][2]);
      written = qor::ini::write_string(file, "data_rgb", key.c_str(), value) && written;
    }
    // The colours are read back so that s agrees with the file; where even that fails, the
    // built-in default is used.
    for (int32_t i = 0; i < 16; ++i)
      if (!rgb_of("data_rgb", i, s->data_rgb[i])) std::memcpy(s->data_rgb[i], kDataDefaults[i], 3);
  }
  return written ? 0 : 1;
}

double TqdClr_Hue(uint8_t red, uint8_t green, uint8_t blue) {
  const uint8_t c[3] = {red, green, blue};
  const double y = luma(c);
  // The angle of red and blue, each less the brightness, in degrees. Pure red has y = 76.5, so the
  // angle of 178.5 over -76.5 is about 113.2. Negative angles are moved into 0 to 360 below.
  double h = std::atan2(red - y, blue - y) * 180.0 / M_PI;
  if (h < 0) h += 360.0;
  return h;
}

// Colours with a hue of 0 are compared by brightness and the others by hue; entries of the other
// group are skipped. Returns a number from 1 to 16: the lower one on a tie, and 1 when no entry
// comes closer than the starting distance.
int32_t TqdClr_Nearest(const TqdFullColour* s, const uint8_t rgb[3]) {
  const double h = TqdClr_Hue(rgb[0], rgb[1], rgb[2]);
  const bool grey = h <= 0.00001;
  int32_t best = 1;
  double best_d = grey ? 255.0 : 360.0;
  for (int32_t i = 0; i < 16; ++i) {
    const uint8_t* e = s->data_rgb[i];
    const double he = TqdClr_Hue(e[0], e[1], e[2]);
    const bool egrey = he <= 0.00001;
    if (grey != egrey) continue;
    double d = 0;
    if (grey) {
      d = std::fabs(luma(rgb) - luma(e));
    } else {
      d = std::fabs(h - he);
      // Hues lie on a circle, so the shorter way round counts: 350 and 10 are 20 apart, not 340.
      if (360.0 - d < d) d = 360.0 - d;
    }
    if (d < best_d) {
      best_d = d;
      best = i + 1;
    }
  }
  return best;
}

// Changes rgb in place. Rule 2 turns white into black, rule 3 turns everything black, and rule 4
// goes through the data colours; any other value of select leaves the colour as it is.
void TqdClr_ApplyRule(const TqdFullColour* s, uint8_t rgb[3]) {
  if (s->select == 2) {
    if (rgb[0] == 255 && rgb[1] == 255 && rgb[2] == 255) rgb[0] = rgb[1] = rgb[2] = 0;
  } else if (s->select == 3) {
    rgb[0] = rgb[1] = rgb[2] = 0;
  } else if (s->select == 4) {
    // In mode 0 only an exact match is replaced, and a colour without a match or without a
    // replacement stays. The other branch always changes to a table colour: the nearest one's
    // replacement, or that data colour itself.
    if (s->select4_mode == 0) {
      for (int32_t i = 0; i < 16; ++i)
        if (std::memcmp(s->data_rgb[i], rgb, 3) == 0) {
          if (s->has_chg[i]) std::memcpy(rgb, s->chg_rgb[i], 3);
          return;
        }
    } else {
      const int32_t i = TqdClr_Nearest(s, rgb) - 1;
      std::memcpy(rgb, s->has_chg[i] ? s->chg_rgb[i] : s->data_rgb[i], 3);
    }
  }
}

// The caller owns the table and gives it back through TqdClr_TableFree.
TqdColourTable* TqdClr_TableCreate(int32_t full_colour) {
  auto* t = new TqdColourTable;
  t->capacity = full_colour ? 256 : 16;
  return t;
}

void TqdClr_TableFree(TqdColourTable* table) { delete table; }

// Returns the colour's number from 1, or 0 when there is no table or a new colour finds it full. A
// full table still takes records for colours it holds. A record of 0 or less adds the colour
// alone.
int32_t TqdClr_TableAdd(TqdColourTable* t, const uint8_t rgb[3], int32_t record) {
  if (t == nullptr) return 0;
  int32_t index = 0;
  for (size_t i = 0; i < t->entries.size() && index == 0; ++i)
    if (std::memcmp(t->entries[i].rgb, rgb, 3) == 0) index = static_cast<int32_t>(i) + 1;
  if (index == 0) {
    if (static_cast<int32_t>(t->entries.size()) >= t->capacity) return 0;
    TqdColourTable::Entry e{{rgb[0], rgb[1], rgb[2]}, {}};
    t->entries.push_back(std::move(e));
    index = static_cast<int32_t>(t->entries.size());
  }
  if (record > 0) t->entries[static_cast<size_t>(index - 1)].records.push_back(record);
  return index;
}

int32_t TqdClr_TableCount(const TqdColourTable* t) { return t ? static_cast<int32_t>(t->entries.size()) : 0; }

// A number outside the table gives white along with -1, so rgb is set in each case.
int32_t TqdClr_TableColour(const TqdColourTable* t, int32_t i, uint8_t rgb[3]) {
  if (t == nullptr || i < 1 || i > TqdClr_TableCount(t)) {
    rgb[0] = rgb[1] = rgb[2] = 255;
    return -1;
  }
  std::memcpy(rgb, t->entries[static_cast<size_t>(i - 1)].rgb, 3);
  return 0;
}

int32_t TqdClr_TableRecordCount(const TqdColourTable* t, int32_t i) {
  if (t == nullptr || i < 1 || i > TqdClr_TableCount(t)) return 0;
  return static_cast<int32_t>(t->entries[static_cast<size_t>(i - 1)].records.size());
}

// The count is 0 for a null table or a bad colour number, so this one test covers those as well. 0
// can safely mean "no such record", as TqdClr_TableAdd stores only positive ones.
int32_t TqdClr_TableRecord(const TqdColourTable* t, int32_t i, int32_t k) {
  if (k < 1 || k > TqdClr_TableRecordCount(t, i)) return 0;
  return t->entries[static_cast<size_t>(i - 1)].records[static_cast<size_t>(k - 1)];
}

}  // extern "C"
