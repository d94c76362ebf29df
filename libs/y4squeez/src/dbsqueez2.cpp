// Module DBSQUEEZ2: the exports.
#include <cstring>
#include <string>

#include "y4squeez/a_main.h"
#include "y4squeez/new_drawing.h"
#include "y4dbcal/y4dbcal.h"
#include "y4nubexd/y4nubexd.h"
#include "y4squeez/y4squeez.h"

namespace {

constexpr int32_t kStopped = 1;
constexpr int32_t kBadSize = -2;
constexpr int32_t kNotMade = -3;
constexpr int32_t kNoRoom = -4;

std::string name_of(const uint8_t* name80) {
  size_t n = name80[0] > 80 ? 80 : name80[0];
  return std::string(reinterpret_cast<const char*>(name80 + 1), n);
}

// The path behind a name with a drive letter, through the base system.
std::string substituted(const uint8_t* name80) {
  std::string name = name_of(name80);
  if (name.size() < 2 || name[1] != ':') return name;
  uint8_t in[256] = {}, out[256] = {};
  in[0] = uint8_t(name.size());
  std::memcpy(in + 1, name.data(), name.size());
  SUBST_RTN(in, out);
  return std::string(reinterpret_cast<char*>(out + 1), out[0]);
}

// True when the pages the source uses, beyond those a new drawing starts
// with, exceed the free pages of the new drawing.
bool too_large(uint8_t* source, uint8_t* target) {
  int32_t used = GET_DB_PAGE_COUNT(source, 1) - GET_DB_PAGE_COUNT(target, 1);
  return used > GET_DB_PAGE_COUNT(target, 0);
}

// Copies the source into a new drawing at `path` (already opened as
// `target`). A copy the target cannot hold whole leaves no file: the new
// drawing goes with `target`.
int32_t copy_into(uint8_t* source, squeez::NewDrawing& target) {
  uint8_t flag = 0;
  switch (squeez::COPY_DRAWING(source, target.cb(), &flag)) {
    case 0: return target.commit() ? 0 : kNotMade;
    case 2: return kNoRoom;
    default: return kStopped;
  }
}

// Copies the source into a new drawing of `capacity` pages at `path`. Into
// a smaller class than the source's, a source that cannot fit is refused
// before anything is copied.
int32_t compact(uint8_t* source, const std::string& path, int16_t capacity) {
  squeez::NewDrawing target;
  if (!target.open(path, capacity)) return kNotMade;
  if (capacity < GET_DB_SIZE_ID(source) && too_large(source, target.cb())) return kNoRoom;
  return copy_into(source, target);
}

bool size_class(int32_t size, int16_t* capacity) {
  switch (size / 500) {
    case 8: *capacity = 4000; return true;
    case 16: *capacity = 8000; return true;
    case 64: *capacity = 32000; return true;
    default: return false;
  }
}

}  // namespace

extern "C" {

void DB_GARBAGE2(uint8_t* source, const uint8_t* name80, uint8_t mode, int32_t* result) {
  int16_t capacity = (mode & 1) ? int16_t(8000) : GET_DB_SIZE_ID(source);
  *result = compact(source, substituted(name80), capacity);
}

void DB_GARBAGE3(uint8_t* source, const uint8_t* name80, uint8_t mode, int32_t* result) {
  int16_t capacity = (mode & 1) ? int16_t(8000) : GET_DB_SIZE_ID(source);
  *result = compact(source, name_of(name80), capacity);
}

void DB_GARBAGE4(uint8_t* source, const uint8_t* name80, int32_t* result) {
  *result = compact(source, name_of(name80), 32000);
}

void DB_RESIZE_COPY(uint8_t* source, const uint8_t* name80, int32_t old_size, int32_t new_size,
                    int32_t* result) {
  *result = 0;
  int16_t old_class = 0, new_class = 0;
  if (!size_class(old_size, &old_class) || !size_class(new_size, &new_class)) {
    *result = kBadSize;
    return;
  }
  squeez::NewDrawing target;
  if (!target.open(name_of(name80), new_class)) {
    *result = kNotMade;
    return;
  }
  if (old_size > new_size && too_large(source, target.cb())) {
    *result = kNoRoom;
    return;  // the new drawing goes with `target`
  }
  *result = copy_into(source, target);
}

void DRAFTMARGEPUT(const void* record1345, int32_t, int32_t, int32_t, int32_t, int32_t* result) {
  uint8_t copy[1345];
  if (record1345) std::memcpy(copy, record1345, sizeof copy);
  *result = -1;
}

}  // extern "C"
