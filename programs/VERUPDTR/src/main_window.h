// TVermainDlg: the installer's one window. Before the installation it
// lists what the media installs; Start runs the install worker, whose
// progress and end arrive as queued signals; Stop holds the worker before
// its next script line while it asks, and either lets it go on or stops it.
#pragma once

#include <QDialog>
#include <memory>

#include "command_line.h"
#include "installer_core/installer.h"
#include "ver_thread.h"

class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QWidget;

namespace verqt {

class TVermainDlg : public QDialog {
  Q_OBJECT
 public:
  explicit TVermainDlg(const verup::CommandLine& line, QWidget* parent = nullptr);
  ~TVermainDlg() override;

  inst::Installer& installer() { return installer_; }
  // The start-up failed (uninstall asked for, registry values missing):
  // the window closes when it is shown.
  bool close_at_show() const { return close_at_show_; }
  bool worker_running() const;
  LineGate& gate() { return gate_; }

 public slots:
  void StartButtonClick();
  void StopButtonClick();
  void CloseButtonClick();
  void TMChgPos(int item, int done);
  void TMFinish();

 protected:
  void showEvent(QShowEvent* e) override;
  void reject() override;

 private:
  void FormShow();
  void OpenInstallMedia();
  void LoadInstallContents();
  bool AskForMedia();

  inst::Installer installer_;
  LineGate gate_;
  WorkerBridge* bridge_;
  std::unique_ptr<TVerThread> worker_;
  bool close_at_show_ = false;
  bool environment_read_ = false;
  bool new_control_number_ = false;
  bool shown_ = false;
  bool stop_asked_ = false;

  QWidget *first_panel_, *second_panel_;
  QLabel *head_text_, *prg_msg_;
  QGroupBox* group_box_;
  QPlainTextEdit* msg_list_;
  QProgressBar* prg_bar_;
  QPushButton *stop_button_, *start_button_, *close_button_;
};

}  // namespace verqt
