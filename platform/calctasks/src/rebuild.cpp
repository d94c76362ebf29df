// ANGCALC1's rebuild of a field book: the sheet databases of labels 1 and
// 30 (the observation header and its records) of the sheet the starter has
// open are replaced by those of another stored sheet of the same form. The
// records go through the sheet server on the starter's own open sheet, so
// the starter reads the rebuilt book from it.
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "calctasks/calctasks.h"
#include "qcore/text.h"
#include "shtdbmgr/shtdbmgr.h"
#include "y4appkit/blocks.h"
#include "y4appkit/sheet_db.h"

namespace calctasks {

namespace {

constexpr int16_t kFieldBookLabels[] = {1, 30};

// Every record of one label copied from `from` to `to`; false at the
// first call the server refuses.
bool copy_label(const SHEET_REC& from, const SHEET_REC& to, int16_t label, int16_t length) {
  uint8_t src[6] = {}, dst[6] = {};
  int32_t result = 1, spare = 0, count = 0;
  CSD_DBH_GET(&from, label, src, &result);
  if (result != 0) return false;
  CSD_DBH_GET(&to, label, dst, &result);
  if (result != 0) return false;
  CSD_RECORD_CNT(src, &count, &result);
  if (result != 0) return false;
  CSD_INIT_DB(dst, &result);
  if (result != 0) return false;
  std::vector<uint8_t> record(size_t(length), 0);
  for (int32_t n = 1; n <= count; ++n) {
    CSD_READ_RECORD(src, n, record.data(), length, &spare, &result);
    if (result != 0) return false;
    CSD_WRITE_RECORD(dst, n, record.data(), length, &spare, &result);
    if (result != 0) return false;
  }
  return true;
}

}  // namespace

bool rebuild_field_book(const uint8_t* sheet28, int32_t from) {
  SHEET_REC target{};
  std::memcpy(&target, sheet28, sizeof target);
  std::string form(qor::get_fixed(reinterpret_cast<const char*>(sheet28 + 4), 8));
  while (!form.empty() && form.back() == ' ') form.pop_back();
  const shtdbmgr::Form layout = shtdbmgr::form_of(form);
  // The server would open a sheet that is not stored as a new empty one:
  // a source that is not there is no book to take.
  std::error_code ec;
  if (from <= 0 || !std::filesystem::exists(shtdbmgr::sheet_file(from), ec)) return false;

  alignas(8) uint8_t sdbm[256] = {};
  SDBM_LNK(sdbm);
  SET_SDBM(sdbm);
  SHEET_REC source{};
  int32_t result = 1;
  READ_SHEET(qor::PStr(form).raw(), from, &source, &result);
  bool done = result == 0;
  for (int16_t label : kFieldBookLabels) {
    if (!done) break;
    int16_t length = 0;
    for (const shtdbmgr::DbLayout& db : layout.dbs)
      if (db.label == label) length = db.record_length;
    done = length > 0 && copy_label(source, target, label, length);
  }
  if (result == 0) WRITE2_SHEET(&source, &result);  // the source as it was
  SDBM_UNLNK(sdbm);
  return done;
}

}  // namespace calctasks
