// The sheet's commands that take over the input rows while the list stays
// visible: delete by instrument, backsight and target range (and the
// initialisation of the field book), rename of a point, renumbering of
// targets. Each returns in `key` the code that ended it (0 when nothing is
// pending).
#pragma once

#include <cstdint>

namespace fbdbedit {

// True when the list changed.
bool SDB_DELETE(int32_t* key);
bool SDB_NAMCHG(int32_t* key);
void SDB_TENCHG(int32_t* key);

// Deletes the field-book tables of the job and makes them again empty.
void INIT_YACYOU_SYORI();

}  // namespace fbdbedit
