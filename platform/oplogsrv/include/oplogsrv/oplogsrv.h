// Operation-record server stand-in (OPLOGSRV).
//
// The server keeps, for the whole session, the operation records (OPEREC,
// 42 bytes) of the drawing's elements under 32-bit operation ids, the
// numbered selection buffers with their 32-byte items, the undo list, the
// drawing-base mode items, the page information of drawing sheets and the
// operation mode of each client. Its state lives in the session's folder
// (oplogsrv.dat, guarded by oplogsrv.lock; qcore/session.h), so the host
// and every task of a session see the same data whichever process serves a
// request, and two hosts of one workspace never see each other's. The
// workspace keeps a state of its own between sessions (run/oplogsrv.dat):
// a session starts as a copy of it, takes its new operation ids from it,
// and its host writes back what the session changed when its run is over.
//
// A request is a 276-byte header (16-bit code at offset 0) followed by a
// 1024-byte body, answered by a 1024-byte body; request 4 is a header alone,
// answered by a 276-byte header. See docs/servers.md.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "qcore/record.h"

namespace oplogsrv {

inline constexpr const char* kServerName = "OPLOGSRV";
inline constexpr size_t kHeaderSize = 276;
inline constexpr size_t kBodySize = 1024;

// Request codes served.
enum Code : int16_t {
  kModeGet = 4,
  kPageCount = 21, kPageInfo = 22, kPageSwap = 23, kPageAdd = 24, kPageAbort = 25,
  kPageChange = 26,
  kSelCount = 32, kSelItem = 35,
  kItemText = 40,
  kGetRecord = 101, kAddRecord = 102, kPutRecord = 103,
  kMaxId = 105, kNowId = 106, kNewId = 107,
  kSense = 111, kSenseChange = 112,
  kPutNowId = 139,
  kNextRecord = 131,
  kUndoClear = 134, kUndoAdd = 135, kUndoRead = 136,
  kDelete = 140,
};

// Whether a request of this code is followed by a body (all but request 4).
bool has_body(int16_t code);

// Serves one request on the workspace's state. `header` holds 276 bytes;
// for request 4 the answer replaces the header, otherwise `body` (1024
// bytes) carries the request and receives the answer.
void serve(uint8_t* header, uint8_t* body);

// One page of drawing-sheet information.
struct Page {
  int16_t a = 0, b = 0;
  int32_t c = 0;
  uint8_t d[4] = {};
  std::string name;  // up to 20 bytes
  std::string text;  // up to 80 bytes
};

// One entry of a work-package index: the operation id of a piece of work
// and its work number.
struct WorkEntry {
  int32_t operation_id = 0;
  int32_t work_number = 0;
};

// The whole state, as kept in the workspace.
struct State {
  int32_t last_id = 0;     // highest id handed out
  int32_t now_id = 0;      // current operation id
  int32_t clients = 0;     // number of operation control blocks issued
  std::map<int32_t, std::string> records;             // id -> 42 bytes
  std::map<uint8_t, std::vector<std::string>> sel;    // kind -> 32-byte items
  std::vector<int32_t> undo;
  std::map<int16_t, int16_t> modes;                   // drawing-base mode items
  std::map<int32_t, uint8_t> sense;                   // client -> operation mode
  std::vector<Page> pages;
  int16_t current_page = 0;
  std::map<int16_t, std::string> item_texts;          // request 40
  std::map<int32_t, std::string> mode_subs;           // mode number -> 128-byte record
  // Work packages: index n (from 1) is work_indexes[n - 1], its entries in
  // order; the index of the current package; the command names of the
  // program numbers (what the work-package library reads, platform/y4apopac).
  std::vector<std::vector<WorkEntry>> work_indexes;
  int32_t current_index = 0;
  std::map<int32_t, std::string> commands;
};

// Reads and writes the state of the open workspace under its lock. `edit`
// runs with the state loaded and returns whether it changed it.
void edit_state(const std::function<bool(State&)>& edit);
State load();

// What the host and the tests do as the user: fill selection buffer `kind`
// with items (each 32 bytes) naming operation ids at offset 3.
void fill_selection(uint8_t kind, const std::vector<int32_t>& operation_ids);
void set_selection(uint8_t kind, const std::vector<std::string>& items);
// Selection buffer 2 as the drawing fills it when the user picks elements:
// each item names the picked entity's id at offset 1.
void fill_picks(const std::vector<int32_t>& entity_ids);
// Selection buffer 7 as the CAD host fills it when the user picks general
// work sheets for the sheet programs: one new operation record per sheet
// (element kind 2, no element; the sheet number as the record's value at
// offset 7) and one item naming it, in the order given. The new ids.
std::vector<int32_t> fill_work_sheets(const std::vector<int32_t>& sheet_numbers);
// Sets a drawing-base mode item (what the drawing host keeps there).
void set_mode_item(int16_t item, int16_t value);
// Sets a mode item in what the workspace keeps for later sessions.
void keep_mode_item(int16_t item, int16_t value);
// Writes back to what the workspace keeps what this session changed of the
// state it started with (`seed`, the session's first load()), over what
// other sessions wrote back meanwhile; the selection buffers stay the
// session's. Nothing outside a session.
void keep_session_changes(const State& seed);
// Stores an operation record under a fresh id and returns the id.
int32_t add_record(const std::string& operec42);
// What the host and the tests do as the work-package keeper: appends an
// entry to work index `index` (from 1; the indexes up to it are made),
// makes an index the current one, names the command of a program number.
void add_work_entry(int32_t index, int32_t operation_id, int32_t work_number);
void set_current_index(int32_t index);
void set_command_name(int32_t program_number, const std::string& name);

}  // namespace oplogsrv
