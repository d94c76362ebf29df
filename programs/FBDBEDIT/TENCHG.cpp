// The renumbering memo (module TENCHG).
#include "tenchg.h"

#include <string>
#include <vector>

#include "enmnum.h"
#include "framework/framework.h"
#include "qcore/text.h"
#include "rdbsrv.h"
#include "sdbsrv.h"
#include "y4edbdll/y4edbdll.h"

namespace fbdbedit {
namespace {

// Collects renumberings of recorded lines and carries them out together. CHG_INIT empties the
// memo, CHG_MEMO stores each line with its old and new numbers, and CHG_FINI either applies them
// all or drops them. Because old lines are removed before new ones are written, a chain such as 5
// to 6 and 6 to 7 does not overwrite a line still waiting to move.
struct Change {
  std::string part;  // name part of the old target, up to 16 characters
  int32_t old_backsight, old_instrument, old_target;
  YACYOU_REC line;   // with its new numbers
};

std::vector<Change>& memo() {
  static std::vector<Change> m;
  return m;
}

// Besides answering, this positions the database on the line; the read in CHG_MEMO and the delete
// in CHG_FINI take no numbers and rely on it.
bool line_exists(int32_t b, int32_t i, int32_t t) {
  int32_t st = 0;
  SSRDB_SEK(b, i, t, &st);
  return st == 0;
}

std::string entity_name(int32_t number) {
  uint8_t name[41] = {};
  EDB_SRCN_NUM(EDB, 1, number, name);
  return std::string(qor::pstr_view(name));
}

}  // namespace

void CHG_INIT() { memo().clear(); }

int32_t CHG_COUNT() { return int32_t(memo().size()); }

// False means only that the memo is full. A line that does not exist is skipped and still returns
// true.
bool CHG_MEMO(int32_t old_backsight, int32_t old_instrument, int32_t old_target,
              int32_t new_backsight, int32_t new_instrument, int32_t new_target) {
  if (!line_exists(old_backsight, old_instrument, old_target)) return true;
  if (CHG_COUNT() >= kChangeMax) return false;
  Change c;
  const std::string name = entity_name(old_target);
  const size_t hash = qor::find_single(name, '#');
  // Keeps what follows the "#": "12#ABC" gives "ABC". Without a "#" the part stays empty.
  if (hash != std::string::npos) {
    c.part = name.substr(hash + 1);
    c.part.resize(qor::safe_cut(c.part, 16));
  }
  int32_t st = 0;
  SSRDB_GET(&c.line, &st);
  c.old_backsight = old_backsight;
  c.old_instrument = old_instrument;
  c.old_target = old_target;
  c.line.backsight = new_backsight;
  c.line.instrument = new_instrument;
  c.line.target = new_target;
  // CHG_DEF; the memo is one vector, its index standing for CHG_POSCAL and CHG_REP.
  memo().push_back(std::move(c));
  return true;
}

// Works in three passes over the memo: delete old lines and rename new targets, write the lines,
// then remove old target names. The memo is emptied whether or not the changes were applied.
void CHG_FINI(bool apply) {
  if (apply) {
    for (const Change& c : memo()) {
      if (line_exists(c.old_backsight, c.old_instrument, c.old_target)) {
        int32_t st = 0;
        SDB_DEL_START();
        SSRDB_DEL_NOT_NAME_DEL(&st);
        SDB_DEL_END();
      }
      const std::string name = entity_name(c.line.target);
      // A new target without a name, or one not found as an entity, skips just the renaming; its
      // line is still written in the next pass.
      if (name.empty()) continue;
      const qor::PStr n(name);
      const int32_t id = FIND_ENM_EID(n.raw());
      if (id <= 0) continue;
      const size_t hash = qor::find_single(name, '#');
      // The new point keeps its own number and takes over the old name part: "45#XYZ" with "ABC"
      // becomes "45#ABC".
      const std::string renamed = name.substr(0, hash + 1) + c.part;
      const qor::PStr r(renamed.substr(0, qor::safe_cut(renamed, 40)));
      SDB_NAM_PUT(id, r.raw());
    }
    for (const Change& c : memo()) {
      int32_t st = 0;
      // A line already under the new numbers is replaced, so of two changes to the same numbers
      // the later one remains.
      if (line_exists(c.line.backsight, c.line.instrument, c.line.target))
        SSRDB_CHG(&c.line, &st);
      else
        SSRDB_ADD(&c.line, &st);
    }
    for (const Change& c : memo()) {
      int32_t st = 0;
      SDB_DEL_START();
      SSRDB_DEL_NAME_ONLY(c.old_target, &st);
      SDB_DEL_END();
    }
  }
  memo().clear();
}

}  // namespace fbdbedit
