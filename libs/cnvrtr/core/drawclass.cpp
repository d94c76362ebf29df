/*
 * Estimates from a DXF file's byte count how many pages a new drawing needs, steps to the next
 * class when one proves short, and refuses files beyond the largest. An unknown size travels as -1
 * and passes through without an error.
 */
#include "core/drawclass.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "core/logfile.h"
#include "core/result_codes.h"
#include "qcore/paths.h"
#include "qcore/text.h"

namespace cnvrtr {

namespace {

constexpr int64_t kEstimateBytesPerPage = 4096;
constexpr int64_t kSparsestBytesPerPage = 32768;
// Pages a new file of the largest class holds before its first element
// (header, page map, the first table pages), counted for every class.
constexpr int64_t kFixedPages = 73;

}  // namespace

int16_t dxf_capacity(int64_t bytes) {
  // 20,000,000 bytes give 4882 + 73 = 4955 pages and so class 8000; a size of -1 counts as 0 bytes
  // and gets 4000.
  const int64_t pages = (bytes < 0 ? 0 : bytes) / kEstimateBytesPerPage + kFixedPages;
  if (pages <= 4000) return 4000;
  if (pages <= 8000) return 8000;
  return kLargestCapacity;
}

int16_t next_capacity(int16_t capacity) {
  if (capacity == 4000) return 8000;
  if (capacity == 8000) return kLargestCapacity;
  return 0;
}

// The product is taken in 64 bits; the limit is 1,048,576,000 bytes, and a file of just that size
// still passes.
bool dxf_too_large(int64_t bytes) { return bytes > int64_t{kLargestCapacity} * kSparsestBytesPerPage; }

int64_t file_bytes(const uint8_t* name) {
  const qor::HostPath hp = qor::host_path(qor::pstr_view(name));
  if (!hp.ok()) return -1;
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(hp.path, ec);
  return ec ? -1 : static_cast<int64_t>(size);
}

int32_t refuse_too_large_dxf(const uint8_t* name) {
  const int64_t size = file_bytes(name);
  if (!dxf_too_large(size)) return RTN_OK;
  const qor::PStr msg("ＤＸＦファイルが大きすぎて図面に入りません（" + std::to_string(size) + "バイト）");
  LOGOUT(ERROR_DISK_FREE_SIZE, msg.raw());
  return ERROR_DISK_FREE_SIZE;
}

}  // namespace cnvrtr
