// The print jobs a task left in the spool folder, named after the task.
#include "spool_report.h"

#include <cstdio>
#include <system_error>

namespace qorhost {

namespace {

// The whole jobs of the folder (a job being copied in has a name of its own).
std::set<std::string> jobs_in(const std::filesystem::path& spool) {
  std::set<std::string> out;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(spool, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (it->is_regular_file(ec) && !name.ends_with(".part")) out.insert(name);
  }
  return out;
}

}  // namespace

SpoolWatch::SpoolWatch(std::filesystem::path spool) : spool_(std::move(spool)), before_(jobs_in(spool_)) {}

std::vector<std::filesystem::path> SpoolWatch::new_jobs() const {
  std::vector<std::filesystem::path> out;
  for (const std::string& name : jobs_in(spool_))
    if (!before_.count(name)) out.push_back(spool_ / name);
  return out;
}

void SpoolWatch::report() const {
  for (const auto& job : new_jobs()) std::printf("print system: the job is in the spool as %s\n", job.c_str());
}

}  // namespace qorhost
