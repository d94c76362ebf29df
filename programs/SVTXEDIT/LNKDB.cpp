// The link database in memory: the store records in file order, each
// table's list of store numbers, and the key index of every table (modules
// LNKDB, DB_MEM, DB_MEM_F and DB_MEMSB).
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <tuple>
#include <vector>

#include "lnkdb.h"
#include "qcore/file_replace.h"
#include "qcore/paths.h"
#include "qcore/text.h"
#include "y4dbcal/files.h"
#include "y4dbcal/y4dbcal.h"

namespace {

struct Db {
  std::string file;                    // suite path; empty: no link database
  std::vector<LNK_STORE> store;        // store record n at n - 1
  std::string tail;                    // bytes after the last whole record
  std::vector<int32_t> tables[svtx::kLnkTables + 1];  // record r -> store number
  // (table, key kind, |key id|) -> the table's records with that key; the
  // smallest, the one loaded first, answers a seek.
  std::map<std::tuple<int32_t, int16_t, int32_t>, std::set<int32_t>> keys;
  bool changed = false;
  bool error = false;
  int32_t cur_table = 1, cur_record = 0;  // cursor of the search by element
};

Db db;

int32_t abs_id(int32_t id) { return id == INT32_MIN ? INT32_MAX : (id < 0 ? -id : id); }

bool valid(int32_t table, int32_t record) {
  return table >= 1 && table <= svtx::kLnkTables && record >= 1 &&
         record <= static_cast<int32_t>(db.tables[table].size());
}

// LNKDB_KEY_SET (LNKDB_KEY_GET is the look-up of SEK_LNKDB).
void index_add(int32_t table, const LNK_REC& r, int32_t record) {
  db.keys[{table, r.key_kind, abs_id(r.key_id)}].insert(record);
}

void index_remove(int32_t table, const LNK_REC& r, int32_t record) {
  auto it = db.keys.find({table, r.key_kind, abs_id(r.key_id)});
  if (it == db.keys.end()) return;
  it->second.erase(record);
  if (it->second.empty()) db.keys.erase(it);
}

void clear() {
  db.store.clear();
  db.tail.clear();
  for (auto& t : db.tables) t.clear();
  db.keys.clear();
  db.changed = false;
  db.error = false;
  db.cur_table = 1;
  db.cur_record = 0;
}

// DB_MEM_F_LOAD.
void load() {
  qor::HostPath p = qor::host_path(db.file);
  if (!p.ok()) return;
  std::ifstream in(p.path, std::ios::binary);
  if (!in) return;
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t n = bytes.size() / sizeof(LNK_STORE);
  db.store.resize(n);
  if (n > 0) std::memcpy(db.store.data(), bytes.data(), n * sizeof(LNK_STORE));
  db.tail = bytes.substr(n * sizeof(LNK_STORE));
  for (size_t i = 0; i < n; ++i) {
    const int16_t t = db.store[i].table;
    if (t < 1 || t > svtx::kLnkTables) continue;
    db.tables[t].push_back(static_cast<int32_t>(i + 1));
    index_add(t, db.store[i].rec, static_cast<int32_t>(db.tables[t].size()));
  }
}

// DB_MEM_F_SAVE.
bool save() {
  qor::HostPath p = qor::host_path(db.file);
  if (!p.ok()) return false;
  std::string bytes(db.store.size() * sizeof(LNK_STORE), '\0');
  if (!db.store.empty()) std::memcpy(bytes.data(), db.store.data(), bytes.size());
  bytes += db.tail;
  return qor::replace_whole(p.path, bytes, ".new");
}

// LNKDB_PID and LNKDB_SRC.
// The search by element id from the record after the cursor.
void search(int32_t pid, int32_t* table, int16_t* key_kind, int32_t* key_id, int32_t* record) {
  *record = -1;
  for (int32_t t = db.cur_table; t <= svtx::kLnkTables; ++t) {
    const auto& recs = db.tables[t];
    for (int32_t r = (t == db.cur_table ? db.cur_record + 1 : 1); r <= static_cast<int32_t>(recs.size()); ++r) {
      const LNK_REC& rec = db.store[recs[r - 1] - 1].rec;
      for (int k = 0; k < 8; ++k) {  // by index: the record is packed
        if (rec.pid[k] != pid) continue;
        db.cur_table = t;
        db.cur_record = r;
        *table = t;
        *key_kind = rec.key_kind;
        *key_id = rec.key_id;
        *record = r;
        return;
      }
    }
  }
  db.cur_table = svtx::kLnkTables + 1;
  db.cur_record = 0;
}

}  // namespace

namespace svtx {

std::string lnkdb_file_name(const std::string& drawing) {
  const size_t n = drawing.size();
  if (n < 2) return {};
  std::string out = drawing;
  // Digits are never the trail byte of a double-byte character.
  for (size_t i = n - 2; i < n; ++i) {
    const char c = drawing[i];
    if (c < '0' || c > '9') return {};
    out[i] = static_cast<char>('A' + (c - '0'));
  }
  return out;
}

}  // namespace svtx

extern "C" {

void STT_LNKDB_NM(uint8_t* /*dbcb*/, const uint8_t* name80) {
  clear();
  std::string name(qor::pstr_view(name80));
  if (!name.empty() && name[0] == '*') {
    uint8_t cb[kDbcalDbcbSize] = {};
    uint8_t drawing[81] = {};
    if (CURRENT_DB_LINK(cb, drawing)) CURRENT_DB_UNLINK(cb);
    name = std::string(qor::pstr_view(drawing));
  }
  db.file = svtx::lnkdb_file_name(name);
  if (!db.file.empty()) load();
}

int32_t END_LNKDB(uint8_t* /*dbcb*/) {
  int32_t rc = 0;
  if (db.changed && !db.file.empty() && !save()) rc = 1;
  clear();
  db.file.clear();
  return rc;
}

void GET_LNKDB(uint8_t* /*dbcb*/, int32_t table, int32_t record, LNK_REC* rec) {
  db.error = !valid(table, record);
  if (!db.error) *rec = db.store[db.tables[table][record - 1] - 1].rec;
}

void PUT_LNKDB(uint8_t* /*dbcb*/, int32_t table, int32_t record, const LNK_REC* rec) {
  db.error = !valid(table, record);
  if (db.error) return;
  LNK_REC& slot = db.store[db.tables[table][record - 1] - 1].rec;
  index_remove(table, slot, record);
  slot = *rec;
  index_add(table, slot, record);
  db.changed = true;
}

void ADD_LNKDB(uint8_t* /*dbcb*/, int32_t table, const LNK_REC* rec, int32_t* record) {
  *record = -1;
  if (table < 1 || table > svtx::kLnkTables || db.file.empty()) return;
  // A partial record at the end of the file is dropped: the new record
  // takes its place so that store numbers stay file positions.
  db.tail.clear();
  LNK_STORE s{};
  s.table = static_cast<int16_t>(table);
  s.rec = *rec;
  db.store.push_back(s);
  db.tables[table].push_back(static_cast<int32_t>(db.store.size()));
  *record = static_cast<int32_t>(db.tables[table].size());
  index_add(table, *rec, *record);
  db.changed = true;
}

void SEK_LNKDB(uint8_t* /*dbcb*/, int32_t table, int16_t key_kind, int32_t key_id, int32_t* record) {
  auto it = db.keys.find({table, key_kind, abs_id(key_id)});
  *record = it == db.keys.end() ? -1 : *it->second.begin();
}

int16_t RTN_LNKDB(uint8_t* /*dbcb*/) { return db.error ? 1 : 0; }

void PID_SEK_LNKDB(uint8_t* /*dbcb*/, int32_t pid, int32_t* table, int16_t* key_kind, int32_t* key_id,
                   int32_t* record) {
  db.cur_table = 1;
  db.cur_record = 0;
  search(pid, table, key_kind, key_id, record);
}

void PID_NXT_LNKDB(uint8_t* /*dbcb*/, int32_t pid, int32_t* table, int16_t* key_kind, int32_t* key_id,
                   int32_t* record) {
  search(pid, table, key_kind, key_id, record);
}

}  // extern "C"
