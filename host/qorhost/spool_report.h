// The print jobs a task handed to the print system: the files its text
// printouts left in the spool folder of the run folder while it ran, which
// the host names when the task has ended.
#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace qorhost {

class SpoolWatch {
 public:
  // Notes the jobs the spool holds now.
  explicit SpoolWatch(std::filesystem::path spool);
  // The jobs that came since, by name.
  std::vector<std::filesystem::path> new_jobs() const;
  // Prints a line for each new job.
  void report() const;

 private:
  std::filesystem::path spool_;
  std::set<std::string> before_;
};

}  // namespace qorhost
