// DWG files through the configured outside converter program.
#include "core/dwg_convert.h"

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

#include "cnvtext/cnvtext.h"
#include "core/logfile.h"
#include "qcore/paths.h"
#include "qcore/process.h"
#include "qcore/settings.h"
#include "qcore/text.h"
#include "y4dir_lo/y4dir_lo.h"
#include "y4nubexd/y4nubexd.h"

namespace cnvrtr {

namespace {

enum class Form { Convex, Conv, Dconvert };

struct Converter {
  std::string program;  // host path or a name searched in PATH
  Form form = Form::Dconvert;
};

bool exists(const std::string& suite) {
  qor::PStr n(suite);
  return L_FSTAT(n.raw());
}

// An empty answer means that the suite path has no host path; callers test for it before they
// start anything.
std::string host(const std::string& suite) {
  const qor::HostPath h = qor::host_path(suite);
  return h.ok() ? h.path.string() : std::string();
}

// "A:\..." (a drive letter and a colon): a suite path.
bool is_suite_path(std::string_view s) {
  // The length is tested before s[1] is read, so an empty or one-letter name is simply not a suite
  // path.
  return s.size() >= 2 && s[1] == ':' &&
         ((s[0] >= 'A' && s[0] <= 'Z') || (s[0] >= 'a' && s[0] <= 'z'));
}

std::optional<Converter> configured() {
  const auto prog = qor::reg::qor_string(kDwgSettingKey, kDwgSettingProgram);
  const std::string_view p = prog ? qor::trim(*prog) : std::string_view();
  if (!p.empty()) {
    Converter c;
    c.program = is_suite_path(p) ? host(std::string(p)) : std::string(p);
    // A configured program that cannot be mapped ends the search here; the folder is looked
    // through only when the setting is missing or blank.
    if (c.program.empty()) return std::nullopt;
    const auto form = qor::reg::qor_string(kDwgSettingKey, kDwgSettingForm);
    const std::string f = form ? qor::upper_sjis(qor::trim(*form)) : std::string();
    // The form is compared in upper case, and any other text, like an empty one, selects the
    // DCONVERT form.
    c.form = f == "DWGCONVEX" ? Form::Convex : f == "DWGCONV" ? Form::Conv : Form::Dconvert;
    return c;
  }
  const std::string dir = qor::dirs::folder(kDwgFolder);
  const struct {
    const char* file;
    Form form;
  } looks[] = {{"DWGCONVEX.EXE", Form::Convex},
               {"DWGCONV.EXE", Form::Conv},
               {"DCONVERT.EXE", Form::Dconvert},
               {"DCONVERT", Form::Dconvert}};
  // The order of the table is the priority: the first file that exists wins and brings its own
  // command form.
  for (const auto& l : looks) {
    if (exists(dir + l.file)) return Converter{host(dir + l.file), l.form};
  }
  return std::nullopt;
}

void log_failure(int32_t code, std::string_view why, const std::string& made) {
  qor::PStr msg(std::string("DWG変換に失敗しました。") + std::string(why));
  LOGOUT(code, msg.raw());
  qor::PStr line("DXFN,S080," + made);
  DOUT(line.raw());
}

}  // namespace

int32_t dwg_convert(const std::string& source, DwgMake make, std::string& made) {
  qor::PStr src(source), base, ext;
  LONGFNAMESEP(src.raw(), base.raw(), ext.raw());
  const char* type = make == DwgMake::Dwg ? "DWG" : "DXF";
  made = base.str() + "." + type;
  qor::PStr made_p(made);
  // An old file of this name has to go first, since the file's existence after the run is what
  // counts as success.
  if (L_FSTAT(made_p.raw())) FILEDEL(made_p.raw());

  const std::optional<Converter> conv = configured();
  if (!conv) {
    log_failure(kDwgNoConverter, "(QorCNVRTR DWGCONVERTER 未設定)", made);
    return kDwgNoConverter;
  }
  const std::string hsrc = host(source), hmade = host(made);
  std::vector<std::string> argv{conv->program, hsrc};
  if (conv->form == Form::Convex) {
    argv.insert(argv.end(), {hmade, type, "INFILE", "NOSET"});
  } else {
    argv.emplace_back(type);
  }

  // This preset stands when a path has no host form or the program does not start.
  int32_t rc = kDwgNoConverter;
  int term_signal = 0;
  if (!hsrc.empty() && !hmade.empty()) {
    const pid_t pid = qor::proc::spawn(argv);
    if (pid > 0) rc = qor::proc::wait(pid, -1, &term_signal);
  }
  // The signal is tested before the file, so that a partial file is never taken for a result.
  if (term_signal != 0) {
    // Whatever a killed converter left is not a whole file.
    if (L_FSTAT(made_p.raw())) FILEDEL(made_p.raw());
  } else if (L_FSTAT(made_p.raw())) {
    // The file outweighs the program's own answer: a converter that ends with 1 but leaves the
    // file still gives 0.
    rc = 0;
  }
  if (rc != 0) log_failure(rc, "", made);
  return rc;
}

}  // namespace cnvrtr
