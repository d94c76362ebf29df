// Module APSTUDY: study records by study id in "APSTUDYS.IDX" and
// "APSTUDYS.BIN" of the current folder.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "qcore/file_lock.h"
#include "qcore/paths.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "y4appkit/console.h"
#include "y4appkit/study.h"

namespace {

namespace fs = std::filesystem;

constexpr int32_t kSlots = 1024;
constexpr size_t kBlock = kSlots * 2;
const char* const kIndex = "APSTUDYS.IDX";
const char* const kRecords = "APSTUDYS.BIN";

// Set by a store's lookup: the index may be updated after the record.
bool g_open = false;

fs::path file(const char* name) {
  qor::HostPath hp = qor::host_path(name);
  return hp.ok() ? hp.path : fs::path();
}

// The session's lock of the study files, held by one store or read.
fs::path lock_file() { return qor::Workspace::run_dir() / "apstudys.lock"; }

bool read_at(int fd, void* buf, size_t n, off_t at) {
  size_t got = 0;
  while (got < n) {
    ssize_t r = ::pread(fd, static_cast<uint8_t*>(buf) + got, n - got, at + off_t(got));
    if (r <= 0) return false;
    got += size_t(r);
  }
  return true;
}

bool write_at(int fd, const void* buf, size_t n, off_t at) {
  size_t put = 0;
  while (put < n) {
    ssize_t r = ::pwrite(fd, static_cast<const uint8_t*>(buf) + put, n - put, at + off_t(put));
    if (r <= 0) return false;
    put += size_t(r);
  }
  return true;
}

// The index lookup of the entry's study id: block number, first free slot
// and record number as far as the index shows them. A trailing part of a
// block is not read. False when an index is there but cannot be read (it
// is no file, or it cannot be opened): what it holds is then unknown.
bool lookup(STUDY_ENTRY* entry) {
  const int16_t id = entry->id;
  g_open = false;
  *entry = STUDY_ENTRY{0, 0, 0, id};
  fs::path p = file(kIndex);
  if (p.empty()) return false;
  int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return false;
  }
  uint8_t block[kBlock];
  while (entry->recno == 0 && read_at(fd, block, kBlock, off_t(entry->block) * off_t(kBlock))) {
    entry->block = int16_t(entry->block + 1);
    for (int32_t s = 1; s <= kSlots; ++s) {
      const int16_t v = qor::ld_i16(block + (s - 1) * 2);
      if (v == 0) {
        entry->free = int16_t(s);
        break;
      }
      if (v == id) {
        entry->recno = uint16_t((entry->block - 1) * kSlots + s);
        break;
      }
    }
  }
  ::close(fd);
  return true;
}

// The record a new study will own: its free slot, else slot 1 of a new
// block after the blocks read (record 1 without an index).
int32_t new_record(const STUDY_ENTRY& e) {
  if (e.free != 0) return (e.block - 1) * kSlots + e.free;
  return e.block * kSlots + 1;
}

// Puts the id into the index after a store of a new study: false when the
// index could not be written.
bool update_index(const STUDY_ENTRY& e) {
  if (!g_open || e.recno != 0) return true;
  fs::path p = file(kIndex);
  if (p.empty()) return false;
  int fd = ::open(p.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  uint8_t block[kBlock];
  bool written = false;
  if (e.free == 0) {
    // No free slot (or no index yet): a new block after those read.
    std::memset(block, 0, kBlock);
    qor::st_i16(block, e.id);
    written = write_at(fd, block, kBlock, off_t(e.block) * off_t(kBlock));
  } else if (read_at(fd, block, kBlock, off_t(e.block - 1) * off_t(kBlock))) {
    qor::st_i16(block + (e.free - 1) * 2, e.id);
    written = write_at(fd, block, kBlock, off_t(e.block - 1) * off_t(kBlock));
  }
  if (::close(fd) != 0) written = false;
  return written;
}

}  // namespace

extern "C" {

void OPN_STUDY(STUDY_ENTRY* entry, int16_t id) {
  g_open = false;
  *entry = STUDY_ENTRY{0, 0, 0, id};
}

void CLS_STUDY(STUDY_ENTRY*) {}

int32_t PUT_STUDY(STUDY_ENTRY* entry, const uint8_t* record128) {
  // Id 0 marks a free slot: a study under it could never be found again and
  // would take the record of the next study stored.
  if (entry->id == 0) return 1;
  qor::FileLock lock(lock_file());
  // A new study's place comes from the index: without it a store could
  // land on another study's record.
  if (!lookup(entry)) return 2;
  g_open = true;
  fs::path p = file(kRecords);
  if (p.empty()) return 1;
  int fd = ::open(p.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return 1;
  const off_t size = ::lseek(fd, 0, SEEK_END);
  // A new study's record goes where its slot points, which is the end of
  // the file as long as index and records agree.
  const int32_t rec = entry->recno != 0 ? entry->recno : new_record(*entry);
  const off_t at = off_t(rec - 1) * off_t(kStudyRecordSize);
  int32_t result = 0;
  if (size < 0 || !write_at(fd, record128, kStudyRecordSize, at)) {
    result = 1;
  } else if (!update_index(*entry)) {
    // A record the index does not name is taken back, so that the record
    // file stays as it was.
    if (at >= size && ::ftruncate(fd, size) != 0) result = 1;
    else result = 2;
  }
  if (::close(fd) != 0 && result == 0) result = 1;
  return result;
}

void GET_STUDY(STUDY_ENTRY* entry, uint8_t* record128, int32_t* result) {
  qor::FileLock lock(lock_file());
  lookup(entry);
  *result = 1;
  if (entry->recno == 0) return;
  fs::path p = file(kRecords);
  if (p.empty()) return;
  int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  uint8_t buf[kStudyRecordSize];
  // A record file shorter than the index says gives no record rather than
  // another study's.
  if (read_at(fd, buf, kStudyRecordSize, off_t(entry->recno - 1) * off_t(kStudyRecordSize))) {
    std::memcpy(record128, buf, kStudyRecordSize);
    *result = 0;
  }
  ::close(fd);
}

}  // extern "C"

namespace appkit {

bool keep_study(int16_t id, const uint8_t* record128) {
  STUDY_ENTRY e{};
  OPN_STUDY(&e, id);
  const int32_t result = PUT_STUDY(&e, record128);
  CLS_STUDY(&e);
  if (result == 0) return true;
  const std::string name = result == 2 ? kIndex : kRecords;
  APERROR(1, qor::PStr("条件ファイル " + name + " が書き込めません。").raw());
  return false;
}

}  // namespace appkit
