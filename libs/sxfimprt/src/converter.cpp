/*
 * Holds the state of one conversion: its paths, settings, library, log and known fonts.
 */
#include <sxfimprt/converter.h>
#include <sxfimprt/question.h>
#include <sxfimprt/run.h>
#include <sxfimprt/symbol_sheet.h>

namespace sxfimprt {

// Members are initialised in declaration order, so program_folder must be declared before library,
// and log_path before log.
SxfConverter::SxfConverter(std::string sxf, int kind_, std::string drawing_path_, std::string settings_path_,
                           std::string log_path_, std::filesystem::path program_folder_)
    : sxf_path(std::move(sxf)),
      drawing_path(std::move(drawing_path_)),
      settings_path(std::move(settings_path_)),
      log_path(std::move(log_path_)),
      kind(kind_),
      program_folder(program_folder_.empty() ? sxfimprt::program_folder() : std::move(program_folder_)),
      library(this->program_folder),
      log(log_path),
      environment_fonts(EnvironmentFonts::of_machine()) {}

// The sheet goes first, while the library is still held.
SxfConverter::~SxfConverter() {
  sheet.reset();
  library.release();
}

// Any exception from the reader becomes code 6, so none leaves this method.
int SxfConverter::ReadSettings() {
  try {
    sxfini::read_converter_settings(settings_path, settings);
    return 0;
  } catch (...) {
    return 6;
  }
}

int SxfConverter::AskUser(const std::string& text, int, int default_answer) {
  return ask_question(log, text, kCaption, default_answer);
}

}  // namespace sxfimprt
