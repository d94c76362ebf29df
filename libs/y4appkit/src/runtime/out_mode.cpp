// Module OUT_MODE: the output sense and device in "SVYSENSE.INF".
#include <fcntl.h>
#include <unistd.h>

#include <cstring>

#include "qcore/file_replace.h"
#include "qcore/paths.h"
#include "qcore/record.h"
#include "y4appkit/outmode.h"

namespace {

constexpr size_t kRecord = 1024;
constexpr size_t kSense = 0, kDevice = 1;
const char* const kFile = "SVYSENSE.INF";

uint8_t g_record[kRecord];  // the process's copy of the first record

// Reads the file's first record into the copy; false (copy untouched) when
// the file is missing or holds no whole record.
bool read_record() {
  qor::HostPath hp = qor::host_path(kFile);
  if (!hp.ok()) return false;
  int fd = ::open(hp.path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  uint8_t buf[kRecord];
  size_t got = 0;
  while (got < kRecord) {
    ssize_t n = ::read(fd, buf + got, kRecord - got);
    if (n <= 0) break;
    got += size_t(n);
  }
  ::close(fd);
  if (got != kRecord) return false;
  std::memcpy(g_record, buf, kRecord);
  return true;
}

// Replaces the file with the copy as its only record; on any failure the
// file stays as it was.
void write_record() {
  qor::HostPath hp = qor::host_path(kFile);
  if (!hp.ok()) return;
  qor::FileReplacement rep;
  if (!rep.begin(hp.path, ".new")) return;
  size_t put = 0;
  while (put < kRecord) {
    ssize_t n = ::write(rep.fd(), g_record + put, kRecord - put);
    if (n <= 0) return;  // the replacement is dropped
    put += size_t(n);
  }
  rep.commit();
}

}  // namespace

extern "C" {

void GET_OM_SENSE(int32_t* sense) {
  *sense = read_record() ? int8_t(g_record[kSense]) : 1;
}

void GET_OM_DEVIS(int32_t* device) {
  *device = read_record() ? qor::ld_i32(g_record + kDevice) : 1;
}

// Each setter reads the stored record first: a process that sets one value
// without having read the file keeps the other value stored there.
void PUT_OM_SENSE(int8_t sense) {
  read_record();
  g_record[kSense] = uint8_t(sense);
  write_record();
}

void PUT_OM_DEVIS(int32_t device) {
  read_record();
  qor::st_i32(g_record + kDevice, device);
  write_record();
}

}  // extern "C"
