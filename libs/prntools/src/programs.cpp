#include "prntools/programs.h"

#include <cstring>
#include <system_error>

#include "prntools/prntools.h"
#include "qcore/paths.h"

namespace prntools {

std::string program_path(const std::string& dir, const std::string& exe) {
  return qor::program_file_in(dir, exe);
}

}  // namespace prntools
