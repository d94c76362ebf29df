// Layers (directory chain in area 1) and extended layers (extended-data
// records).
#include <cmath>
#include <map>

#include "internal.h"
#include "qcore/record.h"
#include "qcore/text.h"

namespace dfa {
namespace {

// Keys outlive deletion: a deleted layer keeps its key here, and only the negative number in its
// directory entry marks it as gone. A hit therefore proves nothing until the entry's sign has been
// checked, as live_id does.
std::map<int, int32_t> by_abs;  // absolute layer number -> directory id

df::LayerDirEntry entry(int32_t id) {
  df::LayerDirEntry e{};
  g.layer.read(id, &e);
  return e;
}

// Records are 94 bytes, packed without regard to page ends, with page and offset both counted from
// 1. Id 22 starts at byte 1974, giving page 1 offset 1975, and runs over into page 2; id 23 starts
// at page 2 offset 21.
df::AreaPos rec_pos(int32_t id) {
  size_t at = size_t(id - 1) * 94;
  return df::AreaPos{uint16_t(at / 2048 + 1), uint16_t(at % 2048 + 1)};
}

df::LayerRecord record(int32_t id) {
  df::LayerRecord r{};
  df::AreaPos p = rec_pos(id);
  g.map.read(df::kAreaLayer, p, &r, sizeof r);
  return r;
}

void write_record(int32_t id, const df::LayerRecord& r) {
  df::AreaPos p = rec_pos(id);
  g.map.write(df::kAreaLayer, p, &r, sizeof r, &g.layer.desc());
}

// Returns 0 for an unknown layer and for a deleted one, whose entry holds -layer and so fails the
// comparison.
int32_t live_id(int layer) {
  auto f = by_abs.find(layer);
  if (f == by_abs.end()) return 0;
  return entry(f->second).layer == layer ? f->second : 0;
}

// The default number derived from the layer cycles through 2 to 11: layer 1 gives 2, layer 10
// gives 11, layer 11 gives 2 again.
df::ExLayerCompanion companion_defaults(int16_t layer, const std::string& name) {
  return df::ExLayerCompanion{layer, name_put(name), -1, int16_t(((layer - 1) % 10) + 2), 1, 1};
}

// The companion record of a layer; created with the defaults when missing.
df::ExLayerCompanion companion(int16_t layer, const std::string& name, int32_t& id) {
  id = ex_find(df::kExLayer, layer);
  std::vector<uint8_t> rec;
  // A record shorter than the structure counts as missing, so ld_rec never reads past the buffer.
  if (id && ex_read(id, rec) && rec.size() >= sizeof(df::ExLayerCompanion))
    return qor::ld_rec<df::ExLayerCompanion>(rec.data());
  // Even a pure query such as rep_layer_ex2 can reach this point and add a record to the drawing.
  df::ExLayerCompanion c = companion_defaults(layer, name);
  id = ex_append(df::kExLayer, &c, sizeof c, layer);
  return c;
}

void put_companion(int32_t id, const df::ExLayerCompanion& c) { ex_rewrite(id, &c, sizeof c); }

// Creates or redefines a layer and returns its directory id, or 0 when refused; callers touch the
// companion record only after a non-zero result.
int32_t define(int16_t layer, const std::string& name, int16_t v1, int16_t v2, const void* block) {
  if (layer < 1) return 0;
  int32_t id = 0;
  auto f = by_abs.find(layer);
  if (f != by_abs.end()) {
    id = f->second;
    df::LayerDirEntry e = entry(id);
    // Writing the positive number back revives a deleted layer under its old id. Its place in the
    // chain is still right, so e.next is left alone, and an entry that is already correct is not
    // written again.
    if (e.layer != layer || e.index != id || e.mark != df::kLayerEntryMark) {
      e.layer = layer;
      e.index = uint16_t(id);
      e.mark = df::kLayerEntryMark;
      g.layer.write(id, &e);
    }
  } else {
    // A full drawing takes no layer it cannot keep: its entry and its
    // record find their pages, or nothing changes.
    const int32_t link = g.layer.new_id_pages();
    if (link < 0 || !g.map.room(df::kAreaLayer, rec_pos(df::next_dir_id(g.layer.count(), 256)), sizeof(df::LayerRecord),
                                uint32_t(link)))
      return 0;
    id = g.layer.new_id();
    if (id > 0x7FFF) return 0;
    df::LayerDirEntry e{uint16_t(id), layer, df::kLayerEntryMark, 0};
    // The chain runs in ascending layer number, deleted layers included. With layers 1 and 5
    // present, defining 3 points the new entry at 5's id and 1's entry at the new id. The highest
    // layer keeps next at 0. by_abs gets the new key only afterwards, so both neighbours are
    // looked up among the old layers.
    auto next = by_abs.upper_bound(layer);
    if (next != by_abs.end()) e.next = uint16_t(next->second);
    if (next != by_abs.begin()) {
      auto prev = std::prev(next);
      df::LayerDirEntry pe = entry(prev->second);
      pe.next = uint16_t(id);
      g.layer.write(prev->second, &pe);
    }
    g.layer.write(id, &e);
    by_abs[layer] = id;
  }
  // The record is built from zero, so redefining a layer with a null block replaces its former
  // block with zeros.
  df::LayerRecord r{};
  r.layer = layer;
  qor::put_fixed(r.name, 16, name);
  r.v1 = v1;
  r.v2 = v2;
  if (block) std::memcpy(r.block, block, 72);
  write_record(id, r);
  return id;
}

bool block_of(int16_t layer, double b[9]) {
  int32_t id = live_id(layer);
  if (!id) return false;
  df::LayerRecord r = record(id);
  std::memcpy(b, r.block, 72);
  return true;
}

}  // namespace

void layer_open() {
  by_abs.clear();
  int32_t c = std::min(g.layer.count(), g.layer.reachable_limit());
  for (int32_t id = 1; id <= c && id <= 0x7FFF; ++id) {
    // Ids that are multiples of 256 are not used for layers.
    if (id % 256 == 0) continue;
    if (!g.layer.reachable(id)) {
      // Jumps to the end of the unreachable group of 256; the loop's increment then enters the
      // next one. From id 300 this gives 512, and the scan goes on at 513.
      id = ((id - 1) / 256 + 1) * 256;
      continue;
    }
    df::LayerDirEntry e = entry(id);
    if (e.layer == 0) continue;
    // Deleted layers are entered too, under their positive number, so that define can revive them.
    // If two entries carry the same number, emplace keeps the one with the lower id.
    by_abs.emplace(std::abs(int(e.layer)), id);
  }
}

void layer_companions_from_records() {
  for (auto& [abs, id] : by_abs) {
    // The map is in ascending order, so the first number above 999 ends the work.
    if (abs > 999) break;
    if (entry(id).layer <= 0) continue;
    df::LayerRecord r = record(id);
    int32_t cid;
    // Called for its side effect of creating a missing companion; the returned values are not
    // needed.
    companion(int16_t(abs), fixed_text(r.name, 16), cid);
  }
}

}  // namespace dfa

using namespace dfa;

extern "C" {

void def_layer(dfa_dbcb*, int16_t layer, const uint8_t* name, int16_t v1, int16_t v2, const void* block72) {
  DFA_NEED_OPEN();
  std::string nm = pstr(name, 19);
  if (!define(layer, nm, v1, v2, block72)) return;
  int32_t cid;
  df::ExLayerCompanion c = companion(layer, nm, cid);
  // A companion that already existed keeps its other fields; only the name reference is replaced,
  // cut to the 16 characters that the layer record holds.
  c.note_no = name_put(fixed_text(nm.data(), std::min<size_t>(nm.size(), 16)));
  put_companion(cid, c);
}

void def_layer_ex2(dfa_dbcb*, int16_t layer, const char* name, int16_t flag, int16_t v1, int16_t v2,
                   const void* block72, int16_t colour, int16_t value) {
  DFA_NEED_OPEN();
  std::string nm = zstr(name, 256);
  nm.resize(safe_len(nm, 16));
  if (!define(layer, nm, v1, v2, block72)) return;
  int32_t cid;
  df::ExLayerCompanion c = companion(layer, nm, cid);
  c.note_no = name_put(fixed_text(nm.data(), nm.size()));
  c.colour = colour;
  c.flag = flag == 1 ? 1 : 0;
  c.value = value;
  put_companion(cid, c);
}

// Works like def_layer_ex2 but leaves the companion's value field as it was, or at its default for
// a new companion.
void def_layer_ex(dfa_dbcb* cb, int16_t layer, const char* name, int16_t flag, int16_t v1, int16_t v2,
                  const void* block72, int16_t colour) {
  DFA_NEED_OPEN();
  std::string nm = zstr(name, 256);
  nm.resize(safe_len(nm, 16));
  if (!define(layer, nm, v1, v2, block72)) return;
  int32_t cid;
  df::ExLayerCompanion c = companion(layer, nm, cid);
  c.note_no = name_put(fixed_text(nm.data(), nm.size()));
  c.colour = colour;
  c.flag = flag == 1 ? 1 : 0;
  put_companion(cid, c);
}

void rep_layer(dfa_dbcb*, int16_t layer, uint8_t* name, int16_t* v1, int16_t* v2, void* block72,
               int16_t* status) {
  // Name and status are set to the failure answer before any check, so a closed drawing or a
  // missing layer yields an empty name and status 1. The other outputs stay untouched then.
  if (name) name[0] = 0;
  if (status) *status = 1;
  DFA_NEED_OPEN();
  int32_t id = layer >= 1 ? live_id(layer) : 0;
  if (!id) return;
  df::LayerRecord r = record(id);
  if (name) set_pstr(name, fixed_text(r.name, 16), 16);
  if (v1) *v1 = r.v1;
  if (v2) *v2 = r.v2;
  if (block72) std::memcpy(block72, r.block, 72);
  if (status) *status = 0;
}

void rep_layer_ex2(dfa_dbcb*, int16_t layer, char* name, int16_t* colour, int16_t* value, int16_t* v1,
                   int16_t* v2, void* block72, uint8_t* flag, int16_t* status) {
  if (name) name[0] = 0;
  if (status) *status = 1;
  DFA_NEED_OPEN();
  int32_t id = layer >= 1 ? live_id(layer) : 0;
  if (!id) return;
  df::LayerRecord r = record(id);
  std::string nm = fixed_text(r.name, 16);
  int32_t cid;
  df::ExLayerCompanion c = companion(layer, nm, cid);
  std::string note;
  // The name kept through the companion can be longer than the 16 characters of the layer record,
  // so it takes precedence when it is present and not empty.
  if (c.note_no > 0 && name_get(c.note_no, note) && !note.empty()) nm = note;
  if (name) set_zstr(name, nm, 258);
  int16_t pc, pw;
  // Colour and v2 are answered from the pen table with the layer number as pen, not from the
  // companion's colour or the record's v2 that rep_layer reports.
  pen_info(layer, pc, pw);
  if (colour) *colour = pc;
  if (value) *value = c.value;
  if (v1) *v1 = r.v1;
  if (v2) *v2 = pw;
  if (block72) std::memcpy(block72, r.block, 72);
  if (flag) *flag = c.flag;
  if (status) *status = 0;
}

void rep_layer_ex(dfa_dbcb* cb, int16_t layer, char* name, int16_t* colour, int16_t* v1, int16_t* v2,
                  void* block72, uint8_t* flag, int16_t* status) {
  rep_layer_ex2(cb, layer, name, colour, nullptr, v1, v2, block72, flag, status);
}

void rep_layer_note(dfa_dbcb*, int16_t layer, char* text) {
  if (text) text[0] = 0;
  DFA_NEED_OPEN();
  // Looks the companion up directly instead of through companion(), so asking for a note never
  // creates a record. The layer's directory entry is not consulted.
  int32_t id = ex_find(df::kExLayer, layer);
  std::vector<uint8_t> rec;
  if (!id || !ex_read(id, rec) || rec.size() < sizeof(df::ExLayerCompanion)) return;
  auto c = qor::ld_rec<df::ExLayerCompanion>(rec.data());
  std::string note;
  if (c.note_no > 0) name_get(c.note_no, note);
  if (text) set_zstr(text, note, 258);
}

void def_layer_note(dfa_dbcb*, int16_t layer, const char* text) {
  DFA_NEED_OPEN();
  if (layer < 1) return;
  // The layer need not be defined: without a live entry the name stays empty, and the companion is
  // still created to carry the note.
  std::string nm;
  if (int32_t id = live_id(layer)) nm = fixed_text(record(id).name, 16);
  int32_t cid;
  df::ExLayerCompanion c = companion(layer, nm, cid);
  c.note_no = name_put(zstr(text, 257));
  put_companion(cid, c);
}

int16_t del_layer(dfa_dbcb*, int16_t layer) {
  DFA_NEED_OPEN(1);
  int32_t id = layer >= 1 ? live_id(layer) : 0;
  if (!id) return 1;
  df::LayerDirEntry e = entry(id);
  // Deletion only negates the number: layer 7 becomes -7. Record, chain link and by_abs key stay,
  // which is what lets define bring the layer back under the same id.
  e.layer = int16_t(-layer);
  g.layer.write(id, &e);
  return 0;
}

void max_layer(dfa_dbcb*, int16_t* max) {
  // Deleted layers count as well, since their keys remain in by_abs. The open test matters because
  // by_abs is refilled only by layer_open.
  if (max) *max = g.open && !by_abs.empty() ? int16_t(by_abs.rbegin()->first) : 0;
}

void get_lyno(dfa_dbcb*, int16_t* layer) {
  DFA_NEED_OPEN();
  // Finds the lowest number without a live layer by walking upwards until a gap shows. Live layers
  // 1, 2 and 4 give 3; if 2 is deleted, it is skipped and the answer is 2.
  int want = 1;
  for (auto& [abs, id] : by_abs) {
    if (entry(id).layer <= 0) continue;
    if (abs != want) break;
    ++want;
  }
  if (layer) *layer = int16_t(want);
}

void nxt_layer(dfa_dbcb*, int16_t layer, int16_t* next, int16_t* status) {
  if (status) *status = 1;
  DFA_NEED_OPEN();
  // The search is strictly above the given number, so passing 0 or a negative value starts a walk
  // and passing each result back continues it. Status stays 1 once no live layer follows.
  for (auto it = by_abs.upper_bound(layer < 0 ? 0 : layer); it != by_abs.end(); ++it) {
    if (entry(it->second).layer <= 0) continue;
    if (next) *next = int16_t(it->first);
    if (status) *status = 0;
    return;
  }
}

void trnwp(dfa_dbcb*, int16_t layer, double x, double y, double* X, double* Y) {
  double b[9];
  if (!g.open || !block_of(layer, b)) {
    if (X) *X = x;
    if (Y) *Y = y;
    return;
  }
  // Shifts by b[0] and b[1], scales by b[2] and b[3], rotates by b[4] radians, then scales by b[5]
  // and b[6] and shifts by b[7] and b[8]. With b[0]=10, b[2]=2, no rotation, b[5]=1 and b[7]=100,
  // x=15 gives X=110. Without a live layer the point passes through unchanged.
  double c = (x - b[0]) * b[2], e = (y - b[1]) * b[3], a = b[4];
  if (X) *X = (c * std::cos(a) - e * std::sin(a)) * b[5] + b[7];
  if (Y) *Y = (e * std::cos(a) + c * std::sin(a)) * b[6] + b[8];
}

void trnpw(dfa_dbcb*, int16_t layer, double x, double y, double* X, double* Y) {
  double b[9];
  if (!g.open || !block_of(layer, b)) {
    if (X) *X = x;
    if (Y) *Y = y;
    return;
  }
  // Undoes trnwp step by step in reverse order, so X=110 from the example there returns to 15.
  // Here c holds the y part and e the x part, the other way round from trnwp.
  double c = (y - b[8]) / b[6], e = (x - b[7]) / b[5], a = b[4];
  if (X) *X = (c * std::sin(a) + e * std::cos(a)) / b[2] + b[0];
  if (Y) *Y = (c * std::cos(a) - e * std::sin(a)) / b[3] + b[1];
}

// Stores a text as a two-byte length followed by its bytes and returns the number it is kept
// under. A known number is rewritten in place; 0 or a number not found takes the highest number
// plus 1, which the caller must keep.
static int32_t put_text(int32_t no, const char* text) {
  std::string t = zstr(text, 257);
  std::vector<uint8_t> rec(2 + t.size());
  qor::st_i16(rec.data(), int16_t(t.size()));
  std::memcpy(rec.data() + 2, t.data(), t.size());
  if (int32_t id = no > 0 ? ex_find(df::kExBody, int16_t(no)) : 0) {
    ex_rewrite(id, rec.data(), rec.size());
    return no;
  }
  int16_t n = int16_t(g.ex_kind[df::kExBody].highest + 1);
  ex_append(df::kExBody, rec.data(), rec.size(), n);
  return n;
}

static void get_text(int32_t no, char* out) {
  if (!out) return;
  out[0] = 0;
  std::vector<uint8_t> rec;
  int32_t id = no > 0 ? ex_find(df::kExBody, int16_t(no)) : 0;
  if (!id || !ex_read(id, rec) || rec.size() < 2) return;
  // The stored length is held between 0 and the bytes really present: a length of 10 in a 6-byte
  // record yields 4 characters.
  size_t n = std::min<size_t>(size_t(std::max<int16_t>(qor::ld_i16(rec.data()), 0)), rec.size() - 2);
  set_zstr(out, std::string_view(reinterpret_cast<const char*>(rec.data() + 2), n), 258);
}

int16_t db_put_exlayer(dfa_dbcb*, int32_t layer, const char* text1, int16_t v1, int16_t v2, const void* block72,
                       const char* text2, int16_t v3, int16_t v4, uint8_t display) {
  DFA_NEED_OPEN(-1);
  int32_t id = ex_layer_record(layer);
  df::ExLayerRecord r{};
  std::vector<uint8_t> rec;
  // The old record is loaded first so that its text numbers are reused and a null block72 keeps
  // the former block, unlike define, which clears it.
  if (id && ex_read(id, rec) && rec.size() >= sizeof r) r = qor::ld_rec<df::ExLayerRecord>(rec.data());
  r.layer = layer;
  r.text1_no = put_text(id ? r.text1_no : 0, text1);
  r.v1 = v1;
  r.v2 = v2;
  if (block72) std::memcpy(r.block, block72, 72);
  r.text2_no = put_text(id ? r.text2_no : 0, text2);
  r.v3 = v3;
  r.v4 = v4;
  r.display = display;
  if (id) ex_rewrite(id, &r, sizeof r);
  else ex_append_auto(df::kExLayerEx, &r, sizeof r);
  return 0;
}

int16_t db_get_exlayer(dfa_dbcb*, int32_t layer, char* text1, int16_t* v1, int16_t* v2, void* block72,
                       char* text2, int16_t* v3, int16_t* v4, uint8_t* display) {
  DFA_NEED_OPEN(-1);
  int32_t id = ex_layer_record(layer);
  std::vector<uint8_t> rec;
  // On failure none of the outputs is written, the text buffers included.
  if (!id || !ex_read(id, rec) || rec.size() < sizeof(df::ExLayerRecord)) return -1;
  auto r = qor::ld_rec<df::ExLayerRecord>(rec.data());
  get_text(r.text1_no, text1);
  get_text(r.text2_no, text2);
  if (v1) *v1 = r.v1;
  if (v2) *v2 = r.v2;
  if (block72) std::memcpy(block72, r.block, 72);
  if (v3) *v3 = r.v3;
  if (v4) *v4 = r.v4;
  if (display) *display = r.display;
  return 0;
}

void db_get_max_exlayer(dfa_dbcb*, int32_t* max) {
  int32_t m = 0;
  if (g.open)
    for (auto& [layer, id] : g.ex_layer_map) m = std::max(m, layer);
  if (max) *max = m;
}

int16_t db_del_exlayer(dfa_dbcb*, int32_t layer) {
  DFA_NEED_OPEN(-1);
  int32_t id = ex_layer_record(layer);
  if (!id) return -1;
  ex_delete(id);
  // The map entry has to go with the record, because db_get_max_exlayer takes its answer from the
  // map's keys.
  ex_unmap_layer(layer);
  return 0;
}

}  // extern "C"
