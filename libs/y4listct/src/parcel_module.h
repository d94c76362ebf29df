// What the parcel modules share inside the library.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "y4listct/records.h"

namespace y4listct {

inline constexpr size_t kEdbBytes = 1536;  // the entity-database block

// The formatted name of a parcel (entity kind 37); empty without a block.
std::string parcel_text(const uint8_t* edb, int32_t parcel);
// Every record of the table in reading order until `visit` says false;
// true when it did.
bool for_each_record(RDB_ACS_BLOCK* access, const FORM_TABLE* form,
                     const std::function<bool(const ITEM_VALUES&)>& visit);

}  // namespace y4listct
