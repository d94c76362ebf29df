// Y4APSPL: the print spooler's application side. The default printer is a
// workspace setting (settings/print.ini):
//
//   [PRINTER]
//   DEFAULT=OFFICE-1           the name, code page 932 bytes in the file
//
// Without one the name is empty.
#pragma once

#include <cstdint>

extern "C" {

// The default printer's name into a length-prefixed text (256 bytes); the
// answer is its length (0 when no printer is set).
int32_t PRNSPOOL_DEFPRINTERNAMEGET(uint8_t* name);

}  // extern "C"
