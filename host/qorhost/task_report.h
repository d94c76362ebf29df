// What the host tells a person about a task's run beyond its answers: the
// task's last message when it failed (or the causes its docs give for a
// failure it answered without one), what it had nothing to work on (an
// empty selection, an input sheet that is not there), and which sheets and
// items got its lists, with the command that shows each.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "shtdbmgr/shtdbmgr.h"

namespace qorhost {

// The stored sheets of the workspace by number (settings/shtdbmgr).
using StoredSheets = std::map<int32_t, shtdbmgr::Sheet>;
StoredSheets stored_sheets();

// An input sheet a task's record names: its name (UTF-8) and number.
struct InputSheet {
  std::string name;
  int32_t number = 0;
};

// What the task will find before it starts (the selection buffer `kind`
// it works on, -1 for none; the form of the input sheets its selection must
// name, empty for any; its input sheets, and the item of the first one
// without which it has nothing to work on, 0 for none, with what that item
// holds): one line for each thing that is not there, in the words the host
// prints (code page 932).
struct InputNeeds {
  int kind = -1;
  std::string form;
  std::vector<InputSheet> sheets;
  int item = 0;
  std::string item_holds;
};
std::vector<std::string> missing_input(const std::string& program, const InputNeeds& needs,
                                       const StoredSheets& stored);

// The lists the run wrote: every item of a sheet stored after the run
// (`after`) whose text lines are new or changed since `before`, outside
// the sheets `skip`; one line each with the `qorhost print` command
// (`workspace` as the person named it, code page 932).
std::vector<std::string> lists_written(const StoredSheets& before, const StoredSheets& after,
                                       const std::vector<int32_t>& skip, const std::string& workspace);

// The messages the session's tasks noted (qcore/session.h): forgotten
// before a task starts; the text of the last one (code page 932), empty
// when none.
void forget_task_messages();
std::string last_task_message();

}  // namespace qorhost
