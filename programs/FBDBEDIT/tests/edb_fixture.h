// A temporary workspace with the entity-database and operation-record
// servers in process, the program's EDB block and OCB linked to them, and
// helpers that make point entities, lines, surfaces and operation records.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "elmsrv/server.h"
#include "framework/framework.h"
#include "oplogsrv/oplogsrv.h"
#include "oplogsrv/server.h"
#include "qcore/text.h"
#include "qortest/tempdir.h"
#include "y4appkit/blocks.h"
#include "y4appkit/figures.h"
#include "y4edbdll/records.h"
#include "y4edbdll/y4edbdll.h"
#include "y4fdbman/y4fdbman.h"
#include "y4nubexd/nubex.h"

namespace fbdbtest {

class EdbWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    nubex::register_server("ELMSRV", elmsrv::make_server(ws.root() / "plan.qdb"));
    nubex::register_server("OPLOGSRV", oplogsrv::make_server());
    std::memset(EDB, 0, sizeof EDB);
    std::memset(&PROGRAM_OCB, 0, sizeof PROGRAM_OCB);
    EFADB_LNK(EDB);
    OPRC_LNK(&PROGRAM_OCB);
  }
  void TearDown() override {
    unlink_blocks();
    nubex::unregister_server("OPLOGSRV");
    nubex::unregister_server("ELMSRV");
    nubex::reset_process_state();
  }

  // The tests of the record service start and end the links themselves.
  void unlink_blocks() {
    if (!linked_) return;
    linked_ = false;
    OPRC_UNLNK(&PROGRAM_OCB);
    EFADB_UNLNK(EDB);
  }

  static std::string entity_name(int32_t number, const std::string& part) {
    std::string n = std::to_string(number);
    return " " + std::string(5 - n.size(), ' ') + n + "#" + part;
  }
  // A point entity (kind 101, figure kind 1) appended to the database.
  int32_t point_entity(int32_t number, const std::string& part, int32_t figure,
                       int32_t operation = -1, uint8_t eflag = 0) {
    EREC r{};
    r.JK = 101;
    r.FK = 1;
    r.FIP = figure;
    r.OPRC_ID = operation;
    r.EFLAG = eflag;
    qor::pstr_set(r.ENM, entity_name(number, part), 40);
    EDB_EOD(EDB);
    E_PUT(EDB, reinterpret_cast<const uint8_t*>(&r));
    int32_t id = 0;
    EDB_RTN(EDB, &id);
    return id;
  }
  // A child record (group membership) under an entity; its id.
  int32_t child_of(int32_t entity) {
    uint8_t req[kEdbRequestSize] = {};
    GREC g{};
    g.JK = 150;
    g.EID = entity;
    g.OPRC_ID = -1;
    std::memcpy(req + 1542, &g, sizeof g);
    SR_DATA(EDB, 42, req);
    return qor::ld_i32(req + 1538);
  }
  int32_t children(int32_t entity) {
    uint8_t copy[1536];
    std::memcpy(copy, EDB, sizeof copy);
    int n = 0;
    EDB_CSEEK(copy, entity, 0);
    for (int32_t id = 0; EDB_RTN(copy, &id) == 0 && id != 0; EDB_SEEK2(copy)) ++n;
    return n;
  }
  bool entity_exists(int32_t id) {
    uint8_t copy[1536];
    std::memcpy(copy, EDB, sizeof copy);
    EDB_POS(copy, id);
    int32_t got = 0;
    return EDB_RTN(copy, &got) == 0 && got == id;
  }
  uint8_t* fdb() { return EDB + 512; }
  int32_t reserved_figure() {
    int32_t n = 0;
    FDB_CODRSV(fdb(), &n);
    return n;
  }
  int32_t figure_with_coordinates(double x, double y) {
    COD_REC c{};
    c.x = x;
    c.y = y;
    int32_t n = 0;
    WT_FDB_PNT(EDB, &n, &c);
    return n;
  }
  int32_t line(int32_t p1, int32_t p2) {
    SLN_REC r{};
    r.kind = 0;
    r.p1 = p1;
    r.p2 = p2;
    int32_t n = 0;
    FDB_SLNADD(fdb(), &n, &r);
    return n;
  }
  int32_t surface(int32_t kind, int32_t member_line) {
    int32_t n = 0;
    FDB_SFCADD_S(fdb(), &n, kind);
    FDB_SFCADD_M(fdb(), member_line);
    FDB_SFCADD_E(fdb());
    return n;
  }
  // A double line, a curve and a set holding one line.
  void double_line(int32_t member_line) {
    int32_t n = 0;
    FDB_DLNADD_S(fdb(), &n);
    FDB_DLNADD_M(fdb(), member_line);
    FDB_DLNADD_E(fdb());
  }
  void curve(int32_t member_line) {
    int32_t n = 0;
    FDB_CRVADD_S(fdb(), &n);
    FDB_CRVADD_M(fdb(), 5, member_line);
    FDB_CRVADD_E(fdb());
  }
  void set_of(int32_t member_line) {
    int32_t n = 0;
    FDB_SETADD_S(fdb(), &n);
    FDB_SETADD_M(fdb(), 5, member_line);
    FDB_SETADD_E(fdb());
  }
  // An operation record of kind 0 naming an element; its id.
  int32_t operation_naming(int32_t element) {
    std::string rec(42, '\0');
    qor::st_i32(reinterpret_cast<uint8_t*>(rec.data()) + 3, element);
    return oplogsrv::add_record(rec);
  }
  bool operation_exists(int32_t id) { return oplogsrv::load().records.count(id) > 0; }

  qortest::TempWorkspace ws;
  bool linked_ = true;
};

}  // namespace fbdbtest
