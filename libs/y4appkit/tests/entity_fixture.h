// A temporary workspace with the entity-database server in process and an
// entity-database block linked to it, for the tests of the entity model.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "elmsrv/server.h"
#include "qortest/tempdir.h"
#include "y4appkit/blocks.h"
#include "y4appkit/entities.h"
#include "y4edbdll/entity_store.h"
#include "y4edbdll/y4edbdll.h"
#include "y4nubexd/nubex.h"

namespace enttest {

// A name buffer of 41 bytes (length byte and up to 40 characters).
struct Name {
  uint8_t b[41] = {};
  Name() = default;
  Name(const std::string& s) {  // NOLINT: implicit for brevity
    b[0] = uint8_t(s.size() > 40 ? 40 : s.size());
    std::memcpy(b + 1, s.data(), b[0]);
  }
  std::string str() const { return std::string(reinterpret_cast<const char*>(b + 1), b[0]); }
  uint8_t* p() { return b; }
};

class EntityStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    register_server();
    EFADB_LNK(edb);
  }
  void TearDown() override {
    EFADB_UNLNK(edb);
    nubex::unregister_server("ELMSRV");
    nubex::reset_process_state();
  }
  virtual void register_server() {
    nubex::register_server("ELMSRV", elmsrv::make_server(store_dir()));
  }
  std::filesystem::path store_dir() const { return ws.root() / "d.qdb"; }
  int32_t records() { return qor::edb::EntityStore::open(store_dir())->count(); }

  // Files an entity of its own (JK below 100) and gives its id.
  int32_t file(int32_t jk, int32_t fk, int32_t fip, const std::string& name, int32_t oprc = -1) {
    int32_t id = 0;
    Name n(name);
    PUT_EDB_INFORMATION(edb, jk, fk, fip, oprc, 0, n.p(), &id);
    return id;
  }
  EREC record(int32_t eid) {
    EREC r{};
    int32_t face = 0, eflag = 0, jk = 0, oprc = 0, fk = 0, fip = 0;
    uint8_t flag = 0;
    EDB_READ(edb, eid, &jk, &face, &oprc, &eflag, r.ENM, &fk, &fip, &flag);
    r.JK = int16_t(jk);
    r.FACE_INF = int16_t(face);
    r.OPRC_ID = oprc;
    r.EFLAG = uint8_t(eflag);
    r.FK = int8_t(fk);
    r.FIP = fip;
    return r;
  }

  qortest::TempWorkspace ws;
  alignas(8) uint8_t edb[1536] = {};
};

}  // namespace enttest
