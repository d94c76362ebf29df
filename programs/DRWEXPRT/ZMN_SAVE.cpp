// Writing a drawing file to the medium: a plain copy of its 2048-byte
// records, or, when the destination has too little room, a split drawing
// whose pieces each begin with a continuation header naming the next piece.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "drwload/dispcopy.h"
#include "drwload/keizoku.h"
#include "qcore/paths.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "write.h"
#include "y4appkit/runtime.h"
#include "y4nubexd/y4nubexd.h"

namespace {

using drwopenr::kDrawingRecord;
using drwopenr::kKeizokuNext;
using drwopenr::kKeizokuNextLength;
using drwopenr::kKeizokuStamp;
using drwopenr::kKeizokuStampLength;

// A piece keeps this many kilobytes of its disk free.
constexpr int32_t kPieceReserve = 13;

char drive_of(const std::string& path) {
  if (path.size() >= 2 && path[1] == ':') {
    char d = path[0];
    return (d >= 'a' && d <= 'z') ? static_cast<char>(d - 'a' + 'A') : d;
  }
  return static_cast<char>(GET_CUR_DRIVE());
}

// The folder of a path with its trailing "\" (empty without one).
std::string folder_of(const std::string& path) {
  return path.substr(0, qor::name_start(path));
}

bool exists(const std::string& path) { return L_FSTAT(qor::PStr(path).raw()); }

// state 1: the drive is not ready; -1: ready, but without "DRAFT.FIL";
// 0: ready.
int32_t devcheck(char drive) {
  if (!DEVREADY(drive)) return 1;
  const std::string marker = std::string(1, drive) + ":DRAFT.FIL";
  return exists(marker) ? 0 : -1;
}

bool drive_check_ok(char drive) {
  for (;;) {
    if (devcheck(drive) <= 0) return true;
    if (!ASK_YES_NO("ドライブの準備ができていません")) return false;
  }
}

bool rest_space_ok(char drive, int32_t free_kb) { return MIN_DEV_REST_SIZE(drive) / 1024 < free_kb; }

// Data records a piece takes on a disk with `free_kb` kilobytes free: one
// per 2 KB while more than the reserve is left.
int32_t piece_records(int32_t free_kb) { return free_kb > kPieceReserve ? (free_kb - kPieceReserve + 1) / 2 : 0; }

// A name of the next-piece field: a bare file name of the piece's folder.
bool bare_name(const std::string& name) {
  return !name.empty() && name.find_first_of("\\/:") == std::string::npos && name != "." && name != ".." &&
         FULLFNAME_CHECK(qor::PStr(name).raw());
}

// The old split drawing under the destination name, whose further pieces
// go as the new pieces' disks are set.
struct OldChain {
  bool active = false;
  uint8_t stamp[kKeizokuStampLength] = {};
  std::string next;  // file name of the next old piece
};

bool read_first_record(const std::string& path, uint8_t* record) {
  RECFILE f{};
  FDHOLD();
  int32_t st = RECF_RESET(&f, qor::PStr(path).raw(), kDrawingRecord);
  IO_ERR_SET(st);
  if (st == 0) {
    IO_ERR_SET(RECF_READ(&f, record));
    IO_ERR_SET(RECF_CLOSE(&f));
  }
  FDFREE();
  return st == 0;
}

std::string next_file(const uint8_t* header) {
  std::string field = drwopenr::keizoku_next(header);
  return field.size() >= 2 && field[1] == ':' ? field.substr(2) : field;
}

// Before the destination is written over: an old split drawing there is
// remembered so that its further pieces go with the new pieces.
void erase_keizoku_head(const std::string& destination, OldChain& old) {
  uint8_t record[kDrawingRecord] = {};
  if (!read_first_record(destination, record) || !drwopenr::is_keizoku(record)) return;
  old.active = true;
  std::memcpy(old.stamp, record + kKeizokuStamp, sizeof old.stamp);
  old.next = next_file(record);
}

// After a new disk is set: the old piece named last is deleted when it is
// on this disk and belongs to the old drawing.
void erase_keizoku_next(const std::string& folder, OldChain& old) {
  if (!old.active) return;
  if (!bare_name(old.next)) {
    old.active = false;
    return;
  }
  const std::string path = folder + old.next;
  if (!exists(path)) return;
  uint8_t record[kDrawingRecord] = {};
  if (!read_first_record(path, record) || !IO_ERR_GET_BLN()) return;
  if (drwopenr::is_keizoku(record) && std::memcmp(record + kKeizokuStamp, old.stamp, sizeof old.stamp) == 0) {
    old.next = next_file(record);
    if (old.next.empty()) old.active = false;
    FILEDEL(qor::PStr(path).raw());
  }
}

std::string two_digits(int32_t v) {
  uint8_t t[3] = {};
  GET_STRING2(v, t);
  return std::string(qor::pstr_view(t));
}

// Whether a file of the base name (any extension) is in the folder.
bool base_used(const std::string& folder, const std::string& base) {
  const char drive = drive_of(folder);
  std::string pattern = folder.size() >= 2 && folder[1] == ':' ? folder.substr(2) : folder;
  pattern += base + ".*";
  uint8_t name[256];
  qor::pstr_set(name, pattern);
  int32_t found = 2;
  FDHOLD();
  FILESRCH(drive, name, 1, &found);
  FILESRCH_END();
  FDFREE();
  return found == 0;
}

// The continuation header of a split now and the base name of its further
// pieces: the two-digit year and the minute of the year, moved on past the
// bases already used in the destination folder.
void set_keizoku_data(int32_t size_kb, const std::string& folder, std::string& base, uint8_t* header) {
  int32_t year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, hundredths = 0;
  GET_DATE_YMD(&year, &month, &day);
  GET_TIME_HMS(&hour, &minute, &second, &hundredths);
  uint8_t count[8] = {};
  TOTAL_TIME_STR(year, month, day, hour, minute, count);
  int32_t minutes = static_cast<int32_t>(std::strtol(qor::to_cstr(count).c_str(), nullptr, 10));
  for (int tries = 0;; ++tries, minutes = (minutes + 1) % 1000000) {
    char digits[8];
    std::snprintf(digits, sizeof digits, "%06d", static_cast<int>(minutes));
    base = two_digits(year % 100) + digits;
    if (tries >= 1000000 || !base_used(folder, base)) break;
  }
  std::memset(header, 0, kDrawingRecord);
  std::memcpy(header, drwopenr::kKeizokuMark, 12);
  const int16_t words[7] = {static_cast<int16_t>(size_kb), static_cast<int16_t>(year), static_cast<int16_t>(month),
                            static_cast<int16_t>(day),     static_cast<int16_t>(hour), static_cast<int16_t>(minute),
                            static_cast<int16_t>(year % 100)};
  for (int i = 0; i < 7; ++i) qor::st_i16(header + 12 + 2 * i, words[i]);
  std::memset(header + kKeizokuNext, ' ', kKeizokuNextLength);
}

// Copies up to `count` records of the open source into the open piece.
// False when a call failed (its status kept) or the source ended early.
bool copy_records(RECFILE& src, RECFILE& dst, int32_t count, int32_t& left) {
  uint8_t record[kDrawingRecord];
  for (int32_t i = 0; i < count && left > 0; ++i) {
    int32_t st = RECF_READ(&src, record);
    IO_ERR_SET(st);
    if (st != 0) return false;
    st = RECF_WRITE(&dst, record);
    IO_ERR_SET(st);
    if (st != 0) return false;
    --left;
  }
  return true;
}

}  // namespace

extern "C" {

void GET_STRING2(int32_t value, uint8_t* text) {
  char t[16];
  std::snprintf(t, sizeof t, "%02d", static_cast<int>(value));
  qor::pstr_set(text, t, 2);
}

void TOTAL_TIME_STR(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, uint8_t* text) {
  static constexpr int32_t kMonth[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  int32_t days = day - 1;
  for (int32_t m = 1; m < month && m <= 12; ++m) days += kMonth[m - 1] + (m == 2 && leap ? 1 : 0);
  const int32_t value = days * 1440 + hour * 60 + minute;
  char t[16];
  std::snprintf(t, sizeof t, "%06d", static_cast<int>(value));
  qor::pstr_set(text, t, 6);
}

void ZUMEN_SAVE_LONG2(const uint8_t* source_in, const uint8_t* destination_in, int32_t* result_out) {
  const std::string source(qor::trim(source_in ? qor::pstr_view(source_in) : ""));
  const std::string destination(qor::trim(destination_in ? qor::pstr_view(destination_in) : ""));
  const qor::PStr src_p(source), dst_p(destination);
  const char dd = drive_of(destination);
  const std::string folder = folder_of(destination);
  int32_t result = kSaveDone;
  int32_t size = 0, free = 0;
  OldChain old;
  RECFILE src{}, dst{};
  bool src_open = false;

  for (;;) {
    result = kSaveDone;
    IO_ERR_RESET();
    old = OldChain{};
    if (source.size() > 80 || destination.size() > 80 || !FULLFNAME_CHECK(src_p.raw()) || !FULLFNAME_CHECK(dst_p.raw())) {
      SHOW_ERROR_WAIT("図面名称に誤りがあります");
      result = kSaveBadName;
    } else if (!drive_check_ok(drive_of(source)) || !drive_check_ok(dd)) {
      result = kSaveNotReady;
    }
    if (result != kSaveDone) break;
    size = FILESIZE(src_p.raw()) / 1024;
    free = DEV_USE_REST_UNIT(dd);
    if (exists(destination)) {
      erase_keizoku_head(destination, old);
      if (!IO_ERR_GET_BLN()) break;
      free += (FILESIZE(dst_p.raw()) + 1023) / 1024;  // the space the old file gives back
    }
    if (!rest_space_ok(dd, free)) {
      if (ASK_YES_NO("ディスクの残容量不足です")) continue;
      result = kSaveNoSpace;
    } else if (free < size && !ASK_YES_NO("継続ＦＤが必要です")) {
      result = kSaveSplitDeclined;
    }
    break;
  }
  if (result == kSaveDone && IO_ERR_GET_BLN() && !drive_check_ok(dd)) result = kSaveNotReady;

  if (result == kSaveDone && IO_ERR_GET_BLN()) {
    const int32_t bytes = FILESIZE(src_p.raw());
    int32_t left = bytes / kDrawingRecord;  // records not written yet
    if (bytes % kDrawingRecord != 0) IO_ERR_SET(100);  // a drawing file is whole records
    FDHOLD();
    int32_t st = RECF_RESET(&src, src_p.raw(), kDrawingRecord);
    IO_ERR_SET(st);
    src_open = st == 0;
    if (src_open) {
      st = RECF_REWRITE(&dst, dst_p.raw(), kDrawingRecord);
      IO_ERR_SET(st);
      if (st != 0) {
        RECF_CLOSE(&src);
        src_open = false;
      }
    }
    FDFREE();

    if (IO_ERR_GET_BLN() && free >= size) {
      // It fits: a plain copy.
      FDHOLD();
      copy_records(src, dst, left, left);
      IO_ERR_SET(RECF_CLOSE(&dst));
      FDFREE();
    } else if (IO_ERR_GET_BLN()) {
      // A split drawing, one piece per disk.
      uint8_t header[kDrawingRecord];
      std::string base;
      set_keizoku_data(size, folder, base, header);
      int32_t counter = 1;
      for (;;) {
        uint8_t piece[kDrawingRecord];
        std::memcpy(piece, header, sizeof piece);
        const int32_t room = piece_records(free);
        std::string next_path;
        if (room < left) {
          const std::string name = base + ".C" + two_digits(counter);
          const std::string field = "M:" + name;
          std::memcpy(piece + kKeizokuNext, field.data(), std::min<size_t>(field.size(), kKeizokuNextLength));
          next_path = folder + name;
        }
        FDHOLD();
        st = RECF_WRITE(&dst, piece);
        IO_ERR_SET(st);
        if (st == 0) copy_records(src, dst, room, left);
        IO_ERR_SET(RECF_CLOSE(&dst));
        FDFREE();
        if (left == 0 || !IO_ERR_GET_BLN()) break;

        if (!ASK_YES_NO("継続ＦＤをセットして下さい")) {
          result = kSaveNextDeclined;
          break;
        }
        do {
          if (!drive_check_ok(dd)) {
            result = kSaveNextNotReady;
            break;
          }
          erase_keizoku_next(folder, old);
          if (!IO_ERR_GET_BLN()) break;
          free = DEVREST(dd) / 1024;
          if (free <= 0 && !ASK_YES_NO("残量不足の為使用できません")) result = kSaveNextFull;
        } while (free <= 0 && result == kSaveDone);
        if (result != kSaveDone || !IO_ERR_GET_BLN()) break;
        ++counter;
        FDHOLD();
        IO_ERR_SET(RECF_REWRITE(&dst, qor::PStr(next_path).raw(), kDrawingRecord));
        FDFREE();
        if (!IO_ERR_GET_BLN()) break;
      }
    }
  }
  if (src_open) RECF_CLOSE(&src);
  if (!IO_ERR_GET_BLN()) {
    result = kSaveIoError;
    IO_ERROR_MSG();
  }
  if (result_out) *result_out = result;
}

}  // extern "C"
