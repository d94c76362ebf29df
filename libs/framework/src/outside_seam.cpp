// The drawing-database and Y4APPKIT calls of the templates. The drawing
// opens through the drawing-database interface, the control blocks go to
// Y4APPKIT, and so does the sheet-database link.
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "framework/outside.h"
#include "qcore/paths.h"
#include "y4appkit/blocks.h"
#include "y4appkit/sheet_db.h"
#include "y4dbcal/y4dbcal.h"

namespace fw {

// Appends one line to the file named by QOR_CALL_LOG: the entry, then a space and the detail if
// there is one. With the variable unset or empty nothing is written. The file is opened afresh on
// each call, so it may be removed or renamed between calls. A failed open or write is dropped, so
// logging never changes the course of a run.
void call_log(const char* entry, const char* detail) {
  const char* file = std::getenv("QOR_CALL_LOG");
  if (!file || !*file) return;
  std::string line = entry;
  if (detail) {
    line += ' ';
    line += detail;
  }
  line += '\n';
  int fd = ::open(file, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) return;
  // One write for the whole line: O_APPEND puts it at the current end of the file, and splitting
  // it would let another writer's text come between.
  ssize_t n = ::write(fd, line.data(), line.size());
  (void)n;
  ::close(fd);
}

namespace outside {

// Logged before the open, so a failed open still leaves its line, for example "DB_OPEN ********".
void db_open(uint8_t* dbcb, const char* name) {
  call_log("DB_OPEN", name);
  DB_OPEN(dbcb, name);
}

void db_open_skl(uint8_t* dbcb) {
  call_log("DB_OPEN_SKL");
  DB_OPEN_SKL(dbcb);
}
void set_dbcb(const uint8_t* dbcb) {
  call_log("SET_DBCB");
  SET_DBCB(dbcb);
}
void set_sdbm(const uint8_t* sdbm) {
  call_log("SET_SDBM");
  SET_SDBM(sdbm);
}
void set_edb(const uint8_t* edb) {
  call_log("SET_EDB");
  SET_EDB(edb);
}
void set_ocb(OCB* ocb) {
  call_log("SET_OCB");
  SET_OCB(ocb);
}
void del_ocb(OCB* ocb) {
  call_log("DEL_OCB");
  DEL_OCB(ocb);
}
void efadb_lnk(uint8_t* edb) {
  call_log("EFADB_LNK");
  EFADB_LNK(edb);
}
void efadb_unlnk(uint8_t* edb) {
  call_log("EFADB_UNLNK");
  EFADB_UNLNK(edb);
}
void sdbm_lnk(uint8_t* sdbm) {
  call_log("SDBM_LNK");
  SDBM_LNK(sdbm);
}
void sdbm_unlnk(uint8_t* sdbm) {
  call_log("SDBM_UNLNK");
  SDBM_UNLNK(sdbm);
}

}  // namespace outside
}  // namespace fw
