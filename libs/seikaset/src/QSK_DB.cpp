// The result-table item files (base name + ".KH<n>"): items numbered from
// 1 in groups of 256, each group five 1024-byte records (its keys, then its
// payloads), one group held in memory at a time.
#include <cstring>

#include "seikaset/seikaset.h"
#include "y4nubexd/y4nubexd.h"

namespace {

constexpr int32_t kRec = 1024;
constexpr int32_t kSlots = 256;
constexpr int32_t kGroupRecs = 5;

RECFILE file{};
bool is_open = false;
int32_t keys[kSlots];
uint8_t block[kSlots * 16];
int32_t grp_rec = 0;
int32_t file_recs = 0;  // records in the file

bool read_group(int32_t start, int32_t* k, uint8_t* b) {
  if (start < 0 || start + kGroupRecs > file_recs || RECF_SEEK(&file, start) != 0) return false;
  if (RECF_READ(&file, k) != 0) return false;
  for (int i = 0; i < 4; ++i)
    if (RECF_READ(&file, b + i * kRec) != 0) return false;
  return true;
}

// Writes the group in memory back (DEF_QSK_DB, DEF_QSK_DB2): only over
// records the file has; a write past the end is reported.
bool write_group() {
  if (grp_rec < 0 || grp_rec + kGroupRecs > file_recs || RECF_SEEK(&file, grp_rec) != 0) return false;
  if (RECF_WRITE(&file, keys) != 0) return false;
  for (int i = 0; i < 4; ++i)
    if (RECF_WRITE(&file, block + i * kRec) != 0) return false;
  return true;
}

// Appends an empty group at the end of the file.
bool append_group() {
  static const uint8_t zero[kRec] = {};
  if (RECF_SEEK(&file, file_recs) != 0) return false;
  for (int i = 0; i < kGroupRecs; ++i) {
    if (RECF_WRITE(&file, zero) != 0) return false;
    ++file_recs;
  }
  return true;
}

// Makes the group starting at `start` current. The group after the last
// one comes into being here; one further out is refused.
int32_t make_current(int32_t start) {
  if (start == grp_rec) return 0;
  if (start > file_recs) return -1;
  if (!write_group()) return -1;
  if (start == file_recs && !append_group()) return -1;
  if (!read_group(start, keys, block)) return -1;
  grp_rec = start;
  return 0;
}

int32_t leading_keys(const int32_t* k) {
  int32_t n = 0;
  while (n < kSlots && k[n] != 0) ++n;
  return n;
}

int32_t find_key(const int32_t* k, int32_t key) {
  for (int32_t i = 0; i < kSlots; ++i)
    if (k[i] == key) return i + 1;
  return 0;
}

bool number_ok(int32_t k) { return k >= 1 && k <= 32767; }

}  // namespace

extern "C" int32_t STT_QSK_DATA(int32_t table_no) {
  if (is_open) END_QSK_DATA();
  SEIKA_DB_LNK();
  uint8_t name80[81] = {};
  MKF_KYUSEKI_NAME(table_no, name80);
  std::memset(keys, 0, sizeof keys);
  std::memset(block, 0, sizeof block);
  grp_rec = 0;
  if (!L_FSTAT(name80)) {
    static const uint8_t zero[kRec] = {};
    if (RECF_REWRITE(&file, name80, kRec) != 0) return -1;
    int32_t w = 0;
    for (int i = 0; i < kGroupRecs; ++i) w |= RECF_WRITE(&file, zero);
    if (RECF_CLOSE(&file) != 0 || w != 0) return -1;
  }
  const int32_t size = FILESIZE(name80);
  // Only whole groups: a file cut anywhere else is not opened.
  if (size < kRec * kGroupRecs || size % (kRec * kGroupRecs) != 0) return -1;
  file_recs = size / kRec;
  if (RECF_UPDATE(&file, name80, kRec) != 0) return -1;
  is_open = true;
  if (!read_group(0, keys, block)) {
    RECF_CLOSE(&file);
    is_open = false;
    return -1;
  }
  return 0;
}

extern "C" int32_t END_QSK_DATA() {
  if (!is_open) return 0;
  const bool w = write_group();
  const int32_t c = RECF_CLOSE(&file);
  is_open = false;
  return w && c == 0 ? 0 : -1;
}

extern "C" int16_t MAX_QSK_DATA() {
  if (!is_open) return 0;
  int32_t total = 0;
  int32_t k[kSlots];
  static uint8_t b[kSlots * 16];
  for (int32_t start = 0; start + kGroupRecs <= file_recs; start += kGroupRecs) {
    if (start == grp_rec) {
      total += leading_keys(keys);
    } else {
      if (!read_group(start, k, b)) break;
      total += leading_keys(k);
    }
  }
  return static_cast<int16_t>(total > 32767 ? 32767 : total);
}

extern "C" void GET_QSK_DATA(int32_t k, QSK_ITEM* item, int32_t* status) {
  *status = -1;
  if (!is_open || !number_ok(k)) return;
  const int32_t start = (k - 1) / kSlots * kGroupRecs, slot = (k - 1) % kSlots;
  *status = make_current(start);
  if (*status != 0) return;
  item->qsk_key = keys[slot];
  std::memcpy(item->qsk_body, block + slot * 16, 16);
}

extern "C" int32_t PUT_QSK_DATA(int32_t k, const QSK_ITEM* item) {
  if (!is_open || !number_ok(k)) return -1;
  const int32_t start = (k - 1) / kSlots * kGroupRecs, slot = (k - 1) % kSlots;
  if (make_current(start) != 0) return -1;
  keys[slot] = item->qsk_key;
  std::memcpy(block + slot * 16, item->qsk_body, 16);
  return 0;
}

extern "C" void SEK_QSK_DATA(int32_t key, int32_t* k, QSK_ITEM* item, int32_t* status) {
  *k = 0;
  *status = -1;
  if (!is_open) return;
  int32_t slot = find_key(keys, key);
  if (slot != 0) {
    *k = slot + grp_rec / kGroupRecs * kSlots;
  } else {
    if (!write_group()) return;
    int32_t other[kSlots];
    for (int32_t start = 0; start + kGroupRecs <= file_recs && *k == 0; start += kGroupRecs) {
      if (start == grp_rec) continue;
      if (RECF_SEEK(&file, start) != 0 || RECF_READ(&file, other) != 0) return;
      slot = find_key(other, key);
      if (slot != 0) *k = slot + start / kGroupRecs * kSlots;
    }
  }
  if (*k != 0) GET_QSK_DATA(*k, item, status);
}

extern "C" void DEL_QSK_DATA(int32_t table_no) {
  SEIKA_DB_LNK();
  uint8_t name80[81] = {};
  MKF_KYUSEKI_NAME(table_no, name80);
  FILE_ERASE(name80);
}
