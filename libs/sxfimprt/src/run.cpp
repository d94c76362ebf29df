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
#include <qcore/paths.h>
#include <qcore/text.h>
#include <qcore/usage.h>
#include <sxfini/converter_settings.h>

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

// The write phase: the drawing created and set up, the symbol sheet, the
// registration and the write pass; the drawing closed whatever happened.
int write_phase(SxfConverter& conv, int& step) {
  step = kExitDrawingOpen;
  int rc = open_drawing(conv.drawing, conv.drawing_path, SheetSize{conv.paper_width, conv.paper_height},
                        conv.program_folder);
  if (rc != 0) return rc;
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
  db_close(&conv.drawing);
  return rc;
}

}  // namespace

int run_conversion(const CommandLine& line, const RunEnvironment& env) {
  const fs::path sxf = host(line.sxf), drawing = host(line.drawing), log_file = host(line.log);
  ConversionLog log(line.log);
  std::error_code ec;

  // The source and its kind come first: a line with its paths swapped
  // names the SXF file as the drawing, which must not be deleted.
  int result = 0;
  if (sxf.empty() || !fs::is_regular_file(sxf, ec)) result = kExitSourceMissing;
  else if (line.kind != 1 && line.kind != 2) result = kExitBadKind;
  if (!log_file.empty()) fs::remove(log_file, ec);
  if (result != 0) {
    log.failure(result);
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
  }
  if (result != 0) delete_unless_read_only(drawing);
  return result;
}

int sxfimprt_main(int argc, const char* const* argv, const RunEnvironment& env) {
  CommandLine line;
  if (!parse_command_line(argc, argv, line)) {
    qor::usage_error("SXFIMPRT", "the command line is refused");
    return kExitCommandLine;
  }
  return run_conversion(line, env);
}

}  // namespace sxfimprt
