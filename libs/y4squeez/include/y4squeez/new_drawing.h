// The new drawing of a compaction: made under a temporary name in the
// folder of the named file (noted as this process's, qcore/owner.h) and
// renamed over it only when complete, never over a drawing that another
// process holds open for writing.
#pragma once

#include <cstdint>
#include <string>

#include "y4dbcal/y4dbcal.h"

namespace squeez {

class NewDrawing {
 public:
  NewDrawing() = default;
  ~NewDrawing() { abandon(); }
  NewDrawing(const NewDrawing&) = delete;
  NewDrawing& operator=(const NewDrawing&) = delete;

  // Opens a new drawing of `capacity` pages that will become `path`.
  // False when it cannot be made (nothing is left behind).
  bool open(const std::string& path, int16_t capacity);
  uint8_t* cb() { return cb_; }
  // Closes the drawing and renames it over the named file; false leaves
  // the named file as it was.
  bool commit();
  // Closes and removes the drawing made so far.
  void abandon();

 private:
  uint8_t cb_[kDbcalDbcbSize + 3] = {};
  std::string target_, temp_;
  bool open_ = false;
};

}  // namespace squeez
