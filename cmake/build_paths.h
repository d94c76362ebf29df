// The folders of this build, found at run time: a compile line names no
// folder of the clone it was run in, so ccache serves its objects to every
// clone. A definition NAME="<source or build folder>/rest" of a target
// becomes NAME=qor_build_path(root, "rest") (cmake/BuildPaths.cmake).
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

// `relative` under this build's source folder (root 0) or build folder
// (root 1), as an absolute path that lives as long as the process.
const char* qor_build_path(int root, const char* relative);

#ifdef __cplusplus
}
#endif
