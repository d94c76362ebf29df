// Loading a drawing file into the work area: the work file is written
// record by record from the drawing file, or from the pieces of a split
// drawing, each behind its continuation header and asked for disk by disk.
#include "drwload/zmn_load.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "drwload/devcheck.h"
#include "drwload/dispcopy.h"
#include "drwload/get_ver.h"
#include "drwload/keizoku.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "y4nubexd/y4nubexd.h"

namespace {

using drwopenr::kDrawingRecord;

std::string g_folder;  // folder of the source being loaded, with its "\"

std::string folder_of(const std::string& path) {
  qor::PStr p(path);
  uint8_t out[256];
  G_GET_PATHNAME(p.raw(), out);
  return std::string(qor::pstr_view(out));
}

std::string name_of(const std::string& path) {
  qor::PStr p(path);
  uint8_t out[256];
  G_GET_FILENAME(p.raw(), out);
  return std::string(qor::pstr_view(out));
}

// The file name of a next-piece field: what follows its drive.
std::string next_file_name(const std::string& field) {
  return field.size() >= 2 && field[1] == ':' ? field.substr(2) : field;
}

// The next piece lies in the folder of the piece that names it: a field
// whose name leads elsewhere (a folder, a drive) or is no file name at all
// is refused.
bool next_name_valid(const std::string& field) {
  if (field.empty()) return true;
  std::string name = next_file_name(field);
  qor::PStr p(name);
  return !name.empty() && qor::rfind_single(name, '\\') == std::string::npos &&
         name.find_first_of(":/") == std::string::npos && FULLFNAME_CHECK(p.raw());
}

void refuse_name(int32_t* result) {
  SHOW_ERROR_WAIT("図面名称に誤りがあります");
  *result = kLoadBadName;
}

// Copies the records of an open piece into the open work file. A short
// record, a failed read before the piece's last record or a failed write is
// an I/O error; its status is kept in `error`.
void copy_records(RECFILE& src, int32_t records, RECFILE& work, int32_t& error) {
  uint8_t record[kDrawingRecord];
  for (int32_t i = 0; i < records && error == 0; ++i) {
    int32_t st = RECF_READ(&src, record);
    if (st != 0) {
      error = st;
      break;
    }
    st = RECF_WRITE(&work, record);
    if (st != 0) error = st;
  }
}

// Records of a piece after `skip` header records; `whole` false when the
// file does not end on a record boundary (a damaged piece).
int32_t data_records(const std::string& path, int32_t skip, bool& whole) {
  qor::PStr p(path);
  int32_t size = FILESIZE(p.raw());
  whole = size % kDrawingRecord == 0;
  int32_t n = size / kDrawingRecord - skip;
  return n < 0 ? 0 : n;
}

void report_io_error(int32_t status) {
  char text[64];
  std::snprintf(text, sizeof text, "ｴﾗｰ%-5d: メディアが壊れています", static_cast<int>(status));
  SHOW_ERROR_WAIT(text);
}

}  // namespace

extern "C" {

bool CHECK_SOURCE_MEDIUM(char* path) {
  std::string tried = g_folder + name_of(path);
  for (;;) {
    std::snprintf(path, 256, "%s", tried.c_str());
    int32_t state = 1;
    DEVCHECK(path, &state);
    qor::PStr p(tried);
    if (state == 0 && L_FSTAT(p.raw())) return true;
    bool again = ASK_RETRY(state == 0 ? "ファイルが見つかりません" : "ドライブの準備ができていません");
    if (!again) return false;
  }
}

void LOAD_DRAWING_FILE(const char* source_in, const char* work_in, int32_t* result) {
  std::string source = source_in ? source_in : "";
  std::string work = work_in ? work_in : "";
  g_folder = folder_of(source);
  qor::PStr src_p(source), work_p(work);
  if (source.size() > 80 || !FULLFNAME_CHECK(src_p.raw()) || !FULLFNAME_CHECK(work_p.raw())) {
    refuse_name(result);
    return;
  }
  char path[256];
  std::snprintf(path, sizeof path, "%s", source.c_str());
  if (!CHECK_SOURCE_MEDIUM(path)) {
    *result = kLoadNoSource;
    return;
  }
  *result = kLoadDone;

  // The first record: a continuation header gives the size and the next
  // piece; the pieces of one drawing carry the same stamp.
  uint8_t first[kDrawingRecord] = {};
  RECFILE f{};
  FDHOLD();
  if (RECF_RESET(&f, src_p.raw(), kDrawingRecord) == 0) {
    RECF_READ(&f, first);
    RECF_CLOSE(&f);
  }
  FDFREE();
  bool split = drwopenr::is_keizoku(first);
  int32_t size = 0;
  std::string next;
  uint8_t stamp[drwopenr::kKeizokuStampLength] = {};
  if (split) {
    size = qor::ld_i16(first + drwopenr::kKeizokuSize);
    next = drwopenr::keizoku_next(first);
    std::memcpy(stamp, first + drwopenr::kKeizokuStamp, sizeof stamp);
  } else {
    size = FILESIZE(src_p.raw()) / 1024;
  }
  if (!next_name_valid(next)) {
    refuse_name(result);
    return;
  }
  int32_t needed = L_FSTAT(work_p.raw()) ? 0 : size;

  int32_t version = 0;
  GET_VER(source.c_str(), &version);
  if (version > REP_CAD_VERSION()) {
    SHOW_ERROR_WAIT("バージョンが違う為，ロードできません");
    *result = kLoadNewerVersion;
    return;
  }
  if (L_DEV_USE_REST_UNIT(work_p.raw()) - needed <= 0) {
    ASK_RETRY("ディスクの残容量不足です");
    *result = kLoadNoSpace;
    return;
  }
  if (!next.empty() && !ASK_RETRY("継続ＦＤが必要です")) {
    *result = kLoadSplitDeclined;
    return;
  }
  std::snprintf(path, sizeof path, "%s", source.c_str());
  if (!CHECK_SOURCE_MEDIUM(path)) {
    *result = kLoadNoSource;
    return;
  }

  // The first piece.
  int32_t error = 0;
  RECFILE work_f{};
  SHOW_WORKING("ロード中です");
  FDHOLD();
  bool whole = true;
  int32_t records = data_records(source, split ? 1 : 0, whole);
  if (RECF_RESET(&f, src_p.raw(), kDrawingRecord) != 0) error = 100;
  if (RECF_REWRITE(&work_f, work_p.raw(), kDrawingRecord) != 0 && error == 0) error = 101;
  if (error == 0) {
    uint8_t header[kDrawingRecord];
    if (split && RECF_READ(&f, header) != 0) error = 100;
    copy_records(f, records, work_f, error);
    if (error == 0 && !whole) error = 100;
  }
  if (f.stamp) RECF_CLOSE(&f);
  FDFREE();
  CLOSE_WORKING();

  // The following pieces, disk by disk.
  while (*result == kLoadDone && error == 0 && !next.empty()) {
    std::string piece = g_folder + next_file_name(next);
    std::snprintf(path, sizeof path, "%s", piece.c_str());
    if (!ASK_RETRY("継続ＦＤをセットして下さい")) {
      *result = kLoadNextDeclined;
      break;
    }
    if (!CHECK_SOURCE_MEDIUM(path)) {
      *result = kLoadNoNext;
      break;
    }
    qor::PStr piece_p(path);
    uint8_t header[kDrawingRecord] = {};
    FDHOLD();
    bool opened = RECF_RESET(&f, piece_p.raw(), kDrawingRecord) == 0;
    if (opened) RECF_READ(&f, header);
    // A disk of another drawing (or of none) is refused; the user is
    // asked for the right one again.
    if (!opened || !drwopenr::is_keizoku(header) ||
        std::memcmp(header + drwopenr::kKeizokuStamp, stamp, sizeof stamp) != 0) {
      if (opened) RECF_CLOSE(&f);
      FDFREE();
      SHOW_ERROR_WAIT("別の図面の継続ＦＤです");
      continue;
    }
    next = drwopenr::keizoku_next(header);
    if (!next_name_valid(next)) {
      RECF_CLOSE(&f);
      FDFREE();
      refuse_name(result);
      break;
    }
    SHOW_WORKING("ロード中です");
    records = data_records(path, 1, whole);
    copy_records(f, records, work_f, error);
    if (error == 0 && !whole) error = 100;
    RECF_CLOSE(&f);
    FDFREE();
    CLOSE_WORKING();
  }
  if (work_f.stamp) RECF_CLOSE(&work_f);

  // A load that failed on a read or a write is not a drawing: the partial
  // work file goes.
  if (error != 0) {
    FILEDEL(work_p.raw());
    report_io_error(error);
    *result = kLoadIoError;
  }
}

}  // extern "C"
