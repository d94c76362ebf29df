// Entity-database library: reads and searches of the entity database of the
// open drawing on the caller's 1536-byte control block. Changes go through
// the entity-database server (platform/elmsrv); both work on one store.
//
// The block carries the current position and the state of the last search,
// so a caller that works on a copy of its block keeps its own position.
#pragma once

#include <cstdint>

#include "y4edbdll/records.h"

extern "C" {

// Client state of the library for a started block (after the server's start
// request filled in the block's store), and its release.
void EDB_BLK_ALC(uint8_t* edb);
void EDB_BLK_FRE(uint8_t* edb);

// The level-0 entity of an entity or child id (0 when unknown).
void EDB_CHK_LVL0(uint8_t* edb, int32_t id, int32_t* lvl0);
// Positions on the record of an id; the result through EDB_RTN.
void EDB_POS(uint8_t* edb, int32_t eid);
// 0 when the last seek, position or put succeeded (and the id there);
// nonzero when nothing was found.
int32_t EDB_RTN(uint8_t* edb, int32_t* id);
// The information record at the current position (left as it was when the
// position holds none).
void EDB_GET(uint8_t* edb, EREC* rec);
// The fields of an entity's record; bit 0 of `flag` set when it cannot be
// read. `face` and `eflag` are the face word and the flag byte.
void EDB_READ(uint8_t* edb, int32_t eid, int32_t* jk, int32_t* face, int32_t* oprc_id,
              int32_t* eflag, uint8_t* enm, int32_t* fk, int32_t* fip, uint8_t* flag);
// Child search of an entity (kind 0: every child in turn).
void EDB_CSEEK(uint8_t* edb, int32_t eid, int32_t jk);
// A child record by id; bit 0 of `flag` set when it cannot be read.
void EDB_GREP(uint8_t* edb, int32_t jid, GREC* rec, uint8_t* flag);
// The entity of a figure (figure kind, magnitude of the figure number).
void EDB_FSEEK(uint8_t* edb, int32_t fk, int32_t fip);
// The entities of a name: a whole entity name, or a plain decimal number
// (every entity with that number part). Figure kind 0 matches every kind.
void EDB_NSEEK(uint8_t* edb, int32_t fk, const uint8_t* enm);
// The entities whose name part is the given text.
void EDB_MSEEK(uint8_t* edb, int32_t fk, const uint8_t* name);
// Next match of the current search (name, name part, child or figure).
void EDB_SEEK2(uint8_t* edb);
// End of the data: the next put appends a new entity.
void EDB_EOD(uint8_t* edb);
// The entity name with that number / name part in the figure kind; empty
// when none. EDB_SRCN_NXT gives the next entity of the last name-part search.
void EDB_SRCN_NUM(uint8_t* edb, int32_t fk, int32_t number, uint8_t* enm);
void EDB_SRCN_NAM(uint8_t* edb, int32_t fk, const uint8_t* name, uint8_t* enm);
void EDB_SRCN_NXT(uint8_t* edb, uint8_t* enm);
// For each id: the number part of its entity name, its figure kind and its
// entity kind code (0, 0, 0 for an id that names no entity).
void EDB_FORDBS_NAMREP(uint8_t* edb, int32_t count, const int32_t* ids, int32_t* numbers1,
                       int32_t* numbers2, int32_t* numbers3);

}  // extern "C"

#include <memory>
#include <string>

#include "y4edbdll/entity_store.h"

namespace qor::edb {

// Block operations shared by the library and the server.
std::shared_ptr<EntityStore> store_of(uint8_t* edb);
void start_block(uint8_t* edb, const fs::path& store_dir);
void set_rtn(uint8_t* edb, bool found, int32_t id);
void op_pos(EntityStore& s, uint8_t* edb, int32_t id);
bool op_get(EntityStore& s, uint8_t* edb, EREC& rec);
void op_fseek(EntityStore& s, uint8_t* edb, int32_t fk, int32_t fip);
void op_nseek(EntityStore& s, uint8_t* edb, int32_t fk, const std::string& name);
void op_mseek(EntityStore& s, uint8_t* edb, int32_t fk, const std::string& part);
void op_cseek(EntityStore& s, uint8_t* edb, int32_t eid, int32_t jk);
void op_seek2(EntityStore& s, uint8_t* edb);
void op_eod(uint8_t* edb);
// Puts a record at the current position: replaces the entity there, or
// appends after op_eod. The position then holds the record put.
int32_t op_put(EntityStore& s, uint8_t* edb, const EREC& rec);
std::string op_srcn_num(EntityStore& s, int32_t fk, int32_t number);
// The store folder named in a block, empty when none.
fs::path store_ref(const uint8_t* edb);

}  // namespace qor::edb
