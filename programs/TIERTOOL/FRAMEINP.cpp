// The folder of the chosen layer-set file as the current binder of the CAD
// system. The editor leaves the mark in place when it ends.
#include "frameinp.h"

#include <cstring>

#include "qcore/text.h"
#include "y4cad_et/y4cad_et.h"

namespace {

char FULLFOL[81] = {};

}  // namespace

extern "C" void CURRENTBINDERINIT(const char* FullName) {
  size_t n = qor::safe_cut(FullName, 80);
  std::memcpy(FULLFOL, FullName, n);
  FULLFOL[n] = 0;
  CADBINDERLOCK(qor::PStr(std::string_view(FULLFOL)).raw());
}
