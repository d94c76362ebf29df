// The readers of the editor's outside files on any bytes: the first byte
// chooses the condition file "SVTXEDIT.INF" or the link-database file; the
// rest is the file. No read may leave the bytes and every walk must end.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>

#include "lnkdb.h"
#include "qcore/paths.h"
#include "qcore/text.h"
#include "qortest/tempdir.h"
#include "svtxedit.h"

namespace {

void link_database(const uint8_t* data, size_t size) {
  std::ofstream(qor::host_path("B:\\F.DAB").path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), std::streamsize(size));
  STT_LNKDB_NM(nullptr, qor::PStr("B:\\F.D01").raw());
  LNK_REC rec{};
  int32_t r = 0, t = 0, key = 0;
  int16_t kind = 0;
  for (int32_t table : {-1, 0, 1, 2, 128, 129})
    for (int32_t n : {0, 1, 2, 1000}) {
      GET_LNKDB(nullptr, table, n, &rec);
      if (RTN_LNKDB(nullptr) == 0) {
        // Any other key (the file's may be the largest there is).
        rec.key_id = rec.key_id == INT32_MAX ? INT32_MIN : rec.key_id + 1;
        PUT_LNKDB(nullptr, table, n, &rec);
        SEK_LNKDB(nullptr, table, rec.key_kind, rec.key_id, &r);
      }
    }
  PID_SEK_LNKDB(nullptr, -1, &t, &kind, &key, &r);
  for (int i = 0; i < 64 && r != -1; ++i) PID_NXT_LNKDB(nullptr, -1, &t, &kind, &key, &r);
  ADD_LNKDB(nullptr, 3, &rec, &r);
  END_LNKDB(nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static auto ws = std::make_unique<qortest::TempWorkspace>();
  static bool made = std::filesystem::create_directories(qor::host_path("B:\\").path) || true;
  (void)made;
  if (size == 0) return 0;
  if (data[0] & 1) {
    const svtx::Settings s = svtx::parse_inf(data + 1, size - 1);
    (void)svtx::make_inf(s);
  } else {
    link_database(data + 1, size - 1);
  }
  return 0;
}
