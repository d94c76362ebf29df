// The main window of the SXF batch front end: the type, the list of files
// with their destinations and results, the output folder, the menus, and
// the run with its progress dialog.
#pragma once

#include <QMainWindow>
#include <QThread>
#include <QUrl>
#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "sxfbatch/converter.h"
#include "sxfbatch/data_list.h"
#include "sxfbatch/front_settings.h"
#include "sxfbatch/params.h"
#include "sxfbatch/types.h"

class QAction;
class QActionGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;
class QTreeWidget;
class QWidget;

namespace sxfbatch {

class LogThread;
class ProgressDialog;

class MainWindow : public QMainWindow {
  Q_OBJECT
 public:
  explicit MainWindow(ParamAnalyze& params, QWidget* parent = nullptr);
  ~MainWindow() override;

  // Questions and messages; tests and unattended runs answer them without
  // a message box (`ask` returning the answer, `tell` taking the text).
  std::function<bool(const QString& text, bool warning)> ask_hook;
  std::function<void(const QString& text)> tell_hook;
  // The files the file selection answers (tests); unset: the dialog.
  std::function<QStringList()> open_hook;

  TypeMng& types() { return types_; }
  DataMng& list() { return list_; }
  SxfCvtMng& converter() { return cvt_; }
  QTreeWidget* data_list() const { return data_list_; }
  QComboBox* type_box() const { return type_box_; }
  QLineEdit* editor() const { return editor_; }
  ProgressDialog* progress() const { return progress_; }
  const std::string& out_folder() const { return out_folder_; }
  void set_out_folder(const std::string& folder);
  bool unattended() const { return unattended_; }

  void switch_type(int id);
  void add_paths(const QStringList& host_paths);
  // Files dropped on the window (local URLs of up to 1024 bytes).
  void drop_urls(const QList<QUrl>& urls);
  void open_files();
  void rebuild_list();
  void edit_destination(int row);
  void end_editing();
  void start_run();
  void show_log();
  void stop_log_viewer();
  bool write_report(const std::string& host_file);
  void sort_by_column(int column);
  // The settings dialog of SXFOPTDL for the current type.
  void options();
  // Written at the end of the program: the settings file, then the
  // parameter file (parameter mode) or the unfinished list.
  void write_back();

 signals:
  void run_finished(bool stopped);

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dropEvent(QDropEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void build_menus();
  void build_type_choice(int filter);  // 0 all, t one type, 4 the export types
  void select_type_controls();
  void rebuild_columns();
  void update_status();
  void show_out_folder(bool full);
  void lock_list(bool on);
  void lock_out_folder(bool on);
  void lock_type(bool on);
  void offer_unfinished();
  void finish_run(bool stopped);
  void stop_run();
  void clear_results();
  void choose_out_folder();
  void version_dialog();
  void report();
  bool ask(const QString& text, bool warning);
  void tell(const QString& text);
  int column_of(int what) const;  // 1 source, 2 destination, 3 result; -1 hidden

  ParamAnalyze& params_;
  TypeMng types_;
  DataMng list_{types_};
  SxfCvtMng cvt_;
  FrontSettings settings_;
  std::string version_, title_utf8_;
  std::string in_folder_, out_folder_;
  int sort_key_ = 0;
  bool edit_allowed_ = true, source_shown_ = true, destination_shown_ = true;
  bool list_locked_ = false, first_show_ = true, unattended_ = false;
  std::atomic<bool> terminate_{false};
  QThread* worker_ = nullptr;
  LogThread* log_thread_ = nullptr;
  ProgressDialog* progress_ = nullptr;

  QTreeWidget* data_list_;
  QComboBox* type_box_;
  QLineEdit* out_edit_;
  QLineEdit* editor_ = nullptr;
  int editor_row_ = -1;
  QWidget* out_panel_;
  QPushButton *out_button_, *start_button_, *quit_button_;
  QToolButton *open_button_, *delete_button_, *option_button_;
  QLabel* status_;
  QMenu *file_menu_, *tool_menu_, *popup_;
  QAction *open_action_, *out_action_, *delete_action_, *log_action_, *report_action_, *clear_action_,
      *quit_action_, *option_action_, *endclose_action_, *start_action_, *version_action_, *popup_log_,
      *popup_all_, *popup_invert_, *popup_delete_;
  QActionGroup* type_group_;
  QList<QAction*> type_actions_;
};

}  // namespace sxfbatch
