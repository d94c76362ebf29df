// Removable media: drive test, space, copying and deleting sets of files,
// saving and reading templates.
#include "formutil_core/media.h"

#include <filesystem>

#include "progrunner/progrunner.h"
#include "qcore/paths.h"
#include "y4cfrmio/y4cfrmio.h"
#include "y4dir_lo/y4dir_lo.h"
#include "y4nubexd/y4nubexd.h"

namespace formu {

namespace fs = std::filesystem;

// A drive that is not ready gives -1, which CopySet refuses without a special case: -1 less its
// margin is below any need.
int FreeSpaceKB(char drive) {
  if (!DEVREADY(drive)) return -1;
  return DEV_USE_REST_UNIT(drive);
}

// Counts each file as its whole KB plus one: 1500 bytes count 2, 2048 bytes count 3. A file whose
// size cannot be read counts 1 and is left for CopySet to report.
int NeededSpaceKB(const std::string& folder, const std::vector<std::string>& files) {
  int kb = 0;
  for (const auto& n : files) {
    std::error_code ec;
    const auto size = fs::file_size(qor::host_path(folder + n).path, ec);
    kb += (ec ? 0 : static_cast<int>(size / 1024)) + 1;
  }
  return kb;
}

DriveState TestDrive(char drive) {
  const int r = prun::ProbeDrive(drive);
  return {prun::IsDriveReady(drive), r == prun::kWriteProtect || r == prun::kGenFailure};
}

std::string MediumFormFolder(char drive) { return std::string(1, drive) + ":\\USERFORM\\"; }

std::string MediumOldFolder(char drive) {
  // Clearing bit 0x20 turns 'a' (0x61) into 'A' (0x41), so either case of the letter chooses the
  // root on A and B.
  const char d = static_cast<char>(drive & ~0x20);
  return std::string(1, drive) + (d == 'A' || d == 'B' ? ":\\" : ":\\帳票作成\\");
}

// The label follows the drive's place, and drives of other kinds take a place too: a removable B
// after a fixed A is second and gets the 5.25 text.
std::vector<MediaDrive> MediaDrives() {
  std::vector<MediaDrive> out;
  int place = 0;
  for (char d = 'A'; d <= 'Z'; ++d) {
    int16_t kind = 0, state = 1;
    DRIVEINFORMATION(d, &kind, &state);
    if (kind == 0) continue;
    ++place;  // the place among all drives of the system
    if (kind != 2) continue;
    MediaDrive m{d, std::string(1, d) + ":"};
    m.text += place == 1 ? " FD3.5ｲﾝﾁ" : place == 2 ? " FD5.25ｲﾝﾁ" : " ﾘﾑｰﾊﾞﾌﾞﾙ ﾃﾞｨｽｸ";
    out.push_back(m);
  }
  return out;
}

char FirstUsableDrive(const std::vector<MediaDrive>& drives) {
  for (const auto& d : drives)
    if (TestDrive(d.letter).usable) return d.letter;
  return 'A';
}

// Returns 0 when done, -1 when the person cancels, otherwise an error code. Names the person
// declines to overwrite are erased from `files`, so after 0 it holds just what was copied. Files
// copied before a stop stay at the destination.
int CopySet(const std::string& from, const std::string& to, std::vector<std::string>& files, Target target, Ui& ui) {
  const qor::HostPath dst = qor::host_path(to);
  if (!dst.ok()) return 1;
  const int free_kb = FreeSpaceKB(to[0]);
  // 10 KB must stay free beyond the need: a need of 1 passes with 11 free and is refused with 10.
  // Files about to be overwritten are not credited.
  if (free_kb - 10 < NeededSpaceKB(from, files)) {
    ui.Message(3, {});
    return 3;
  }
  std::error_code ec;
  fs::create_directories(dst.path, ec);
  for (auto it = files.begin(); it != files.end();) {
    const std::string& n = *it;
    if (!FileExists(from + n)) {
      ui.Message(4, n);
      return 4;
    }
    // For the user folder a result of 1 (a provided form) raises no overwrite question here;
    // ResolveClashes deals with it after the copy.
    const bool present = target == Target::UserForm ? CfaFormExist2(n.c_str()) == 2 : FileExists(to + n);
    if (present) {
      // 0 cancels the whole set, 1 skips this file, and other answers overwrite.
      const int answer = ui.AskOverwrite(n);
      if (answer == 0) return -1;
      if (answer == 1) {
        // `n` refers into the vector and is dead after this; the iterator returned already stands
        // on the next name, hence no increment.
        it = files.erase(it);
        continue;
      }
    }
    // The copy goes through a temporary renamed into place: a medium that
    // fills or goes leaves no half file.
    if (prun::CopyTree(from + n, to + n) != 1) {
      ui.Message(6, n);
      return 6;
    }
    const fs::path d = qor::host_path(to + n).path;
    fs::permissions(d, fs::perms::owner_write, fs::perm_options::add, ec);
    ++it;
  }
  return 0;
}

// Stops at the first file that is missing or cannot be removed; those deleted before it stay
// deleted.
int DeleteSet(const std::string& folder, const std::vector<std::string>& files, Ui& ui) {
  for (const auto& n : files) {
    if (!FileExists(folder + n)) {
      ui.Message(4, n);
      return 4;
    }
    std::error_code ec;
    if (!fs::remove(qor::host_path(folder + n).path, ec)) {
      ui.Message(7, n);
      return 7;
    }
  }
  return 0;
}

int SaveToMedium(const Folders& f, char drive, std::vector<std::string> files, Ui& ui) {
  const DriveState st = TestDrive(drive);
  if (!st.usable) {
    ui.Message(1, {});
    return 1;
  }
  if (st.protect) {
    ui.Message(2, {});
    return 2;
  }
  return CopySet(f.user, MediumFormFolder(drive), files, Target::File, ui);
}

// Works on files already copied into the user folder. A new name goes through the same tests again
// until it clashes with nothing.
void ResolveClashes(const Folders& f, std::vector<std::string>& files, Ui& ui) {
  for (auto& n : files) {
    for (;;) {
      int question = 0;
      if (CfaFormExist2(n.c_str()) == 1)
        question = 19;
      else if (FileExists(f.user + n) && OldFormExists(f, n))
        question = 12;
      if (!question) break;
      const std::string other = ui.AskOtherName(question, n);
      std::error_code ec;
      const fs::path cur = qor::host_path(f.user + n).path;
      // The last four characters are taken as the extension: "OTHER.CFD" is checked as "OTHER". An
      // answer of four characters or fewer leaves nothing to check and counts as declined, which
      // removes the copy.
      if (other.empty() || !IsValidFileName(other.substr(0, other.size() > 4 ? other.size() - 4 : 0))) {
        fs::remove(cur, ec);
        n.clear();
        break;
      }
      const qor::HostPath to = qor::host_path(f.user + other);
      if (to.ok()) fs::rename(cur, to.path, ec);
      if (!to.ok() || ec) {
        ui.Message(10, {});
        fs::remove(cur, ec);
        n.clear();
        break;
      }
      n = other;
    }
  }
  // Dropped names were only emptied above, since erasing inside the range loop would invalidate
  // it.
  std::erase(files, std::string());
}

int ReadTemplates(const Folders& f, char drive, std::vector<std::string> files, Ui& ui) {
  int r = CopySet(MediumFormFolder(drive), f.user, files, Target::UserForm, ui);
  if (r == 0) ResolveClashes(f, files, ui);
  return r < 0 ? 0 : r;
}

}  // namespace formu
