// Internals of the relational tables shared by their source files: the
// layout of the caller's control block and of the table file, the open-table
// objects of the process and the routines the files call in one another.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "qcore/record.h"
#include "y4rdbhea/y4rdbhea.h"

namespace rdb {

namespace fs = std::filesystem;
using qor::ld_i16;
using qor::ld_i32;
using qor::ld_u16;
using qor::ld_u32;
using qor::st_i16;
using qor::st_i32;
using qor::st_u16;
using qor::st_u32;

// ------------------------------------------------------------ block layout

constexpr char kMagic[4] = {'R', 'D', 'B', '1'};
constexpr size_t kSerialAt = 4;      // u32: serial of the open table
constexpr size_t kIndexSelAt = 8;    // i16: the block's index order, 0 none
constexpr size_t kStateAt = 10;      // u8: position state
constexpr size_t kShadowRecAt = 12;  // i32: record number as we last wrote it
constexpr size_t kShadowSelAt = 16;  // i16: order the position key belongs to
constexpr size_t kPosKeyAt = 500;    // u8 length + 255 bytes: key of the position

enum PosState : uint8_t { kUnset = 0, kOn = 1, kEof = 2, kBof = 3 };

// ------------------------------------------------------------- file layout

constexpr uint8_t kDbfVersion = 0x03;     // dBASE III, no memo file
constexpr uint8_t kLanguageCp932 = 0x13;  // language driver: Japanese Shift-JIS
constexpr size_t kGenAt = 16;             // u32 change counter (multi-user area)
constexpr size_t kTagAt = 20;             // u32 identity of the table, set when made
constexpr size_t kDateMarkAt = 31;        // in a field descriptor: 'D' for a date kept as "N"
constexpr int kMaxKey = 255;

struct Field {
  std::string name;  // as stored, without trailing blanks
  char type;         // 'R' for the file's 'F'
  uint8_t width, dec;
  uint32_t off;  // within the record buffer (the record without its mark)
  bool is_int() const { return (type == 'N' && dec == 0) || type == 'D'; }
  bool is_real() const { return type == 'R' || (type == 'N' && dec > 0); }
};

struct Entry {
  std::string key;
  int32_t rec;
};
struct EntryLess {
  bool operator()(const Entry& a, const Entry& b) const {
    int c = a.key.compare(b.key);  // bytes compared unsigned
    return c < 0 || (c == 0 && a.rec < b.rec);
  }
};
using EntrySet = std::set<Entry, EntryLess>;

struct Order {
  std::vector<int> fields;  // 0-based
  int width = 0;
  fs::path file;  // index file; empty for an order kept in memory only
  int refs = 0;   // blocks that opened it as their index
  bool dirty = false;
  EntrySet set;
};

struct Table {
  uint32_t serial = 0;
  fs::path path;
  dev_t dev = 0;
  ino_t ino = 0;
  int fd = -1;
  int head_slot = -1;  // the mapping of the file's first page (rdb_headmap.cpp); -1: none
  bool writable = false;
  bool locked = false;  // this process holds the table's exclusive lock
  // The file ends with the end mark right after the last record, as our last
  // add left it (false when not known: after an open or another's write).
  bool ends_clean = false;
  int opens = 0;
  uint8_t head[32] = {};
  uint32_t hlen = 0, rlen = 0;  // rlen counts the deletion mark
  int32_t nrecs = 0;
  uint32_t gen = 0;
  // Record images (deletion mark first) read from the file while its
  // header held this nrecs and gen, in blocks of kCacheRecords records; a
  // block holds the records of it up to `upto` (what the file held when it
  // was read). Emptied when the header changes.
  struct CachedBlock {
    std::unique_ptr<uint8_t[]> bytes;
    int32_t upto = 0;
  };
  mutable std::vector<CachedBlock> cache;
  mutable size_t cached_blocks = 0;
  std::vector<Field> fields;
  std::vector<uint8_t> live;  // per record, 1 when not deleted
  int32_t live_count = 0;
  std::vector<std::unique_ptr<Order>> orders;  // selector = position + 1
};

struct Registry {
  std::recursive_mutex mu;
  std::map<uint32_t, std::unique_ptr<Table>> tables;
  uint32_t next_serial = 1;
  int depth = 0;              // calls in progress (a call may call another)
  const Table* shared = nullptr;  // the table read under a shared lock in this call
};

Registry& reg();

enum class Prefer { Name, Number };

struct Cur {
  RDB_TABLE_BLOCK* b;
  Table* t;
  Order* o;  // null: record order
  int16_t sel;
};

// The exclusive lock of a writing call. A shared lock the call took before
// is turned into it, and gone with it.
struct FileLock {
  Table& t;
  explicit FileLock(Table& tab);
  ~FileLock();
};

// file layout, header and records on disk (rdb_file.cpp)
bool pread_all(int fd, void* buf, size_t n, off_t at);
bool pwrite_all(int fd, const void* buf, size_t n, off_t at);
void stamp_date(uint8_t* head);
int32_t resolve_path(const uint8_t* name, fs::path& out);
int32_t read_header(int fd, Table& t);
int32_t scan_live(Table& t);
bool read_record(const Table& t, int32_t rec, uint8_t* raw);
void drop_cache(const Table& t);
bool write_file_atomic(const fs::path& path, const std::vector<uint8_t>& bytes);
int32_t validate_defs(int32_t count, const RDB_FIELD_DEF* defs, std::vector<Field>& fields);
int32_t generate(int32_t count, const RDB_FIELD_DEF* defs, const uint8_t* name);
int32_t write_record(Table& t, int32_t rec, const uint8_t* raw, const uint8_t* old);

// orders and index files (rdb_order.cpp)
std::string key_of(const Table& t, const Order& o, const uint8_t* data);
int32_t build_order(Table& t, Order& o);
bool save_index(const Table& t, Order& o);
bool load_index(const Table& t, Order& o);
// Keeps a saved order of a table being closed (rdb_order.cpp).
void keep_order(const Table& t, Order& o);
bool parse_fields(const Table& t, std::string_view spec, Prefer prefer, std::vector<int>& out);
int32_t order_for(Table& t, const std::vector<int>& fields, const fs::path& file, int16_t& sel);
void mark_dirty(Table& t);

// the header seen through a mapping of the file (rdb_headmap.cpp)
void map_head(Table& t);
void unmap_head(Table& t);
// The 32 header bytes as the file holds them; false when the table has no
// mapping (or lost it to a file cut short): read them with pread.
bool mapped_head(const Table& t, uint8_t head[32]);

// open tables, locking and change detection (rdb_share.cpp)
void hold_shared(const Table& t);
void release_shared();
Table* table_of(const RDB_TABLE_BLOCK* b);
void close_table(Table* t);
int32_t refresh(Table& t);
Table* open_table_at(const fs::path& p);
int32_t open_table(RDB_TABLE_BLOCK* b, const uint8_t* name);

// positions (rdb_cursor.cpp)
uint8_t* bb(Cur& c);
void set_pos(Cur& c, PosState s, int32_t rec, const std::string& key);
void set_eof(Cur& c);
void set_on_entry(Cur& c, const Entry& e);
int32_t cursor(RDB_TABLE_BLOCK* b, Cur& c, bool sync = true);
int32_t go_top(Cur& c);
int32_t step(Cur& c, bool forward);
int32_t settle(Cur& c);
void clear_block(RDB_TABLE_BLOCK* b);
int32_t switch_order(Cur& c, int16_t sel);
int32_t set_order(RDB_TABLE_BLOCK* b, const uint8_t* spec, Prefer prefer);
int32_t current_record(Cur& c, int32_t& rec);

// values of fields (rdb_values.cpp)
std::string_view text_of(const uint8_t* p);
void put_text(uint8_t* dst, std::string_view s, size_t cap);
int32_t format_field(const Field& f, const void* value, std::string& out);
int32_t get_field(const Field& f, const uint8_t* rec, void* value);
int32_t field_of(Table* t, const uint8_t* name, int& f);
int32_t fields_text(Table* t, const uint8_t* rec, const uint8_t* spec, Prefer prefer,
                    std::string& s);

}  // namespace rdb
