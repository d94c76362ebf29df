// The empty drawing that a form's template names, made in the workspace
// open in this process (the cadastral sheet programs draw into a copy of
// it). For tests that link drawfix and flsvcli.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "drawfix/drawfix.h"
#include "flsvcli/flsvcli.h"
#include "qcore/paths.h"
#include "qcore/text.h"

namespace qortest {

// The drawing that form `form` names as its template, made empty (and its
// folder); the file service must be served.
inline void template_drawing(int16_t form) {
  uint8_t templ[81] = {};
  FLSVCSTT();
  ZGETFDRF(form, templ);
  ASSERT_NE(templ[0], 0);
  const std::string path(qor::pstr_view(templ));
  std::filesystem::create_directories(qor::host_path(path).path.parent_path());
  drawfix::Builder b{path};
  ASSERT_TRUE(b.ok());
  b.close();
}

}  // namespace qortest
