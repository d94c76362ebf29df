// qor_build_path: the build's folders (written by the configuration into
// qor_build_roots.cpp, the one object that differs between clones) joined
// with a path below them.
#include "build_paths.h"

#include <mutex>
#include <set>
#include <string>

extern "C" const char* const qor_build_roots[2];

const char* qor_build_path(int root, const char* relative) {
  static std::mutex lock;
  static std::set<std::string> paths;
  std::string path = qor_build_roots[root == 0 ? 0 : 1];
  if (relative != nullptr && *relative != '\0') {
    path += '/';
    path += relative;
  }
  std::lock_guard<std::mutex> hold(lock);
  return paths.insert(std::move(path)).first->c_str();
}
