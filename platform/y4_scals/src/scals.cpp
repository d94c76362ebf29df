// Y4_SCALS: the standard's tables, the settings kept with a drawing, the
// layer walk, the creation of a kind's layers and the standard palette.
#include <algorithm>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "qcore/text.h"
#include "tables.h"
#include "y4_scals/y4_scals.h"
#include "y4dbcal/y4dbcal.h"

namespace {

// The settings live in the drawing's mode information, after the arrow
// tables: four 81-byte texts.
constexpr int16_t kSettingsAt = 1724;

// Guards the open count and the walk. SCAD_INIT and SCAD_NAME_REP_STT go on to take the mutex of
// tables.cpp while holding this one, so that order must stay.
std::mutex g_mu;
int g_opened = 0;
// Holds copies, since pointers from layers_of would dangle once the tables are read again in the
// middle of a walk.
std::vector<scals::Layer> g_walk;  // the layers of the running walk
size_t g_walk_at = 0;

std::string text(const uint8_t* field) { return std::string(qor::pstr_view(field)); }
// Null counts as an empty key; longer texts are cut to the 80 bytes a field can hold.
std::string ztext(const char* z) { return z ? std::string(z).substr(0, 80) : std::string(); }
// Clearing all 81 bytes first leaves zeros behind a short text, so equal texts give equal fields
// byte for byte.
void put_field(uint8_t* field, const std::string& s) {
  std::memset(field, 0, 81);
  qor::pstr_set(field, s, 80);
}

// A null block or a negative database id means that no drawing is open.
bool is_open(const uint8_t* dbcb) { return dbcb && qor::ld_i16(dbcb + kDbcalDbIdOffset) >= 0; }

void fill_entry(const scals::Layer& l, STANDARD_LAYER_ENTRY* e) {
  std::memset(e, 0, sizeof *e);
  put_field(e->name, l.name);
  put_field(e->colour_name, l.colour_name);
  e->red = int16_t(l.red), e->green = int16_t(l.green), e->blue = int16_t(l.blue);
  e->line_kind = int16_t(l.line_kind);
  e->group = int16_t(l.group);
}

std::string layer_name(const STD_SETTINGS* s, const scals::Layer& l) {
  const std::string prefix = text(s->layer_prefix);
  return prefix.empty() ? l.name : prefix + "-" + l.name;
}

// The group of each layer: `group` for the kind's first group number, the
// next numbers for the others in order of first appearance.
std::vector<int> groups_of(const std::vector<const scals::Layer*>& layers, int group) {
  // The place of a group number in `seen` is its offset from `group`. Table groups 5, 2, 5 with
  // `group` 4 give 4, 5, 4: the order of appearance counts, not the size of the number.
  std::vector<int> seen, out;
  for (const scals::Layer* l : layers) {
    auto it = std::find(seen.begin(), seen.end(), l->group);
    // The insertion may move the vector's storage, so the iterator is taken anew from its result.
    if (it == seen.end()) it = seen.insert(seen.end(), l->group);
    out.push_back(group + int(it - seen.begin()));
  }
  return out;
}

// Common part of LAYMAKE and LAYMERGE. Layer i of the kind goes to number start + i; with `merge`,
// numbers already in use are skipped and push the later layers up. The answer counts layers
// defined, not numbers passed over.
int32_t make_layers(uint8_t* dbcb, const STD_SETTINGS* s, bool merge, int32_t start, int32_t group,
                    const uint8_t* group_name, int32_t kei, const void* trns72) {
  if (!is_open(dbcb) || s == nullptr) return -1;
  const auto layers = scals::layers_of(text(s->kind_key1), text(s->kind_key2), text(s->drawing_kind));
  // An empty layer list alone does not tell an unknown kind from a kind without layers; this
  // lookup gives -1 for the first, while the second ends with 0.
  if (scals::find_kind(text(s->kind_key1), text(s->kind_key2), text(s->drawing_kind)) < 0) return -1;
  // Without a transform the layers get 72 zero bytes.
  uint8_t block[72] = {};
  if (trns72) std::memcpy(block, trns72, sizeof block);
  const std::vector<int> groups = groups_of(layers, group);
  // Just the first group number is given the name; the groups numbered after it are left as they
  // are.
  if (group_name && group_name[0] > 0) SET_GNAME_EX(dbcb, int16_t(group), qor::to_cstr(group_name).c_str());
  int32_t made = 0, at = start;
  // 999 is the last layer number used. A kind that does not fit is cut short, which the caller can
  // tell from a count below the number of its layers.
  for (size_t i = 0; i < layers.size() && at <= 999; ++i, ++at) {
    if (merge) {
      // A layer of the range that is defined already stays; the standard
      // layer takes the next free number.
      char name[258];
      int16_t colour = 0, v1 = 0, v2 = 0, status = -1;
      uint8_t b[72];
      uint8_t flag = 0;
      // Moves the same `at` as the outer loop, so the next layer starts behind the number found
      // here. With start 31 and layer 32 in use, two layers go to 31 and 33.
      for (;; ++at) {
        if (at > 999) return made;
        REP_LAYER_EX(dbcb, int16_t(at), name, &colour, &v1, &v2, b, &flag, &status);
        // A status other than 0 means the number is not defined and can be taken.
        if (status != 0) break;
      }
    }
    DEF_LAYER_EX(dbcb, int16_t(at), layer_name(s, *layers[i]).c_str(), 1, int16_t(groups[i]), int16_t(kei),
                 block, 1);
    ++made;
  }
  return made;
}

}  // namespace

extern "C" {

void SCAD_INIT() {
  std::lock_guard<std::mutex> lock(g_mu);
  // Just the outermost open drops the cached tables, so an edited table file is picked up there,
  // while nested opens go on with the tables in use.
  if (g_opened++ == 0) scals::forget();
}

void SCAD_FINI() {
  std::lock_guard<std::mutex> lock(g_mu);
  // An extra close leaves the count at 0; below that, the next open would not be seen as the
  // first.
  if (g_opened > 0) --g_opened;
}

bool SCAD_CUR_REP(uint8_t* dbcb, STD_SETTINGS* settings) {
  // Read into a local record, so the caller's settings stay untouched when the answer is false.
  STD_SETTINGS s{};
  if (GET_MODE_INF(dbcb, kSettingsAt, &s, int16_t(sizeof s)) != 0) return false;
  const uint8_t* fields[4] = {s.kind_key1, s.layer_prefix, s.kind_key2, s.drawing_kind};
  bool any = false;
  for (const uint8_t* f : fields) {
    if (f[0] > 80) return false;  // not settings of ours
    any = any || f[0] > 0;
  }
  // Four empty texts count as no settings, so storing an all-empty record reads back as none.
  if (!any) return false;
  *settings = s;
  return true;
}

// Without a "default" record in the table file all four texts come out empty.
void SCAD_DEF_REP(STD_SETTINGS* settings) {
  const scals::Tables& t = scals::tables();
  put_field(settings->kind_key1, t.def_key1);
  put_field(settings->layer_prefix, t.def_prefix);
  put_field(settings->kind_key2, t.def_key2);
  put_field(settings->drawing_kind, t.def_kind);
}

// The fields are rebuilt rather than copied, so stray bytes behind a caller's texts do not reach
// the drawing.
void SCAD_CUR_PUT(uint8_t* dbcb, const STD_SETTINGS* settings) {
  STD_SETTINGS s{};
  put_field(s.kind_key1, text(settings->kind_key1));
  put_field(s.layer_prefix, text(settings->layer_prefix));
  put_field(s.kind_key2, text(settings->kind_key2));
  put_field(s.drawing_kind, text(settings->drawing_kind));
  PUT_MODE_INF(dbcb, kSettingsAt, &s, int16_t(sizeof s));
}

bool SCAD_ZMEN_REP(const char* kind_key1, const char* kind_key2, const char* drawing_kind,
                   SCALS_KIND_ENTRY* entry) {
  const int k = scals::find_kind(ztext(kind_key1), ztext(kind_key2), ztext(drawing_kind));
  if (k < 0) return false;
  std::memset(entry, 0, sizeof *entry);
  // Numbers start at 1: the first kind of the table, at position 0, gets number 1.
  entry->number = k + 1;
  put_field(entry->name, scals::tables().kinds[size_t(k)].name);
  return true;
}

// There is one walk for the whole process; a new start drops the one that is running. An unknown
// kind gives an empty walk, not an error.
void SCAD_NAME_REP_STT(const char* kind_key1, const char* kind_key2, const char* drawing_kind) {
  std::lock_guard<std::mutex> lock(g_mu);
  g_walk.clear();
  for (const scals::Layer* l : scals::layers_of(ztext(kind_key1), ztext(kind_key2), ztext(drawing_kind)))
    g_walk.push_back(*l);
  g_walk_at = 0;
}

bool SCAD_NAME_REP_MDL(STANDARD_LAYER_ENTRY* entry) {
  std::lock_guard<std::mutex> lock(g_mu);
  // Also false before a start and after SCAD_NAME_REP_END, as the walk is empty then.
  if (g_walk_at >= g_walk.size()) return false;
  fill_entry(g_walk[g_walk_at++], entry);
  return true;
}

void SCAD_NAME_REP_END() {
  std::lock_guard<std::mutex> lock(g_mu);
  g_walk.clear();
  g_walk_at = 0;
}

int32_t SCAD_DRAFT_LAYMAKE(uint8_t* dbcb, const STD_SETTINGS* settings, int32_t, int32_t start_layer,
                           int32_t group, const uint8_t* group_name, int32_t kei, const void* trns72) {
  return make_layers(dbcb, settings, false, start_layer, group, group_name, kei, trns72);
}

int32_t SCAD_DRAFT_LAYMERGE(uint8_t* dbcb, const STD_SETTINGS* settings, int32_t, int32_t, int32_t start_layer,
                            int32_t group, const uint8_t* group_name, int32_t kei, const void* trns72) {
  return make_layers(dbcb, settings, true, start_layer, group, group_name, kei, trns72);
}

// Colours that the palette does not list keep their present values.
void SCAD_DEFCLR_PUT(uint8_t* dbcb) {
  for (const scals::PaletteEntry& p : scals::tables().palette) {
    const uint8_t rgbf[4] = {p.red, p.green, p.blue, 0};
    DB_PUT_COLORINFO(dbcb, int16_t(p.number), rgbf);
  }
}

}  // extern "C"

// The layer entry of the windows (windows.cpp).
void scals_fill_entry(const scals::Layer& l, STANDARD_LAYER_ENTRY* e) { fill_entry(l, e); }
