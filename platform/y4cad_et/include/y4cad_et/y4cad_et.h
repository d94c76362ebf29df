// Y4CAD_ET: drawing locks and the binder mark of the CAD system.
//
// A lock is kept in the running session's state (run/cad_et/locks.ini),
// so every process of the session sees it, and it outlives the process
// that took it: a drawing locked when it was opened stays locked until
// whoever closes it unlocks it. Paths are suite paths (length-prefixed);
// two spellings of one file (case, "/" or "\", a relative form) name the
// same lock.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

extern "C" {

// True when the drawing file is locked (by any open, this process's
// included); false for an empty or invalid path.
bool CADZUMENLOCKING(const uint8_t* path);
// Locks the drawing file for this session. 0 done (also when it was
// locked already), -1 an empty or invalid path or no workspace.
int32_t CADZUMENLOCK(const uint8_t* path);
// Releases the lock of the drawing file. 0 done (also when it was not
// locked), -1 an empty or invalid path or no workspace.
int32_t CADZUMENUNLOCK(const uint8_t* path);
// Marks the folder as the current binder of the CAD system (the mark
// replaces the previous one). 0 done, -1 an empty or invalid path.
int32_t CADBINDERLOCK(const uint8_t* folder);

}  // extern "C"

namespace y4cad_et {

// The folder of the current binder mark in its absolute suite form (code
// page 932); empty when none is set.
std::string current_binder();

// A table of named marks kept in the running session's state
// (run/cad_et/<table>.ini): keys are the absolute suite forms of paths,
// upper-cased (stored hex-encoded). Each change is one read, change and write under the table's
// lock. The locks above are the table "locks"; other libraries of the
// platform keep their marks the same way.
class SessionMarks {
 public:
  explicit SessionMarks(std::string table);
  // The key of a suite path; empty when the path is empty or invalid.
  static std::string key_of(std::string_view suite_path);
  // The value of a mark; empty when none.
  std::string get(const std::string& key) const;
  // Sets the mark when nobody holds it or `replace` is true; answers
  // whether it is set to `value` afterwards.
  bool set(const std::string& key, const std::string& value, bool replace);
  // Removes the mark when it holds `value` (any value when empty).
  bool remove(const std::string& key, const std::string& value = {});

 private:
  std::string table_;
};

}  // namespace y4cad_et
