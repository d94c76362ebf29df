// A server that records every message a client sends, then hands it to an
// inner server (or answers with canned replies).
#pragma once

#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "y4nubexd/nubex.h"

namespace fwtest {

struct Recording {
  std::mutex m;
  std::vector<nubex::Bytes> sent;      // every message, in order
  std::deque<nubex::Bytes> canned;     // replies to give instead of the inner server
  int links = 0;
  std::vector<nubex::Bytes> take() {
    std::lock_guard<std::mutex> g(m);
    auto v = std::move(sent);
    sent.clear();
    return v;
  }
};

class RecordingSession : public nubex::Session {
 public:
  RecordingSession(std::shared_ptr<Recording> rec, std::unique_ptr<nubex::Session> inner)
      : rec_(std::move(rec)), inner_(std::move(inner)) {}
  void message(const uint8_t* data, size_t length, nubex::Reply& reply) override {
    {
      std::lock_guard<std::mutex> g(rec_->m);
      rec_->sent.emplace_back(data, data + length);
      if (!rec_->canned.empty()) {
        // A canned reply answers the message that completes a request: the
        // test queues it only for servers of one message per request.
        nubex::Bytes r = rec_->canned.front();
        rec_->canned.pop_front();
        reply.send(r);
        return;
      }
    }
    if (inner_) inner_->message(data, length, reply);
  }

 private:
  std::shared_ptr<Recording> rec_;
  std::unique_ptr<nubex::Session> inner_;
};

// Registers `name` in process, recording into the returned object.
inline std::shared_ptr<Recording> record_server(const std::string& name,
                                                std::shared_ptr<nubex::Server> inner) {
  auto rec = std::make_shared<Recording>();
  nubex::register_server(name, nubex::make_server([rec, inner](const nubex::ClientInfo& c) {
    {
      std::lock_guard<std::mutex> g(rec->m);
      ++rec->links;
    }
    return std::make_unique<RecordingSession>(rec, inner ? inner->open(c) : nullptr);
  }));
  return rec;
}

inline std::string str(const nubex::Bytes& b, size_t off, size_t n) {
  return std::string(reinterpret_cast<const char*>(b.data()) + off, n);
}

// True when every byte of `b` outside the named ranges is zero.
inline bool zero_except(const nubex::Bytes& b, std::vector<std::pair<size_t, size_t>> ranges) {
  for (size_t i = 0; i < b.size(); ++i) {
    bool named = false;
    for (auto& [off, n] : ranges)
      if (i >= off && i < off + n) named = true;
    if (!named && b[i] != 0) return false;
  }
  return true;
}

}  // namespace fwtest
