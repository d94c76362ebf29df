// Path steps shared by the drawing-cabinet routines (module-private).
#pragma once

#include <string>
#include <string_view>

#include "flsvc_block.h"

namespace flsvcli {

// The folder of request 92 with two values, as a text.
inline std::string folder_of(int32_t selector, int32_t kind) {
  uint8_t p[81] = {};
  ZGET_DIR(selector, kind, p);
  return std::string(qor::pstr_view(p));
}

// The folder that holds the data files of a sheet's form.
inline std::string sheet_form_folder(int32_t sheet) {
  int32_t form = 0, ftap = 0;
  GET_SFCA(sheet, &form);
  GET_FTAP(form, &ftap);
  return folder_of(1, ftap);
}

// `path` relative to `folder` when it lies inside it, else unchanged.
inline std::string strip_folder(std::string_view path, const std::string& folder) {
  if (path.size() > folder.size() && path.substr(0, folder.size()) == folder &&
      path[folder.size()] == '\\')
    return std::string(path.substr(folder.size() + 1));
  return std::string(path);
}

}  // namespace flsvcli
