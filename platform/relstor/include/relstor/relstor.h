// Relational-database server stand-in ("RELSTOR9"): the road field-book
// tables of the road programs, kept by the relational-table library
// (Y4RDBHEA). A request is the 1024-byte block RDB_REQUEST (code int16 at
// 0, parameters from 2, the reply in place); docs/relstor.md lists them.
//
// Handles belong to the client's link: tables and indexes are numbered
// from 1 per link, and a link that ends (unlink, end request 202, or the
// client gone) closes what it left open.
#pragma once

#include <cstdint>
#include <memory>

#include "qcore/record.h"

struct QOR_PACKED RDB_REQUEST {
  uint8_t b[1024];
};
QOR_RECORD(RDB_REQUEST, 1024);

namespace nubex { class Server; }

namespace relstor {

inline constexpr const char* kServerName = "RELSTOR9";
inline constexpr const char* kProgram = "A:RELSTOR.EXE  ";

// Request codes.
inline constexpr int16_t kStart = 201, kEnd = 202, kOpen = 211, kClose = 212, kIdxOpen = 213,
                         kIdxClose = 214, kSeek = 215, kRead = 216, kAppend = 217, kDelete = 218,
                         kCode219 = 219, kSkip = 220, kTop = 221, kCreate = 231, kIdxCreate = 232,
                         kStructure = 233, kCount = 234, kWrite = 235;
// The status of a skip that went past the last record.
inline constexpr int16_t kPastEnd = 9;
// A request of another length, or an unknown code, answers -1 at 0.
inline constexpr int16_t kRefusedCode = -1;

// The open tables and indexes of one client.
class Client {
 public:
  Client();
  ~Client();
  Client(const Client&) = delete;
  Client& operator=(const Client&) = delete;
  void serve(RDB_REQUEST& request);
  // Closes every table and index left open.
  void close_all();

 private:
  struct State;
  std::unique_ptr<State> s_;
};

std::shared_ptr<nubex::Server> make_server();

}  // namespace relstor
