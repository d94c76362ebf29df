#include <sxfimprt/conversion_log.h>
#include <sxfimprt/converter.h>
#include <sxfimprt/question.h>
#include <sxfimprt/registration.h>
#include <sxfimprt/symbol_sheet.h>
#include <sxfimprt/drawing_setup.h>
#include <sxfimprt/environment.h>
#include <sxfimprt/run.h>
#include <sxfimprt/sxf_library.h>

#include <dfaccess/dfaccess.h>
#include <qcore/file_replace.h>
#include <qcore/owner.h>
#include <qcore/paths.h>
#include <qcore/same_file.h>
#include <qcore/text.h>
#include <qcore/usage.h>
#include <qcore/writer_lock.h>
#include <sxfini/converter_settings.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>

namespace sxfimprt {

namespace fs = std::filesystem;

namespace {

fs::path host(const std::string& suite_path) {
  const qor::HostPath h = qor::host_path(suite_path);
  return h.ok() ? h.path : fs::path();
}

// A file without write permission is the read-only file of the drawing
// system: it is never deleted.
bool read_only(const fs::path& p) {
  std::error_code ec;
  const fs::file_status st = fs::status(p, ec);
  return !ec && fs::exists(st) && (st.permissions() & fs::perms::owner_write) == fs::perms::none;
}

void delete_unless_read_only(const fs::path& p) {
  std::error_code ec;
  if (!p.empty() && fs::is_regular_file(p, ec) && !read_only(p)) fs::remove(p, ec);
}

// The one message box of the converter, for a failure that escapes every
// phase; it waits for nobody (question.h).
void error_box(const ConversionLog& log, const char* text) { ask_question(log, text, kCaption, kAnswerOk); }

// The read phase: settings, open, tables and assemblies, library lines,
// close. `step` holds the code of the step being run.
int read_phase(SxfConverter& conv, int& step) {
  step = kExitSettings;
  if (conv.ReadSettings() != 0) return kExitSettings;

  step = kExitOpen;
  int rc;
  try {
    rc = conv.library.open(host(conv.sxf_path).string(), conv.kind, conv.settings.tolerance,
                           conv.settings.angle_tolerance, conv.settings.divide, SxfConverter::kLevel);
  } catch (...) {
    rc = kExitOpen;
  }
  if (rc != 0) {
    if (rc < 0) conv.log.library_lines(conv.library.log_lines());
    conv.library.release();
    return rc;
  }
  step = 10;
  rc = read_tables(conv);
  step = 30;
  if (rc == 0) rc = read_assemblies(conv);
  conv.log.library_lines(conv.library.log_lines());
  conv.library.close();
  return rc;
}

// The name the new drawing is written under until it is whole: beside the
// target, one per process, noted as this process's so that what a killed
// run left goes with its owner (qcore/owner.h) and no drawing of some of
// the elements ever stands at the target's name.
std::string work_drawing_name(const std::string& drawing) {
  const std::string full = qor::full_suite_path(drawing);
  char name[32];
  std::snprintf(name, sizeof name, "~SX%X.TMP", unsigned(::getpid()));
  return folder_part(full) + "\\" + name;
}

void remove_suite_file(const std::string& suite) {
  const qor::HostPath h = qor::host_path(suite);
  std::error_code ec;
  if (h.ok()) fs::remove(h.path, ec);
}

// The finished drawing put at its name; false leaves no new drawing.
bool put_in_place(const std::string& work, const std::string& drawing) {
  const qor::HostPath from = qor::host_path(work), to = qor::host_path(drawing);
  // Not over a drawing that another process holds open to write back.
  const bool claimed = from.ok() && to.ok() && qor::claim_for_writing(to.path);
  const bool put = claimed && qor::put_in_place(from.path, to.path);
  if (claimed) qor::release_writing(to.path);
  if (!put) remove_suite_file(work);
  return put;
}

// The write phase: the drawing created and set up, the symbol sheet, the
// registration and the write pass; the drawing closed whatever happened.
int write_phase(SxfConverter& conv, int& step) {
  step = kExitDrawingOpen;
  const std::string work = work_drawing_name(conv.drawing_path);
  remove_suite_file(work);
  if (const qor::HostPath h = qor::host_path(work); h.ok()) qor::own_path(h.path);
  int rc = open_drawing(conv.drawing, work, SheetSize{conv.paper_width, conv.paper_height}, conv.program_folder);
  if (rc != 0) {
    remove_suite_file(work);
    return rc;
  }
  step = kExitSymbolSheets;
  conv.symbol_sheet = std::make_unique<SymbolSheet>();
  rc = open_symbol_sheet(conv.program_folder, *conv.symbol_sheet);
  if (rc == 0) {
    step = 60;
    rc = register_tables(conv, conv.drawing);
    step = kExitFeature;
    if (rc == 0) rc = write_features(conv, conv.drawing);
  }
  conv.symbol_sheet->close();
  conv.symbol_sheet.reset();
  // A work drawing whose save failed is not put in place.
  if (db_close(&conv.drawing) != 0 && rc == 0) rc = kExitDrawingOpen;
  if (rc != 0) {
    remove_suite_file(work);
    return rc;
  }
  step = kExitDrawingOpen;
  return put_in_place(work, conv.drawing_path) ? 0 : kExitDrawingOpen;
}

// An output or a log that is the same file as an input or as each other,
// or a log that names a file of another kind: the code and the message
// naming both paths; 0 when the line's files are distinct.
int clashing_files(const CommandLine& line, std::string& message) {
  auto clash = [&](const std::string& out, const char* out_kind, const std::string& in, const char* in_kind) {
    if (out.empty() || in.empty() || !qor::same_file(out, in)) return false;
    message = std::string(out_kind) + " " + out + " は" + in_kind + " " + in + " と同じファイルです。";
    return true;
  };
  if (clash(line.drawing, "変換先ファイル", line.sxf, "変換元ファイル")) return kExitSameFile;
  if (clash(line.log, "ログファイル", line.sxf, "変換元ファイル")) return kExitSameFile;
  if (clash(line.log, "ログファイル", line.drawing, "変換先ファイル")) return kExitSameFile;
  if (!line.log.empty()) {
    const qor::HostPath log = qor::host_path(line.log);
    if (log.ok() && !qor::text_or_missing(log.path)) {
      message = "ログファイル " + line.log + " はログファイルではありません。";
      return kExitLogKind;
    }
  }
  return 0;
}

// The one line of a failure on standard error, in the terminal's encoding.
void report(const std::string& text) {
  std::fputs(qor::cp932_to_utf8("SXFIMPRT: " + text + "\n").c_str(), stderr);
  std::fflush(stderr);
}

// A failure's line with its full code: the exit status keeps only the
// code's low byte (-10002 ends with 238, the loader's 800001 with 1).
void report_failure(int code) {
  report(failure_message(code) + " [code " + std::to_string(code) + ", exit status " + std::to_string(code & 0xFF) +
         "]");
}

}  // namespace

int run_conversion(const CommandLine& line, const RunEnvironment& env) {
  const fs::path sxf = host(line.sxf), drawing = host(line.drawing), log_file = host(line.log);
  ConversionLog log(line.log);
  std::error_code ec;

  // A drawing or a log that is the SXF file, or a log that is the drawing
  // or no log at all, is refused before anything is deleted; the log is
  // not written, since it is one of those files.
  std::string clash;
  if (const int refused = clashing_files(line, clash); refused != 0) {
    report(clash);
    return refused;
  }
  // What killed runs left (their drawings under work names, the library's
  // work folders) goes first.
  qor::remove_paths_of_dead_owners();

  // The source and its kind come first: a line with its paths swapped
  // names the SXF file as the drawing, which must not be deleted.
  int result = 0;
  if (sxf.empty() || !fs::is_regular_file(sxf, ec)) result = kExitSourceMissing;
  else if (line.kind != 1 && line.kind != 2) result = kExitBadKind;
  if (!log_file.empty()) fs::remove(log_file, ec);
  if (result != 0) {
    log.failure(result);
    report_failure(result);
    return result;
  }
  delete_unless_read_only(drawing);

  int step = 0;
  try {
    SxfConverter conv(line.sxf, line.kind, line.drawing, line.settings, line.log, env.program_folder);
    const qor::HostPath folder = qor::host_path(folder_part(line.drawing) + "\\");
    if (drawing.empty() || !folder.ok() || !fs::is_directory(folder.path, ec)) result = kExitFolderMissing;
    else if (fs::exists(drawing, ec) && read_only(drawing)) result = kExitReadOnly;

    if (result == 0) result = read_phase(conv, step);
    if (result == 0) result = write_phase(conv, step);
    if (result == kExitFeature) conv.messages.conversion_error(conv.current_kind, conv.current_data);
    if (result != 0) conv.log.failure(result);
  } catch (...) {
    if (result == 0) result = step != 0 ? step : kExitFeature;
    error_box(log, kUnknownException);
    remove_suite_file(work_drawing_name(line.drawing));
    log.failure(result);
  }
  if (result != 0) {
    delete_unless_read_only(drawing);
    report_failure(result);
  }
  return result;
}

int sxfimprt_main(int argc, const char* const* argv, const RunEnvironment& env) {
  CommandLine line;
  if (!parse_command_line(argc, argv, line)) {
    report(failure_message(kExitCommandLine));
    qor::usage_error("SXFIMPRT", "the command line is refused");
    return kExitCommandLine;
  }
  if (const std::string why = log_path_refusal(line); !why.empty()) {
    report(why);
    report(failure_message(kExitCommandLine));
    return kExitCommandLine;
  }
  return run_conversion(line, env);
}

}  // namespace sxfimprt
