// A recording sheet-database manager for the tests of the library's sheet
// routines: it keeps every message it gets (256-byte requests and 311-byte
// sheet messages), answers the requests that are answered (not the macro
// start 98 nor the format change 71), keeps the item writes of codes 11
// and 12 by (item, record), and refuses the writes a test names.
#pragma once

#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "qcore/record.h"
#include "shtdbmgr/records.h"
#include "y4appkit/blocks.h"
#include "y4appkit/sheet_db.h"
#include "y4nubexd/nubex.h"
#include "y4nubexd/y4nubexd.h"

namespace sheettest {

using Bytes = std::vector<uint8_t>;

// The server part handed out by opens: write-buffer slot -1 (no buffer),
// then a recognisable pattern.
inline Bytes server_part() {
  Bytes p(24);
  p[0] = 0xFF;
  p[1] = 0xFF;
  for (int i = 2; i < 24; ++i) p[size_t(i)] = uint8_t(0x40 + i);
  return p;
}

struct Recorder {
  std::mutex mu;
  std::vector<Bytes> messages;
  std::map<std::pair<int, int>, Bytes> items;  // (item, record) -> data
  std::set<int> refused_records;               // code 11 and 12 of these fail
  uint8_t close_result = 0;                    // result of code 2
  uint8_t macro_result = 0;                    // result of message 99
  int16_t rspc = 0;                            // answered to message 75

  std::vector<Bytes> taken() {
    std::lock_guard<std::mutex> lock(mu);
    return messages;
  }
  std::vector<int16_t> codes() {
    std::vector<int16_t> c;
    for (const Bytes& m : taken())
      c.push_back(m.size() == 311 ? qor::ld_i16(m.data() + 9) : qor::ld_i16(m.data() + 4));
    return c;
  }
  // The text of a list record (its length byte and bytes).
  std::string line(int item, int record) {
    std::lock_guard<std::mutex> lock(mu);
    auto it = items.find({item, record});
    if (it == items.end()) return "<none>";
    return std::string(reinterpret_cast<const char*>(it->second.data() + 1), it->second[0]);
  }
};

struct Session : nubex::Session {
  std::shared_ptr<Recorder> rec;
  explicit Session(std::shared_ptr<Recorder> r) : rec(std::move(r)) {}
  void message(const uint8_t* data, size_t length, nubex::Reply& reply) override {
    Bytes m(data, data + length);
    Bytes out = m;
    bool answer = true;
    {
      std::lock_guard<std::mutex> lock(rec->mu);
      rec->messages.push_back(m);
      if (length == 311) {
        const int16_t code = qor::ld_i16(m.data() + 9);
        answer = code != shtdbmgr::msg::kFormChange;
        out[2] = 0;
        out[8] = 1;
        out[3] = code == shtdbmgr::code::kMacroEnd ? rec->macro_result : 0;
        if (code == shtdbmgr::msg::kFormQuery) qor::st_i16(out.data() + 11 + 12, rec->rspc);
      } else if (length == 256) {
        const int16_t code = qor::ld_i16(m.data() + 4);
        answer = code != shtdbmgr::code::kMacroStart;
        out[3] = 0;
        if (code == shtdbmgr::code::kOpen) {
          Bytes p = server_part();
          std::memcpy(out.data() + 19, p.data(), 24);
        } else if (code == shtdbmgr::code::kWrite) {
          out[3] = rec->close_result;
        } else if (code == shtdbmgr::code::kWriteItem || code == shtdbmgr::code::kWriteItem2) {
          const int recno = qor::ld_i16(m.data() + 10), item = qor::ld_i16(m.data() + 12);
          const int len = qor::ld_u16(m.data() + 215);
          if (rec->refused_records.count(recno) != 0) {
            out[3] = 1;
          } else {
            rec->items[{item, recno}] = Bytes(m.begin() + 14, m.begin() + 14 + len);
          }
        }
      }
    }
    if (answer) reply.send(out.data(), out.size());
  }
};

// Serves the recorder as "SHTDBMGR" in process, links a block to it and
// hands the block to the library (SET_SDBM).
inline std::shared_ptr<Recorder> serve(TCB* link) {
  auto rec = std::make_shared<Recorder>();
  nubex::register_server(shtdbmgr::kServerName,
                         nubex::make_server([rec](const nubex::ClientInfo&) {
                           return std::make_unique<Session>(rec);
                         }));
  SDBM_LNK(link);
  SET_SDBM(link);
  return rec;
}

}  // namespace sheettest
