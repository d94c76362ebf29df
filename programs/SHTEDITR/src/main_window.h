// The form editor's main window: the frame of its document windows (an
// MDI area), the menu and the two toolbars with the command table, the
// attribute controls kept in step with the active window, the four-panel
// status bar, the editing mode (cell or form editing) that moves the form
// tools between the visible toolbars and a hidden one, and the hand-over
// target of a second start.
#pragma once

#include <QKeySequence>
#include <QMainWindow>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "shteditr_core/binder.h"
#include "shteditr_core/handover.h"
#include "shteditr_core/pictures.h"
#include "shteditr_core/print.h"
#include "shteditr_qt/document_window.h"

class QAction;
class QActionGroup;
class QComboBox;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QToolBar;
class QWidgetAction;

namespace shteditr {

class MainWindow;

// A document window that reports its toolbar and status changes to the
// main window.
class EditorWindow : public shtedqt::DocumentWindow {
  Q_OBJECT
 public:
  EditorWindow(MainWindow& main, shted::Clock* clock);
  void ToolbarChanged() override;
  void SetStatus(int32_t panel, const std::string& text) override;
  // The caption on the child's frame too: an empty caption is an empty
  // title there, not the form's own.
  void SetTitle(const std::string& title) override;

 private:
  MainWindow& main_;
};

class MainWindow : public QMainWindow, public shted::HandOverTarget {
  Q_OBJECT
 public:
  explicit MainWindow(shted::Clock* clock = nullptr);
  ~MainWindow() override;

  // HandOverTarget: the start's, the hand-over's and the open command's
  // opening of a document into a new window (0 when a window was made).
  int32_t OpenDocument(const std::string& file, const std::string& caption) override;
  void BringToFront() override;
  // The binder index of /B: the binder commands are enabled exactly when
  // it names an existing file.
  void UseBinder(const std::string& path);

  // Tool modes: choosing the current tool again returns to selection.
  void SetToolMode(uint8_t mode);
  void UpdateCommands();
  void UpdateSelectionCommands();
  void UpdateToolbar();
  void UpdateStatus();
  QString status_text(EditorWindow& w, int32_t panel);
  // Editing mode: false cell editing, true form editing.
  void SetEditMode(bool form_edit);

  EditorWindow* active() const;
  std::vector<EditorWindow*> documents() const;
  QAction* action(const QString& name) const;
  QToolBar* toolbar(const QString& name) const;
  QLabel* panel(int i) const { return panels_[i]; }
  QMdiArea* area() const { return area_; }
  shted::UiPort& ui() { return *ui_; }
  shted::TOpenBinderDlg& binder() { return binder_; }

  // The commands that need more than one call on the active window.
  void OpenFromBinder();
  void LoadFromBinder();
  void InsertPictureFrom(int32_t source);
  void PictureSize();
  void Print();
  void GridSettings();
  void CellDisplayCheck();

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  friend class EditorWindow;
  QAction* add(const char* name, const QString& text, void (MainWindow::*slot)(), const QKeySequence& key = {});
  QAction* add(const char* name, const QString& text, std::function<void()> run, const QKeySequence& key = {});
  void build_menu();
  void build_toolbars();
  void run_command(std::function<void(shted::DocumentController&)> f, bool reset);
  void active_changed();
  void tool_command(uint8_t mode, QAction* button, bool from_menu);
  void attribute_changed(int32_t number);
  void move_form_tools(bool form_edit);
  // FORMTOOL.INI of the form folder.
  std::filesystem::path settings_file() const;

  std::unique_ptr<shted::SystemClock> own_clock_;
  shted::Clock* clock_;
  std::unique_ptr<shtedqt::QtUi> ui_;
  QMdiArea* area_;
  QToolBar *bar1_, *bar2_, *temp_;
  QLabel* panels_[4];
  QAction* pressed_ = nullptr;  // the toolbar button of the current tool
  std::vector<QAction*> form_tools_;
  QWidgetAction *line_kind_act_, *line_width_act_;
  QComboBox *font_, *size_, *pitch_, *line_kind_, *line_width_;
  QAction *bold_, *italic_, *underline_;
  QAction* align_[4];
  bool syncing_ = false;
  bool binder_on_ = false;
  shted::TOpenBinderDlg binder_;
  shted::CabinetSelector cabinet_;
  shted::PrinterService printers_;
  std::unique_ptr<shted::TTqdPrintDlg> print_;
  std::string form_root_, cft_, cfd_, user_forms_, common_user_forms_;
};

}  // namespace shteditr
