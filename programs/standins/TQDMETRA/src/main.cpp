// tqdmetra JOBFILE: the print system's output program as a stand-in. It
// reads the job file (a suite path), notes the job in run/tqdmetra.log
// (the job file's path, its lines, then the document its "QDML" line names
// with the document's size) and answers 0, 1 when the job file cannot be
// read, 2 when the document is missing.
#include <cstdio>
#include <string>
#include <string_view>

#include "qcore/paths.h"
#include "qcore/run_log.h"
#include "qcore/text.h"
#include "qcore/usage.h"

namespace {

bool read_host(const qor::fs::path& path, std::string& bytes) {
  std::error_code ec;
  if (!qor::fs::is_regular_file(path, ec)) return false;
  FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return false;
  char buf[4096];
  size_t n = 0;
  bytes.clear();
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.append(buf, n);
  std::fclose(f);
  return true;
}

// One entry (lines that end in a line feed) appended to the log at once.
void note(std::string_view entry) {
  if (entry.ends_with('\n')) entry.remove_suffix(1);
  qor::append_run_log("tqdmetra.log", entry);
}

}  // namespace

int main(int argc, char** argv) {
  static const char usage[] =
      "usage: TQDMETRA JOBFILE\n"
      "TQDMETRA: the print system's output program (a stand-in).\n"
      "Reads: the job file (a suite path) and the document it names. Writes: the job\n"
      "to run/tqdmetra.log of the workspace (QOR_WORKSPACE).\n";
  if (qor::help_asked(argc, argv, usage)) return 0;
  if (argc < 2) {
    qor::usage_error("TQDMETRA", "the job file is missing");
    return 1;
  }
  if (!qor::Workspace::is_open()) return 1;
  const std::string job_path = argv[1];
  std::string entry = "JOB " + job_path + "\n";
  const qor::HostPath job = qor::host_path(job_path);
  std::string job_text;
  if (!job.ok() || !read_host(job.path, job_text)) {
    note(entry + "UNREADABLE\n");
    return 1;
  }
  std::string document;
  std::string_view rest = job_text;
  while (!rest.empty()) {
    const size_t cut = rest.find('\n');
    std::string_view line = rest.substr(0, cut);
    rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    entry += std::string(line) + "\n";
    if (line.size() >= 13 && qor::trim(line.substr(0, 13)) == "QDML") document = std::string(line.substr(13));
  }
  const qor::HostPath doc = qor::host_path(document);
  std::error_code ec;
  const bool present = !document.empty() && doc.ok() && qor::fs::is_regular_file(doc.path, ec);
  entry += "DOC " + document + (present ? " " + std::to_string(qor::fs::file_size(doc.path, ec)) : " MISSING") + "\n";
  note(entry);
  return present ? 0 : 2;
}
