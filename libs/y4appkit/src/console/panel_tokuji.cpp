// The user-defined character file of the panel buttons.
#include <string>

#include "console/console_internal.h"
#include "qcore/text.h"
#include "y4appkit/console_input.h"
#include "y4tokuji/y4tokuji.h"

extern "C" {

// Passes the character file on to the y4tokuji routines; a name without ':' as its second
// character gets "A:" in front and is then cut to 15 bytes, so a full-length name loses its end.
void OPN_TOKUJI(const uint8_t* name15) {
  std::string name = appkit::text_upto(name15, 15);
  if (name.size() < 2 || name[1] != ':') {
    name = "A:" + name;
    name.resize(qor::safe_cut(name, 15));
  }
  const qor::PStr file(name);
  TOKUJI_OPEN(file.raw());
}

void CLS_TOKUJI(void) { TOKUJI_CLOSE(); }

void SET_TOKUJI(int32_t code, void* buffer, int32_t count) { TOKUJI_SET(code, buffer, count); }

}  // extern "C"
