// The main window: building it, the type, the list and its editing, the
// output folder, the run and the end of the program.
#include "main_window.h"

#include <dlfcn.h>

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWindow>
#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include "browsefolder/browsefolder.h"
#include "browsefolder/folder_browser.h"
#include "log_thread.h"
#include "progress_dialog.h"
#include "qcore/file_replace.h"
#include "qcore/paths.h"
#include "sxfbatch/run.h"
#include "text_edge.h"

namespace sxfbatch {

namespace fs = std::filesystem;

namespace {

// "Name(*.a;*.b)|*.a;*.b" as a Qt filter, the patterns in both cases.
QString qt_filter(const std::string& filter) {
  // A filter without a bar is passed on unchanged. "Name(*.a;*.b)|*.a;*.b" becomes "Name(*.a;*.b)
  // (*.a *.b *.A *.B)", because Qt reads the patterns from the last brackets, separated by blanks.
  const QString f = to_qt(filter);
  const int bar = f.indexOf('|');
  if (bar < 0) return f;
  QStringList patterns = f.mid(bar + 1).split(';', Qt::SkipEmptyParts);
  // The loop runs over a copy, because appending to the list being walked would invalidate its
  // iterators and never reach an end.
  for (const QString& p : QStringList(patterns)) patterns << p.toUpper();
  return f.left(bar) + " (" + patterns.join(' ') + ")";
}

fs::path host(const std::string& suite_path) { return qor::host_path(suite_path).path; }

}  // namespace

// Works in layers, each overriding the one before: widgets and menus, built-in defaults, the front
// end's settings, then the parameter file. params is kept by reference and written to in
// write_back(), so it must outlive the window.
MainWindow::MainWindow(ParamAnalyze& params, QWidget* parent) : QMainWindow(parent), params_(params) {
  QFont font(QStringLiteral("ＭＳ Ｐゴシック"));
  font.setPixelSize(12);
  setFont(font);
  version_ = version_text();
  setWindowTitle(to_qt(application_title(version_)));
  resize(568, 396);
  // An unattended window asks nothing: ask() answers no, tell() prints to stderr, the first show
  // starts the run and finish_run() closes the window.
  unattended_ = params_.read && params_.autostt == 2;

  auto* bar = addToolBar(QStringLiteral("ToolBar"));
  bar->setObjectName("ToolBar");
  bar->setMovable(false);
  auto tool = [&](const char* name, const QString& hint, QStyle::StandardPixmap icon) {
    auto* b = new QToolButton(bar);
    b->setObjectName(name);
    b->setToolTip(hint);
    b->setIcon(style()->standardIcon(icon));
    b->setAutoRaise(true);
    bar->addWidget(b);
    return b;
  };
  open_button_ = tool("FileOpenBtn", QStringLiteral("開く"), QStyle::SP_DialogOpenButton);
  delete_button_ = tool("FileDeleteBtn", QStringLiteral("削除"), QStyle::SP_TrashIcon);
  bar->addSeparator();
  type_box_ = new QComboBox(bar);
  type_box_->setObjectName("ToolTypeLst");
  type_box_->setFixedWidth(200);
  // Without focus of its own the box leaves the keyboard with the list or the field in use.
  type_box_->setFocusPolicy(Qt::NoFocus);
  bar->addWidget(type_box_);
  option_button_ = tool("ToolOptionBtn", QStringLiteral("オプション"), QStyle::SP_FileDialogDetailedView);
  bar->addSeparator();
  start_button_ = new QPushButton(QStringLiteral("変換開始"), bar);
  start_button_->setObjectName("StartBtn");
  bar->addWidget(start_button_);
  quit_button_ = new QPushButton(QStringLiteral("閉じる"), bar);
  quit_button_->setObjectName("QuitBtn");
  bar->addWidget(quit_button_);

  auto* central = new QWidget(this);
  auto* v = new QVBoxLayout(central);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(0);
  out_panel_ = new QWidget(central);
  out_panel_->setObjectName("OutPnl");
  auto* h = new QHBoxLayout(out_panel_);
  h->setContentsMargins(4, 2, 4, 2);
  auto* out_label = new QLabel(QStringLiteral("保存先"), out_panel_);
  out_label->setObjectName("OutDirLbl");
  out_edit_ = new QLineEdit(out_panel_);
  out_edit_->setObjectName("OutDirEdit");
  // The filter switches this field between the full path (focused) and the shortened one (not
  // focused).
  out_edit_->installEventFilter(this);
  out_button_ = new QPushButton(QStringLiteral("..."), out_panel_);
  out_button_->setObjectName("OutDirBtn");
  out_button_->setToolTip(QStringLiteral("保存先"));
  out_button_->setFixedWidth(24);
  h->addWidget(out_label);
  h->addWidget(out_edit_, 1);
  h->addWidget(out_button_);
  v->addWidget(out_panel_);
  data_list_ = new QTreeWidget(central);
  data_list_->setObjectName("DataList");
  data_list_->setRootIsDecorated(false);
  data_list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  data_list_->setSelectionBehavior(QAbstractItemView::SelectRows);
  data_list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  data_list_->setAllColumnsShowFocus(true);
  data_list_->setUniformRowHeights(true);
  data_list_->setContextMenuPolicy(Qt::CustomContextMenu);
  // Grid lines; a selected row keeps the palette's colours.
  data_list_->setStyleSheet(QStringLiteral(
      "QTreeView::item { border-right: 1px solid #d0d0d0; border-bottom: 1px solid #d0d0d0; }"
      "QTreeView::item:selected { background: palette(highlight); color: palette(highlighted-text); }"));
  data_list_->header()->setSectionsClickable(true);
  data_list_->header()->setStretchLastSection(false);
  // Two filters are needed: key presses such as F2 reach the list itself, while paint events go to
  // its viewport.
  data_list_->installEventFilter(this);
  data_list_->viewport()->installEventFilter(this);
  v->addWidget(data_list_, 1);
  setCentralWidget(central);
  status_ = new QLabel(this);
  status_->setObjectName("StatusText");
  status_->setMinimumWidth(50);
  statusBar()->addWidget(status_, 1);

  // Has to come after data_list_ exists, since the popup menu connects to it, and before the
  // connections below, since they use delete_action_.
  build_menus();
  setAcceptDrops(true);

  connect(open_button_, &QToolButton::clicked, this, &MainWindow::open_files);
  connect(delete_button_, &QToolButton::clicked, delete_action_, &QAction::trigger);
  connect(option_button_, &QToolButton::clicked, this, &MainWindow::options);
  connect(start_button_, &QPushButton::clicked, this, &MainWindow::start_run);
  connect(quit_button_, &QPushButton::clicked, this, [this] {
    end_editing();
    close();
  });
  connect(out_button_, &QPushButton::clicked, this, &MainWindow::choose_out_folder);
  // activated is emitted for the user's choices only, so setting the index from code does not lead
  // back into switch_type().
  connect(type_box_, &QComboBox::activated, this, [this](int index) {
    switch_type(TypeMng::id_of_item(from_qt(type_box_->itemData(index).toString())));
  });
  connect(data_list_->header(), &QHeaderView::sectionClicked, this, &MainWindow::sort_by_column);
  connect(data_list_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
    // The row in the tree is also the index into list_.entries(). Whatever changes the order or
    // number of entries must call rebuild_list(), or the two drift apart.
    const int row = data_list_->indexOfTopLevelItem(item);
    if (row < 0) return;
    if (list_.entries()[size_t(row)].result == kConverted)
      show_log();
    else
      edit_destination(row);
  });
  // A selection change ends an open edit. Code that selects a row and then edits it must therefore
  // open the editor last.
  connect(data_list_, &QTreeWidget::itemSelectionChanged, this, [this] {
    end_editing();
    update_status();
    if (auto* item = data_list_->currentItem()) data_list_->scrollToItem(item);
  });
  connect(data_list_, &QTreeWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { popup_->popup(data_list_->viewport()->mapToGlobal(p)); });
  // The signal is emitted on the worker thread. Queued delivery moves finish_run() to the window's
  // thread, where it can wait for the worker; run directly, it would make the worker wait for
  // itself.
  connect(this, &MainWindow::run_finished, this, &MainWindow::finish_run, Qt::QueuedConnection);

  // The type choice, the columns and the list.
  build_type_choice(0);
  // build_type_choice() leaves the current type at 0, so a real type is chosen here before the
  // columns and the list are built.
  switch_type(1);
  rebuild_columns();
  rebuild_list();

  // The front end's settings.
  settings_.read(front_settings_file());
  // Stored folders are used only if they still exist. The parameter file's output folder further
  // down is taken whenever it is not empty.
  if (folder_exists(settings_.indir)) in_folder_ = settings_.indir;
  if (folder_exists(settings_.outdir)) set_out_folder(settings_.outdir);
  // An id that the type table lacks is ignored by switch_type(), which leaves type 1 from above in
  // force.
  switch_type(settings_.type);
  endclose_action_->setChecked(settings_.endclose);

  if (params_.read) {
    if (params_.srcchg == 0) lock_list(true);
    source_shown_ = params_.srcdsp != 0;
    if (params_.dstchg == 0) edit_allowed_ = false;
    destination_shown_ = params_.dstdsp != 0;
    // A destination column that is not shown cannot be edited either, whatever dstchg says.
    if (params_.dstdsp == 0) edit_allowed_ = false;
    if (params_.type >= 1 && params_.type <= 3) {
      // The choice is rebuilt first, which resets the current type and creates new actions; only
      // then can the type be set and those actions be locked.
      build_type_choice(params_.type);
      switch_type(params_.type);
      lock_type(true);
    } else if (params_.type == 4) {
      // 4 is not a type but a choice between types 1 and 2, starting with 1. It is also the one
      // case in which the command to clear results appears.
      build_type_choice(4);
      switch_type(1);
      clear_action_->setVisible(true);
    }
    if (folder_exists(params_.in)) in_folder_ = params_.in;
    if (!params_.out.empty()) set_out_folder(params_.out);
    if (params_.outchg == 0) lock_out_folder(true);
    if (params_.outdsp == 0) out_panel_->hide();
    cvt_.setup(params_.tocadini, params_.tosxfini);
    list_.source_mode = params_.srcdsp;
    list_.destination_mode = params_.dstdsp;
    rebuild_columns();
    if (!params_.entries.empty()) {
      // The entries come after the type is settled, because the destination extension is taken
      // from the current type.
      for (const Entry& e : params_.entries) list_.add_entry(e);
      list_.change_extensions("", types_.info()->destination_extension);
      rebuild_list();
    }
    // -1 keeps the window on top of the others, 0 asks for nothing, and another value is taken as
    // an X11 window id, which has a meaning under xcb only.
    if (params_.owner == -1) {
      setWindowFlag(Qt::WindowStaysOnTopHint, true);
    } else if (params_.owner != 0 && QGuiApplication::platformName() == QLatin1String("xcb")) {
      // Called for its side effect: it creates the native window, without which windowHandle()
      // would be null below.
      winId();
      if (QWindow* owner = QWindow::fromWinId(WId(params_.owner))) windowHandle()->setTransientParent(owner);
    }
  }
  show_out_folder(false);
}

// The worker uses list_, types_, cvt_ and terminate_ of this object, so it is told to stop and
// waited for before the members are destroyed.
MainWindow::~MainWindow() {
  if (worker_ != nullptr) {
    terminate_ = true;
    cvt_.stop();
    worker_->wait();
    delete worker_;
  }
  stop_log_viewer();
}

void MainWindow::build_menus() {
  file_menu_ = menuBar()->addMenu(QStringLiteral("ファイル(&F)"));
  open_action_ = file_menu_->addAction(QStringLiteral("開く(&O)"), this, &MainWindow::open_files);
  open_action_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
  out_action_ = file_menu_->addAction(QStringLiteral("保存先(&S)"), this, &MainWindow::choose_out_folder);
  delete_action_ = file_menu_->addAction(QStringLiteral("削除(&D)"), this, [this] {
    end_editing();
    QList<int> rows;
    for (QTreeWidgetItem* item : data_list_->selectedItems()) rows << data_list_->indexOfTopLevelItem(item);
    if (rows.isEmpty() || list_locked_) return;
    if (!ask(QStringLiteral("選択行のデータを削除します。\nよろしいですか？"), true)) return;
    // Rows are removed from the highest down, so that a removal does not shift the ones still to
    // come. With rows 1 and 3, removing 1 first would turn row 3 into row 2.
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    for (int r : rows) list_.remove(size_t(r));
    rebuild_list();
  });
  delete_action_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
  file_menu_->addSeparator();
  log_action_ = file_menu_->addAction(QStringLiteral("変換ログの表示(&L)"), this, &MainWindow::show_log);
  log_action_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
  report_action_ = file_menu_->addAction(QStringLiteral("結果のテキスト出力(&T)"), this, &MainWindow::report);
  clear_action_ = file_menu_->addAction(QStringLiteral("結果のクリア(&C)"), this, &MainWindow::clear_results);
  clear_action_->setVisible(false);
  file_menu_->addSeparator();
  quit_action_ = file_menu_->addAction(QStringLiteral("アプリケーションの終了(&Q)"), this, [this] {
    end_editing();
    close();
  });

  tool_menu_ = menuBar()->addMenu(QStringLiteral("ツール(&T)"));
  type_group_ = new QActionGroup(this);
  type_group_->setExclusive(true);
  // This separator is the menu's first fixed entry. build_type_choice() inserts the type actions
  // before it.
  tool_menu_->addSeparator();
  option_action_ = tool_menu_->addAction(QStringLiteral("変換オプション(&O)"), this, &MainWindow::options);
  tool_menu_->addSeparator();
  endclose_action_ = tool_menu_->addAction(QStringLiteral("全て正常終了した時はアプリケーションを終了する(&Q)"));
  endclose_action_->setCheckable(true);
  tool_menu_->addSeparator();
  start_action_ = tool_menu_->addAction(QStringLiteral("変換開始(&X)"), this, &MainWindow::start_run);

  QMenu* help = menuBar()->addMenu(QStringLiteral("ヘルプ(&H)"));
  version_action_ = help->addAction(QStringLiteral("バージョン情報(&A)"), this, &MainWindow::version_dialog);

  popup_ = new QMenu(this);
  popup_log_ = popup_->addAction(QStringLiteral("変換ログの表示(&L)"), this, &MainWindow::show_log);
  popup_all_ = popup_->addAction(QStringLiteral("全選択(&A)"), data_list_, &QTreeWidget::selectAll);
  popup_all_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
  popup_invert_ = popup_->addAction(QStringLiteral("選択反転(&C)"), this, [this] {
    // Each row that changes emits a selection change, so the status text follows and an open edit
    // ends on the way.
    for (int i = 0; i < data_list_->topLevelItemCount(); ++i)
      data_list_->topLevelItem(i)->setSelected(!data_list_->topLevelItem(i)->isSelected());
  });
  popup_delete_ = popup_->addAction(QStringLiteral("削除(&D)"), delete_action_, &QAction::trigger);
  // Ctrl+A of the popup works in the list.
  popup_all_->setShortcutContext(Qt::WidgetShortcut);
  data_list_->addAction(popup_all_);
}

// Replaces the entries of the type box and the tool menu together, so that both offer the same
// types. The caller must follow it with switch_type(), because no type is current afterwards.
void MainWindow::build_type_choice(int filter) {
  for (QAction* a : type_actions_) {
    type_group_->removeAction(a);
    tool_menu_->removeAction(a);
    delete a;
  }
  type_actions_.clear();
  type_box_->clear();
  // With the old type actions gone, the first action left is the separator. Inserting before it
  // each time keeps the order of the type table.
  QAction* before = tool_menu_->actions().value(0);
  for (const TypeInfo& t : types_.types()) {
    // 0 lets every type pass, 4 lets types 1 and 2 pass, and another value lets only the type with
    // that id pass.
    const bool pass = filter == 0 || filter == t.id || (filter == 4 && (t.id == 1 || t.id == 2));
    if (!pass) continue;
    // The type's text is stored with the item because the position says nothing about the id: with
    // filter 3, type 3 stands at index 0.
    type_box_->addItem(to_qt(t.name), to_qt(TypeMng::list_item(t)));
    auto* a = new QAction(to_qt(TypeMng::menu_caption(t)), this);
    a->setCheckable(true);
    a->setData(t.id);
    type_group_->addAction(a);
    tool_menu_->insertAction(before, a);
    connect(a, &QAction::triggered, this, [this, id = t.id] { switch_type(id); });
    type_actions_ << a;
  }
  types_.set_current(0);
}

// Changes the type and brings the list into line with it: an equal source kind keeps the entries
// and swaps their extensions, another source kind empties the list if the user agrees.
void MainWindow::switch_type(int id) {
  const TypeInfo* next = types_.find(id);
  if (next == nullptr) return;
  const TypeInfo* now = types_.info();
  if (now != nullptr && now->id == id) {
    // The user may have clicked the type that is already current; the box and the menu are still
    // set to agree with each other.
    select_type_controls();
    return;
  }
  // Stores the text being typed while the old type is still current, before the extensions are
  // changed or the list is cleared.
  end_editing();
  if (now != nullptr && !list_.entries().empty()) {
    if (now->source_kind == next->source_kind) {
      list_.change_extensions(now->destination_extension, next->destination_extension);
    } else if (ask(QStringLiteral("変換元・変換先指定の変換元を切り替えると変換設定一覧をクリアします。\n"
                                  "変換元・変換先指定を変更してもよろしいですか？"),
                   true)) {
      list_.clear();
    } else {
      // The user's click has already moved the box or the menu, so after a refusal both are put
      // back to the type still in force.
      select_type_controls();
      return;
    }
    types_.set_current(id);
    rebuild_list();
  }
  // Also covers the cases that skip the block above: an empty list, or no current type yet.
  types_.set_current(id);
  select_type_controls();
}

void MainWindow::select_type_controls() {
  // Shows the current type without starting another switch. The box is blocked, and setChecked()
  // does not emit triggered, the signal the actions are connected to.
  const QSignalBlocker block(type_box_);
  for (int i = 0; i < type_box_->count(); ++i)
    if (TypeMng::id_of_item(from_qt(type_box_->itemData(i).toString())) == types_.current())
      type_box_->setCurrentIndex(i);
  for (QAction* a : type_actions_) a->setChecked(a->data().toInt() == types_.current());
}

// Maps 1 (source), 2 (destination) or another value (result) to the column now shown, -1 if
// hidden. With the source hidden, the destination is column 0 and the result column 1; with both
// shown the result is column 2.
int MainWindow::column_of(int what) const {
  int col = 0;
  if (what == 1) return source_shown_ ? 0 : -1;
  if (source_shown_) ++col;
  if (what == 2) return destination_shown_ ? col : -1;
  if (destination_shown_) ++col;
  return col;
}

void MainWindow::rebuild_columns() {
  QStringList captions;
  if (source_shown_) captions << QStringLiteral("変換元");
  if (destination_shown_) captions << QStringLiteral("変換先");
  captions << QStringLiteral("結果");
  data_list_->setColumnCount(int(captions.size()));
  data_list_->setHeaderLabels(captions);
  // With a parameter file 540 pixels are shared out: 180 each for three columns, 270 for two, 540
  // for the result alone. Otherwise a column gets 180.
  const int width = params_.read ? 540 / int(captions.size()) : 180;
  for (int i = 0; i < captions.size(); ++i) data_list_->setColumnWidth(i, width);
}

// Makes the tree anew from list_. The first selected row is kept by its number, not by its entry,
// so after a sort another file may be selected.
void MainWindow::rebuild_list() {
  int keep = 0;
  if (!data_list_->selectedItems().isEmpty())
    keep = data_list_->indexOfTopLevelItem(data_list_->selectedItems().first());
  // Blocked for the whole rebuild, so the selection handler does not run on a half-filled tree.
  // This is why update_status() is called by hand at the end.
  const QSignalBlocker block(data_list_);
  data_list_->clear();
  for (const Entry& e : list_.entries()) {
    QStringList texts;
    if (source_shown_) texts << to_qt(list_.source_text(e));
    if (destination_shown_) texts << to_qt(list_.destination_text(e));
    texts << to_qt(list_.result_text(e, out_folder_));
    data_list_->addTopLevelItem(new QTreeWidgetItem(texts));
  }
  const int rows = data_list_->topLevelItemCount();
  if (rows > 0) {
    // If the list became shorter, the last row is taken: row 4 kept with three rows left selects
    // row 2.
    QTreeWidgetItem* item = data_list_->topLevelItem(keep < rows ? keep : rows - 1);
    item->setSelected(true);
    data_list_->setCurrentItem(item);
    data_list_->setFocus();
  }
  update_status();
}

void MainWindow::update_status() {
  if (list_.entries().empty()) {
    status_->setText(QStringLiteral("変換元ファイルを選択してください"));
    return;
  }
  // Two of five rows selected give "2/5選択中".
  status_->setText(QString::number(data_list_->selectedItems().size()) + "/" +
                   QString::number(list_.entries().size()) + QStringLiteral("選択中"));
}

void MainWindow::set_out_folder(const std::string& folder) {
  out_folder_ = folder;
  // While the user is in the field it shows the full path, so that leaving it does not store a
  // shortened one.
  show_out_folder(out_edit_->hasFocus());
}

// out_folder_ holds the real path; the field is only a view of it. Outside an edit its text may be
// shortened and must not be read back as a folder.
void MainWindow::show_out_folder(bool full) {
  if (full) {
    out_edit_->setText(to_qt(out_folder_));
    return;
  }
  const QFontMetrics fm(out_edit_->font());
  // The room depends on the present width of the field, less 8 pixels for its edges. showEvent()
  // therefore calls this again once the window is laid out.
  const int room = out_edit_->width() - 8;
  out_edit_->setText(to_qt(shorten_path(
      out_folder_, [&](const std::string& s) { return fm.horizontalAdvance(to_qt(s)) < room; })));
}

void MainWindow::lock_list(bool on) {
  list_locked_ = on;
  for (QAction* a : {open_action_, delete_action_, popup_delete_}) a->setEnabled(!on);
  open_button_->setEnabled(!on);
  delete_button_->setEnabled(!on);
  // Drops are refused at the window as well, because they would add files without going through a
  // disabled action or button.
  setAcceptDrops(!on);
}

void MainWindow::lock_out_folder(bool on) {
  out_edit_->setReadOnly(on);
  // A locked field must not take the focus, since the event filter copies the field's text into
  // out_folder_ when the focus leaves it.
  out_edit_->setFocusPolicy(on ? Qt::NoFocus : Qt::StrongFocus);
  QPalette p = out_edit_->palette();
  // Colours come from the window's palette, not from the field's, which this function has altered;
  // unlocking thus finds the normal background again.
  p.setColor(QPalette::Base, on ? palette().color(QPalette::Button) : palette().color(QPalette::Base));
  out_edit_->setPalette(p);
  out_action_->setEnabled(!on);
  out_button_->setEnabled(!on);
  // If the field had the focus, this makes it lose it, and the event filter stores the typed
  // folder and shows the short form.
  if (on) data_list_->setFocus();
}

void MainWindow::lock_type(bool on) {
  type_box_->setEnabled(!on);
  for (QAction* a : type_actions_) a->setEnabled(!on);
}

void MainWindow::add_paths(const QStringList& host_paths) {
  bool added = false;
  bool first = true;
  for (const QString& p : host_paths) {
    const std::string suite = browsefolder::suite_path_of(fs::path(p.toStdString()));
    if (suite.empty()) continue;
    // The folder of the first path that has a suite path becomes the start folder of the next open
    // dialog and is saved by write_back(). Skipped paths do not count.
    if (first) in_folder_ = folder_of(suite);
    first = false;
    // add_file() stands to the left of || on purpose: with added first, the files after the first
    // success would not be added at all.
    added = list_.add_file(std::string(qor::trim(suite))) || added;
  }
  if (added) rebuild_list();
}

void MainWindow::open_files() {
  end_editing();
  if (list_locked_ || types_.info() == nullptr) return;
  QStringList files;
  // A set hook takes the place of the dialog and supplies the host paths itself.
  if (open_hook) {
    files = open_hook();
  } else {
    QFileDialog dialog(this);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setNameFilter(qt_filter(types_.info()->source_filter));
    if (folder_exists(in_folder_)) dialog.setDirectory(QString::fromStdString(host(in_folder_).string()));
    if (dialog.exec() == QDialog::Accepted) files = dialog.selectedFiles();
  }
  // A cancelled dialog leaves files empty, and add_paths() then changes neither the list nor
  // in_folder_.
  add_paths(files);
}

void MainWindow::dragEnterEvent(QDragEnterEvent* e) {
  if (!list_locked_ && e->mimeData()->hasUrls()) e->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* e) {
  if (list_locked_) return;
  e->acceptProposedAction();
  drop_urls(e->mimeData()->urls());
}

void MainWindow::drop_urls(const QList<QUrl>& urls) {
  if (list_locked_) return;
  bool added = false;
  for (const QUrl& url : urls) {
    // The limit counts UTF-8 bytes, not characters: a path of 400 kana takes 1200 bytes and is
    // skipped, one of exactly 1024 bytes is accepted. Unlike add_paths(), a drop leaves in_folder_
    // as it is.
    if (!url.isLocalFile() || url.toLocalFile().toUtf8().size() > 1024) continue;
    const std::string suite = browsefolder::suite_path_of(fs::path(url.toLocalFile().toStdString()));
    if (!suite.empty()) added = list_.add_file(suite) || added;
  }
  if (added) rebuild_list();
}

void MainWindow::edit_destination(int row) {
  // Opening a second editor first stores and closes the one that is open, so at most one exists.
  end_editing();
  if (!edit_allowed_ || !destination_shown_ || row < 0 || row >= int(list_.entries().size())) return;
  if (list_.entries()[size_t(row)].result == kConverted) return;
  QTreeWidgetItem* item = data_list_->topLevelItem(row);
  const QRect cell = data_list_->visualItemRect(item);
  const int col = column_of(2);
  // The editor starts two pixels left of the destination cell. With a source column of 180 and an
  // unscrolled list that is 178, with the source hidden -2.
  const int left = cell.left() + (source_shown_ ? data_list_->columnWidth(0) - 2 : -2);
  editor_ = new QLineEdit(data_list_->viewport());
  editor_->setObjectName("GridEdit");
  editor_->setFrame(false);
  editor_->setGeometry(left, cell.top(), data_list_->columnWidth(col), cell.height());
  editor_->setText(to_qt(list_.destination_text(list_.entries()[size_t(row)])));
  // Set before the editor is shown: end_editing(), the key handling and the repositioning all find
  // the entry through this row.
  editor_row_ = row;
  editor_->installEventFilter(this);
  editor_->show();
  editor_->setFocus();
}

// Stores the text of the open editor in the list and removes the editor; without one it does
// nothing. Functions that read, sort or replace entries call it first, so that typed text is not
// lost or put on another row.
void MainWindow::end_editing() {
  if (editor_ == nullptr) return;
  QLineEdit* ed = editor_;
  // Cleared before anything else happens, because hiding the editor can send a FocusOut that would
  // come back here; the nested call then returns at once.
  editor_ = nullptr;
  ed->removeEventFilter(this);
  const int row = editor_row_;
  if (ed->isVisible() && row >= 0 && row < int(list_.entries().size())) {
    list_.set_destination(size_t(row), from_qt(ed->text().trimmed()));
    // The cell is filled from the list rather than from the editor, so it shows the destination as
    // the list presents it.
    if (QTreeWidgetItem* item = data_list_->topLevelItem(row))
      item->setText(column_of(2), to_qt(list_.destination_text(list_.entries()[size_t(row)])));
  }
  ed->hide();
  // This can run inside the editor's own key or focus event, so the object must live until that
  // event is over. A direct delete would pull it away underneath.
  ed->deleteLater();
  editor_row_ = -1;
}

bool MainWindow::eventFilter(QObject* watched, QEvent* e) {
  if (editor_ != nullptr && watched == editor_) {
    if (e->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(e)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Remembered here because end_editing() resets editor_row_ to -1.
        const int row = editor_row_;
        end_editing();
        data_list_->setFocus();
        if (row + 1 < data_list_->topLevelItemCount()) {
          // Return moves the edit down one row. The selection is changed first and the editor
          // opened last, since the selection handler would close it. A converted row is selected
          // but gets no editor.
          data_list_->clearSelection();
          data_list_->topLevelItem(row + 1)->setSelected(true);
          data_list_->setCurrentItem(data_list_->topLevelItem(row + 1));
          edit_destination(row + 1);
        }
        return true;
      }
      if (key == Qt::Key_Escape) {
        // Escape puts the old destination back into the editor, so that end_editing() stores what
        // was there before.
        editor_->setText(to_qt(list_.destination_text(list_.entries()[size_t(editor_row_)])));
        end_editing();
        data_list_->setFocus();
        return true;
      }
    } else if (e->type() == QEvent::FocusOut) {
      // A click elsewhere keeps the typed text; only Escape drops it.
      end_editing();
    }
    // Returning false lets the editor handle the event itself, which ordinary typing needs.
    return false;
  }
  if (watched == data_list_ && e->type() == QEvent::KeyPress) {
    if (static_cast<QKeyEvent*>(e)->key() == Qt::Key_F2) {
      const QList<QTreeWidgetItem*> sel = data_list_->selectedItems();
      if (!sel.isEmpty()) {
        // With several rows selected F2 edits the first one and drops the others from the
        // selection.
        const int row = data_list_->indexOfTopLevelItem(sel.first());
        data_list_->clearSelection();
        data_list_->topLevelItem(row)->setSelected(true);
        edit_destination(row);
      }
      return true;
    }
  }
  if (watched == data_list_->viewport() && e->type() == QEvent::Paint && editor_ != nullptr) {
    // Keep the editor over its cell when the list scrolls.
    if (QTreeWidgetItem* item = data_list_->topLevelItem(editor_row_)) {
      const QRect cell = data_list_->visualItemRect(item);
      // Must stay the same offset as in edit_destination(), or the editor would jump at the first
      // repaint.
      const int left = cell.left() + (source_shown_ ? data_list_->columnWidth(0) - 2 : -2);
      editor_->move(left, cell.top());
    }
  }
  if (watched == out_edit_) {
    if (e->type() == QEvent::FocusIn) show_out_folder(true);
    if (e->type() == QEvent::FocusOut) {
      // The folder is read while the field still holds the full path, and only then is the field
      // shortened. The other order would store the shortened text as the folder.
      out_folder_ = std::string(qor::trim(from_qt(out_edit_->text())));
      show_out_folder(false);
    }
  }
  return QMainWindow::eventFilter(watched, e);
}

// sort_key_ holds both the column (its absolute value) and the direction (negative for
// descending). Clicking the same column again turns the direction round; another column takes over
// the direction last used.
void MainWindow::sort_by_column(int column) {
  end_editing();
  if (list_locked_) return;
  int key = kSortResult;
  // A hidden column gives -1 from column_of() and so never matches a clicked one; a click that
  // matches neither sorts by result.
  if (column == column_of(1)) key = kSortSource;
  if (column == column_of(2)) key = kSortDestination;
  bool descending = sort_key_ < 0;
  if (std::abs(sort_key_) == key) descending = !descending;
  sort_key_ = descending ? -key : key;
  list_.sort(key, descending);
  // With nothing selected, rebuild_list() falls back to row 0 instead of holding on to the old row
  // number.
  data_list_->clearSelection();
  rebuild_list();
  if (data_list_->topLevelItemCount() > 0) {
    data_list_->clearSelection();
    data_list_->topLevelItem(0)->setSelected(true);
    data_list_->setCurrentItem(data_list_->topLevelItem(0));
  }
}

// Answers come from the hook if one is set, then from the unattended rule, and only then from the
// user. Unattended the answer is no, so each question must be worded so that no is the choice that
// changes nothing.
bool MainWindow::ask(const QString& text, bool warning) {
  if (ask_hook) return ask_hook(text, warning);
  if (unattended_) {
    std::fprintf(stderr, "SXFBATCH: %s (no)\n", text.toUtf8().constData());
    return false;
  }
  return QMessageBox(warning ? QMessageBox::Warning : QMessageBox::Critical, windowTitle(), text,
                     QMessageBox::Yes | QMessageBox::No, this)
             .exec() == QMessageBox::Yes;
}

void MainWindow::tell(const QString& text) {
  if (tell_hook) return tell_hook(text);
  if (unattended_) {
    std::fprintf(stderr, "SXFBATCH: %s\n", text.toUtf8().constData());
    return;
  }
  QMessageBox(QMessageBox::Critical, windowTitle(), text, QMessageBox::Ok, this).exec();
}

// Checks everything on the window's thread, then hands the list to a worker thread. A worker_ that
// is not null means that a run is under way, and a second start is ignored.
void MainWindow::start_run() {
  end_editing();
  if (worker_ != nullptr || types_.info() == nullptr) return;
  out_folder_ = std::string(qor::trim(out_folder_));
  // start_check() gets its messages through these two functions, so the hooks and the unattended
  // rule apply to it too.
  Dialogs dialogs{[this](const std::string& t) { tell(to_qt(t)); },
                  [this](const std::string& t, bool warning) { return ask(to_qt(t), warning); }};
  if (!start_check(list_, cvt_, out_folder_, params_.read && params_.dstchg == 1, dialogs)) {
    rebuild_list();
    // Nobody is there to correct the list, so the window closes. The timer lets this function and
    // its caller return before the close is handled.
    if (unattended_) QTimer::singleShot(0, this, &QWidget::close);
    return;
  }
  // The exports name the application from the settings file: a run whose
  // name cannot be written there would name another.
  if ((types_.current() == 1 || types_.current() == 2) && !cvt_.set_application_key(version_)) {
    tell(to_qt("変換設定ファイル " + cvt_.export_settings() + " に書き込めません。"));
    if (unattended_) QTimer::singleShot(0, this, &QWidget::close);
    return;
  }
  // With a parameter file the locks stay after the run; clear_results() is the place that lifts
  // them.
  if (params_.read) {
    lock_list(true);
    lock_out_folder(true);
    lock_type(true);
  }
  // The dialog is created for the first run and used again for later ones, so the signal is
  // connected only once.
  if (progress_ == nullptr) {
    progress_ = new ProgressDialog(this, windowTitle());
    connect(progress_, &ProgressDialog::stop_requested, this, &MainWindow::stop_run);
  }
  progress_->show_sections(source_shown_, destination_shown_);
  progress_->update_progress({}, {}, 0, int(list_.entries().size()));
  progress_->show();
  // Reset before the thread starts, otherwise a stop from the run before would still stand and end
  // this one.
  terminate_ = false;
  // Widgets may be touched only on the window's thread, so the worker posts its calls to them.
  // Posted calls arrive in order: the last progress comes before the window is shown again and
  // before finish_run().
  worker_ = QThread::create([this] {
    // Starts as true, so that a run broken off by an exception is not reported as one that reached
    // its end.
    bool stopped = true;
    QMetaObject::invokeMethod(this, [this] { hide(); }, Qt::QueuedConnection);
    try {
      RunHooks hooks;
      hooks.terminate = &terminate_;
      hooks.progress = [this](const std::string& s, const std::string& d, int i, int n) {
        // Copies are captured by value, because s and d may be gone by the time the posted call
        // runs.
        const QString src = to_qt(s), dst = to_qt(d);
        QMetaObject::invokeMethod(
            progress_, [this, src, dst, i, n] { progress_->update_progress(src, dst, i, n); }, Qt::QueuedConnection);
      };
      stopped = run_list(list_, types_, cvt_, out_folder_, hooks);
    } catch (const std::exception& ex) {
      const QString text = *ex.what() ? QString::fromLocal8Bit(ex.what()) : QStringLiteral("例外発生により変換に失敗しました。");
      QMetaObject::invokeMethod(this, [this, text] { tell(text); }, Qt::QueuedConnection);
    }
    // Outside the try block, so the hidden window comes back after an exception too.
    QMetaObject::invokeMethod(this, [this] { show(); }, Qt::QueuedConnection);
    emit run_finished(stopped);
  });
  worker_->start();
}

void MainWindow::stop_run() {
  // A second request while the first is being carried out is ignored, without another question.
  if (worker_ == nullptr || terminate_) return;
  if (!ask(QStringLiteral("変換を中止しますか？"), true)) return;
  terminate_ = true;
  progress_->set_stopping();
  // The flag is set before the converter is stopped, so the run already knows of the request when
  // the converter returns. The worker is deleted later, in finish_run().
  cvt_.stop();
  worker_->wait();
}

void MainWindow::finish_run(bool stopped) {
  if (worker_ != nullptr) {
    // The signal is sent shortly before the thread function ends, so the thread may still be
    // running; a QThread must not be deleted before it has finished.
    worker_->wait();
    delete worker_;
    worker_ = nullptr;
  }
  const int count = int(list_.entries().size());
  // Only a run that was not stopped fills the bar to its end.
  if (!stopped) progress_->update_progress({}, {}, count, count);
  progress_->hide();
  bool all_done = true;
  for (const Entry& e : list_.entries()) all_done = all_done && e.result == kConverted;
  // worker_ has to be null by now, since closeEvent() refuses to close while it is set. A single
  // entry that is not converted keeps an attended window open.
  if (unattended_ || (endclose_action_->isChecked() && all_done)) {
    close();
    return;
  }
  rebuild_list();
  show();
  raise();
  activateWindow();
}

void MainWindow::clear_results() {
  if (!ask(QStringLiteral("変換結果をクリアします（出力したファイルは削除されません）。\nよろしいですか？"), true)) return;
  list_.delete_logs(out_folder_);
  list_.reset_results();
  // Only locks that the parameter file did not ask for are lifted. The type is unlocked without a
  // condition, because this command is visible only where types 1 and 2 are both on offer.
  if (params_.srcchg != 0) lock_list(false);
  lock_type(false);
  if (params_.outchg != 0) lock_out_folder(false);
  rebuild_list();
}

void MainWindow::choose_out_folder() {
  end_editing();
  // Starts from the output folder, or from the source folder while none is set.
  std::string start = !out_folder_.empty() ? out_folder_ : in_folder_;
  char result[260] = {};
  const std::string caption = from_qt(QStringLiteral("保存先選択"));
  const std::string prompt = from_qt(QStringLiteral("フォルダを選択してください..."));
  // The chosen folder arrives in result; only a return value of 1 changes the output folder.
  if (BrowseForFolder(this, start.c_str(), result, caption.c_str(), "", prompt.c_str(),
                      kBifReturnOnlyFsDirs | kBifStatusText | kBifNewDialogStyle) == 1)
    set_out_folder(std::string(qor::trim(result)));
}

void MainWindow::show_log() {
  end_editing();
  const QList<QTreeWidgetItem*> sel = data_list_->selectedItems();
  if (sel.isEmpty()) return;
  const int row = data_list_->indexOfTopLevelItem(sel.first());
  // The log belongs to one entry, so the selection is cut down to the row whose log is shown.
  data_list_->clearSelection();
  sel.first()->setSelected(true);
  const Entry& e = list_.entries()[size_t(row)];
  // Other results show no log; a missing log file ends the call as well, without a message.
  if (e.result != kConverted && e.result != kConverterError) return;
  const std::string log = DataMng::log_file(e, out_folder_);
  if (!file_exists(log)) return;
  // One viewer at a time: the old thread is ended and deleted before log_thread_ is set to the new
  // one.
  stop_log_viewer();
  log_thread_ = new LogThread(program_host_path(kLogViewer), static_cast<unsigned long long>(winId()), log);
  log_thread_->start();
}

void MainWindow::stop_log_viewer() {
  if (log_thread_ == nullptr) return;
  // stop() returns after the thread has ended, which makes the delete legal. The null pointer
  // afterwards turns a second call, as from closeEvent() and then the destructor, into a no-op.
  log_thread_->stop();
  delete log_thread_;
  log_thread_ = nullptr;
}

void MainWindow::options() {
  end_editing();
  const std::string library = program_host_path(kDialogLibrary);
  if (library.empty()) {
    tell(QStringLiteral("変換設定の起動に失敗しました。"));
    return;
  }
  if (!cvt_.settings_present()) {
    tell(QStringLiteral("変換設定情報が見つかりません。"));
    return;
  }
  const TypeInfo* t = types_.info();
  if (t == nullptr) return;
  // RTLD_NOW resolves the library's symbols here, so an incomplete one fails with a message
  // instead of in the middle of the dialog.
  void* handle = ::dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    tell(QStringLiteral("変換設定の起動に失敗しました。"));
    return;
  }
  using Call = int32_t (*)(uintptr_t, const char*);
  auto read_call = reinterpret_cast<Call>(::dlsym(handle, "SxfToCadDlgCall"));
  auto write_call = reinterpret_cast<Call>(::dlsym(handle, "CadToSxfDlgCall"));
  if (read_call != nullptr && write_call != nullptr) {
    // The owner is passed as an X11 window id, so other platforms pass 0.
    const uintptr_t owner = QGuiApplication::platformName() == QLatin1String("xcb") ? uintptr_t(winId()) : 0;
    // Drawing to SFC or P21 opens the export settings, a conversion into a drawing the import
    // settings. Other pairs open no dialog.
    if (t->source_kind == kDrawingFile && (t->destination_kind == kSfcFile || t->destination_kind == kP21File))
      write_call(owner, cvt_.export_settings().c_str());
    else if (t->destination_kind == kDrawingFile)
      read_call(owner, cvt_.import_settings().c_str());
  }
  ::dlclose(handle);
}

bool MainWindow::write_report(const std::string& host_file) {
  const std::string text = report_text(list_, out_folder_, source_shown_, destination_shown_);
  if (settings_.copylog) {
    // The logs go beside the report, provided that its folder can be named by a suite path;
    // otherwise the report is written without them.
    const std::string folder = browsefolder::suite_path_of(fs::path(host_file).parent_path());
    if (!folder.empty()) copy_logs(list_, out_folder_, folder);
  }
  if (!qor::replace_whole(host_file, text, ".sxfbatch")) {
    tell(QStringLiteral("例外発生により書き出しに失敗しました。"));
    return false;
  }
  return true;
}

void MainWindow::report() {
  QFileDialog dialog(this);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setNameFilter(QStringLiteral("テキストファイル(*.txt) (*.txt)"));
  dialog.setDefaultSuffix(QStringLiteral("txt"));
  // Static, so the folder of the last report is offered again until the program ends, provided
  // that it still exists.
  static QString kept;
  if (!kept.isEmpty() && QFileInfo(kept).isDir()) dialog.setDirectory(kept);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  const QString file = dialog.selectedFiles().first();
  kept = QFileInfo(file).absolutePath();
  write_report(file.toStdString());
}

void MainWindow::version_dialog() {
  // The dialog lives on the stack and owns its labels and button, so they go with it when exec()
  // returns.
  QDialog d(this, Qt::Tool | Qt::WindowCloseButtonHint);
  d.setWindowTitle(windowTitle());
  auto* v = new QVBoxLayout(&d);
  auto* soft = new QLabel(QStringLiteral("Tessaraコンバータ ") +
                              (version_.empty() ? QString() : "Ver." + to_qt(version_)),
                          &d);
  soft->setObjectName("SoftLbl");
  QFont f = soft->font();
  f.setBold(true);
  f.setPixelSize(15);
  soft->setFont(f);
  soft->setAlignment(Qt::AlignCenter);
  auto* copyright = new QLabel(QStringLiteral("Copyright (C) Tessara"), &d);
  copyright->setObjectName("CopyrightLbl");
  copyright->setAlignment(Qt::AlignCenter);
  auto* close = new QPushButton(QStringLiteral("閉じる"), &d);
  close->setObjectName("CloseBtn");
  close->setDefault(true);
  connect(close, &QPushButton::clicked, &d, &QDialog::accept);
  v->addWidget(soft);
  v->addWidget(copyright);
  v->addWidget(close, 0, Qt::AlignCenter);
  d.exec();
}

void MainWindow::offer_unfinished() {
  const std::vector<Entry> saved = read_unfinished(front_settings_file());
  if (saved.empty()) return;
  if (!ask(QStringLiteral("前回正常終了しなかったデータが存在します。\n正常終了しなかった一覧を取り込みますか？"), true))
    return;
  // The saved entries are added to the list, not put in its place. At the end write_back() passes
  // the list of that moment to save_unfinished() for the same file.
  for (const Entry& e : saved) list_.add_entry(e);
  rebuild_list();
}

void MainWindow::showEvent(QShowEvent* e) {
  QMainWindow::showEvent(e);
  show_out_folder(out_edit_->hasFocus());
  // Each run hides the window and shows it again. Without this flag every return would start the
  // unattended run or offer the unfinished list anew.
  if (!first_show_) return;
  first_show_ = false;
  if (unattended_) {
    // Posted, so that the run starts from the event loop after the show event has been handled.
    QTimer::singleShot(0, this, &MainWindow::start_run);
    return;
  }
  if (!params_.read) offer_unfinished();
  // An enabled open button means that the list is not locked. The check comes after the unfinished
  // list was offered, so the file dialog appears only if the list is still empty.
  if (open_button_->isEnabled() && list_.entries().empty()) QTimer::singleShot(0, this, &MainWindow::open_files);
}

void MainWindow::closeEvent(QCloseEvent* e) {
  end_editing();
  // During a run the list belongs to the worker, so closing is refused until finish_run() has
  // cleared worker_.
  if (worker_ != nullptr) {
    e->ignore();
    return;
  }
  // The viewer is ended before the logs are deleted, as it may still be showing one of them.
  stop_log_viewer();
  list_.delete_logs(out_folder_);
  e->accept();
}

// Called by main after the event loop has ended. The front end's settings are written in both
// cases; the list goes into the parameter file if one was read, otherwise it is passed to
// save_unfinished() for the next start.
void MainWindow::write_back() {
  settings_.indir = in_folder_;
  settings_.outdir = out_folder_;
  settings_.type = types_.current();
  settings_.endclose = endclose_action_->isChecked();
  settings_.write(front_settings_file());
  if (params_.read)
    params_.write_back(types_.current(), in_folder_, out_folder_, list_.entries());
  else
    save_unfinished(front_settings_file(), list_.entries());
}

}  // namespace sxfbatch
