// Default binder folders of the cabinet frames, from the workspace settings.
#include "y4cfrmsv/y4cfrmsv.h"

#include <string>

#include "qcore/paths.h"
#include "qcore/settings.h"
#include "qcore/text.h"

extern "C" void GETFRAMEDEFAULTNAME(int32_t kind, char /*drive*/, uint8_t* name80) {
  std::string name;
  if (qor::Workspace::is_open()) {
    const auto file = qor::Workspace::settings_dir() / "cfrmsv.ini";
    name = qor::ini::get_or(file, "DEFAULT", std::to_string(kind), "");
  }
  std::string_view v = qor::trim(name);
  while (!v.empty() && v.front() == '\\') v.remove_prefix(1);
  while (!v.empty() && qor::rfind_single(v, '\\') == v.size() - 1) v.remove_suffix(1);
  qor::pstr_set(name80, v, 80);
}
