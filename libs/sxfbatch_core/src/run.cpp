// The checks before a run and the run's loop.
#include "sxfbatch/run.h"

#include <filesystem>

#include "qcore/paths.h"

namespace sxfbatch {

namespace {

bool any(const DataMng& list, int32_t result) {
  for (const Entry& e : list.entries())
    if (e.result == result) return true;
  return false;
}

}  // namespace

// The order matters: the checks that need no folder come first, then the folder is found or
// created, then the names are fixed, and only then does the pre-check set the entry results that
// the questions below look at. A false return can still leave a new folder and changed results
// behind.
bool start_check(DataMng& list, const SxfCvtMng& cvt, const std::string& out_folder, bool work_names,
                 const Dialogs& dialogs) {
  if (!cvt.converters_present()) {
    dialogs.tell("変換モジュールの起動に失敗しました。");
    return false;
  }
  if (!cvt.settings_present()) {
    dialogs.tell("変換設定情報が見つかりません。");
    return false;
  }
  if (list.entries().empty()) {
    dialogs.tell("変換するファイルを指定してください。");
    return false;
  }
  if (out_folder.empty()) {
    dialogs.tell("保存先を指定してください。");
    return false;
  }
  if (!folder_exists(out_folder)) {
    // A file of that name would make creating the folder impossible, so this is settled before the
    // user is asked.
    if (file_exists(out_folder)) {
      dialogs.tell("［" + out_folder + "］の名前のファイルが既に存在します。\n保存先フォルダ名を変更してください。");
      return false;
    }
    if (!dialogs.ask("フォルダ：　　　　　　　　　　　　　　　　\n\n［" + out_folder +
                         "］\n\nのフォルダが見つかりません。\n\nフォルダを作成しますか？\n\n",
                     true))
      return false;
    const qor::HostPath h = qor::host_path(with_separator(out_folder));
    std::error_code ec;
    if (h.ok()) std::filesystem::create_directories(h.path, ec);
    // Success is judged by looking for the folder again, which covers an unusable path as well as
    // a failed creation.
    if (!folder_exists(out_folder)) {
      dialogs.tell("保存先フォルダの作成に失敗しました。");
      return false;
    }
  }
  // Has to come before precheck(), which judges the destination names that will really be written.
  if (work_names) list.assign_work_names(out_folder);
  list.precheck(out_folder);
  // The user may go on here because run_list() skips entries without a destination name.
  if (any(list, kNoDestinationName) &&
      !dialogs.ask("変換先が入力されていないデータがあります。\n変換先未入力データを無視して処理を続行しますか？",
                   false))
    return false;
  if (any(list, kSourceMissing)) {
    dialogs.tell("変換元ファイルが見つからないデータがあります。\nファイルを確認してください。");
    return false;
  }
  if (any(list, kDestinationReadOnly)) {
    dialogs.tell(
        "変換先ファイルが読み取り専用ファイルとして既に存在しているデータがあります。\nファイル名を変更してください。");
    return false;
  }
  if (any(list, kSameDestination)) {
    dialogs.tell("変換先ファイル名に同一ファイル名を設定しているデータがあります。\nファイル名を変更してください。");
    return false;
  }
  // Asked last, when no result that forbids the run is left. After a yes the entries keep this
  // result, and run_list() converts them all the same.
  if (any(list, kDestinationExists) &&
      !dialogs.ask("変換先ファイルが既に存在しているデータがあります。\nファイルを上書きしてもよろしいですか？", false))
    return false;
  return true;
}

// Returns whether the run was told to stop, not whether the conversions succeeded; those outcomes
// are in the entries. The flag is read between entries, so a conversion under way is finished
// first.
bool run_list(DataMng& list, const TypeMng& types, SxfCvtMng& cvt, const std::string& out_folder,
              const RunHooks& hooks) {
  const int count = static_cast<int>(list.entries().size());
  const int type = types.current();
  auto terminated = [&] { return hooks.terminate != nullptr && hooks.terminate->load(); };
  for (int i = 0; i < count && !terminated(); ++i) {
    Entry& e = list.entries()[static_cast<size_t>(i)];
    // Called before the skip below, so skipped entries move the progress too. The index counts
    // from 0.
    if (hooks.progress) hooks.progress(list.source_text(e), list.destination_text(e), i, count);
    // Leaving out converted entries lets a second run over the same list take up just the rest.
    if (e.result == kConverted || e.result == kNoDestinationName) continue;
    const std::string destination = with_separator(out_folder) + e.destination;
    int32_t error_code = 0;
    bool log_made = false;
    int32_t result;
    if (type == 3) {
      // Titles are passed on when the list's mode is 2, otherwise the converter gets an empty one.
      // An import uses the source side, an export the destination side.
      const std::string title = list.source_mode == 2 ? e.source_title : std::string();
      result = cvt.import_run(e.source, destination, title, error_code, log_made);
    } else {
      const std::string title = list.destination_mode == 2 ? e.destination_title : std::string();
      result = cvt.export_run(e.source, destination, title, type == 1 ? "SFC" : "P21", error_code, log_made);
    }
    e.result = result;
    e.error_code = error_code;
    // Once set, the mark stays: a later run that writes no log must not make the entry forget the
    // earlier one, since delete_logs() goes by it.
    e.log_made = e.log_made || log_made;
  }
  return terminated();
}

}  // namespace sxfbatch
