// The installer's messages: the eleven error codes and their texts, and the
// message box request through which the installer asks whoever runs it
// (the window, a test) to show a message. Texts are code page 932.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace inst {

inline constexpr int kDriveNotReady = -1;     // the media's drive is not ready
inline constexpr int kMediaMissing = -3;      // the media folder does not exist
inline constexpr int kNoInstallDisk = -4;     // no control file in the media folder
inline constexpr int kBadControlFile = -5;    // the control file breaks a rule
inline constexpr int kWildcard = -8;          // a wildcard in an archive name
inline constexpr int kBelowTarget = -11;      // installed version below the media's target
inline constexpr int kOlderVersion = -12;     // the media's version below the installed one
inline constexpr int kDamaged = -13;          // a failed command, with its line
inline constexpr int kUnsupported = -14;      // "Z" (zip files)
inline constexpr int kRegistry = -15;         // a registry value missing, with its name
inline constexpr int kWrongEnvironment = -16; // no installed version to compare with

// What the texts of -3, -4, -11 and -12 name.
struct MessageContext {
  std::string media;      // the media folder
  std::string installed;  // the installed version
  std::string version;    // the media's Version
  std::string target;     // the media's TargetVersion
  std::string title;      // the media's Title
};

// The text of a code (detail: the line of -13, the value name of -15);
// empty for 0 and for codes that have no message.
std::string InstallMessageText(int code, std::string_view detail, const MessageContext& ctx);

// The caption of error boxes, "エラー".
std::string ErrorCaption();

// A message box the installer wants shown. `ok_cancel` boxes answer OK or
// Cancel; others have an OK button only. `beep`: the system beep sounds
// before the box. `code` is the error code (0 for other boxes).
struct MessageBoxRequest {
  int code = 0;
  std::string text;     // "\r" separates lines
  std::string caption;
  bool ok_cancel = false;
  bool beep = false;
};

// Shows a box and waits for it: true for OK. Called from the thread that
// runs the installer (the worker too); the caller of the hook decides
// where the box appears.
using MessageHook = std::function<bool(const MessageBoxRequest&)>;

// The texts of the window's progress line.
std::string FinishedText();              // "インストール正常に完了しました．"
std::string FinishedWithFailuresText();  // the same end with failed commands
std::string InstallingText(std::string_view item_name);  // "［" name "］インストール中です..."

// The progress bar's position: done × 100 ÷ total rounded to the nearest
// whole number (halves to even); 0 when total or items is 0.
int ProgressPercent(int done, int total, int items);

}  // namespace inst
