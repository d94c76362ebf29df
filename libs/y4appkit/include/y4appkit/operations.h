// Operation records of the task program, as the command programs call them:
// the current operation's sense and id, the task's undo list, and one
// record stored on the library's link to the operation-record server.
#pragma once

#include <cstdint>

extern "C" {

// The sense of the current operation (2: an operation in progress whose id
// is taken) and its id, on the operation control block given.
int32_t OPRC_SENSE(uint8_t* ocb);
int32_t GET_NOW_OPRC_ID(uint8_t* ocb);
// Makes `id` the current operation id (request 139).
void PUT_NOW_OPRC_ID(uint8_t* ocb, int32_t id);
// Sets the sense of the current operation.
void OPRC_SENCE_CHG(uint8_t* ocb, uint8_t mode);
// Clears the task's undo operation records.
void CLR_UNDO_OPRC(void);
// Stores a 42-byte operation record: id -1 a new record (it gets a new
// operation id and an undo entry), another id replaces that record. An
// element record (kind 0 or 1) first gives its element an operation id.
void WRITE_OPEREC(int32_t id, const uint8_t* operec42, int32_t* status);

}  // extern "C"
