// Module state of DFACCESS and the helpers its parts share.
#pragma once

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "dfaccess/dfaccess.h"
#include "drawfile/format.h"
#include "drawfile/store.h"
#include "number_index.h"

namespace dfa {

namespace df = drawfile;
namespace fs = std::filesystem;

struct ExItem {
  uint8_t kind = 0;
  uint8_t deleted = 1;
  int16_t number = 0;
};

struct ExKindIndex {
  std::vector<int32_t> ids;                    // directory order
  NumberIndex by_no;                           // live records by number
  int32_t live = 0;
  int32_t highest = 0;
};

// One open drawing per process.
struct State {
  bool open = false;
  fs::path path;
  bool prot = false;
  int fd = -1;
  int work_fd = -1;
  fs::path work_path;

  df::PageStore store;
  uint32_t held_pages = 0;  // whole pages of the file as opened
  int32_t open_count = 0;   // element count at open
  df::PageMap map;
  df::AreaTable at{};
  df::Directory elem, attr, layer, vfield, exd;

  df::HeaderBlock hdr{};
  bool hdr_changed = false;
  df::ImageBlock img{};
  bool img_changed = false;
  df::VersionStamp stamp{};

  uint8_t mode[2048] = {};
  bool mode_changed = false;

  bool not_update = false;
  bool unsynced = false;  // db_save_unsynced: the close's save is not synced
  bool converted = false;
  bool wrote = false;  // a db_put happened since open or the last move
  // An element moved to the end of the element area by a growing write,
  // and where it lay: a write refused for want of pages puts it back.
  struct Moved {
    int32_t id = 0;
    uint16_t page = 0, off = 0, len = 0;
  } moved;

  // extended-data index
  std::vector<ExItem> ex_items;  // by directory id
  ExKindIndex ex_kind[256];
  std::unordered_map<int32_t, int32_t> ex_layer_map;  // kind 15: layer -> id
  std::unordered_map<int32_t, int32_t> ex_prim_map;   // kind 16: element -> id
  std::vector<uint8_t> ex_pending[256];               // bytes kept by db_put_ex

  // definition tables
  uint8_t colors[513][4] = {};
  int16_t pens[4096][2] = {};
  float widths[17] = {};
  uint8_t pixels[17] = {};
  int nwidth = 1;

  // layer statistics
  int32_t layer_low_id = 0;
};

extern State g;

// -------------------------------------------------- element area and directory
inline void elem_read(df::AreaPos& p, void* buf, size_t n) { g.map.read(df::kAreaElem, p, buf, n); }
void elem_write(df::AreaPos& p, const void* buf, size_t n);
// Validated read of an element entry (an invalid entry is reset and written back).
df::PrmEntry prm_get(int32_t id);
void prm_put(int32_t id, const df::PrmEntry& e);
// Bring an entry up to date from its element's data.
void prm_refresh(int32_t id);
int32_t prm_last_id();
// The bytes of a logical page of the element area as PageMap::held gives
// them, looked up once while no page changed (a change to the page map is
// a page write too): a walk reads element after element from one page.
const uint8_t* elem_page(uint16_t logical);
// Read a whole element's data; false when it has none or is deleted.
bool elem_data(int32_t id, std::vector<uint8_t>& out, bool allow_deleted = false);

// -------------------------------------------------- cursor
void cur_end_pending(dfa_dbcb* cb);
void cur_first(dfa_dbcb* cb);
uint8_t cur_get(dfa_dbcb* cb, void* buf, int16_t count);  // db_get on an open drawing
// Where `count` bytes of a new element go when db_put would write them in
// place (inside a page of the element area changed already: the common
// append); nullptr when it takes another way. The drawing is open.
uint8_t* cur_append_room(dfa_dbcb* cb, int32_t count);
// After `count` bytes were written where cur_append_room said: the cursor,
// the area's end and the store as db_put leaves them.
void cur_appended(dfa_dbcb* cb, int32_t count);

// -------------------------------------------------- extended data
void ex_open();
void ex_close();
int32_t ex_append(int kind, const void* data, size_t len, int16_t number);
int32_t ex_append_auto(int kind, const void* data, size_t len);  // number highest + 1
bool ex_entry(int32_t id, df::ExdEntry& e);
bool ex_read(int32_t id, std::vector<uint8_t>& out);
void ex_rewrite(int32_t id, const void* data, size_t len);
void ex_delete(int32_t id);
int32_t ex_find(int kind, int16_t number);
int32_t ex_nth_live(int kind, int32_t n);  // n from 1
int16_t name_put(std::string_view text);
bool name_get(int16_t number, std::string& out);
int32_t ex_prim_header(int32_t element);
int32_t ex_layer_record(int32_t layer);
void ex_map_layer(int32_t layer, int32_t id);
void ex_unmap_layer(int32_t layer);
void ex_put_records(int kind, const void* data, size_t n_records);  // over records 1..n
void ex_delete_from(int kind, size_t keep);                        // live records after the first `keep`
std::vector<int32_t> ex_live_ids(int kind);
void ex_get_all(int kind, std::vector<uint8_t>& out);

// -------------------------------------------------- attributes
void att_reset_caches();
// Stays the same while no attribute entry changed and the pages the
// answers of find-or-add were read from were not written: the attribute
// calls then answer again what they answered (nothing is added for values
// found before).
uint64_t att_answers_generation();
void att_convert_all(int conversion);

// -------------------------------------------------- definition tables
void def_defaults();
void def_load_from_drawing();
void def_store_to_drawing();
int16_t def_load_file(int kind, const char* path);
void pen_info(int pen, int16_t& colour, int16_t& width);

// -------------------------------------------------- layers
void layer_open();
void layer_companions_from_records();

// -------------------------------------------------- header and friends
void hdr_open();
void hdr_close();
void mode_check();
void gnames_to_ex();
void vfield_open();

// -------------------------------------------------- elements
void dim_convert_old();
void arrows_reset();

// -------------------------------------------------- text helpers
std::string fixed_text(const char* src, size_t width);  // without trailing blanks
std::string pstr(const uint8_t* p, size_t cap = 255);
void set_pstr(uint8_t* p, std::string_view s, size_t cap);
std::string zstr(const char* z, size_t cap = 257);
void set_zstr(char* dst, std::string_view s, size_t cap);  // cap includes the zero
size_t safe_len(std::string_view s, size_t max);

// -------------------------------------------------- contexts
void ctx_release_all();

}  // namespace dfa

#define DFA_NEED_OPEN(...) \
  do {                     \
    if (!::dfa::g.open) return __VA_ARGS__; \
  } while (0)
