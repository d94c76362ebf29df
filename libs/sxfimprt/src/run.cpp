#include <sxfimprt/conversion_log.h>
#include <sxfimprt/drawing_setup.h>
#include <sxfimprt/environment.h>
#include <sxfimprt/run.h>
#include <sxfimprt/sxf_library.h>

#include <dfaccess/dfaccess.h>
#include <qcore/paths.h>
#include <qcore/text.h>
#include <sxfini/converter_settings.h>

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
// phase. The converter runs unattended (started by the open command or the
// batch front end, hidden): the box is never shown and waits for nobody;
// its text goes to standard error and to the conversion log.
void error_box(const ConversionLog& log, const char* text) {
  std::fprintf(stderr, "%s: %s\n", qor::cp932_to_utf8(kCaption).c_str(), qor::cp932_to_utf8(text).c_str());
  log.write("ERROR", "MESSAGE", text);
}

// The read phase: settings, open, (tables and assemblies), library lines,
// close. `step` holds the code of the step being run.
int read_phase(const CommandLine& line, const RunEnvironment& env, ConversionLog& log, int& step) {
  step = kExitSettings;
  sxfini::ConverterSettings settings;
  try {
    sxfini::read_converter_settings(line.settings, settings);
  } catch (...) {
    return kExitSettings;
  }

  step = kExitOpen;
  SxfLibrary lib(env.program_folder);
  int rc;
  try {
    rc = lib.open(host(line.sxf).string(), line.kind, settings.tolerance, settings.angle_tolerance,
                  settings.divide, 2);
  } catch (...) {
    rc = kExitOpen;
  }
  if (rc != 0) {
    if (rc < 0) log.library_lines(lib.log_lines());
    lib.release();
    return rc;
  }
  log.library_lines(lib.log_lines());
  lib.close();
  return 0;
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
    const qor::HostPath folder = qor::host_path(folder_part(line.drawing) + "\\");
    if (drawing.empty() || !folder.ok() || !fs::is_directory(folder.path, ec)) result = kExitFolderMissing;
    else if (fs::exists(drawing, ec) && read_only(drawing)) result = kExitReadOnly;

    if (result == 0) result = read_phase(line, env, log, step);
    if (result == 0) {
      step = kExitDrawingOpen;
      dfa_dbcb cb{};
      result = open_drawing(cb, line.drawing, SheetSize{}, env.program_folder.empty() ? program_folder() : env.program_folder);
      if (result == 0) {
        step = kExitFeature;
        db_close(&cb);
      }
    }
    if (result != 0) log.failure(result);
  } catch (...) {
    if (result == 0) result = step != 0 ? step : kExitFeature;
    error_box(log, kUnknownException);
  }
  if (result != 0) delete_unless_read_only(drawing);
  return result;
}

int sxfimprt_main(int argc, const char* const* argv, const RunEnvironment& env) {
  CommandLine line;
  if (!parse_command_line(argc, argv, line)) return kExitCommandLine;
  return run_conversion(line, env);
}

}  // namespace sxfimprt
