// Inner sizes of an object list, for the library's own tests.
#pragma once

#include <cstdint>

#include "prntools/prntools.h"

namespace prntools {
int32_t objlist_index_capacity(const TqdObjList* list);
int32_t objlist_data_capacity(const TqdObjList* list);
}  // namespace prntools
