// A run of the list: the checks and questions before it, and the loop
// that converts the entries one after the other (the worker's side).
#pragma once

#include <atomic>
#include <functional>
#include <string>

#include "sxfbatch/converter.h"
#include "sxfbatch/data_list.h"
#include "sxfbatch/types.h"

namespace sxfbatch {

// How the checks speak to the user: `tell` shows an error, `ask` asks a
// Yes/No question (true for Yes); `warning` selects the warning icon.
struct Dialogs {
  std::function<void(const std::string& text)> tell;
  std::function<bool(const std::string& text, bool warning)> ask;
};

// The checks before a run, in order: converters, settings files, an empty
// list, the output folder (made on Yes when missing), the work names
// (`work_names`), the pre-check of every entry and the questions or
// messages its results call for. True when the run may start; the list's
// results hold the pre-check either way.
bool start_check(DataMng& list, const SxfCvtMng& cvt, const std::string& out_folder, bool work_names,
                 const Dialogs& dialogs);

struct RunHooks {
  // Before each entry: its source and destination texts, index and count.
  std::function<void(const std::string&, const std::string&, int, int)> progress;
  // Set by a stop: no further entry is started.
  std::atomic<bool>* terminate = nullptr;
};

// Converts every entry not converted yet and with a destination name, in
// list order, while no termination is requested. True when the run was
// stopped.
bool run_list(DataMng& list, const TypeMng& types, SxfCvtMng& cvt, const std::string& out_folder,
              const RunHooks& hooks);

}  // namespace sxfbatch
