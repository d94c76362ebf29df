// Destination names of the write-out: the name rules, the name and remarks
// window, the automatic numbering and the same-name check at the
// destination.
#pragma once

#include <cstdint>
#include <string>

#include "consub.h"
#include "qcore/text.h"

namespace drwexprt {

// ------------------------------------------------------------- CHECKFN
// The name holds none of the characters a file name may not hold.
bool CHECK_FNAME(const std::string& name);
// Blanks and forbidden characters removed; at most 20 bytes.
void CHECK_FNAME2(std::string* name);

// ------------------------------------------------------------ NAMBIKOU
// Name, number and remarks of table entry `index`: result 0 stored, 1 left
// without storing, 2 left with an empty name.
void FNAM_AND_BIKOU_SET2(int32_t index, int32_t* result);
// Numbers the marked, named entries without a number, in the check order.
void AUTO_MAKE_FNAME();

// ------------------------------------------------------------ SNAM_SRV
// Builds the list of marked entries whose file exists at the destination.
bool SAME_NAME_ARI();
// The same-name check with its question; true = go on writing.
bool UWAGAKI_OK();
// The display texts of the same-name list, in order (for tests).
int32_t SAME_NAME_COUNT();
std::string SAME_NAME_TEXT(int32_t position);

// The destination file name of a name and number: NAME.0NN.
std::string destination_file(const std::string& name, int32_t number);

// `text` cut after the last whole character within `width` bytes and padded
// with blanks to it (STRINGFORMAT on a std::string).
inline std::string fitted(const std::string& text, int32_t width) {
  qor::PStr p(text);
  STRINGFORMAT(p.raw(), width);
  return p.str();
}

}  // namespace drwexprt
