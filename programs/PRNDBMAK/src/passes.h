// The conversion passes: the full conversion (level 0) writes every
// element of the drawing into a new print database; copy and expand
// (level 1) starts from a byte copy and writes again only what the
// printing side cannot draw.
#pragma once

#include <cstdint>
#include <string>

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

int32_t full_pass(const PassFiles& f, Extension& ext);
int32_t copy_expand_pass(const PassFiles& f, Extension& ext);

}  // namespace prndb
