// The conversion passes: the full conversion (level 0) writes every
// element of the drawing into a new print database; copy and expand
// (level 1) starts from a byte copy and writes again only what the
// printing side cannot draw.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "extension.h"

namespace prndb {

constexpr int32_t kOpenFailed = 21;
constexpr int32_t kCloseFailed = 22;

// `database` is a work file that the run puts in place (synced) when it is
// whole: the manager is told it need not sync it.
struct PassFiles {
  std::string drawing, database;
  int32_t source_kind = 0;
  bool dashes = false;
};

// The new database of the full pass, opened through the manager with its
// connection held before the drawing is read (the checker may still be
// examining the copy meanwhile): its context, and the open's result (0, or
// kOpenFailed with the database closed again).
struct NewDatabase {
  std::vector<uint8_t> ctx;
  int32_t result = kOpenFailed;
};
NewDatabase open_new_database(const std::string& database);

// The full pass into `db` (from open_new_database), which it closes.
int32_t full_pass(const PassFiles& f, Extension& ext, NewDatabase& db);
int32_t copy_expand_pass(const PassFiles& f, Extension& ext);

}  // namespace prndb
