// Entity-database manager stand-in (ELMSRV).
//
// A request is one 2050-byte message: a copy of the client's 1536-byte
// entity-database block, the 16-bit request code at 1536 and the arguments
// from 1538; the answer is the same 2050 bytes with the block as the server
// left it and the answers in place. The server works on the entity store of
// one drawing folder (platform/y4edbdll), which the library's reads share;
// the start request writes that folder into the block so the client library
// and the figure database find it. A block's own folder reference is never
// used by the server to choose where it writes. The entity kinds (requests
// 181 to 186) come from the session's kind definition file (src/kinds.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

namespace qor::edb { class EntityStore; }

namespace elmsrv {

class KindSource;

inline constexpr const char* kServerName = "ELMSRV";
inline constexpr size_t kRequestSize = 2050;
inline constexpr size_t kCodeAt = 1536;
inline constexpr size_t kArgsAt = 1538;

// Request codes answered.
enum Code : int16_t {
  kStart = 11, kEnd = 12,
  kRtn = 21, kPos = 27, kGet = 31, kPut = 32, kDelete = 33, kPut2 = 37,
  kChildAdd = 42, kChildChange = 43, kChildDelete = 44, kChildChange2 = 45,
  kRead = 49, kFigureSeek = 51, kNameSeek = 54, kNumberName = 61, kLevel0 = 71,
  kKindList = 75,
  kNewNumber = 90, kNextNumber = 91,
  kViewRefresh = 102, kRemark = 103,
  kLock = 141, kUnlock = 142, kBlockEnd = 143,
  kWalkNumbers = 145, kWalkNames = 146, kWalkNext = 147,
  kFigureCheck = 161,
  kKind = 181, kKindCount = 182, kKindCode = 183, kKindTable = 184, kKindName = 185,
  kKindAt = 186,
};

class Handler {
 public:
  // The drawing store to serve; empty: the workspace's default store.
  explicit Handler(std::filesystem::path store_dir = {});
  const std::filesystem::path& store_dir() const { return dir_; }

  // Serves one request in place (`block` holds kRequestSize bytes).
  void serve(uint8_t* block);
  // The same as a plain request handler: `reply` receives kRequestSize
  // bytes. A request shorter than kRequestSize is padded with zeros.
  void handle(const uint8_t* request, size_t n, std::vector<uint8_t>& reply);

  // Re-mark and refresh requests received (the drawing side of the figure
  // redisplay is not part of this server); the tests look at them.
  int remarks() const { return remarks_; }
  int locks_held() const { return lock_depth_; }

 private:
  bool serve_kind(int16_t code, uint8_t* args);

  std::filesystem::path dir_;
  std::shared_ptr<qor::edb::EntityStore> store_;
  std::shared_ptr<KindSource> kinds_;
  int remarks_ = 0;
  int lock_depth_ = 0;
};

}  // namespace elmsrv
