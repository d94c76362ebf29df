// The main window: menu, toolbars, status bar and the command table over
// the active document window.
#include "main_window.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QToolBar>
#include <QWidgetAction>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <tuple>
#include <utility>

#include "qcore/paths.h"
#include "qcore/settings.h"
#include "shteditr_core/sheet_clip.h"
#include "shteditr_core/support.h"
#include "shteditr_qt/dialogs.h"
#include "y4cdclip/y4cdclip.h"
#include "y4cdocio/y4cdocio.h"

namespace shteditr {

using shtedqt::from_qt;
using shtedqt::to_qt;

namespace {

// UpdateToolbar finds entries by exact text, so these must be spelled as tenths_text(v, false)
// writes them: "10pt", not "10.0pt". A size missing from the list leaves the combo blank.
const char* const kSizes[] = {"6pt",  "8pt",  "9pt",  "9.5pt", "10pt", "11pt", "12pt", "14pt", "16pt",
                              "18pt", "20pt", "22pt", "24pt",  "26pt", "28pt", "36pt", "48pt", "72pt"};
// These follow tenths_text(v, true), which keeps the ".0"; an entry written "1pt" would not be
// found again for the value 10.
const char* const kPitches[] = {"0.0pt", "1.0pt", "2.0pt",  "3.0pt",  "4.0pt",  "5.0pt",  "6.0pt",
                                "8.0pt", "10.0pt", "12.0pt", "14.0pt", "16.0pt", "18.0pt", "20.0pt"};
// Spelled like the pitches, with the ".0" kept, because the line width is looked up with keep_zero
// true.
const char* const kWidths[] = {"0.1pt", "0.5pt", "1.0pt", "1.5pt", "2.0pt", "3.0pt", "4.0pt", "5.0pt"};

// "9.5pt" -> 95; 0 for an empty text.
int32_t tenths(const QString& text) {
  QString t = text;
  t.remove(QStringLiteral("pt"));
  bool ok = false;
  const double v = t.toDouble(&ok);
  return ok ? static_cast<int32_t>(std::lround(v * 10.0)) : 0;
}

// 95 -> "9.5pt", 100 -> "10pt" (drop ".0") or "10.0pt" (keep it).
QString tenths_text(int32_t v, bool keep_zero) {
  QString t = QString::number(v / 10.0, 'f', 1);
  if (!keep_zero && t.endsWith(QStringLiteral(".0"))) t.chop(2);
  return t + QStringLiteral("pt");
}

// The line-kind entries: 0 a guide line (blue), 1 and 6 solid (6 double),
// 2 dashed, 3 dotted, 4 dash-dot, 5 dash-dot-dot.
class LineKindDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // The row number is the line-kind entry, so the order of the rows in the combo decides what is
  // drawn.
  void paint(QPainter* p, const QStyleOptionViewItem& opt, const QModelIndex& index) const override {
    draw(p, opt.rect, index.row(), (opt.state & QStyle::State_Selected) != 0,
         (opt.state & QStyle::State_Enabled) == 0, opt.palette);
  }
  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return {80, 16}; }
  // Static so that LineKindCombo can draw its closed state with the same code as the rows of the
  // open list.
  static void draw(QPainter* p, const QRect& r, int entry, bool selected, bool disabled, const QPalette& pal) {
    p->save();
    p->fillRect(r, selected ? pal.color(QPalette::Highlight) : QColor(Qt::white));
    QColor c = selected ? QColor(Qt::white) : disabled ? pal.color(QPalette::Disabled, QPalette::Text) : Qt::black;
    // Entry 0 replaces the colour picked above, so a guide line stays blue even in a disabled
    // combo, and turns cyan on the highlight.
    if (entry == 0) c = selected ? QColor(Qt::cyan) : QColor(Qt::blue);
    static const Qt::PenStyle styles[] = {Qt::SolidLine, Qt::SolidLine,   Qt::DashLine,       Qt::DotLine,
                                          Qt::DashDotLine, Qt::DashDotDotLine, Qt::SolidLine};
    // An entry outside 0 to 6 falls back to a solid pen and does not index past the table.
    QPen pen(c, 1, entry >= 0 && entry < 7 ? styles[entry] : Qt::SolidLine);
    p->setPen(pen);
    const int y = r.top() + r.height() / 2;
    const int x1 = r.left() + 5, x2 = r.right() - 5;
    p->drawLine(x1, y, x2, y);
    // Two one-pixel lines side by side make a line two pixels thick; entry 6 repeats the pair at y
    // + 3 and y + 4, which leaves one blank row at y + 2.
    p->drawLine(x1, y + 1, x2, y + 1);
    if (entry == 6) {
      p->drawLine(x1, y + 3, x2, y + 3);
      p->drawLine(x1, y + 4, x2, y + 4);
    }
    p->restore();
  }
};

// The line-kind combo shows its entry as the delegate draws it.
class LineKindCombo : public QComboBox {
 public:
  using QComboBox::QComboBox;

 protected:
  // The base class paints the frame and the arrow first; its entries have empty texts, so the line
  // can be drawn over the field. The 22 pixels kept on the right leave the arrow visible, and with
  // no current entry the field stays blank.
  void paintEvent(QPaintEvent* e) override {
    QComboBox::paintEvent(e);
    if (currentIndex() < 0) return;
    QPainter p(this);
    QRect r = rect().adjusted(3, 3, -22, -3);
    LineKindDelegate::draw(&p, r, currentIndex(), false, !isEnabled(), palette());
  }
};

}  // namespace

// ------------------------------------------------------------ the window

EditorWindow::EditorWindow(MainWindow& main, shted::Clock* clock) : DocumentWindow(nullptr, clock), main_(main) {}

// The toolbar and the menu are shared by all document windows, so a change in a window that is not
// active must not reach them; active_changed catches up when that window is activated.
void EditorWindow::ToolbarChanged() {
  if (main_.active() == this) {
    main_.UpdateToolbar();
    main_.UpdateSelectionCommands();
  }
}

// The base call runs first, because status_text may read the window's own status text back. Panels
// count from 1 here, the labels from 0.
void EditorWindow::SetStatus(int32_t panel, const std::string& text) {
  DocumentWindow::SetStatus(panel, text);
  if (main_.active() == this && panel >= 1 && panel <= 4) main_.panel(panel - 1)->setText(main_.status_text(*this, panel));
}

void EditorWindow::SetTitle(const std::string& title) {
  DocumentWindow::SetTitle(title);
  // The user sees the title on the MDI frame around this widget, so it is copied there. Before the
  // window is in a frame the cast gives null and the copy is skipped.
  if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget())) frame->setWindowTitle(windowTitle());
}

// The order of the steps matters: the folders come before the settings are read, the toolbars
// before the menu that reuses their actions, and both before SetEditMode, which looks actions up
// by name. UpdateCommands comes last, when binder_on_ is known.
MainWindow::MainWindow(shted::Clock* clock) {
  // A clock passed in stays the caller's and has to outlive the window; without one the window
  // makes and owns a system clock. The pointer goes on to each document window.
  if (!clock) own_clock_ = std::make_unique<shted::SystemClock>(), clock = own_clock_.get();
  clock_ = clock;
  ui_ = std::make_unique<shtedqt::QtUi>(this);
  setObjectName(QStringLiteral("TCdeditMain"));
  setWindowTitle(QStringLiteral("帳票編集"));
  area_ = new QMdiArea(this);
  area_->setObjectName(QStringLiteral("ClientArea"));
  setCentralWidget(area_);
  connect(area_, &QMdiArea::subWindowActivated, this, [this] { active_changed(); });

  if (QScreen* s = QApplication::primaryScreen()) {
    const QRect g = s->availableGeometry();
    const int w = static_cast<int>(std::lround(g.width() * 0.99)), h = static_cast<int>(std::lround(g.height() * 0.99));
    setGeometry(g.left() + (g.width() - w) / 2, g.top() + (g.height() - h) / 2, w, h);
  }
  // This fills form_root_, from which settings_file builds its path, so it has to run before the
  // CELLDISP setting is read below.
  shted::GetFormFolders(form_root_, cft_, cfd_, common_user_forms_, user_forms_);
  // Paired with CdfClipBuffTerm in the destructor.
  CdfClipBuffInit("CLIPBUFF.WF", 0);
  print_ = std::make_unique<shted::TTqdPrintDlg>(printers_);

  build_toolbars();
  build_menu();
  auto* bar = statusBar();
  bar->setObjectName(QStringLiteral("StatusBar"));
  const int widths[4] = {150, 100, 120, 50};
  for (int i = 0; i < 4; ++i) {
    panels_[i] = new QLabel(bar);
    panels_[i]->setObjectName(QStringLiteral("Panel%1").arg(i + 1));
    panels_[i]->setMinimumWidth(widths[i]);
    panels_[i]->setFrameShape(QFrame::Panel);
    panels_[i]->setFrameShadow(QFrame::Sunken);
    // Only the last panel gets a stretch factor, so it takes the spare width while the others stay
    // near their minimum.
    bar->addWidget(panels_[i], i == 3 ? 1 : 0);
  }
  // Starts in cell editing. The form tools were just built onto the visible toolbars, and this
  // call moves them to the hidden one.
  SetEditMode(false);
  // setChecked does not emit triggered, so restoring the setting does not run CellDisplayCheck
  // with its message and its write to the file. A missing setting counts as on.
  action(QStringLiteral("CellDispCheckItem"))
      ->setChecked(qor::ini::get_int(settings_file(), "USRINF", "CELLDISP", 1) != 0);
  UseBinder({});
  UpdateCommands();
}

MainWindow::~MainWindow() {
  // The document windows hold a reference to this window and use its members, so they are deleted
  // here, while those members still exist and before the clipboard is ended. Left to Qt, the
  // children would go after the members.
  for (QMdiSubWindow* s : area_->subWindowList()) delete s;
  CdfClipBuffTerm();
}

std::filesystem::path MainWindow::settings_file() const {
  return qor::host_path(form_root_ + "\\FORMTOOL.INI").path;
}

// Actions are found by object name among all children, submenu entries included. An unknown name
// gives null and many callers use the result unchecked, so a renamed action must be renamed at
// each lookup as well.
QAction* MainWindow::action(const QString& name) const { return findChild<QAction*>(name); }
QToolBar* MainWindow::toolbar(const QString& name) const { return findChild<QToolBar*>(name); }

EditorWindow* MainWindow::active() const {
  // The MDI area can have a window without calling it active. A single window then counts as the
  // active one; with two or more the answer is null, and callers treat that as no document.
  QMdiSubWindow* s = area_->activeSubWindow();
  if (!s) {
    const auto list = area_->subWindowList();
    if (list.size() == 1) s = list.front();
  }
  return s ? qobject_cast<EditorWindow*>(s->widget()) : nullptr;
}

std::vector<EditorWindow*> MainWindow::documents() const {
  std::vector<EditorWindow*> out;
  // Creation order makes the result independent of which window is in front; closeEvent walks it
  // backwards to close the newest first.
  for (QMdiSubWindow* s : area_->subWindowList(QMdiArea::CreationOrder))
    if (auto* w = qobject_cast<EditorWindow*>(s->widget())) out.push_back(w);
  return out;
}

QAction* MainWindow::add(const char* name, const QString& text, void (MainWindow::*slot)(), const QKeySequence& key) {
  // Wraps the member function and passes it to the overload below, so both kinds of command get
  // their name, shortcut and connection in one place.
  return add(name, text, std::function<void()>([this, slot] { (this->*slot)(); }), key);
}

// Makes the action and names it for action(); the caller still has to put it into a menu or
// toolbar. An empty run leaves it unconnected, for callers whose handler needs the checked state
// that triggered carries.
QAction* MainWindow::add(const char* name, const QString& text, std::function<void()> run, const QKeySequence& key) {
  auto* a = new QAction(text, this);
  a->setObjectName(QString::fromLatin1(name));
  if (!key.isEmpty()) a->setShortcut(key);
  if (run) connect(a, &QAction::triggered, this, [run] { run(); });
  return a;
}

// The common road of commands on the active document: without one nothing happens, with reset a
// running tool is ended first, and afterwards the command states are refreshed, since f may have
// changed the selection, the undo list or the clipboard.
void MainWindow::run_command(std::function<void(shted::DocumentController&)> f, bool reset) {
  EditorWindow* w = active();
  if (!w) return;
  if (reset) SetToolMode(shted::kToolSelect);
  f(w->controller());
  UpdateSelectionCommands();
}

void MainWindow::build_menu() {
  using C = shted::DocumentController;
  // Captures f and reset by value, because the action runs long after build_menu has returned.
  auto cmd = [this](const char* name, const QString& text, std::function<void(C&)> f, bool reset,
                    const QKeySequence& key = {}) {
    return add(name, text, [this, f, reset] { run_command(f, reset); }, key);
  };
  QMenuBar* mb = menuBar();
  QMenu* file = mb->addMenu(QStringLiteral("ﾌｧｲﾙ(&F)"));
  file->setObjectName(QStringLiteral("FileItems"));
  QAction* fnew = add("FileNewItem", QStringLiteral("新規作成(&N)"), [] {});
  fnew->setVisible(false);
  file->addAction(fnew);
  file->addAction(add("FileOpenItem", QStringLiteral("開く （成果ﾊﾞｲﾝﾀﾞ）(&O)"), &MainWindow::OpenFromBinder));
  file->addAction(add("FileCloseItem", QStringLiteral("閉じる(&C)"), [this] {
    if (QMdiSubWindow* s = area_->activeSubWindow()) s->close();
  }));
  // The toolbar's own action is put into the menu, so both places share one enabled state and one
  // shortcut. It must exist already, which is why build_toolbars runs first.
  file->addAction(action(QStringLiteral("FileSaveButton")));
  QAction* save_as = cmd("FileSaveAsItem", QStringLiteral("名前を付けて保存(&A)"), [](C& c) { c.SaveDocument(true); }, true);
  save_as->setVisible(false);
  file->addAction(save_as);
  file->addSeparator();
  file->addAction(cmd("FormSetItem", QStringLiteral("用紙設定"), [](C& c) { c.PaperSettings(); }, true));
  file->addAction(add("GridSetItem", QStringLiteral("グリッド設定"), &MainWindow::GridSettings));
  file->addAction(cmd("HFSetItem", QStringLiteral("ヘッダ・フッタ設定"), [](C& c) { c.HeaderFooter(); }, false));
  file->addAction(action(QStringLiteral("FormPrintButton")));
  file->addAction(add("FileLoadItem", QStringLiteral("読み込み"), &MainWindow::LoadFromBinder));
  QMenu* pic = file->addMenu(QStringLiteral("外部図形貼り込み"));
  // The name is given to the submenu's action, not the menu, so that UpdateSelectionCommands can
  // grey out the whole submenu through action().
  pic->menuAction()->setObjectName(QStringLiteral("GraphicFileItem"));
  // Opening the submenu already ends a running tool, before any of its entries is chosen.
  connect(pic, &QMenu::aboutToShow, this, [this] { SetToolMode(shted::kToolSelect); });
  pic->addAction(add("BinderItem", QStringLiteral("バインダ"), [this] { InsertPictureFrom(1); }));
  pic->addAction(add("CabinetItem", QStringLiteral("キャビネット"), [this] { InsertPictureFrom(2); }));
  pic->addAction(add("CommonItem", QStringLiteral("汎用"), [this] { InsertPictureFrom(3); }));
  QMenu* mode = file->addMenu(QStringLiteral("動作モード"));
  mode->menuAction()->setObjectName(QStringLiteral("EditModeItem"));
  auto* modes = new QActionGroup(this);
  QAction* cell = add("CellEditModeItem", QStringLiteral("セル編集"), [this] { SetEditMode(false); });
  QAction* form = add("FormEditModeItem", QStringLiteral("フォーム編集"), [this] { SetEditMode(true); });
  // An action group is exclusive by default, so checking one mode unchecks the other; SetEditMode
  // and active_changed rely on this and check just one of the two.
  for (QAction* a : {cell, form}) a->setCheckable(true), modes->addAction(a), mode->addAction(a);
  file->addSeparator();
  file->addAction(action(QStringLiteral("ToolButton1")));

  QMenu* edit = mb->addMenu(QStringLiteral("編集(&E)"));
  for (const char* n : {"CutButton", "CopyButton", "PasteButton"}) edit->addAction(action(QString::fromLatin1(n)));
  // EditCommand takes 10 for delete; the toolbar's cut, copy and paste send 0, 1 and 2.
  edit->addAction(cmd("DeleteItem", QStringLiteral("削除"), [](C& c) { c.EditCommand(10); }, true, Qt::Key_Delete));
  edit->addSeparator();
  for (const char* n : {"UndoButton", "RedoButton"}) edit->addAction(action(QString::fromLatin1(n)));
  edit->addSeparator();
  // false brings the selection to the front, true sends it to the back.
  edit->addAction(cmd("DataMoveTopItem", QStringLiteral("最前面へ移動"), [](C& c) { c.ChangeOrder(false); }, false));
  edit->addAction(cmd("DataMoveBottomItem", QStringLiteral("最背面へ移動"), [](C& c) { c.ChangeOrder(true); }, false));

  QMenu* view = mb->addMenu(QStringLiteral("表示(&V)"));
  for (const char* n : {"ZoomInButton", "ZoomOutButton", "LayoutDispButton"})
    view->addAction(action(QString::fromLatin1(n)));
  view->addSeparator();
  // Makes a checkable view command. It is added without a run function and connected here, because
  // the new checked state comes as the argument of triggered and is handed on to f.
  auto toggle = [this](const char* name, const QString& text, std::function<void(C&, bool)> f) {
    QAction* a = add(name, text, std::function<void()>());
    a->setCheckable(true);
    connect(a, &QAction::triggered, this, [this, a, f](bool on) {
      run_command([f, on](C& c) { f(c, on); }, true);
      (void)a;
    });
    return a;
  };
  view->addAction(toggle("GridItem", QStringLiteral("グリッド"), [](C& c, bool on) { c.SetGrid(on); }));
  view->addAction(toggle("CenterLineItem", QStringLiteral("中心線"), [](C& c, bool on) { c.SetCentreLine(on); }));
  view->addAction(toggle("MeasureItem", QStringLiteral("定規"), [](C& c, bool on) { c.SetRulers(on); }));
  QAction* celldisp = add("CellDispCheckItem", QStringLiteral("セル表示桁をチェック"), &MainWindow::CellDisplayCheck);
  celldisp->setCheckable(true);
  view->addAction(celldisp);

  QMenu* page = mb->addMenu(QStringLiteral("ページ(&P)"));
  QMenu* fins = page->addMenu(QStringLiteral("フォーム挿入"));
  fins->menuAction()->setObjectName(QStringLiteral("FormInsertItem"));
  // The number tells what is inserted and where: 10 and 11 put a form before and after the current
  // page, 0 and 1 a plain page.
  fins->addAction(cmd("FormInsertBeforeItem", QStringLiteral("手前に挿入"), [](C& c) { c.InsertPage(10); }, true));
  fins->addAction(cmd("FormInsertAfterItem", QStringLiteral("直後に挿入"), [](C& c) { c.InsertPage(11); }, true));
  QMenu* pins = page->addMenu(QStringLiteral("ページ挿入"));
  pins->menuAction()->setObjectName(QStringLiteral("PageInsertItem"));
  pins->addAction(cmd("PageInsertBeforeItem", QStringLiteral("手前に挿入"), [](C& c) { c.InsertPage(0); }, true));
  pins->addAction(cmd("PageInsertAfterItem", QStringLiteral("直後に挿入"), [](C& c) { c.InsertPage(1); }, true));
  page->addAction(cmd("PageDeleteItem", QStringLiteral("ページ削除"), [](C& c) { c.DeletePage(); }, true));
  page->addAction(cmd("PageEditItem", QStringLiteral("ページ編集"), [](C& c) { c.EditPages(); }, false));
  page->addAction(cmd("PageSetItem", QStringLiteral("ページ指定"), [](C& c) { c.JumpToPage(); }, false));

  QMenu* data = mb->addMenu(QStringLiteral("データ(&D)"));
  data->addAction(add("ChartMakeItem", QStringLiteral("表作成"),
                      [this] { tool_command(shted::kToolChart, action(QStringLiteral("HyoMakeButton")), true); }));
  QMenu* n19 = data->addMenu(QStringLiteral("行・列挿入"));
  n19->menuAction()->setObjectName(QStringLiteral("N19"));
  // In the row and column commands that follow, false means rows and true means columns.
  n19->addAction(cmd("ChartInsertRItem", QStringLiteral("行挿入"), [](C& c) { c.InsertRowCol(false); }, true));
  n19->addAction(cmd("ChartInsertCItem", QStringLiteral("列挿入"), [](C& c) { c.InsertRowCol(true); }, true));
  QMenu* n20 = data->addMenu(QStringLiteral("行列削除"));
  n20->menuAction()->setObjectName(QStringLiteral("N20"));
  n20->addAction(cmd("ChartDeleteRItem", QStringLiteral("行削除"), [](C& c) { c.DeleteRowCol(false); }, true));
  n20->addAction(cmd("ChartDeleteCItem", QStringLiteral("列削除"), [](C& c) { c.DeleteRowCol(true); }, true));
  data->addAction(cmd("ChartSetRHItem", QStringLiteral("行の高さ"), [](C& c) { c.SetRowColSize(false); }, true));
  data->addAction(cmd("ChartSetCWItem", QStringLiteral("列の幅"), [](C& c) { c.SetRowColSize(true); }, true));
  data->addAction(add("ChartPutVHLineItem", QStringLiteral("罫線作画"), [this] {
    tool_command(shted::kToolRuleDraw, action(QStringLiteral("VHLineButton")), true);
  }));
  data->addAction(add("ChartDelClrVHLineItem", QStringLiteral("罫線消去"), [this] {
    tool_command(shted::kToolRuleErase, action(QStringLiteral("VHLineDelButton")), true);
  }));
  QAction* freecell = add("FreeCellMakeItem", QStringLiteral("フリーセル"), [] {});
  freecell->setVisible(false);
  data->addAction(freecell);
  data->addAction(add("TextMakeItem", QStringLiteral("テキスト"),
                      [this] { tool_command(shted::kToolText, action(QStringLiteral("TextButton")), true); }));
  QMenu* n28 = data->addMenu(QStringLiteral("図形"));
  n28->menuAction()->setObjectName(QStringLiteral("N28"));
  // Lines and rectangles have no toolbar button. Select mode is entered first, which releases a
  // pressed button and ends the document's old tool before the new one starts.
  n28->addAction(add("FigLineItem", QStringLiteral("線分"), [this] {
    SetToolMode(shted::kToolSelect);
    SetToolMode(shted::kToolLine);
  }));
  n28->addAction(add("FigRectItem", QStringLiteral("矩形"), [this] {
    SetToolMode(shted::kToolSelect);
    SetToolMode(shted::kToolRect);
  }));

  QMenu* fmt = mb->addMenu(QStringLiteral("書式(&O)"));
  fmt->addAction(cmd("TextFontSetItem", QStringLiteral("文字書式"), [](C& c) { c.TextFormat(); }, true));
  fmt->addAction(cmd("LineColorItem", QStringLiteral("図形、罫線カラー"), [](C& c) { c.LineColour(); }, false));
  QAction* paint = add("PaintItem", QStringLiteral("塗り潰し"), [] {});
  paint->setVisible(false);
  paint->setEnabled(false);
  fmt->addAction(paint);
  fmt->addAction(add("GrpSizeSetItem", QStringLiteral("図のサイズ"), &MainWindow::PictureSize));

  QMenu* win = mb->addMenu(QStringLiteral("ｳｨﾝﾄﾞｳ(&W)"));
  win->setObjectName(QStringLiteral("WindowItems"));
  win->addAction(add("WindowCascadeItem", QStringLiteral("重ねて表示(&C)"), [this] {
    SetToolMode(shted::kToolSelect);
    area_->cascadeSubWindows();
  }));
  win->addAction(add("WindowTileItem", QStringLiteral("ならべて表示(&T)"), [this] {
    SetToolMode(shted::kToolSelect);
    area_->tileSubWindows();
  }));
  win->addAction(add("WindowArrangeItem", QStringLiteral("ｱｲｺﾝの整列(&A)"), [this] {
    SetToolMode(shted::kToolSelect);
    area_->tileSubWindows();
  }));
  win->addAction(add("WindowMinimizeItem", QStringLiteral("すべてをｱｲｺﾝ化(&M)"), [this] {
    SetToolMode(shted::kToolSelect);
    // The windows are minimized from the newest to the oldest, in an order that does not depend on
    // which one was last in front.
    auto list = area_->subWindowList(QMdiArea::CreationOrder);
    for (auto it = list.rbegin(); it != list.rend(); ++it) (*it)->showMinimized();
  }));
}

// Creates the two visible toolbars and the actions the menu later shares. A third, hidden toolbar
// is the parking place for the form tools while cells are edited; move_form_tools moves them
// between it and the visible ones.
void MainWindow::build_toolbars() {
  using C = shted::DocumentController;
  bar1_ = addToolBar(QStringLiteral("ToolBar1"));
  bar1_->setObjectName(QStringLiteral("ToolBar1"));
  addToolBarBreak();
  bar2_ = addToolBar(QStringLiteral("ToolBar2"));
  bar2_->setObjectName(QStringLiteral("ToolBar2"));
  temp_ = new QToolBar(QStringLiteral("TempToolBar"), this);
  temp_->setObjectName(QStringLiteral("TempToolBar"));
  temp_->hide();
  for (QToolBar* b : {bar1_, bar2_}) b->setMovable(false);

  auto cmd = [this](const char* name, const QString& text, std::function<void(C&)> f, bool reset,
                    const QKeySequence& key = {}) {
    return add(name, text, [this, f, reset] { run_command(f, reset); }, key);
  };
  bar1_->addAction(add("ToolButton1", QStringLiteral("終了(&X)"), [this] { close(); }));
  bar1_->addSeparator();
  bar1_->addAction(cmd("FileSaveButton", QStringLiteral("保存(&S)"), [](C& c) { c.SaveDocument(false); }, true,
                       QKeySequence(Qt::CTRL | Qt::Key_S)));
  bar1_->addAction(add("FormPrintButton", QStringLiteral("印刷"), &MainWindow::Print));
  bar1_->addSeparator();
  bar1_->addAction(cmd("CutButton", QStringLiteral("切り取り(&T)"), [](C& c) { c.EditCommand(0); }, true,
                       QKeySequence(Qt::CTRL | Qt::Key_X)));
  bar1_->addAction(cmd("CopyButton", QStringLiteral("ｺﾋﾟｰ(&C)"), [](C& c) { c.EditCommand(1); }, true,
                       QKeySequence(Qt::CTRL | Qt::Key_C)));
  bar1_->addAction(cmd("PasteButton", QStringLiteral("貼り付け(&P)"), [](C& c) { c.EditCommand(2); }, true,
                       QKeySequence(Qt::CTRL | Qt::Key_V)));
  bar1_->addAction(cmd("UndoButton", QStringLiteral("Undo"), [](C& c) { c.UndoRedo(false); }, true,
                       QKeySequence(Qt::CTRL | Qt::Key_U)));
  bar1_->addAction(cmd("RedoButton", QStringLiteral("Redo"), [](C& c) { c.UndoRedo(true); }, true,
                       QKeySequence(Qt::CTRL | Qt::Key_R)));
  bar1_->addSeparator();
  // The zoom and page buttons call the controller directly instead of through run_command, so a
  // tool in use is not ended by them.
  bar1_->addAction(add("ZoomInButton", QStringLiteral("拡大"), [this] {
    if (EditorWindow* w = active()) w->controller().ZoomView(1);
  }));
  bar1_->addAction(add("ZoomOutButton", QStringLiteral("縮小"), [this] {
    if (EditorWindow* w = active()) w->controller().ZoomView(2);
  }));
  bar1_->addAction(add("LayoutDispButton", QStringLiteral("全体表示"), [this] {
    if (EditorWindow* w = active()) w->controller().ZoomView(3);
  }));
  bar1_->addSeparator();
  const std::pair<const char*, const char*> pages[] = {
      {"PageTopButton", "先頭ページ"}, {"PageUpButton", "前ページ"},
      {"PageDownButton", "次ページ"},   {"PageBottomButton", "最終ページ"}};
  // Runs parallel to pages above: first page 2, previous 0, next 1, last 3. Entries have to be
  // moved in both tables together.
  const int32_t page_tags[] = {2, 0, 1, 3};
  for (int i = 0; i < 4; ++i) {
    const int32_t tag = page_tags[i];
    bar1_->addAction(add(pages[i].first, QString::fromUtf8(pages[i].second), [this, tag] {
      if (EditorWindow* w = active()) w->controller().GoToPage(tag);
    }));
  }
  bar1_->addSeparator();
  const std::tuple<const char*, const char*, uint8_t> tools[] = {
      {"HyoMakeButton", "表作成", shted::kToolChart},
      {"VHLineButton", "罫線作画", shted::kToolRuleDraw},
      {"VHLineDelButton", "罫線消去", shted::kToolRuleErase},
      {"TextButton", "テキスト", shted::kToolText}};
  // These are built without add because the handler needs the action itself to pass to
  // tool_command. They are also kept in form_tools_, the list that move_form_tools moves.
  for (const auto& [name, text, mode] : tools) {
    QAction* a = new QAction(QString::fromUtf8(text), this);
    a->setObjectName(QString::fromLatin1(name));
    a->setCheckable(true);
    const uint8_t m = mode;
    connect(a, &QAction::triggered, this, [this, a, m] { tool_command(m, a, false); });
    bar1_->addAction(a);
    form_tools_.push_back(a);
  }

  // Toolbar 2: the attributes of the selection.
  font_ = new QComboBox;
  font_->setObjectName(QStringLiteral("FontCombo"));
  std::vector<std::string> faces;
  shted::EnumFontNames(true, faces);
  // Empty names and names beginning with "@", which Windows uses for the vertical variants of
  // fonts, are left out. A text in such a face shows as a blank combo, since UpdateToolbar does
  // not find it.
  for (const std::string& f : faces)
    if (!f.empty() && f[0] != '@') font_->addItem(to_qt(f));
  font_->setMinimumContentsLength(14);
  size_ = new QComboBox;
  size_->setObjectName(QStringLiteral("FontSizeCombo"));
  for (const char* s : kSizes) size_->addItem(QString::fromLatin1(s));
  pitch_ = new QComboBox;
  pitch_->setObjectName(QStringLiteral("FontPichCombo"));
  for (const char* s : kPitches) pitch_->addItem(QString::fromLatin1(s));
  bar2_->addWidget(font_);
  bar2_->addWidget(size_);
  bar2_->addWidget(pitch_);
  // activated fires on the user's choice but not on setCurrentIndex, so UpdateToolbar can set the
  // combos without changing the document. The number says which attribute attribute_changed sends:
  // 0 the face, 6 the size, 7 the spacing.
  connect(font_, &QComboBox::activated, this, [this] { attribute_changed(0); });
  connect(size_, &QComboBox::activated, this, [this] { attribute_changed(6); });
  connect(pitch_, &QComboBox::activated, this, [this] { attribute_changed(7); });
  bar2_->addSeparator();
  const std::pair<const char*, const char*> styles[] = {
      {"BorldButton", "B"}, {"ItalicButton", "I"}, {"UnderButton", "U"}};
  QAction** style_acts[] = {&bold_, &italic_, &underline_};
  for (int i = 0; i < 3; ++i) {
    // All three buttons send 1, because attribute_changed rebuilds the whole style from the three
    // checked states.
    QAction* a = add(styles[i].first, QString::fromLatin1(styles[i].second), [this] { attribute_changed(1); });
    a->setCheckable(true);
    bar2_->addAction(a);
    *style_acts[i] = a;
  }
  bar2_->addSeparator();
  const std::pair<const char*, const char*> aligns[] = {
      {"MLeftButton", "左揃え"}, {"MCenterButton", "中央揃え"}, {"MRightButton", "右揃え"}, {"MFreeButton", "均等割付"}};
  for (int i = 0; i < 4; ++i) {
    QAction* a = add(aligns[i].first, QString::fromUtf8(aligns[i].second), std::function<void()>());
    a->setCheckable(true);
    // Unchecks the other three so that at most one alignment is on; setChecked does not emit
    // triggered, so this does not call itself. Clicking the button that is already on turns it
    // off, and attribute 3 is then sent with the value 0.
    connect(a, &QAction::triggered, this, [this, i](bool on) {
      for (int k = 0; k < 4; ++k)
        if (k != i) align_[k]->setChecked(false);
      (void)on;
      attribute_changed(3);
    });
    bar2_->addAction(a);
    align_[i] = a;
  }
  bar2_->addSeparator();
  line_kind_ = new LineKindCombo;
  line_kind_->setObjectName(QStringLiteral("VHLineCombo"));
  line_kind_->setItemDelegate(new LineKindDelegate(line_kind_));
  // Seven empty entries, one for each line kind the delegate draws. The index alone carries the
  // meaning.
  for (int i = 0; i < 7; ++i) line_kind_->addItem(QString());
  line_kind_->setMinimumWidth(90);
  line_width_ = new QComboBox;
  line_width_->setObjectName(QStringLiteral("VHLineWidthCombo"));
  for (const char* s : kWidths) line_width_->addItem(QString::fromLatin1(s));
  connect(line_kind_, &QComboBox::activated, this, [this] { attribute_changed(15); });
  connect(line_width_, &QComboBox::activated, this, [this] { attribute_changed(16); });
  // The two line combos are wrapped in widget actions so that they can be moved between toolbars
  // like the tool buttons. setDefaultWidget hands the combo's ownership to the action.
  line_kind_act_ = new QWidgetAction(this);
  line_kind_act_->setObjectName(QStringLiteral("VHLineComboAction"));
  line_kind_act_->setDefaultWidget(line_kind_);
  line_width_act_ = new QWidgetAction(this);
  line_width_act_->setObjectName(QStringLiteral("VHLineWidthComboAction"));
  line_width_act_->setDefaultWidget(line_width_);
  bar2_->addAction(line_kind_act_);
  bar2_->addAction(line_width_act_);
}

// ------------------------------------------------------------ commands

void MainWindow::tool_command(uint8_t mode, QAction* button, bool from_menu) {
  // A click on the toolbar has already toggled the button, and clicking a pressed one is meant to
  // end its tool. From the menu the tool should start in any case, so select mode first clears
  // pressed_; without that, SetToolMode would take the same button as a second press and release
  // it.
  if (from_menu) {
    SetToolMode(shted::kToolSelect);
    if (button && !button->isChecked()) button->setChecked(true);
  }
  SetToolMode(mode);
  UpdateSelectionCommands();
}

// Keeps pressed_ as the button of the running tool, or null in select mode and for tools without a
// button, and passes the final mode to the active document. Since it may turn the requested mode
// into select, callers cannot assume the mode they asked for is the one in force.
void MainWindow::SetToolMode(uint8_t mode) {
  QAction* button = nullptr;
  switch (mode) {
    case 1: button = action(QStringLiteral("ZoomInButton")); break;
    case 2: button = action(QStringLiteral("ZoomOutButton")); break;
    case 3: button = action(QStringLiteral("LayoutDispButton")); break;
    case shted::kToolChart: button = action(QStringLiteral("HyoMakeButton")); break;
    case shted::kToolRuleDraw: button = action(QStringLiteral("VHLineButton")); break;
    case shted::kToolRuleErase: button = action(QStringLiteral("VHLineDelButton")); break;
    case shted::kToolText: button = action(QStringLiteral("TextButton")); break;
    default: break;
  }
  // The same button again ends its tool: with TextButton pressed, a second kToolText unchecks it,
  // clears pressed_ and goes on as select mode.
  if (button && button == pressed_) {
    pressed_->setChecked(false);
    pressed_ = nullptr;
    mode = shted::kToolSelect;
  }
  if (mode == shted::kToolSelect && pressed_) {
    pressed_->setChecked(false);
    pressed_ = nullptr;
  }
  // Changing straight from one tool to another releases the old button; without this both would
  // look pressed.
  if (mode != shted::kToolSelect && pressed_ && pressed_ != button) pressed_->setChecked(false);
  if (mode != shted::kToolSelect) {
    pressed_ = button;
    if (button && button->isCheckable()) button->setChecked(true);
  }
  // The document gets the mode after the checks above, so a second press reaches it as select
  // mode.
  if (EditorWindow* w = active()) w->controller().EnterToolMode(mode);
}

void MainWindow::SetEditMode(bool form_edit) {
  // The tool is ended before the buttons move, so no pressed button is carried off to the hidden
  // toolbar while its tool still runs.
  SetToolMode(shted::kToolSelect);
  move_form_tools(form_edit);
  action(form_edit ? QStringLiteral("FormEditModeItem") : QStringLiteral("CellEditModeItem"))->setChecked(true);
  temp_->show();
  temp_->hide();
  // Each document keeps its own edit mode; active_changed reads it back when the user switches
  // windows. With no document open, only the menu check and the toolbars change.
  if (EditorWindow* w = active()) w->controller().FormEdit = form_edit ? 1 : 0;
  UpdateSelectionCommands();
}

// Form editing shows the tool buttons on bar1_ and the line combos on bar2_; cell editing parks
// both on temp_.
void MainWindow::move_form_tools(bool form_edit) {
  QToolBar* to1 = form_edit ? bar1_ : temp_;
  QToolBar* to2 = form_edit ? bar2_ : temp_;
  for (QAction* a : form_tools_) {
    // An action already in place is skipped, so calling this again with the same mode changes
    // nothing, neither the order nor the parents of the widgets.
    if (to1->actions().contains(a)) continue;
    (to1 == bar1_ ? temp_ : bar1_)->removeAction(a);
    to1->addAction(a);
  }
  for (QWidgetAction* a : {line_kind_act_, line_width_act_}) {
    if (to2->actions().contains(a)) continue;
    (to2 == bar2_ ? temp_ : bar2_)->removeAction(a);
    to2->addAction(a);
  }
  // A widget handed back to a toolbar comes back hidden.
  line_kind_->setVisible(form_edit);
  line_width_->setVisible(form_edit);
}

// Brings the shared menu, toolbars and status bar in line with the window that became active. It
// runs on the MDI area's signal and again at the end of OpenDocument, when the new document is
// attached.
void MainWindow::active_changed() {
  UpdateCommands();
  if (EditorWindow* w = active()) {
    const bool form = w->controller().FormEdit != 0;
    move_form_tools(form);
    action(form ? QStringLiteral("FormEditModeItem") : QStringLiteral("CellEditModeItem"))->setChecked(true);
    // pressed_ belongs to the main window but the tool to each document. If the newly active
    // document is in select mode, a button pressed for another window has to be released.
    if (pressed_ && w->controller().ToolMode == shted::kToolSelect) pressed_->setChecked(false), pressed_ = nullptr;
    UpdateToolbar();
    UpdateStatus();
  } else {
    for (QLabel* p : panels_) p->clear();
  }
}

// Sets the coarse state, by whether a document window exists at all, then lets
// UpdateSelectionCommands refine it. A newly added named action is covered by the loop without
// further work, unless it must be usable with no document open.
void MainWindow::UpdateCommands() {
  const bool any = !area_->subWindowList().isEmpty();
  for (QAction* a : findChildren<QAction*>()) {
    const QString n = a->objectName();
    // Unnamed actions, such as separators, are left alone, and so is the exit button, which has to
    // work without a document.
    if (n.isEmpty() || n == QLatin1String("ToolButton1") || n == QLatin1String("FileNewItem")) continue;
    if (n == QLatin1String("FileOpenItem")) {
      a->setEnabled(binder_on_);
      continue;
    }
    // The edit mode and the cell display check are settings of the program, so they keep their
    // state with no document open.
    if (n == QLatin1String("CellEditModeItem") || n == QLatin1String("FormEditModeItem") ||
        n == QLatin1String("EditModeItem") || n == QLatin1String("CellDispCheckItem"))
      continue;
    a->setEnabled(any);
  }
  for (QWidget* c : {static_cast<QWidget*>(font_), static_cast<QWidget*>(size_), static_cast<QWidget*>(pitch_),
                     static_cast<QWidget*>(line_kind_), static_cast<QWidget*>(line_width_)})
    c->setEnabled(any);
  // Corrects the loop above for two commands that need both a document and a binder.
  action(QStringLiteral("FileLoadItem"))->setEnabled(any && binder_on_);
  action(QStringLiteral("BinderItem"))->setEnabled(any && binder_on_);
  action(QStringLiteral("PaintItem"))->setEnabled(false);
  // Undo and redo start disabled here; UpdateSelectionCommands turns them on by the undo counts,
  // but returns early without an open document and then leaves them off.
  action(QStringLiteral("UndoButton"))->setEnabled(false);
  action(QStringLiteral("RedoButton"))->setEnabled(false);
  UpdateSelectionCommands();
}

// Refines the command states by edit mode, selection, clipboard and undo list of the active
// document. Without an open document it changes nothing, so the states from UpdateCommands stand.
void MainWindow::UpdateSelectionCommands() {
  EditorWindow* w = active();
  if (!w || !w->controller().DocOpen) return;
  shted::DocumentController& c = w->controller();
  // The mode is read from the checked menu entry, so SetEditMode and active_changed have to set
  // that check before they get here or refresh afterwards.
  const bool form = action(QStringLiteral("FormEditModeItem"))->isChecked();
  for (const char* n : {"GraphicFileItem", "ChartMakeItem", "N19", "N20", "N28", "ChartPutVHLineItem",
                        "ChartDelClrVHLineItem", "FreeCellMakeItem", "TextMakeItem", "FigLineItem", "FigRectItem",
                        "LineColorItem"})
    action(QString::fromLatin1(n))->setEnabled(form);
  const bool chart = c.HasChartCells();
  for (const char* n : {"ChartSetRHItem", "ChartSetCWItem", "ChartInsertRItem", "ChartInsertCItem", "ChartDeleteRItem",
                        "ChartDeleteCItem"})
    action(QString::fromLatin1(n))->setEnabled(chart);
  const int32_t sel = c.SelectionKind();
  for (const char* n : {"CutButton", "CopyButton", "DeleteItem"}) action(QString::fromLatin1(n))->setEnabled(sel > 0);
  int32_t paste = 0;
  // Without a clipboard the kind stays 0, which matches neither paste case below, so Paste is
  // disabled.
  if (c.clipboard()) {
    shted::ClipWindow cw;
    cw.doc = &c.Doc;
    cw.edit = &c.Buff;
    cw.clip = c.clipboard();
    paste = shted::ClipboardPasteKind(cw);
  }
  // Clipboard content of kind 1 needs a selection of kind 1 to go into; kind 2 needs form editing
  // instead. Kind 2 in cell editing therefore leaves Paste grey, whatever is selected.
  action(QStringLiteral("PasteButton"))->setEnabled((paste == 1 && sel == 1) || (paste == 2 && form));
  action(QStringLiteral("UndoButton"))->setEnabled(c.UndoCount() > 0);
  action(QStringLiteral("RedoButton"))->setEnabled(c.RedoCount() > 0);
  action(QStringLiteral("DataMoveTopItem"))->setEnabled(sel == 2);
  action(QStringLiteral("DataMoveBottomItem"))->setEnabled(sel == 2);
  action(QStringLiteral("PaintItem"))->setEnabled(false);
  bool picture = false;
  if (sel == 2) {
    // Judged by the first selected entry; the low byte of its DataId gives the kind of element.
    // Entries count from 1, and sel == 2 is checked before one is fetched.
    const shted::SelEntry e = c.Buff.GetEntry(1, false);
    picture = (e.DataId & 0xFF) == kCdaPicture;
  }
  action(QStringLiteral("GrpSizeSetItem"))->setEnabled(picture);
}

// Shows the attributes of the selection in toolbar 2 and the view switches in the menu. syncing_
// is set meanwhile, so a nested call returns at once and attribute_changed does not write the
// displayed values back into the document.
void MainWindow::UpdateToolbar() {
  EditorWindow* w = active();
  if (!w || !w->controller().DocOpen || syncing_) return;
  syncing_ = true;
  shted::DocumentController& c = w->controller();
  // The tool button follows the window's tool (a one-shot tool ends there).
  if (pressed_ && c.ToolMode == shted::kToolSelect) {
    pressed_->setChecked(false);
    pressed_ = nullptr;
  }
  const CdaCellAttr t = c.CommonTextAttr();
  const CdaLineAttr l = c.CommonLineAttr();
  // The face is a fixed-size array that may be filled to its last byte, so strnlen bounds the
  // read. Here and in the next two lines a value not in the list gives index -1, a blank combo.
  font_->setCurrentIndex(font_->findText(to_qt(std::string(t.face, strnlen(t.face, sizeof t.face)))));
  // A size of 95 is looked up as "9.5pt" and 100 as "10pt"; the spacing keeps its zero, so 100
  // becomes "10.0pt" there.
  size_->setCurrentIndex(size_->findText(tenths_text(t.size, false)));
  pitch_->setCurrentIndex(pitch_->findText(tenths_text(t.spacing, true)));
  bold_->setChecked(t.style & 1);
  italic_->setChecked(t.style & 2);
  underline_->setChecked(t.style & 4);
  // A value outside 0 to 3 leaves all four alignment buttons off.
  for (int i = 0; i < 4; ++i) align_[i]->setChecked(t.h_align == i);
  // The guide line is kind 10 in the document but entry 0 in the combo; kinds 1 to 6 are their own
  // entry and anything else shows blank. attribute_changed makes the reverse step.
  line_kind_->setCurrentIndex(l.kind == 10 ? 0 : (l.kind >= 1 && l.kind <= 6) ? l.kind : -1);
  line_width_->setCurrentIndex(line_width_->findText(tenths_text(l.width, true)));
  action(QStringLiteral("GridItem"))->setChecked(c.GridOn);
  action(QStringLiteral("CenterLineItem"))->setChecked(c.CentreLineOn);
  action(QStringLiteral("MeasureItem"))->setChecked(c.RulersOn);
  syncing_ = false;
}

// Panel 1 the paper ("A4縦(297×210mm)"), 2 the page ("1/3ページ"); the
// coordinates and the prompt as the window gives them.
QString MainWindow::status_text(EditorWindow& w, int32_t panel) {
  shted::DocumentController& c = w.controller();
  if (c.DocOpen && panel == 1) {
    std::string name;
    shted::PaperSizeName(c.DocInfo.paper, c.DocInfo.landscape, name);
    // The paper size is stored in tenths of a millimetre and cut to whole ones: 2970 and 2100 show
    // as 297×210, height first.
    return to_qt(name) + QStringLiteral("(%1×%2mm)").arg(c.DocInfo.paper_height / 10).arg(c.DocInfo.paper_width / 10);
  }
  if (c.DocOpen && panel == 2) return QStringLiteral("%1/%2ページ").arg(c.CurrentPage()).arg(c.PageCount());
  // Reached for panels 3 and 4, and for 1 and 2 while the window has no open document. status is
  // indexed by the panel number from 1.
  return to_qt(w.status[panel]);
}

void MainWindow::UpdateStatus() {
  EditorWindow* w = active();
  if (!w) return;
  for (int i = 0; i < 4; ++i) panels_[i]->setText(status_text(*w, i + 1));
}

// Sends one attribute from toolbar 2 to the selection. The records start zeroed and only the field
// belonging to number is filled; the number goes along to the controller to say which field
// counts.
void MainWindow::attribute_changed(int32_t number) {
  EditorWindow* w = active();
  if (!w || syncing_) return;
  shted::DocumentController& c = w->controller();
  CdaCellAttr t{};
  CdaLineAttr l{};
  switch (number) {
    case 0: {
      const std::string f = font_->currentIndex() >= 0 ? from_qt(font_->currentText()) : std::string();
      // Copies at most one byte less than the field, and since t was zeroed the last byte stays
      // the terminator. With no face chosen the name is empty.
      std::strncpy(t.face, f.c_str(), sizeof t.face - 1);
      break;
    }
    // Bold is 1, italic 2 and underline 4, the same bits UpdateToolbar tests: bold with underline
    // gives 5.
    case 1: t.style = (bold_->isChecked() ? 1 : 0) | (italic_->isChecked() ? 2 : 0) | (underline_->isChecked() ? 4 : 0); break;
    case 3:
      for (int i = 0; i < 4; ++i)
        if (align_[i]->isChecked()) t.h_align = static_cast<uint8_t>(i);
      break;
    // The size goes back to tenths of a point, "9.5pt" as 95; without a chosen entry it is 0.
    case 6: t.size = static_cast<uint16_t>(size_->currentIndex() >= 0 ? tenths(size_->currentText()) : 0); break;
    case 7: t.spacing = static_cast<uint16_t>(pitch_->currentIndex() >= 0 ? tenths(pitch_->currentText()) : 0); break;
    case 15: {
      const int i = line_kind_->currentIndex();
      // Entry 0 goes back to kind 10, entries 1 to 6 stay as they are, and a blank combo (-1)
      // gives 0.
      l.kind = static_cast<uint8_t>(i == 0 ? 10 : i > 0 ? i : 0);
      break;
    }
    case 16:
      l.width = static_cast<uint16_t>(line_width_->currentIndex() >= 0 ? tenths(line_width_->currentText()) : 0);
      break;
    default: return;
  }
  // Numbers from 15 up are line attributes and travel in l, the lower ones are text attributes in
  // t; a new number has to fall on the right side of this limit.
  if (number >= 15)
    c.SetLineAttribute(number, l);
  else
    c.SetTextAttribute(number, t);
  UpdateSelectionCommands();
}

void MainWindow::CellDisplayCheck() {
  SetToolMode(shted::kToolSelect);
  QAction* a = action(QStringLiteral("CellDispCheckItem"));
  // A checkable action has changed its state before triggered is emitted, so this is already the
  // new setting.
  const bool on = a->isChecked();
  ui_->beep();
  const QString text = on ? QStringLiteral("セル表示桁のチェックを有効にします.\r\nセルに収まりきらなかった文字(数値)には取り消し線が表示されます.")
                          : QStringLiteral("セル表示桁のチェックを無効にします.\r\nセルに収まりきらなかった文字(数値)もそのまま表示されます.");
  ui_->message_box(from_qt(text), shted::BoxKind::kInformation, shted::Buttons::kOk);
  // The constructor reads this value back at the next start. If it cannot be written the user is
  // told, and the check mark keeps its new state for this run.
  if (!qor::ini::write_string(settings_file(), "USRINF", "CELLDISP", on ? "1" : "0"))
    shted::ShowErrorMessage(*ui_, from_qt(QStringLiteral("設定ファイル ")) + form_root_ +
                                      from_qt(QStringLiteral("\\FORMTOOL.INI に書き込めません。")));
  // The active page is redrawn at once, so that the strike-through announced in the message
  // appears or goes.
  if (EditorWindow* w = active()) w->controller().RedrawPage(true);
  UpdateSelectionCommands();
}

void MainWindow::GridSettings() {
  EditorWindow* w = active();
  if (!w) return;
  shted::DocumentController& c = w->controller();
  // The dialog works on a model filled with the current pitch; the document gets the new value
  // only when RunLength reports success, so a cancel leaves the grid alone.
  shted::LengthModel m(shted::LengthModel::kGridPitch);
  m.SetValue(c.GridPitch);
  if (c.win().RunLength(m)) c.SetGridPitch(m.GetValue());
  UpdateSelectionCommands();
}

// ------------------------------------------------------------ documents

int32_t MainWindow::OpenDocument(const std::string& file, const std::string& caption) {
  SetToolMode(shted::kToolSelect);
  CdaDoc doc{};
  // The number of windows already open goes in along with the file. The answer is 0 when doc was
  // filled; any other value is passed back to the caller, and no window is made.
  const int32_t r =
      shted::OpenSheetDocument(*ui_, static_cast<int32_t>(area_->subWindowList().size()), file, doc);
  if (r == 0) {
    auto* w = new EditorWindow(*this, clock_);
    QMdiSubWindow* s = area_->addSubWindow(w);
    // Closing the frame deletes it together with the document window inside, so pointers to either
    // must not be kept past a close.
    s->setAttribute(Qt::WA_DeleteOnClose);
    s->resize(std::min(area_->width(), 900), std::min(area_->height(), 700));
    shted::DocumentController& c = w->controller();
    // The document is attached before the window is shown and made active, so that the updates set
    // off by the activation find an open document.
    c.AttachDocument(doc, file);
    c.SetCaption(caption);
    c.FormEdit = 0;
    s->show();
    area_->setActiveSubWindow(s);
    c.LayoutView();
    // Called directly as well, because the activation signal may already have come while the
    // window was being added, before the document was attached.
    active_changed();
    // Keys typed next go to the paper (a character opens the cell editor).
    if (QWidget* paper = w->findChild<QWidget*>(QStringLiteral("DocPaintBox"))) paper->setFocus();
  }
  // Also done after a failed open, so the user sees the window the error belongs to.
  BringToFront();
  return r;
}

void MainWindow::BringToFront() {
  // raise and activateWindow do not restore a minimized window, so that has to come first.
  if (isMinimized()) showNormal();
  raise();
  activateWindow();
}

// Takes the binder at path into use, or turns the binder commands off when there is none. Later
// calls of UpdateCommands rely on binder_on_; the three actions are set here too, so that a change
// of binder shows without one.
void MainWindow::UseBinder(const std::string& path) {
  binder_on_ = shted::TOpenBinderDlg::BinderExists(path);
  if (binder_on_) binder_.SetBinder(*ui_, path);
  action(QStringLiteral("FileOpenItem"))->setEnabled(binder_on_);
  const bool any = !area_->subWindowList().isEmpty();
  action(QStringLiteral("FileLoadItem"))->setEnabled(binder_on_ && any);
  action(QStringLiteral("BinderItem"))->setEnabled(binder_on_ && any);
}

void MainWindow::closeEvent(QCloseEvent* e) {
  // Every window's close query first, in turn; a Cancel keeps them all.
  const std::vector<EditorWindow*> docs = documents();
  // All windows are asked before any is closed. If the third of three says Cancel, the first two
  // are still open and untouched by the close.
  for (EditorWindow* w : docs) {
    if (!w->controller().CloseQuery()) {
      e->ignore();
      return;
    }
  }
  // The walk uses the list taken above, not the MDI area's, which shrinks as windows close. Each
  // document is closed through its controller before its frame goes.
  for (auto it = docs.rbegin(); it != docs.rend(); ++it) {
    (*it)->controller().CloseDocument();
    QMdiSubWindow* s = qobject_cast<QMdiSubWindow*>((*it)->parentWidget());
    if (s) s->close();
  }
  e->accept();
}

}  // namespace shteditr
