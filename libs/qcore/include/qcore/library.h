// Loading a library of the suite by its file name.
#pragma once

namespace qor {

// dlopen(name, RTLD_NOW | RTLD_LOCAL) through the system's search; when
// that finds nothing and the name has no folder, the suite's library
// folder (the folder of the library that holds this code) is tried. The
// second step matters where the search does not use the caller's run path,
// as under a sanitizer, whose dlopen is called from its own runtime. The
// handle, or null.
void* open_library(const char* name);

}  // namespace qor
