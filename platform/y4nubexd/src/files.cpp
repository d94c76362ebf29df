// File, drive and string services of the base system. Every name goes
// through the path layer of the workspace.
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "internal.h"
#include "qcore/owner.h"
#include "qcore/paths.h"
#include "qcore/text.h"
#include "y4dir_lo/y4dir_lo.h"

namespace {

using namespace nubex::detail;

std::string pstr(const uint8_t* p) { return p ? std::string(qor::pstr_view(p)) : std::string(); }

// A null name becomes an empty string here, and blanks around a name are dropped before the
// mapping.
qor::HostPath host(const uint8_t* name) { return qor::host_path(qor::trim(pstr(name))); }

// The NOTREADY mark wins over the folder: a drive whose folder exists still counts as not ready
// while it is marked.
bool drive_ready(char letter) {
  auto root = qor::Workspace::drive_root(letter);
  std::error_code ec;
  return !root.empty() && qor::fs::is_directory(root, ec) && !drive_marked_not_ready(letter);
}

// The letter is returned in the case it was written in; a path without a drive stands for the
// current drive.
char drive_of(std::string_view path) {
  path = qor::trim(path);
  if (path.size() >= 2 && path[1] == ':') return path[0];
  return qor::current_drive();
}

// Byte files of the process, by handle.
std::mutex g_files_m;
// Never deleted, so the table stays usable while static objects are destroyed at the end of the
// process.
std::map<int32_t, int>* g_files = new std::map<int32_t, int>;
// Handles start at 1, so the 0 that a failed open leaves in the caller's variable names no file.
int32_t g_next_file = 1;

int32_t open_file(int32_t* handle, const uint8_t* name, int flags) {
  checkpoint();
  if (!handle) return kInvalid;
  *handle = 0;
  auto hp = host(name);
  if (!hp.ok()) return kInvalid;
  // Missing folders are made only when the open may create the file. An error here is not looked
  // at, because the open below then fails and gives the result.
  if (flags & O_CREAT) {
    std::error_code ec;
    qor::fs::create_directories(hp.path.parent_path(), ec);
  }
  int fd = ::open(hp.path.c_str(), flags | O_CLOEXEC, 0644);
  // 2 tells a missing file or folder from the other failures, which share 5: reading an absent
  // file gives 2, a denied one 5.
  if (fd < 0) return errno == ENOENT ? 2 : 5;
  std::lock_guard lk(g_files_m);
  int32_t h = g_next_file++;
  (*g_files)[h] = fd;
  *handle = h;
  return kOk;
}

int fd_of(int32_t handle) {
  std::lock_guard lk(g_files_m);
  auto it = g_files->find(handle);
  return it == g_files->end() ? -1 : it->second;
}

// File search state of the process.
std::vector<std::string> g_found;
// The process has one search at a time: a new first call of FILESRCH drops the names still left
// from the one before.
size_t g_found_next = 0;

// g_hold_m guards the depth and the descriptor for a moment only; g_hold_rm stays locked by the
// holding thread from FDHOLD to the matching FDFREE.
std::mutex g_hold_m;
int g_hold_depth = 0;
int g_hold_fd = -1;
std::recursive_mutex g_hold_rm;

// Copies the bytes of `from` into a new file `to` (with the source's
// permissions); 0, or the errno of what failed, so that a full disk is told
// from other write errors.
int copy_bytes(const qor::fs::path& from, const qor::fs::path& to) {
  int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return errno;
  struct stat st{};
  ::fstat(in, &st);
  int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, st.st_mode & 0777);
  if (out < 0) {
    // Kept before the close, which may set errno itself.
    int e = errno;
    ::close(in);
    return e;
  }
  int err = 0;
  // The kernel copies the bytes itself where the two files allow it; where
  // they do not (another kind of file system, a file system without it), or
  // from where it stopped, the bytes go through a buffer of ours.
  for (;;) {
    // With null offsets the call moves the positions of both files, so the buffer loop below goes
    // on just where the kernel stopped. A return of 0 ends this loop without an error.
    ssize_t n = ::copy_file_range(in, nullptr, out, nullptr, size_t(1) << 30, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n > 0) continue;
    // The errors listed here mean that the kernel cannot copy between these files and lead to the
    // buffer loop. Others, such as ENOSPC, are kept and end the copy.
    if (n < 0 && errno != EXDEV && errno != ENOSYS && errno != EINVAL && errno != EOPNOTSUPP && errno != EPERM)
      err = errno;
    break;
  }
  std::vector<char> buf(err ? 0 : 1 << 16);
  // This runs after a complete kernel copy too; its first read then finds the end of the file and
  // stops.
  while (!err) {
    ssize_t n = ::read(in, buf.data(), buf.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) err = errno;
    if (n <= 0) break;
    for (ssize_t done = 0; done < n && !err;) {
      // A write may take fewer bytes than asked, so the rest of the buffer is offered again from
      // `done`.
      ssize_t w = ::write(out, buf.data() + done, static_cast<size_t>(n - done));
      if (w < 0 && errno == EINTR) continue;
      // A write of 0 bytes counts as EIO, or the loop would never end.
      if (w <= 0) err = w < 0 ? errno : EIO;
      else done += w;
    }
    if (err) break;
  }
  // Closing can bring up a delayed write error, so it counts as a failure of the copy; an earlier
  // error is kept.
  if (::close(out) != 0 && !err) err = errno;
  ::close(in);
  return err;
}

}  // namespace

extern "C" {

// The result is 1103 for a name that does not map or a source that is no regular file, 1100 for a
// destination drive that is not ready, 1102 for a full disk and 1101 for other copy errors. The
// names are tested before the drive.
void FILECOPY(const uint8_t* source, const uint8_t* destination, int32_t* result) {
  checkpoint();
  auto from = host(source);
  auto to = host(destination);
  int32_t r = 0;
  std::error_code ec;
  if (!from.ok() || !to.ok())
    r = 1103;
  else if (!drive_ready(drive_of(pstr(destination))))
    r = 1100;
  else if (!qor::fs::is_regular_file(from.path, ec))
    r = 1103;
  else {
    // Copy to a temporary name first: a reader never sees half a file. The
    // name is this copy's own, so copies to one target at once (other
    // threads, other tasks) never write into each other's file.
    static std::atomic<unsigned> copies{0};
    auto tmp = to.path;
    tmp += ".qorcopy." + std::to_string(::getpid()) + "." + std::to_string(++copies);
    qor::own_path(tmp);  // a copy that is killed leaves it to a later run
    int err = copy_bytes(from.path, tmp);
    // The temporary name lies in the target's own folder, so the rename stays on one file system
    // and replaces an existing target in one step.
    if (err == 0 && ::rename(tmp.c_str(), to.path.c_str()) != 0) err = errno;
    if (err != 0) {
      ::unlink(tmp.c_str());
      // A used-up quota is reported like a full disk.
      r = err == ENOSPC || err == EDQUOT ? 1102 : 1101;
    }
  }
  if (result) *result = r;
}

// Folders and other things that are not regular files give 2, the same as a missing name; 5 means
// that the removal itself failed.
int32_t FILEDEL(const uint8_t* name) {
  checkpoint();
  auto hp = host(name);
  std::error_code ec;
  if (!hp.ok() || !qor::fs::is_regular_file(hp.path, ec)) return 2;
  return qor::fs::remove(hp.path, ec) ? kOk : 5;
}

// An existing target is refused with 5, which has to be tested here because the host's rename
// would replace it. The target's folder must exist already; unlike the opens that create a file,
// this makes none.
void FRENAME(const uint8_t* from, const uint8_t* to, int32_t* status) {
  checkpoint();
  auto a = host(from), b = host(to);
  std::error_code ec;
  int32_t r = kOk;
  if (!a.ok() || !qor::fs::is_regular_file(a.path, ec))
    r = 2;
  else if (!b.ok() || qor::fs::exists(b.path, ec) || !qor::fs::is_directory(b.path.parent_path(), ec))
    r = 5;
  else {
    qor::fs::rename(a.path, b.path, ec);
    if (ec) {
      // Another drive on another file system: copy, then remove.
      ec.clear();
      qor::fs::copy_file(a.path, b.path, ec);
      if (ec) {
        qor::fs::remove(b.path, ec);
        r = 5;
      } else {
        qor::fs::remove(a.path, ec);
      }
    }
  }
  if (status) *status = r;
}

// 0 stands for an empty file and also for a name that cannot be mapped or sized, so a caller
// cannot tell them apart by it.
int32_t FILESIZE(const uint8_t* name) {
  checkpoint();
  auto hp = host(name);
  std::error_code ec;
  if (!hp.ok()) return 0;
  auto n = qor::fs::file_size(hp.path, ec);
  if (ec) return 0;
  // Sizes past 31 bits are held at the largest value: a file of 3 GiB gives 2147483647.
  return n > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int32_t>(n);
}

// The date is that of the last modification, in local time. On false the three outputs are left
// untouched, and each of them may be null.
bool FILEDATE(const uint8_t* name, int16_t* year, int16_t* month, int16_t* day) {
  checkpoint();
  auto hp = host(name);
  struct stat st{};
  if (!hp.ok() || ::stat(hp.path.c_str(), &st) != 0) return false;
  struct tm tm{};
  localtime_r(&st.st_mtime, &tm);
  // The C library counts years from 1900 and months from 0: 124 and 0 become 2024 and 1.
  if (year) *year = static_cast<int16_t>(tm.tm_year + 1900);
  if (month) *month = static_cast<int16_t>(tm.tm_mon + 1);
  if (day) *day = static_cast<int16_t>(tm.tm_mday);
  return true;
}

// `name` goes both ways: on the first call it holds the pattern, and each successful call puts a
// found name without its folder there. Later calls do not read it, so the caller need not restore
// the pattern.
void FILESRCH(char drive, uint8_t* name, int16_t first, int32_t* result) {
  checkpoint();
  if (!name) {
    if (result) *result = kInvalid;
    return;
  }
  if (first) {
    // The whole folder is listed on the first call, so files made or deleted during the search do
    // not change what later calls return.
    g_found.clear();
    g_found_next = 0;
    std::string pattern(qor::trim(pstr(name)));
    const size_t cut = qor::name_start(pattern);
    std::string folder = pattern.substr(0, cut);
    std::string mask = pattern.substr(cut);
    std::string dir = std::string(1, drive) + ":" + folder;
    auto hp = qor::host_path(dir.empty() ? "." : dir);
    std::string umask = qor::upper_sjis(mask);
    std::error_code ec;
    if (hp.ok()) {
      for (auto& e : qor::fs::directory_iterator(hp.path, ec)) {
        if (!e.is_regular_file(ec)) continue;
        std::string n = qor::suite_name(e.path().filename());
        // Both sides are in upper case, so the mask "*.txt" finds "Data.TXT". FNM_NOESCAPE keeps a
        // backslash an ordinary character, as its code can also be the second byte of a Shift-JIS
        // character.
        if (::fnmatch(umask.c_str(), qor::upper_sjis(n).c_str(), FNM_NOESCAPE) == 0) g_found.push_back(n);
      }
    }
    // The host lists a folder in no fixed order; sorting makes the search repeatable.
    std::sort(g_found.begin(), g_found.end());
  }
  // 2 means no further name, and it is also the answer when nothing matched or the folder could
  // not be mapped or read.
  if (g_found_next >= g_found.size()) {
    if (result) *result = 2;
    return;
  }
  qor::pstr_set(name, g_found[g_found_next++]);
  if (result) *result = kOk;
}

void FILESRCH_END() {
  g_found.clear();
  g_found_next = 0;
}

bool DEVREADY(char drive) {
  checkpoint();
  return drive_ready(drive);
}

bool L_DEVREADY(const uint8_t* path) {
  checkpoint();
  return drive_ready(drive_of(pstr(path)));
}

// The free space in units of 1024 bytes. A FREE mark goes before a CAPACITY mark, and only without
// either is the host's file system asked; a drive that is not ready has 0.
int32_t DEV_USE_REST_UNIT(char drive) {
  checkpoint();
  if (!drive_ready(drive)) return 0;
  int32_t marked = 0;
  if (drive_marked_free(drive, marked)) return marked;
  if (drive_marked_capacity(drive, marked)) return marked;
  struct statvfs sv{};
  if (::statvfs(qor::Workspace::drive_root(drive).c_str(), &sv) != 0) return 0;
  // Multiplied before dividing, so blocks smaller than 1024 bytes still count: 1000 blocks of 4096
  // bytes give 4000 units.
  unsigned long long kb = static_cast<unsigned long long>(sv.f_bavail) * sv.f_frsize / 1024;
  return kb > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int32_t>(kb);
}

int32_t DEVREST(char drive) {
  int32_t units = DEV_USE_REST_UNIT(drive);
  // 2097151 units are the most whose bytes fit: they make 2147482624, and one unit more would
  // overflow.
  return units > 0x7FFFFFFF / 1024 ? 0x7FFFFFFF : units * 1024;
}

void GET_WFNM(uint8_t* name) {
  checkpoint();
  if (!name) return;
  // The work folder (folder 3) when its name leaves room, else C:\TEMP\.
  std::string folder = qor::dirs::folder(3);
  // The file name below always has 11 characters, so with a folder of at most 11 the whole name
  // stays within 22.
  if (folder.size() > 11) folder = qor::dirs::kFallback;
  for (;;) {
    char buf[16];
    // The mask keeps 28 bits, which are at most seven hex digits: counter 26 gives W000001A.WF.
    std::snprintf(buf, sizeof buf, "W%07X.WF", static_cast<unsigned>(next_work_counter()) & 0xFFFFFFF);
    std::string n = folder + buf;
    auto hp = qor::host_path(n);
    std::error_code ec;
    // A name already taken is passed over, and the next turn draws a new counter value.
    if (hp.ok() && qor::fs::exists(hp.path, ec)) continue;
    // Noted as this process's before the caller makes it: what a run that
    // was killed leaves is removed by a later one.
    if (hp.ok()) qor::own_path(hp.path);
    qor::pstr_set(name, n, 255);
    return;
  }
}

int32_t PAS_RESET(int32_t* handle, const uint8_t* name) { return open_file(handle, name, O_RDONLY); }
int32_t PAS_REWRITE(int32_t* handle, const uint8_t* name) {
  return open_file(handle, name, O_RDWR | O_CREAT | O_TRUNC);
}
// With O_APPEND each write goes to the end of the file, wherever PAS_SEEK has put the position.
int32_t PAS_APPEND(int32_t* handle, const uint8_t* name) {
  return open_file(handle, name, O_RDWR | O_CREAT | O_APPEND);
}

// The position is in bytes from the start. One past the end is accepted, and a later read there
// gives 100.
int32_t PAS_SEEK(int32_t handle, int32_t position) {
  int fd = fd_of(handle);
  if (fd < 0 || position < 0) return kInvalid;
  return ::lseek(fd, position, SEEK_SET) == position ? kOk : 5;
}

// A read may return less than asked, so it is repeated until `count` bytes are there. On 100 the
// buffer already holds the bytes that did come, and the position has moved past them.
int32_t PAS_READ(int32_t handle, void* buffer, int32_t count) {
  checkpoint();
  int fd = fd_of(handle);
  if (fd < 0 || count < 0 || (count && !buffer)) return kInvalid;
  size_t done = 0;
  while (done < static_cast<size_t>(count)) {
    ssize_t r = ::read(fd, static_cast<uint8_t*>(buffer) + done, static_cast<size_t>(count) - done);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) break;
    done += static_cast<size_t>(r);
  }
  return done == static_cast<size_t>(count) ? kOk : 100;  // 100: end of file
}

// On 101 a part of the bytes may already be in the file.
int32_t PAS_WRITE(int32_t handle, const void* buffer, int32_t count) {
  checkpoint();
  int fd = fd_of(handle);
  if (fd < 0 || count < 0 || (count && !buffer)) return kInvalid;
  size_t done = 0;
  while (done < static_cast<size_t>(count)) {
    ssize_t r = ::write(fd, static_cast<const uint8_t*>(buffer) + done, static_cast<size_t>(count) - done);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return 101;  // disk full or write error
    done += static_cast<size_t>(r);
  }
  return kOk;
}

int32_t PAS_CLOSE(int32_t handle) {
  int fd;
  {
    std::lock_guard lk(g_files_m);
    auto it = g_files->find(handle);
    if (it == g_files->end()) return kInvalid;
    fd = it->second;
    // Taken out of the table before the descriptor is closed: a second close of the handle finds
    // nothing and cannot hit a descriptor number that has been given out again.
    g_files->erase(it);
  }
  return ::close(fd) == 0 ? kOk : 5;
}

}  // extern "C"

namespace {

constexpr uint32_t kRecStamp = 0x46434552;  // "RECF"

// The record is cleared first and stamped last, so one whose open failed is refused by the other
// RECF calls. A record still in use must be closed before, as its handle is wiped here.
int32_t rec_open(RECFILE* f, const uint8_t* name, int32_t reclen, int flags) {
  if (!f) return kInvalid;
  std::memset(f, 0, sizeof *f);
  if (reclen <= 0) return kInvalid;
  int32_t h = 0;
  int32_t r = open_file(&h, name, flags);
  if (r != kOk) return r;
  f->handle = h;
  f->record_length = reclen;
  f->stamp = kRecStamp;
  return kOk;
}

int rec_fd(const RECFILE* f) { return f && f->stamp == kRecStamp ? fd_of(f->handle) : -1; }

}  // namespace

extern "C" {

int32_t RECF_RESET(RECFILE* file, const uint8_t* name, int32_t record_length) {
  return rec_open(file, name, record_length, O_RDONLY);
}
// Keeps the contents of an existing file and creates a missing one, where RECF_REWRITE empties it.
int32_t RECF_UPDATE(RECFILE* file, const uint8_t* name, int32_t record_length) {
  return rec_open(file, name, record_length, O_RDWR | O_CREAT);
}
int32_t RECF_REWRITE(RECFILE* file, const uint8_t* name, int32_t record_length) {
  return rec_open(file, name, record_length, O_RDWR | O_CREAT | O_TRUNC);
}

int32_t RECF_SEEK(RECFILE* file, int32_t record_no) {
  int fd = rec_fd(file);
  if (fd < 0 || record_no < 0) return kInvalid;
  // Records count from 0: record 3 of 128 bytes starts at byte 384. The cast comes first so that
  // the product is formed in off_t.
  off_t pos = static_cast<off_t>(record_no) * file->record_length;
  return ::lseek(fd, pos, SEEK_SET) == pos ? kOk : 5;
}

// Reads into a buffer of its own, so a record cut short leaves the caller's untouched: a file of
// 300 bytes with records of 128 gives two records, then 100 for the remaining 44 bytes.
int32_t RECF_READ(RECFILE* file, void* record) {
  checkpoint();
  int fd = rec_fd(file);
  if (fd < 0 || !record) return kInvalid;
  std::vector<uint8_t> buf(static_cast<size_t>(file->record_length));
  size_t done = 0;
  while (done < buf.size()) {
    ssize_t r = ::read(fd, buf.data() + done, buf.size() - done);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) break;
    done += static_cast<size_t>(r);
  }
  if (done < buf.size()) return 100;
  std::memcpy(record, buf.data(), buf.size());
  return kOk;
}

// Writes at the current position. After a RECF_READ that is the following record, so changing the
// record just read needs a RECF_SEEK back to it.
int32_t RECF_WRITE(RECFILE* file, const void* record) {
  if (rec_fd(file) < 0) return kInvalid;
  return PAS_WRITE(file->handle, record, file->record_length);
}

int32_t RECF_CLOSE(RECFILE* file) {
  if (rec_fd(file) < 0) return kInvalid;
  int32_t r = PAS_CLOSE(file->handle);
  // Cleared even when the close reports an error, because the handle has left the table by then.
  file->stamp = 0;
  return r;
}

void STR_UPPER_SJIS(uint8_t* text) {
  if (!text) return;
  std::string up = qor::upper_sjis(qor::pstr_view(text));
  // The length byte in front stays as it is, so this relies on the conversion keeping the number
  // of bytes.
  std::memcpy(text + 1, up.data(), up.size());
}

void SUBST_RTN(const uint8_t* name, uint8_t* path) {
  checkpoint();
  if (!path) return;
  std::string full = qor::full_suite_path(qor::trim(pstr(name)));
  qor::pstr_set(path, full);
}

// Holds nest within a thread. The recursive mutex keeps out the other threads, and the lock on the
// file, taken by the outermost hold, keeps out other processes of the workspace.
void FDHOLD() {
  // Taken before g_hold_m: waiting here with g_hold_m locked would stop the holder in FDFREE, and
  // neither could go on.
  g_hold_rm.lock();
  std::lock_guard lk(g_hold_m);
  if (g_hold_depth++ == 0 && qor::Workspace::is_open()) {
    auto f = qor::Workspace::run_dir() / "fdhold.lock";
    g_hold_fd = ::open(f.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    // Without an open workspace or a lock file, the hold covers the threads of this process only.
    if (g_hold_fd >= 0) ::flock(g_hold_fd, LOCK_EX);
  }
}

// Has to run in the thread that called FDHOLD, since only the owner may unlock the recursive
// mutex.
void FDFREE() {
  {
    std::lock_guard lk(g_hold_m);
    // A call without a hold ends here, before the unlock of a mutex that nobody has locked.
    if (g_hold_depth == 0) return;
    if (--g_hold_depth == 0 && g_hold_fd >= 0) {
      ::flock(g_hold_fd, LOCK_UN);
      ::close(g_hold_fd);
      g_hold_fd = -1;
    }
  }
  // Comes last, when the descriptor is already closed and reset, so the next thread to enter
  // starts from a clear state.
  g_hold_rm.unlock();
}

}  // extern "C"
