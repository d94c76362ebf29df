/*
 * Guards and clean-up around a conversion run: checks before it starts, a temporary drawing while
 * it works, and the copy of the finished file to its target. Failures come back as result codes,
 * and some are also logged with the file name. A temporary drawing's name buffer must be kept from
 * open to close, because the close deletes the file by that name.
 */
#include "core/checks.h"

#include <filesystem>
#include <string>

#include "core/entry.h"
#include "core/logfile.h"
#include "core/result_codes.h"
#include "cnvrtr/result_text.h"
#include "core/workfile.h"
#include "qcore/paths.h"
#include "qcore/same_file.h"
#include "qcore/text.h"
#include "qcore/writer_lock.h"
#include "y4dbcal/y4dbcal.h"
#include "y4nubexd/y4nubexd.h"

namespace cnvrtr {

namespace {

// Rounds up: 0 bytes take 0 units, 1024 take 1 and 1025 take 2.
int64_t units_of(int64_t bytes) { return (bytes + 1023) / 1024; }

}  // namespace

int32_t run_checks(std::initializer_list<const uint8_t*> ready, const uint8_t* protect,
                   const uint8_t* exists) {
  for (const uint8_t* name : ready)
    if (!L_DEVREADY(name)) return ERROR_DRIVE_NOT_READY;
  if (protect && L_DEVPROTECT(protect)) return ERROR_DRIVE_PROTECT;
  if (exists && !L_FSTAT(exists)) return ERROR_FILE_NOT_FOUND;
  // Both names reach one file (another spelling, case or drive mapping, a
  // link): writing the one would destroy the other.
  if (protect && exists && qor::same_file(qor::pstr_view(protect), qor::pstr_view(exists))) {
    const qor::PStr msg("出力ファイルが入力ファイルと同じです " + std::string(qor::pstr_view(protect)) + " " +
                        std::string(qor::pstr_view(exists)));
    // Logged because the code alone would read as a write-protected drive.
    LOGOUT(ERROR_DRIVE_PROTECT, msg.raw());
    return ERROR_DRIVE_PROTECT;
  }
  return RTN_OK;
}

int32_t copy_result_file(const uint8_t* made, const uint8_t* target, bool room_beyond) {
  int64_t free_units = L_DEV_USE_REST_UNIT(target);
  // The copy replaces the old target, so its units count as free: 7 free and an old file of 3000
  // bytes give 10.
  if (L_FSTAT(target)) free_units += units_of(FILESIZE(target));
  const int64_t need = units_of(FILESIZE(made));
  if (room_beyond ? need >= free_units : need > free_units) return ERROR_DISK_FREE_SIZE;
  // Not over a drawing that another process holds open to write back: one
  // of the two would be lost.
  const qor::HostPath to = qor::host_path(qor::pstr_view(target));
  if (to.ok() && !qor::claim_for_writing(to.path)) {
    // The text is looked up under one code and the other is returned, so the two must be equal.
    static_assert(kDbOpenElsewhere == ERROR_OPEN_ELSEWHERE);
    const qor::PStr msg(std::string(result_message(ERROR_OPEN_ELSEWHERE)) + " " +
                        std::string(qor::pstr_view(target)));
    LOGOUT(kDbOpenElsewhere, msg.raw());
    return kDbOpenElsewhere;
  }
  int32_t rc = 0;
  FILECOPY(made, target, &rc);
  // Released whatever the copy returned, and only where the claim was made.
  if (to.ok()) qor::release_writing(to.path);
  return rc;
}

int16_t temp_drawing_open(uint8_t* dbcb, uint8_t* name, int16_t capacity) {
  if (NUBEXTESSARASYSTEM()) {
    GET_WFNM(name);
  } else {
    // The name is reserved in the run's own folder; the drawing is made anew.
    COMMON_GET_WFNM(name);
    FILEDEL(name);
  }
  const std::string path = qor::to_cstr(name);
  return capacity ? DB_OPEN_LONG_LENGTH(dbcb, path.c_str(), capacity) : DB_OPEN_LONG(dbcb, path.c_str());
}

void temp_drawing_close(uint8_t* dbcb, const uint8_t* name) {
  DB_CLOSE(dbcb);
  FILEDEL(name);
}

void close_run_drawing(uint8_t* dbcb, int32_t& rtn) {
  const int16_t rc = DB_CLOSE(dbcb);
  // An earlier error wins: a run that ended with 1102 keeps it even if the close fails too.
  if (rtn == RTN_OK && rc != 0) rtn = rc;
}

void delete_work_file(const uint8_t* name) {
  const int32_t rc = FILEDEL(name);
  // A failed delete counts only if the file is still there; one already gone is not logged.
  if (rc == 0 || !L_FSTAT(name)) return;
  const qor::PStr msg("作業ファイルを削除できません。" + std::string(qor::pstr_view(name)));
  LOGOUT(rc, msg.raw());
}

}  // namespace cnvrtr
