// The drawing-database and Y4APPKIT calls of the templates. The control
// blocks go to Y4APPKIT; the drawing open and the sheet-database link are
// stand-ins until their libraries are linked.
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "framework/outside.h"
#include "qcore/paths.h"
#include "y4appkit/blocks.h"

namespace fw {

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
  ssize_t n = ::write(fd, line.data(), line.size());
  (void)n;
  ::close(fd);
}

namespace outside {

void db_open(uint8_t* dbcb, const char* name) {
  call_log("DB_OPEN", name);
  int16_t id = -1;
  const char* lent = std::getenv("QOR_LENT_DRAWING");
  if (name && std::strcmp(name, "********") == 0 && lent && *lent) {
    qor::HostPath p = qor::host_path(lent);
    std::error_code ec;
    if (p.ok() && std::filesystem::is_regular_file(p.path, ec)) id = 1;
  }
  qor::st_i16(dbcb + kDbcbDbId, id);
}

void db_open_skl(uint8_t*) { call_log("DB_OPEN_SKL"); }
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
void sdbm_lnk(uint8_t*) { call_log("SDBM_LNK"); }
void sdbm_unlnk(uint8_t*) { call_log("SDBM_UNLNK"); }

}  // namespace outside
}  // namespace fw
