// The entity database of one drawing: information records, child records
// and the searches the library and its server answer. Kept in a journal
// (journal.h) in the drawing's store folder; every process that opens the
// folder shares the same content, and one object per folder is kept in each
// process.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "y4edbdll/journal.h"
#include "y4edbdll/records.h"

namespace qor::edb {

// An entity name split for searching. A name with "#" (or ":") has a number
// part (the text before it less its first character) and a name part.
struct NameKey {
  NameMode mode = kNameRaw;
  int32_t number = 0;
  std::string part;  // name part (after the separator)
  std::string raw;   // the whole text
};
NameKey parse_name(const std::string& text);
// The figure number a search compares: its magnitude (a negative number
// marks the figure, the search ignores the mark). The lowest int32 has no
// positive counterpart and stays itself.
inline int32_t figure_key(int32_t fip) { return fip < 0 ? int32_t(0u - uint32_t(fip)) : fip; }
// The text of a length-prefixed field of `cap` bytes (length byte first).
std::string pstr_text(const uint8_t* p, size_t cap);
void pstr_put(uint8_t* p, size_t cap, const std::string& text);

class EntityStore {
 public:
  static constexpr uint8_t kMeta = 0, kEntities = 1, kChildren = 2;

  // The store of a folder, shared within the process; null when it cannot
  // be opened.
  static std::shared_ptr<EntityStore> open(const fs::path& dir);
  // The store of the session's drawing: beside the drawing the host lends
  // the tasks (QOR_LENT_DRAWING, a suite path; "B:\D.DRW" keeps its
  // databases in "B:\D.DRW.QDB"), else the data folder's "QORDRAW.QDB".
  static fs::path default_dir();

  const fs::path& dir() const { return dir_; }

  // Reads. Each first catches up with other processes' commits.
  bool entity(int32_t eid, EREC& rec);
  bool child(int32_t cid, GREC& rec);
  bool is_entity(int32_t id);
  bool is_child(int32_t id);
  // The level-0 entity of an entity or child id; 0 when unknown.
  int32_t level0(int32_t id);
  // Next match with an id above `after`; 0 when none. Figure kind 0 matches
  // every kind.
  int32_t next_by_figure(int fk, int32_t fip, int32_t after);
  int32_t next_by_name(int fk, const NameKey& key, int32_t after);
  int32_t next_by_part(int fk, const std::string& part, int32_t after);
  int32_t next_child(int32_t eid, int jk, int32_t after);
  int32_t count();
  // The walk of a range of numbers or names: the nearest number part in
  // use in the figure kind (0: every kind) after `from` in the direction of
  // `step` (+1 up, -1 down), false when there is none; and the name parts in
  // use that begin with `prefix`.
  bool next_number_in_use(int fk, int64_t from, int step, int32_t* number);
  std::vector<std::string> parts_with_prefix(int fk, const std::string& prefix);
  int32_t max_id();

  // Changes, each one committed transaction. Results: the id, or 0 when
  // nothing was written.
  int32_t put_entity(int32_t eid, const EREC& rec);  // eid 0 appends
  bool delete_entity(int32_t eid);                   // its children go with it
  int32_t add_child(const GREC& rec);
  bool change_child(int32_t cid, const GREC& rec);
  bool delete_child(int32_t cid);
  // Entity numbers of a figure kind: one above the highest in use, and the
  // first number from `from` on that no entity of the kind uses.
  int32_t new_number(int fk);
  int32_t next_free_number(int fk, int32_t from);

 private:
  explicit EntityStore(fs::path dir) : dir_(std::move(dir)) {}
  void observe(uint8_t table, int32_t key, const std::string* before, const std::string* after);
  void index_entity(int32_t eid, const EREC& rec, bool add);
  int32_t take_id(const Journal& j, std::vector<JournalOp>& ops);

  using Ids = std::set<int32_t>;
  static int32_t next_in(const std::map<std::pair<int, int32_t>, Ids>& m, int fk, int32_t v,
                         int32_t after);
  static int32_t next_in(const std::map<std::pair<int, std::string>, Ids>& m, int fk,
                         const std::string& v, int32_t after);

  fs::path dir_;
  Journal journal_;
  std::mutex mu_;
  std::map<std::pair<int, int32_t>, Ids> by_fig_;
  std::map<std::pair<int, int32_t>, Ids> by_number_;
  std::map<std::pair<int, std::string>, Ids> by_full_;   // "number#part"
  std::map<std::pair<int, std::string>, Ids> by_part_;
  std::map<std::pair<int, std::string>, Ids> by_raw_;
  std::map<int32_t, Ids> children_;
  std::map<int32_t, int32_t> owner_;  // child -> entity
};

}  // namespace qor::edb
