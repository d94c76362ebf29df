// The default printer from the workspace settings.
#include "y4apspl/y4apspl.h"

#include <string>

#include "qcore/paths.h"
#include "qcore/settings.h"
#include "qcore/text.h"

extern "C" {

int32_t PRNSPOOL_DEFPRINTERNAMEGET(uint8_t* name) {
  if (name == nullptr) return 0;
  std::string v;
  if (qor::Workspace::is_open())
    v = qor::ini::get_or(qor::Workspace::settings_dir() / "print.ini", "PRINTER", "DEFAULT", "");
  qor::pstr_set(name, v);
  return name[0];
}

}  // extern "C"
