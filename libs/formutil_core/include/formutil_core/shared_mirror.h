// The mirror of the user-form folder with the shared folder of a network
// installation, under the lock file "UFUSING.LOG" at the root of the
// shared drive.
#pragma once

#include <string>

#include "formutil_core/formutil.h"
#include "formutil_core/messages.h"

namespace formu {

// One change: Pull() at its start, Refresh() at its end (also when the
// pull failed, so the lock never stays).
class SharedSession {
 public:
  SharedSession(const Folders& folders, Ui& ui) : f_(folders), ui_(ui) {}
  ~SharedSession();
  SharedSession(const SharedSession&) = delete;
  SharedSession& operator=(const SharedSession&) = delete;

  // Seconds the lock is waited for before message 16 (one try a second).
  void SetLockWait(int seconds) { lock_wait_ = seconds; }
  // Takes the lock and mirrors the shared folder into the user-form folder.
  // False (with message 16) when the lock was not had in time, the shared
  // folder is not there, or a copy failed: then nothing may change.
  bool Pull();
  // Rebuilds the list file; after a good pull mirrors the user-form folder
  // into the shared one (message 17 on failure) and releases the lock.
  void Refresh();
  bool pulled() const { return pulled_; }
  std::string LockPath() const;

 private:
  bool TakeLock();
  void ReleaseLock();
  Folders f_;
  Ui& ui_;
  int lock_wait_ = 60;
  bool pulled_ = false;
  bool locked_ = false;
};

// Copies every plain file of `from` whose time differs from `to`'s copy
// (or that `to` lacks), keeping its time; with `remove_missing` the files
// of `to` that `from` lacks are deleted. False when a copy failed;
// `changed` tells whether anything changed.
bool MirrorFolder(const std::string& from, const std::string& to, bool remove_missing, bool& changed);

}  // namespace formu
