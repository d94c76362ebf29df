// The mirror of the user-form folder with the shared folder of a network
// installation, under the lock file "UFUSING.LOG" at the root of the
// shared drive.
#pragma once

#include <string>

#include "formutil_core/formutil.h"
#include "formutil_core/messages.h"

namespace formu {

// A lock far older than any mirror run: twelve hours.
inline constexpr long kLockStaleAge = 12L * 60 * 60;
// An empty lock file older than this is abandoned: a lock is put in place
// with its text, so an empty one is what a holder that died as it made it
// left (or one of unknown make).
inline constexpr long kEmptyLockAge = 10;

// The lock file's text for this process: its owner tag, "@", this
// machine's host name, a blank and its boot id.
std::string LockText();

enum class LockState { kHeld, kAbandoned };
// Judges a lock file of text `text` that has stood `age_seconds`: held by
// a live process, or abandoned (its holder on this machine is gone, it is
// empty and older than kEmptyLockAge, or no process test can judge it and
// it is older than `stale_age_seconds`).
// A holder on another machine is never judged by a process test here.
// `holder` gets who holds it, for the person ("<host> (<pid>)", or the
// text of a lock of unknown make).
LockState ProbeLock(const std::string& text, long age_seconds, long stale_age_seconds, std::string& holder);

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
  // Seconds after which a lock that no process test can judge (held on
  // another machine, or of unknown make) counts as abandoned.
  void SetStaleAge(long seconds) { stale_age_ = seconds; }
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
  long stale_age_ = kLockStaleAge;
  std::string holder_;  // who held the lock when it was not had
  bool pulled_ = false;
  bool locked_ = false;
};

// Copies every plain file of `from` whose time differs from `to`'s copy
// (or that `to` lacks), keeping its time; with `remove_missing` the files
// of `to` that `from` lacks are deleted. False when a copy failed;
// `changed` tells whether anything changed.
bool MirrorFolder(const std::string& from, const std::string& to, bool remove_missing, bool& changed);

}  // namespace formu
