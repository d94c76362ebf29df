// The case-insensitive lookup of one entry of a host folder. Most names the
// suite asks for exist exactly or not at all, so the exact name is tried
// first. A missing name is looked for among its case variants, either by
// asking for each variant or by reading the folder, whichever costs less
// for the name and the folder's size: a new name with few letters costs the
// same in a folder of thousands of entries as in a small one. Asking finds
// the answer only when at most one variant is there; with two or more the
// folder is read, for the first of them in the folder's order.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <string_view>
#include <vector>

#include "folder_names.h"
#include "qcore/paths.h"

namespace qor {

namespace {

// A folder holds about one entry per this many bytes of its size, and
// asking for one name costs about what reading this many entries does.
constexpr off_t kFolderBytesPerEntry = 32;
constexpr off_t kEntriesPerAsk = 12;
constexpr size_t kMostLettersAsked = 16;

bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

char fold(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool equal_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (fold(a[i]) != fold(b[i])) return false;
  return true;
}

enum class Asked { None, One, Unsure };

// Asks the folder open as `dir` for every case variant of `name` other than
// the name itself. Unsure when two or more are there or an answer was an
// error other than a missing name.
Asked ask_variants(int dir, const std::string& name, const std::vector<size_t>& letters, std::string& hit) {
  std::string v = name;
  const uint32_t variants = uint32_t{1} << letters.size();
  bool one = false;
  for (uint32_t flip = 1; flip < variants; ++flip) {
    for (size_t j = 0; j < letters.size(); ++j)
      v[letters[j]] = static_cast<char>((flip >> j & 1) ? name[letters[j]] ^ 0x20 : name[letters[j]]);
    struct stat st;
    if (::fstatat(dir, v.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
      if (one) return Asked::Unsure;
      one = true;
      hit = v;
    } else if (errno != ENOENT) {
      return Asked::Unsure;
    }
  }
  return one ? Asked::One : Asked::None;
}

// The first entry of the folder open as `dir` equal to `name` ignoring
// case; takes `dir` over.
bool read_for(int dir, const std::string& name, std::string& hit) {
  bool found = false;
  each_folder_name(dir, [&](std::string_view entry) {
    if (!equal_ignoring_case(entry, name)) return true;
    hit = entry;
    found = true;
    return false;
  });
  ::close(dir);
  return found;
}

}  // namespace

bool find_entry(const fs::path& folder, const std::string& utf8_name, fs::path& found) {
  const fs::path exact = folder / utf8_name;
  struct stat st;
  if (::lstat(exact.c_str(), &st) == 0) {
    found = exact;
    return true;
  }
  const bool missing = errno == ENOENT;
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return false;
  std::string hit;
  // Variants are asked for only when the name itself is plainly missing and
  // is one component; anything else is compared with the folder's entries.
  const bool ask = missing && !utf8_name.empty() &&
                   utf8_name.find_first_of(std::string_view("/\0", 2)) == std::string::npos;
  std::vector<size_t> letters;
  for (size_t i = 0; i < utf8_name.size(); ++i)
    if (is_letter(utf8_name[i])) letters.push_back(i);
  if (ask && letters.size() <= kMostLettersAsked && ::fstat(dir, &st) == 0) {
    const off_t asks = (off_t{1} << letters.size()) - 1;
    if (asks == 0 || asks * kEntriesPerAsk * kFolderBytesPerEntry < st.st_size) {
      const Asked a = ask_variants(dir, utf8_name, letters, hit);
      if (a != Asked::Unsure) {
        ::close(dir);
        if (a == Asked::None) return false;
        found = folder / hit;
        return true;
      }
    }
  }
  if (!read_for(dir, utf8_name, hit)) return false;
  found = folder / hit;
  return true;
}

}  // namespace qor
