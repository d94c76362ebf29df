// Multi-user drawings: the settings' list and the session's lock.
#include "y4mltdrf/y4mltdrf.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "qcore/paths.h"
#include "qcore/settings.h"
#include "qcore/text.h"
#include "y4cad_et/y4cad_et.h"

namespace {

// Answers whether and how a drawing is shared, and keeps one lock for each shared drawing. Every
// entry point first turns the path into a key; the kind is then looked up in the settings, while
// the lock is a session mark whose value is the holder's process id.
constexpr const char* kSection = "MULTIUSER";
constexpr const char* kTable = "mltdrf";

// An empty key stands for a null path or a closed workspace; callers treat it as not shared.
std::string key_of(const uint8_t* draft) {
  if (draft == nullptr || !qor::Workspace::is_open()) return {};
  return y4cad_et::SessionMarks::key_of(qor::pstr_view(draft));
}

// The kind the settings give the drawing; 0 when it is not listed.
int32_t kind_of(const std::string& key) {
  if (key.empty()) return 0;
  const auto file = qor::Workspace::settings_dir() / "multiuser.ini";
  for (const std::string& k : qor::ini::keys(file, kSection)) {
    std::string v = qor::ini::get_or(file, kSection, k, "");
    // Splits at the first comma, so the path itself may contain commas.
    size_t comma = v.find(',');
    if (comma == std::string::npos) continue;
    std::string path(qor::trim(std::string_view(v).substr(comma + 1)));
    // Both paths pass through the same key function, so they compare in one form.
    if (y4cad_et::SessionMarks::key_of(path) != key) continue;
    char* end = nullptr;
    // Parsing stops at the comma: "2,G:\SHARE\SITE.001" gives 2.
    long kind = std::strtol(v.c_str(), &end, 10);
    if (end == v.c_str()) continue;  // no kind: not a usable entry
    return static_cast<int32_t>(kind);
  }
  return 0;
}

bool alive(const std::string& pid) {
  long p = std::strtol(pid.c_str(), nullptr, 10);
  // Signal 0 delivers nothing and only tests for existence; EPERM means the process exists under
  // another user. Zero and negative ids would address process groups.
  return p > 0 && (::kill(static_cast<pid_t>(p), 0) == 0 || errno == EPERM);
}

}  // namespace

extern "C" {

bool MULTIUSERUSEDRAFT(const uint8_t* draft) { return kind_of(key_of(draft)) != 0; }

bool MULTIUSERLOCK(const uint8_t* draft) {
  std::string key = key_of(draft);
  if (kind_of(key) == 0) return false;
  y4cad_et::SessionMarks marks(kTable);
  const std::string me = std::to_string(::getpid());
  if (marks.set(key, me, false)) return true;
  // A holder that ended without releasing does not keep the drawing.
  std::string held = marks.get(key);
  // Another process may take the lock between the removal and the second set, so that set's answer
  // decides.
  if (!held.empty() && !alive(held) && marks.remove(key, held)) return marks.set(key, me, false);
  return false;
}

int32_t MULTIUSERKINDGET(const uint8_t* draft) { return kind_of(key_of(draft)); }

void MULTIUSERLOCKFREE(const uint8_t* draft) {
  std::string key = key_of(draft);
  // The settings are not consulted, so a lock can be released even after its entry was removed.
  if (!key.empty()) y4cad_et::SessionMarks(kTable).remove(key, std::to_string(::getpid()));
}

}  // extern "C"
