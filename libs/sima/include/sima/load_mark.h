// The mark a SIMA load keeps on the session's entity and figure stores
// while it runs: a load that did not end (its process was killed) is known
// at the next start, and the user can load again over what it left. The
// mark is a file in the stores' folder ("SIMALOAD.RUN": the loader's owner
// tag and the file's suite path, one line each), written whole before the
// first element and removed when the load has ended, whole or stopped by
// the user.
#pragma once

#include <string>
#include <vector>

namespace sima {

// Marks the stores as being loaded from `file` (a suite path); false when
// the mark cannot be written.
bool mark_load(const std::string& file);
// The load has ended: the mark goes.
void unmark_load();
// A load of the stores that did not end: true with the file it was
// loading. A mark whose loader still runs is no cut load.
bool cut_load(std::string& file);
// The lines of the error window that reports a cut load of `file`.
std::vector<std::string> cut_load_message(const std::string& file);

}  // namespace sima
