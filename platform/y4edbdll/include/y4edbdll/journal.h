// Append-only journal of keyed records, shared by the processes of a session.
//
// A journal file holds a header and a sequence of committed transactions.
// Each transaction is one frame: a magic word, the payload length, a CRC-32
// of the payload, then the payload (a list of puts and deletes of byte
// records, each addressed by a table number and a 32-bit key). A writer that
// dies in the middle of a frame leaves a torn tail: readers stop at the last
// whole frame, and the next writer cuts the tail off before it appends, so a
// dead task leaves the state of its last commit.
//
// Every process keeps the tables in memory and catches up with the frames
// other processes appended (`refresh`). Writers serialise on an exclusive
// lock of a lock file beside the journal; readers take no lock. When the
// journal has grown well beyond its live content a writer rewrites it as one
// snapshot frame (write a temporary file, then rename it over the journal);
// readers notice the new file and load it afresh.
//
// The lock file's first bytes hold a change counter, shared by every
// process through a mapping of that file: a writer makes it odd before it
// touches the journal and even (and larger) once done. A process looks at
// the file only when the counter moved since it last caught up, or while it
// is odd (a change under way, or left unfinished by a writer that died), so
// a call that finds nothing changed costs no system call.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace qor::edb {

namespace fs = std::filesystem;

using Table = std::map<int32_t, std::string>;

struct JournalOp {
  uint8_t table = 0;
  bool erase = false;
  int32_t key = 0;
  std::string bytes;
};

class Journal {
 public:
  static constexpr int kTables = 16;

  // Called for every change applied to the tables, also while loading:
  // `before` is null for a new key, `after` null for a deleted one.
  using Observer = std::function<void(uint8_t table, int32_t key, const std::string* before,
                                      const std::string* after)>;

  Journal() = default;
  ~Journal();
  Journal(const Journal&) = delete;
  Journal& operator=(const Journal&) = delete;

  // Opens (creating when missing) the journal `file`; the lock file is
  // `file` + ".lck". Loads every whole frame. False for a file that is no
  // journal, or one damaged inside (bytes after the last whole frame that
  // are not a torn tail): such a file is left as it is.
  bool open(const fs::path& file, Observer observer = {});
  bool is_open() const { return fd_ >= 0; }
  const fs::path& file() const { return file_; }

  // Catches up with frames appended by other processes, and with a journal
  // another process replaced. Cheap when nothing changed (a look at the
  // change counter).
  void refresh();

  // Runs `build` under the exclusive lock on fresh tables; the ops it
  // returns are appended as one frame and applied. Returns false when the
  // frame could not be written (nothing is applied then).
  bool commit(const std::function<std::vector<JournalOp>(const Journal&)>& build);

  const Table& table(uint8_t t) const { return tables_[t % kTables]; }
  const std::string* find(uint8_t t, int32_t key) const;

  // Bytes of whole frames in the file, and of the live records.
  uint64_t file_bytes() const { return valid_end_; }
  uint64_t live_bytes() const { return live_bytes_; }
  // Rewrites the journal as a single snapshot frame now.
  bool compact();

  std::mutex& mutex() { return mu_; }

 private:
  bool load_from(uint64_t offset, uint64_t size);
  bool torn_tail(uint64_t offset, uint64_t size) const;
  void reopen_if_replaced();
  void own_files_after_fork();
  void apply(JournalOp&& op);
  void reset();
  bool compact_locked();
  // The checks of the files themselves: a replaced journal, appended
  // frames; `size` gets the file's size. False when it cannot be read.
  bool catch_up(uint64_t* size);
  void map_counter();
  uint64_t counter() const;
  // Under the writers' lock, around a change of the journal file.
  void begin_change();
  void end_change(bool whole);

  fs::path file_;
  int fd_ = -1;
  int lock_fd_ = -1;
  uint64_t valid_end_ = 0;
  uint64_t live_bytes_ = 0;
  uint64_t ino_ = 0;
  int pid_ = 0;  // the process that opened the files
  uint64_t* counter_ = nullptr;  // the lock file's change counter (mapped)
  uint64_t seen_ = 1;            // the counter when the tables were last whole (odd: never)
  uint64_t writing_ = 0;         // the counter begin_change found
  Table tables_[kTables];
  Observer observer_;
  std::mutex mu_;
};

// CRC-32 (IEEE) of a byte range.
uint32_t crc32(const void* data, size_t n, uint32_t crc = 0);

}  // namespace qor::edb
