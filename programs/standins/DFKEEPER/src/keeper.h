// The drawing-database manager's requests: one database open at a time,
// written as a drawing file through DFACCESS. Each 740-byte request is
// answered in place; a request it cannot carry out is answered with the
// code kRefused, which the client takes for a failure.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <vector>

#include "dbpipe/dbpipe.h"
#include "dfaccess/dfaccess.h"
#include "qcore/owner.h"

namespace dfkeeper {

constexpr int16_t kRefused = 999;
// An element's data beyond this many bytes is refused.
constexpr size_t kMaxElementData = 65536;

// The element being put: its head, the attribute numbers defined for it
// and its data.
struct Pending {
  bool head = false;
  uint8_t bytes[138] = {};
  int16_t point = 0, line = 0, face = 0, symbol = 0, mark = 0, arrow = 0;
  std::vector<uint8_t> data;
  // Back to no element, the data's room kept for the next.
  void reset();
  // A new element with its head's 138 bytes, no attributes and no data.
  void start(const uint8_t* head_bytes);
};

// The stored bytes of the pending element (kind, layer, view field,
// attribute numbers, the kind's fixed values, then the data) into `out`;
// the data alone when no head came (stop elements).
void stored_element(const Pending& p, std::vector<uint8_t>& out);

class Keeper {
 public:
  ~Keeper();
  // The process at the other end of the connection whose requests come
  // next (0 unknown): the one that opens a database owns it.
  void set_client(pid_t pid) { client_ = pid; }
  // Answers the request in place. An open while a database is open is
  // served when the client that opened that one no longer runs: its
  // database, never closed, is dropped unwritten.
  void handle(dbpipe::DBPIPE_REQUEST& r);
  // The same for a request given by its code, its arguments (all
  // `dbpipe::kArgsBytes` of them, answered in place) and its context:
  // answers the reply's code.
  int16_t answer(int16_t code, uint8_t* args, uint8_t* context);
  // True when the answer to a request of `code` may change the request's
  // context (the next element's sets the cursor); every other answer
  // carries the context as it came.
  static bool changes_context(int16_t code) { return code == dbpipe::kNextElement; }
  // The context bytes such an answer may change (the cursor's ID and
  // length); the rest stays as the request had it.
  static constexpr size_t kChangedFrom = dbpipe::kCtxId, kChangedTo = dbpipe::kCtxLeng + 4;
  bool open() const { return open_; }
  // True while a database is open for another client that still runs:
  // the manager is busy for `client`, whose requests wait until that
  // database is closed (or dropped).
  bool busy_for(pid_t client) const;
  // Drops the open database, unwritten, when its client no longer runs;
  // true when it did.
  bool drop_orphan();
  // True once a database was closed (the manager then ends).
  bool closed_once() const { return closed_once_; }

 private:
  int32_t put_pending();
  void set_cursor(uint8_t* context);

  dfa_dbcb cb_{};
  bool open_ = false;
  pid_t client_ = 0;
  qor::Owner owner_{};  // the client that opened the database
  bool closed_once_ = false;
  Pending pending_;
  std::vector<uint8_t> stored_;  // the bytes of the element being written
  int32_t last_number_ = 0;
  char back_name_[258] = {};
  int32_t back_v1_ = 0, back_v2_ = 0;
};

}  // namespace dfkeeper
