// "GR_STUDY.FIL": learned values by key.
#include "roadcmn/study.h"

#include <cstring>

#include "qcore/file_lock.h"
#include "qcore/paths.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "roadcmn/context.h"
#include "whole_file.h"

namespace road {
namespace {

// A learned-values file holds a few records; a larger one is read up to
// this many bytes.
constexpr size_t kReadLimit = 16u << 20;

std::filesystem::path file_path() { return host_file("GR_STUDY.FIL"); }

// A file that cannot be read counts as empty, so a lookup finds nothing and a put starts a new
// file.
std::vector<uint8_t> file_bytes() {
  auto b = read_whole(file_path(), kReadLimit);
  return b ? std::move(*b) : std::vector<uint8_t>();
}

// The lock of the file's changes, in the workspace's run folder.
std::filesystem::path lock_path() {
  if (!qor::Workspace::is_open()) return {};
  return qor::Workspace::run_dir() / "locks" / "GR_STUDY.lock";
}

// Bytes of an incomplete last record are not counted; with and without leave them out of what they
// return.
size_t whole_records(std::span<const uint8_t> file) { return file.size() / kStudyRecord; }

}  // namespace

// Gives the record number from 1, or 0 when the key is absent. With duplicate keys the first
// record wins. A key outside the 16-bit range matches nothing.
int64_t study::find(std::span<const uint8_t> file, int32_t key) {
  const size_t n = whole_records(file);
  for (size_t i = 0; i < n; ++i)
    if (qor::ld_i16(file.data() + i * kStudyRecord) == key) return static_cast<int64_t>(i) + 1;
  return 0;
}

// Drops every record with the key, duplicates included, and keeps the others in order.
std::vector<uint8_t> study::without(std::span<const uint8_t> file, int32_t key) {
  std::vector<uint8_t> out;
  const size_t n = whole_records(file);
  for (size_t i = 0; i < n; ++i) {
    const uint8_t* r = file.data() + i * kStudyRecord;
    if (qor::ld_i16(r) != key) out.insert(out.end(), r, r + kStudyRecord);
  }
  return out;
}

// Overwrites the first record with the key, or appends one. Data must supply kStudyData bytes.
std::vector<uint8_t> study::with(std::span<const uint8_t> file, int16_t key, const uint8_t* data) {
  // Cut to whole records, so that an appended record starts on a record boundary.
  std::vector<uint8_t> out(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(whole_records(file) * kStudyRecord));
  const int64_t n = find(out, key);
  size_t at = out.size();
  if (n > 0)
    at = static_cast<size_t>(n - 1) * kStudyRecord;
  else
    out.resize(out.size() + kStudyRecord);
  qor::st_i16(out.data() + at, key);
  std::memcpy(out.data() + at + 2, data, kStudyData);
  return out;
}

bool GR_STUDY_ARI() {
  std::error_code ec;
  const auto p = file_path();
  return !p.empty() && std::filesystem::is_regular_file(p, ec);
}

int16_t GET_SEEK_NO(int32_t key) {
  const int64_t n = study::find(file_bytes(), key);
  // A record number too large for 16 bits is reported as 0, the same as not found.
  return n <= INT16_MAX ? static_cast<int16_t>(n) : int16_t{0};
}

void GR_STUDY_GET(int16_t key, uint8_t* data, int32_t& status) {
  status = 1;
  const std::vector<uint8_t> bytes = file_bytes();
  const int64_t n = study::find(bytes, key);
  // Status stays 1 and data is left untouched when there is no usable record.
  if (n <= 0 || n > INT16_MAX || data == nullptr) return;
  std::memcpy(data, bytes.data() + static_cast<size_t>(n - 1) * kStudyRecord + 2, kStudyData);
  status = 0;
}

void GR_STUDY_PUT(int16_t key, const uint8_t* data, int32_t& status) {
  status = 1;
  if (data == nullptr) return;
  // Taken before the file is read and held until it is replaced, so a change made by another
  // holder of this lock in between is not lost.
  qor::FileLock lock(lock_path());
  if (replace_whole(file_path(), study::with(file_bytes(), key, data))) status = 0;
}

// Like GR_STUDY_PUT, but tells the user when the file could not be written; null data ends in the
// same message.
bool keep_study(int16_t key, const uint8_t* data) {
  int32_t status = 1;
  GR_STUDY_PUT(key, data, status);
  if (status == 0) return true;
  ERRDISP(qor::PStr("条件ファイル GR_STUDY.FIL が書き込めません。").raw());
  return false;
}

void GR_STUDY_DEL(int16_t key, int32_t& status) {
  status = 1;
  qor::FileLock lock(lock_path());
  const std::vector<uint8_t> bytes = file_bytes();
  // A missing key leaves status 1 and the file is not rewritten.
  if (study::find(bytes, key) <= 0) return;
  if (replace_whole(file_path(), study::without(bytes, key))) status = 0;
}

}  // namespace road
