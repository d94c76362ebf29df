// Answers of the host that a person can act on (host_answers.h).
#include "host_answers.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>

namespace qorhost {

namespace fs = std::filesystem;

namespace {

// The cast is needed because toupper is undefined for negative values, which bytes of a non-ASCII
// name can be where char is signed.
std::string upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// A program's name as `run` takes it: upper case, without ".EXE" and any
// drive or folder.
std::string program_key(const std::string& name) {
  std::string n = name;
  // The folder part goes first, then the case, then the suffix: "A:\bin\road.exe" becomes
  // "road.exe", "ROAD.EXE" and at last "ROAD".
  if (const size_t cut = n.find_last_of(":\\/"); cut != std::string::npos) n.erase(0, cut + 1);
  n = upper(n);
  if (n.size() > 4 && n.compare(n.size() - 4, 4, ".EXE") == 0) n.resize(n.size() - 4);
  return n;
}

// With the error-code overload an entry that cannot be examined counts as no program instead of
// throwing. The ".so" test looks anywhere in the name, so "libx.so.1" is left out too.
bool is_program(const fs::directory_entry& e) {
  std::error_code ec;
  return e.is_regular_file(ec) && ::access(e.path().c_str(), X_OK) == 0 &&
         e.path().filename().string().find(".so") == std::string::npos;
}

// The edit distance of two names (insertions, deletions, changes).
size_t distance(const std::string& a, const std::string& b) {
  // One row of the edit table is kept instead of all of it: before round i, row[j] is the cost of
  // turning the first i - 1 bytes of a into the first j bytes of b.
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      // The old row[j] must be saved before it is overwritten, since it is the diagonal of the
      // next column. "ROD" against "ROAD" ends at 1, for the inserted A.
      const size_t up = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = up;
    }
  }
  return row[b.size()];
}

// The suite path of the place `rel` of drive `letter` (UTF-8).
std::string suite_path(char letter, const fs::path& rel) {
  std::string s(1, static_cast<char>(std::toupper(static_cast<unsigned char>(letter))));
  s += ":";
  // An empty rel adds nothing, so the drive itself comes out as "B:" without a backslash.
  for (const auto& part : rel) s += "\\" + part.string();
  return s;
}

// `p` below `base`: the relative path, empty when it is not below it.
fs::path below(const fs::path& p, const fs::path& base) {
  // The comparison works on the text of the paths alone, so both must already be normalized the
  // same way. Equal paths give "." and count as not below.
  const fs::path rel = p.lexically_relative(base);
  if (rel.empty() || *rel.begin() == ".." || rel == ".") return {};
  return rel;
}

}  // namespace

std::vector<std::string> nearest_programs(const std::string& name, const fs::path& folder, size_t count) {
  const std::string want = program_key(name);
  std::vector<std::pair<size_t, std::string>> found;
  std::error_code ec;
  // A folder that cannot be opened sets ec and ends the loop at once, which leaves the result
  // empty.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (!is_program(*it)) continue;
    const std::string have = program_key(it->path().filename().string());
    size_t d = distance(want, have);
    // A name that begins with what was typed is near whatever its length.
    if (have.size() > want.size() && have.compare(0, want.size(), want) == 0) d = std::min<size_t>(d, 1);
    found.emplace_back(d, have);
  }
  // Pairs sort by distance and then by name, so ties come out alphabetically whatever the
  // directory's order. There is no upper limit on the distance: a name unlike them all still gets
  // up to count suggestions.
  std::sort(found.begin(), found.end());
  std::vector<std::string> out;
  for (const auto& [d, n] : found)
    if (out.size() < count && std::find(out.begin(), out.end(), n) == out.end()) out.push_back(n);
  return out;
}

std::string unknown_program(const std::string& name, const fs::path& folder) {
  const std::string want = program_key(name);
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    // Only direct subfolders are searched, one level deep, and a match returns before the nearest
    // names are worked out.
    if (!it->is_directory(ec)) continue;
    for (fs::directory_iterator in(it->path(), ec), stop; !ec && in != stop; in.increment(ec))
      if (is_program(*in) && program_key(in->path().filename().string()) == want)
        return "no program " + name + " in the program folder A: (" + folder.string() + "); " + want +
               " is in its subfolder " + it->path().filename().string() + ": start it with --bin " +
               it->path().string();
  }
  std::string s = "no program " + name + " in the program folder A: (" + folder.string() + ")";
  const std::vector<std::string> near = nearest_programs(name, folder);
  if (!near.empty()) {
    s += "; the nearest names: ";
    for (size_t i = 0; i < near.size(); ++i) s += (i ? ", " : "") + near[i];
  }
  return s + " (README.md lists the programs; qorhost --help shows the usage, qorhost run NAME --help a "
             "program's fields)";
}

bool host_path_given(const std::string& value, const fs::path& root, std::string& answer) {
  if (value.empty() || value[0] != '/') return false;
  std::error_code ec;
  // weakly_canonical resolves the part of the path that exists and keeps the rest, so a file not
  // made yet is handled too. The root gets the same treatment, or below would compare unlike
  // forms.
  const fs::path p = fs::weakly_canonical(fs::path(value), ec).lexically_normal();
  const fs::path r = fs::weakly_canonical(root, ec).lexically_normal();
  const fs::path on_drive = below(p, r / "drives");
  if (!on_drive.empty()) {
    const std::string letter = on_drive.begin()->string();
    const fs::path rest = below(p, r / "drives" / letter);
    // Only a one-letter folder counts as a drive: with root /w, /w/drives/b/DATA/X answers
    // 'B:\DATA\X', while /w/drives/old/X falls through to the next answer.
    if (letter.size() == 1 && std::isalpha(static_cast<unsigned char>(letter[0]))) {
      answer = value + " is a host path; the suite path of that place is '" + suite_path(letter[0], rest) + "'";
      return true;
    }
  }
  if (!below(p, r).empty()) {
    answer = value + " is a host path inside the workspace but on none of its drives; suite paths name the "
                     "drives' files ('B:\\DATA\\NAME' is " + (r / "drives" / "B" / "DATA" / "NAME").string() + ")";
    return true;
  }
  if (!fs::exists(p, ec)) return false;  // a suite path from the root of the current drive
  answer = value + " is a host path outside the workspace; suite paths name the workspace's drives: copy the "
                   "file into " + (r / "drives" / "B" / "DATA").string() + " and name it 'B:\\DATA\\" +
           p.filename().string() + "'";
  return true;
}

// Only words the report; nothing here creates or checks a folder.
std::vector<std::string> init_report(const fs::path& root, const fs::path& from, const fs::path& programs,
                                     bool existed) {
  std::vector<std::string> out;
  out.push_back(existed ? "workspace " + root.string() + ": completed from the template " + from.string() +
                              " (nothing that was there is overwritten)"
                        : "workspace " + root.string() + ": made from the template " + from.string());
  out.push_back("  A: the program folder " + programs.string() + " (only read)");
  out.push_back("  B: " + (root / "drives" / "B").string() + " (your files go into B:\\DATA\\, " +
                (root / "drives" / "B" / "DATA").string() + ")");
  out.push_back("  settings " + (root / "settings").string() + ", the session's state " + (root / "run").string());
  out.push_back("  the road and survey system conditions set (a workspace that had them keeps its own), the current "
                "road route B:\\ROAD\\ROUTE1 unless one was set");
  out.push_back("next: qorhost --workspace " + root.string() + " run NAME --help lists a program's fields");
  return out;
}

}  // namespace qorhost
