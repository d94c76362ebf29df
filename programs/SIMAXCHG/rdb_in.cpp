// The start of the relational-table input tool CSVLOAD (module RDBIN) for
// the attribute data of a loaded SIMA file. The tool gets its arguments as
// an argument vector, so a path with blanks stays one argument.
#include <string>
#include <vector>

#include "flsvcli/flsvcli.h"
#include "qcore/paths.h"
#include "qcore/process.h"
#include "qcore/text.h"
#include "simaxchg.h"
#include "y4dir_lo/y4dir_lo.h"
#include "y4nubexd/nubex.h"

namespace simaxchg {

namespace {

std::string folder_without_last(int no) {
  std::string f = qor::dirs::folder(no);
  if (!f.empty()) f.pop_back();
  return f;
}

}  // namespace

void ZGETRDIR(std::string& folder) {
  uint8_t path[81] = {};
  ZGET_DIR(1, 0, path);
  folder = std::string(qor::pstr_view(path));
  if (const size_t cut = qor::name_start(folder); cut != 0) folder.resize(cut);
}

std::string csvload_file_part(const std::string& file) {
  std::string part = file;
  if (size_t colon = part.find(':'); colon != std::string::npos) part.erase(0, colon + 1);
  // The extension is cut in the file-name part only, never at a dot of a
  // folder name.
  if (size_t dot = part.find('.', qor::name_start(part)); dot != std::string::npos) part.erase(dot, 4);
  return part;
}

std::vector<std::string> csvload_arguments(const std::string& relational,
                                           const std::string& file_part,
                                           const std::string& system, int32_t flag) {
  std::vector<std::string> args = {system, relational, file_part, "NOT", std::to_string(flag)};
  for (const char* d : {"1", "1", "0", "1", "1", "1", "1", "1", "1", "1", "1"}) args.push_back(d);
  return args;
}

bool RDB_INTOOL_EXIST() { return !nubex::program_path(qor::dirs::folder(44) + "CSVLOAD.EXE").empty(); }

void EXECPGM2(const std::string& folder, const std::string& program,
              const std::vector<std::string>& args, int32_t& result) {
  result = 1;
  std::string path = nubex::program_path(folder + "\\" + program + ".EXE");
  if (path.empty()) return;
  std::vector<std::string> argv = {path};
  argv.insert(argv.end(), args.begin(), args.end());
  pid_t pid = qor::proc::spawn(argv);
  if (pid <= 0) return;
  // The tool's own outcome does not reach here: it was started.
  qor::proc::wait(pid);
  result = 0;
}

void RDB_FORM_MAKE(const std::string& relational, const std::string& file_part,
                   const std::string& system, int32_t flag, int32_t& result) {
  int32_t r = 0;
  EXECPGM2(folder_without_last(44), "CSVLOAD",
           csvload_arguments(relational, file_part, system, flag), r);
  result = r != 0 ? 10 : 0;
}

void RDB_IN(const std::string& file, uint8_t flag, int32_t& result) {
  FLSVCSTT();
  std::string relational;
  ZGETRDIR(relational);
  if (!relational.empty()) relational.pop_back();
  FLSVCEND();
  RDB_FORM_MAKE(relational, csvload_file_part(file), folder_without_last(0), flag ? 1 : 0,
                result);
}

}  // namespace simaxchg
