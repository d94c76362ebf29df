// The document window: rulers, scroll area, paper with its backing image,
// the cell editor and the dialogs over the controller.
#include "shteditr_qt/document_window.h"

#include <cairo.h>

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDialog>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "qcore/text.h"
#include "shteditr_qt/dialogs.h"
#include "y4shtgfx/port.h"
#include "y4shtgfx/y4shtgfx.h"

namespace shtedqt {

// ------------------------------------------------------------ message boxes

void QtUi::beep() { QApplication::beep(); }

// Yes, No and Cancel are mapped by name and anything else becomes kOk, so a box with the single Ok
// button gives kOk however it is closed.
shted::Answer QtUi::message_box(const std::string& text, shted::BoxKind kind, shted::Buttons buttons) {
  QMessageBox box(owner_);
  box.setWindowTitle(QStringLiteral("SHTEDITR"));
  box.setText(to_qt(text));
  box.setIcon(kind == shted::BoxKind::kError     ? QMessageBox::Critical
              : kind == shted::BoxKind::kWarning ? QMessageBox::Warning
                                                 : QMessageBox::Information);
  switch (buttons) {
    case shted::Buttons::kOk: box.setStandardButtons(QMessageBox::Ok); break;
    case shted::Buttons::kYesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case shted::Buttons::kYesNoCancel:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
      break;
  }
  switch (box.exec()) {
    case QMessageBox::Yes: return shted::Answer::kYes;
    case QMessageBox::No: return shted::Answer::kNo;
    case QMessageBox::Cancel: return shted::Answer::kCancel;
    default: return shted::Answer::kOk;
  }
}

// ------------------------------------------------- an image the port draws

// A raster image shared by Qt (to show) and the sheet graphics (to draw).
class DrawImage {
 public:
  // Replaces the image and everything built on it. The port draws on the surface and the surface
  // points into the image's memory, so they are torn down in that order before the image is
  // replaced. Pointers got from port() earlier are invalid afterwards.
  void resize(int w, int h) {
    port_.reset();
    if (surface_) cairo_surface_destroy(surface_), surface_ = nullptr;
    // A size of 0 by 0 becomes 1 by 1, because an empty QImage has no pixel memory to hand to the
    // surface.
    image_ = QImage(std::max(w, 1), std::max(h, 1), QImage::Format_ARGB32_Premultiplied);
    image_.fill(Qt::white);
    // The surface does not own these pixels; it draws straight into the image's memory with the
    // image's own line length. The image must therefore keep this buffer as long as the surface
    // lives.
    surface_ = cairo_image_surface_create_for_data(image_.bits(), CAIRO_FORMAT_ARGB32, image_.width(),
                                                   image_.height(), static_cast<int>(image_.bytesPerLine()));
    port_ = shtgfx::CairoPort::on_image_surface(surface_);
  }
  ~DrawImage() {
    port_.reset();
    if (surface_) cairo_surface_destroy(surface_);
  }
  shtgfx::Port* port() { return port_.get(); }
  const QImage& image() {
    // Drawing may still be pending in cairo, so it is flushed before Qt reads the same pixels.
    if (surface_) cairo_surface_flush(surface_);
    return image_;
  }
  void changed() {
    // Tells cairo that the pixels may have changed outside the surface, so that it drops what it
    // has cached of them.
    if (surface_) cairo_surface_mark_dirty(surface_);
  }

 private:
  QImage image_;
  cairo_surface_t* surface_ = nullptr;
  std::unique_ptr<shtgfx::CairoPort> port_;
};

// ------------------------------------------------------------------ rulers

class RulerWidget : public QWidget {
 public:
  RulerWidget(DocumentWindow* w, bool horizontal) : QWidget(w), w_(w), horizontal_(horizontal) {
    setObjectName(horizontal ? QStringLiteral("HJPaintBox") : QStringLiteral("VJPaintBox"));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), palette().button());
    shted::DocumentController& c = w_->controller();
    if (!c.DocOpen) return;
    QWidget* paper = reinterpret_cast<QWidget*>(w_->paper());
    // The paper's origin in the ruler's own coordinates, which follows the scroll position. With
    // the scroll area at 25, the paper 10 into its contents, 30 scrolled and the ruler at 20, x is
    // 25 + 10 - 30 - 20 = -15.
    QPoint at = paper->mapTo(w_, QPoint(0, 0)) - pos();
    int32_t length = horizontal_ ? c.Layout.width : c.Layout.height;
    int32_t across = horizontal_ ? height() : width();
    DrawImage img;
    // The scale gets 3 dots more than the paper along its length. The drawing calls are given the
    // same 3, and the image is placed 3 dots before the paper's origin to make up for them: at -18
    // for an origin of -15.
    img.resize(horizontal_ ? length + 3 : across, horizontal_ ? across : length + 3);
    if (!img.port()) return;
    if (horizontal_)
      GDrawHMeasure(img.port(), 0, c.Zoom, across, length + 3, 3, 0, c.DocInfo.paper_width);
    else
      GDrawVMeasure(img.port(), 0, c.Zoom, length + 3, across, 3, 0, c.DocInfo.paper_height);
    if (horizontal_) p.drawImage(at.x() - 3, 0, img.image());
    else p.drawImage(0, at.y() - 3, img.image());
  }

 private:
  DocumentWindow* w_;
  bool horizontal_;
};

// ------------------------------------------------------ scroll box contents

// The scroll box's area outside the paper in the button face colour, and
// the paper's shadow: its rectangle 10 dots right and down, in grey.
class BoxWidget : public QWidget {
 public:
  BoxWidget() { setObjectName(QStringLiteral("ScrollBoxPaintBox")); }
  // In the coordinates of this widget; LayoutChanged sets it and then asks for the repaint.
  QRect shadow;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), palette().button());
    if (!shadow.isEmpty()) p.fillRect(shadow, Qt::gray);
  }
};

// ------------------------------------------------------------------- paper

class PaperWidget : public QWidget {
 public:
  PaperWidget(QWidget* parent, DocumentWindow* w) : QWidget(parent), w_(w) {
    setObjectName(QStringLiteral("DocPaintBox"));
    // Without tracking, Qt reports moves just while a button is held, and the interaction would
    // not see the pointer hover.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // Qt need not clear the background first, since the image has the paper's size and covers the
    // whole widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_InputMethodEnabled);
  }
  DrawImage image;

 protected:
  // Copies the finished image and draws nothing of the page itself, so a change shows up once it
  // has been drawn into the image and update() was called.
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.drawImage(0, 0, image.image());
  }
  static shted::Modifiers mods(Qt::KeyboardModifiers m) {
    return {(m & Qt::ShiftModifier) != 0, (m & Qt::ControlModifier) != 0, (m & Qt::AltModifier) != 0};
  }
  void mousePressEvent(QMouseEvent* e) override {
    if (e->button() != Qt::LeftButton) return;
    // An open cell editor loses the focus here at the latest, and commits its text before the
    // interaction handles the press.
    setFocus();
    QPoint p = e->position().toPoint();
    w_->interaction().MouseDown(p.x(), p.y(), mods(e->modifiers()));
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    QPoint p = e->position().toPoint();
    w_->interaction().MouseMove(p.x(), p.y(), mods(e->modifiers()));
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    if (e->button() != Qt::LeftButton) return;
    QPoint p = e->position().toPoint();
    // The click comes before the release; a double click's release
    // gives no click.
    if (!after_double_) w_->interaction().Click();
    // Good for one release: the next plain click is reported again.
    after_double_ = false;
    w_->interaction().MouseUp(p.x(), p.y(), mods(e->modifiers()));
  }
  // Qt delivers press, release, double click, release. The interaction thus sees MouseDown, Click,
  // MouseUp, DoubleClick, MouseDown, MouseUp, with no second Click.
  void mouseDoubleClickEvent(QMouseEvent* e) override {
    if (e->button() != Qt::LeftButton) return;
    QPoint p = e->position().toPoint();
    w_->interaction().DoubleClick();
    w_->interaction().MouseDown(p.x(), p.y(), mods(e->modifiers()));  // swallowed
    after_double_ = true;
  }
  // Zero stands for a key without a code here; both callers then skip KeyDown or KeyUp, and a
  // printable character still arrives by KeyPress.
  static int32_t key_code(int key) {
    switch (key) {
      case Qt::Key_Tab: return shted::kKeyTab;
      case Qt::Key_Return:
      case Qt::Key_Enter: return shted::kKeyEnter;
      case Qt::Key_Escape: return shted::kKeyEscape;
      case Qt::Key_PageUp: return shted::kKeyPageUp;
      case Qt::Key_PageDown: return shted::kKeyPageDown;
      case Qt::Key_Left: return shted::kKeyLeft;
      case Qt::Key_Up: return shted::kKeyUp;
      case Qt::Key_Right: return shted::kKeyRight;
      case Qt::Key_Down: return shted::kKeyDown;
      case Qt::Key_Insert: return shted::kKeyInsert;
      case Qt::Key_Delete: return shted::kKeyDelete;
      default: return 0;
    }
  }
  // QWidget::event uses Tab to move the focus before keyPressEvent is called, so the key has to be
  // caught here. The press is swallowed and the release is what reaches the interaction.
  bool event(QEvent* e) override {
    // Tab moves between cells, not the focus.
    if (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) {
      auto* k = static_cast<QKeyEvent*>(e);
      if (k->key() == Qt::Key_Tab) {
        if (e->type() == QEvent::KeyRelease) w_->interaction().KeyUp(shted::kKeyTab, mods(k->modifiers()));
        return true;
      }
    }
    return QWidget::event(e);
  }
  void keyPressEvent(QKeyEvent* e) override {
    if (int32_t k = key_code(e->key())) w_->interaction().KeyDown(k, mods(e->modifiers()));
    QString t = e->text();
    // Characters below 0x20 are left out, so Enter, whose text is a carriage return, goes out as
    // KeyDown alone. Combinations with Ctrl are not typed text either.
    if (!t.isEmpty() && t.at(0).unicode() >= 0x20 && !(e->modifiers() & Qt::ControlModifier))
      w_->interaction().KeyPress(from_qt(t));
  }
  void keyReleaseEvent(QKeyEvent* e) override {
    if (int32_t k = key_code(e->key())) w_->interaction().KeyUp(k, mods(e->modifiers()));
  }
  // Text an input method composed: the cell editor opens empty and takes
  // it, as after the input method's key.
  void inputMethodEvent(QInputMethodEvent* e) override {
    // An event with neither composed nor committed text must not open the editor.
    if (e->commitString().isEmpty() && e->preeditString().isEmpty()) return;
    w_->interaction().KeyDown(shted::kKeyProcess, {});
    // KeyDown may have opened the editor, and the event is then passed on so that the composition
    // continues there. If the editor stayed hidden, the text is dropped.
    if (QLineEdit* ed = w_->cellEditor(); ed->isVisible()) QApplication::sendEvent(ed, e);
  }

 private:
  DocumentWindow* w_;
  bool after_double_ = false;
};

// ------------------------------------------------------------ cell editor

class CellLineEdit : public QLineEdit {
 public:
  CellLineEdit(QWidget* parent, shted::CellEditModel& m) : QLineEdit(parent), m_(m) {
    setObjectName(QStringLiteral("CellEditor"));
    setFrame(false);
    hide();
    // textEdited fires for the user's edits and not for setText, so text put in by show_model or
    // ShowEditor is not reported back to the model as typing.
    connect(this, &QLineEdit::textEdited, this, [this] { m_.Typed(from_qt(text()), caret_bytes()); });
  }
  // Set by HideEditor around hide(), so that the loss of focus this causes is not taken for a
  // commit.
  bool hiding = false;

 protected:
  // The control counts characters and the model counts bytes of code page 932. With the caret
  // after "漢a" the position is 2 and the result is 3.
  int32_t caret_bytes() const { return static_cast<int32_t>(from_qt(text().left(cursorPosition())).size()); }
  // The model's selection from the control's (bytes of code page 932).
  void take_selection() {
    if (hasSelectedText()) {
      m_.SelStart = static_cast<int32_t>(from_qt(text().left(selectionStart())).size());
      m_.SelLength = static_cast<int32_t>(from_qt(selectedText()).size());
    } else {
      m_.SelStart = caret_bytes();
      m_.SelLength = 0;
    }
  }
  // The reverse conversion: the model's first SelStart bytes are turned into Qt text and their
  // length is the caret position. For "漢a" and SelStart 2 that is 1. SelStart must not lie beyond
  // the model's text, or substr throws.
  void show_model() {
    setText(to_qt(m_.Text));
    setCursorPosition(static_cast<int>(to_qt(m_.Text.substr(0, m_.SelStart)).size()));
  }
  void keyPressEvent(QKeyEvent* e) override {
    bool ctrl = e->modifiers() & Qt::ControlModifier;
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
      m_.Enter();
      return;
    }
    // The press is dropped so that QLineEdit does not delete on its own; keyReleaseEvent then has
    // the model do it once. Shift with Delete goes to QLineEdit as usual.
    if (e->key() == Qt::Key_Delete && !(e->modifiers() & Qt::ShiftModifier)) return;  // on release
    if (ctrl && (e->key() == Qt::Key_C || e->key() == Qt::Key_X)) {
      // The model works on its own selection, so the control's must be taken over before the copy
      // or cut. An empty result leaves the clipboard as it was.
      take_selection();
      std::string visible = e->key() == Qt::Key_C ? m_.CopySelection() : m_.CutSelection();
      if (!visible.empty()) QApplication::clipboard()->setText(to_qt(visible));
      if (e->key() == Qt::Key_X) show_model();
      return;
    }
    QLineEdit::keyPressEvent(e);
  }
  void keyReleaseEvent(QKeyEvent* e) override {
    if (e->key() == Qt::Key_Escape) {
      m_.Escape();
      return;
    }
    if (e->key() == Qt::Key_Delete && !(e->modifiers() & Qt::ShiftModifier)) {
      // The same order as for a cut: selection into the model, the change there, then text and
      // caret back into the control.
      take_selection();
      m_.DeleteKey();
      show_model();
      return;
    }
    QLineEdit::keyReleaseEvent(e);
  }
  void focusOutEvent(QFocusEvent* e) override {
    QLineEdit::focusOutEvent(e);
    // Leaving the editor commits the cell. While a modal dialog is up, such as the pop-up editor
    // or a message box, the loss of focus is temporary and the edit stays open.
    if (!hiding && isVisible() && QApplication::activeModalWidget() == nullptr) m_.Commit();
  }

 private:
  shted::CellEditModel& m_;
};

// ------------------------------------------------------------------ window

DocumentWindow::DocumentWindow(QWidget* parent, shted::Clock* clock) : QWidget(parent) {
  setWindowTitle(QStringLiteral("MDI Child"));
  // The window owns a clock just when none was passed in; a caller's clock stays the caller's.
  if (!clock) own_clock_ = std::make_unique<shted::SystemClock>(), clock = own_clock_.get();
  ui_ = std::make_unique<QtUi>(this);
  clip_ = std::make_unique<shted::WorkspaceClipboard>();
  // The controller is built on the ports made above it, and the interaction on the controller. The
  // members are declared in this order, so they are destroyed in reverse and neither outlives what
  // it was built on.
  c_ = std::make_unique<shted::DocumentController>(*this, *ui_, *clock, clip_.get());
  in_ = std::make_unique<shted::Interaction>(*c_);
  hruler_ = new RulerWidget(this, true);
  vruler_ = new RulerWidget(this, false);
  scroll_ = new QScrollArea(this);
  scroll_->setObjectName(QStringLiteral("ScrollBox1"));
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setBackgroundRole(QPalette::Button);
  host_ = new BoxWidget;
  scroll_->setWidget(host_);
  paper_ = new PaperWidget(host_, this);
  // The editor is a child of the viewport and not of the paper, so its position is in viewport
  // coordinates and scrolling the contents does not carry it along.
  editor_ = new CellLineEdit(scroll_->viewport(), c_->CellEditor);
  // The rulers lie outside the scroll area, so nothing repaints them on scrolling unless they are
  // told.
  connect(scroll_->horizontalScrollBar(), &QScrollBar::valueChanged, hruler_, qOverload<>(&QWidget::update));
  connect(scroll_->verticalScrollBar(), &QScrollBar::valueChanged, vruler_, qOverload<>(&QWidget::update));
  resize(900, 700);
  hruler_->hide();
  vruler_->hide();
}

DocumentWindow::~DocumentWindow() {
  // Both are cleared before CloseDocument, so that closing cannot go through the editor's view or
  // draw by the paper image's port while the window is being taken down.
  c_->CellEditor.View = nullptr;
  c_->Buff.Canvas = nullptr;
  c_->CloseDocument();
}

// The controller reports success as 0. The rulers are switched on after that, so a failed open
// leaves them as they were.
bool DocumentWindow::Open(const std::string& path, const std::string& caption) {
  if (c_->OpenDocument(path, caption) != 0) return false;
  c_->SetRulers(true);
  return true;
}

QLineEdit* DocumentWindow::cellEditor() { return editor_; }
const QImage& DocumentWindow::pageImage() const { return paper_->image.image(); }

// The scroll area's right and bottom edges stay put whether the rulers show or not. In a window of
// 900 by 700 it spans 25 to 893 with rulers and 5 to 893 without, and ends at 674 down in both
// cases.
void DocumentWindow::place() {
  const int ruler = 20;
  bool rulers = c_->RulersOn;
  hruler_->setVisible(rulers);
  vruler_->setVisible(rulers);
  if (rulers) {
    hruler_->setGeometry(ruler, 0, width() - ruler, ruler);
    vruler_->setGeometry(0, ruler, ruler, height() - ruler);
    scroll_->setGeometry(ruler + 5, ruler + 5, width() - ruler - 12, height() - ruler - 31);
  } else {
    scroll_->setGeometry(5, 5, width() - 12, height() - 31);
  }
}

void DocumentWindow::resizeEvent(QResizeEvent*) {
  // The scroll area gets its new size first, because ViewportSize reports that size to the
  // controller.
  place();
  if (c_->DocOpen) c_->LayoutView();
}

// CloseQuery can veto the close, and then the document must stay open too. CloseDocument therefore
// runs after the answer.
void DocumentWindow::closeEvent(QCloseEvent* e) {
  if (!c_->CloseQuery()) {
    e->ignore();
    return;
  }
  c_->CloseDocument();
  e->accept();
}

void DocumentWindow::ViewportSize(int32_t& w, int32_t& h) {
  // The size of the whole scroll area, not of its viewport, so the figure does not change when
  // scroll bars appear.
  w = scroll_->width();
  h = scroll_->height();
}

void DocumentWindow::ScrollPos(int32_t& x, int32_t& y) {
  x = scroll_->horizontalScrollBar()->value();
  y = scroll_->verticalScrollBar()->value();
}

void DocumentWindow::ScrollTo(int32_t x, int32_t y) {
  // Qt limits the value to the bar's range, which depends on the size LayoutChanged gave the
  // contents; a target beyond the end stops at the end.
  scroll_->horizontalScrollBar()->setValue(x);
  scroll_->verticalScrollBar()->setValue(y);
}

void DocumentWindow::LayoutChanged() {
  place();
  const shted::PaperLayout& l = c_->Layout;
  QSize view = scroll_->viewport()->size();
  // The contents fill at least the viewport, and otherwise leave 10 dots right and below for the
  // shadow. A paper 800 wide at 10 needs 820, so a viewport of 868 gives 868.
  host_->resize(std::max(view.width(), l.left + l.width + 10), std::max(view.height(), l.top + l.height + 10));
  paper_->setGeometry(l.left, l.top, l.width, l.height);
  host_->shadow = QRect(l.left + 10, l.top + 10, l.width, l.height);
  host_->update();
  // Resizing the image destroys the port that Canvas points to, so Canvas is cleared before and
  // set to the new port after.
  c_->Buff.Canvas = nullptr;
  paper_->image.resize(l.width, l.height);
  c_->Buff.Canvas = paper_->image.port();
  c_->CellEditor.SetBoxOrigin({l.left, l.top});
  // The new image is blank white, so the page has to be drawn into it again.
  PageChanged();
  hruler_->update();
  vruler_->update();
}

// Draws the whole page into the image anew and then schedules the repaint. Without a port the
// drawing is skipped.
void DocumentWindow::PageChanged() {
  if (shtgfx::Port* port = paper_->image.port()) {
    c_->PaintPage(*port);
    paper_->image.changed();
  }
  paper_->update();
}

// The page is not drawn again; the paper is just shown anew from its image as it stands.
void DocumentWindow::MarksChanged() { paper_->update(); }

void DocumentWindow::SetTitle(const std::string& title) { setWindowTitle(to_qt(title)); }

void DocumentWindow::SetStatus(int32_t panel, const std::string& text) {
  // A panel number outside 0 to 4 is ignored, as it would index beyond the array.
  if (panel >= 0 && panel < 5) status[panel] = text;
}

void DocumentWindow::SetCursor(int32_t cursor) {
  Qt::CursorShape shape = Qt::ArrowCursor;
  switch (cursor) {
    case shted::kCursorMove: shape = Qt::SizeAllCursor; break;
    case shted::kCursorPen: shape = Qt::PointingHandCursor; break;
    case shted::kCursorEraser: shape = Qt::ForbiddenCursor; break;
    case shted::kCursorSizeNS: shape = Qt::SizeVerCursor; break;
    case shted::kCursorSizeWE: shape = Qt::SizeHorCursor; break;
    case shted::kCursorSizeNWSE: shape = Qt::SizeFDiagCursor; break;
    case shted::kCursorSizeNESW: shape = Qt::SizeBDiagCursor; break;
    case shted::kCursorSplitH: shape = Qt::SplitHCursor; break;
    case shted::kCursorSplitV: shape = Qt::SplitVCursor; break;
    case shted::kCursorCross: shape = Qt::CrossCursor; break;
    default: break;
  }
  paper_->setCursor(shape);
}

void DocumentWindow::SetHint(const std::string& hint) { paper_->setToolTip(to_qt(hint)); }

// The argument is not used: place() reads the controller's RulersOn, which must hold the new state
// by the time of this call.
void DocumentWindow::ShowRulers(bool) { place(); }

void DocumentWindow::ShowEditor(int32_t left, int32_t top, int32_t width, int32_t height, const std::string& text,
                                const std::string& face, int32_t size_pt) {
  QFont f(to_qt(face));
  // Qt rejects a point size of 0 or less, so the smallest used is 1.
  f.setPointSize(std::max(size_pt, 1));
  editor_->setFont(f);
  editor_->setGeometry(left, top, std::max(width, 4), std::max(height, 4));
  editor_->setText(to_qt(text));
  editor_->show();
  editor_->raise();
  // The focus is set after show(), since a hidden widget does not take it at once. The caret then
  // goes to the end with nothing selected.
  editor_->setFocus();
  editor_->end(false);
}

void DocumentWindow::HideEditor() {
  // The flag covers the hiding and the move of the focus to the paper, where the next keys go to
  // the interaction. It is cleared after both, so later focus losses commit again.
  editor_->hiding = true;
  editor_->hide();
  paper_->setFocus();
  editor_->hiding = false;
  PageChanged();
}

// The text is edited in a copy: a cancelled dialog leaves the caller's text alone and reports it
// as not modified.
bool DocumentWindow::PopupEdit(std::string& text, bool& modified) {
  QDialog d(this, Qt::Dialog | Qt::WindowTitleHint);
  d.setWindowTitle(QString());
  auto* edit = new QLineEdit(&d);
  edit->setObjectName(QStringLiteral("Edit"));
  QFont f(QStringLiteral("ＭＳ Ｐゴシック"));
  f.setPixelSize(15);
  edit->setFont(f);
  edit->setText(to_qt(text));
  edit->end(false);
  auto* l = new QVBoxLayout(&d);
  l->addWidget(edit);
  QObject::connect(edit, &QLineEdit::returnPressed, &d, &QDialog::accept);
  d.adjustSize();
  // Centred just above the cell.
  const shted::CellEditModel& m = c_->CellEditor;
  QPoint cell = scroll_->viewport()->mapToGlobal(QPoint(m.EditLeft, m.EditTop));
  // Half the excess width goes to each side, and the dialog's height is taken off the top. A
  // dialog 200 wide over a cell 100 wide at 300 starts at 250.
  d.move(cell.x() - (d.width() - m.EditWidth) / 2, cell.y() - d.height());
  if (d.exec() != QDialog::Accepted) {
    modified = false;
    return false;
  }
  text = from_qt(edit->text());
  // setText cleared this flag, so it is true if the user has edited the field since, even if the
  // text ended up the same.
  modified = edit->isModified();
  return true;
}

// The dialog's result is ignored, since its changes take effect in the model as they are made and
// closing it has nothing to undo.
bool DocumentWindow::RunPageEdit(shted::PageEditModel& m) {
  PageEditDialog d(m, this);
  d.exec();
  return true;
}
// The dialog is a temporary that lives until exec returns, and it works on the caller's model by
// reference. The return value tells whether it was accepted; the other dialogs below follow the
// same pattern.
bool DocumentWindow::RunPageSet(shted::PageSetModel& m) { return PageSetDialog(m, this).exec() == QDialog::Accepted; }
bool DocumentWindow::RunPaper(shted::PaperModel& m) { return PaperDialog(m, this).exec() == QDialog::Accepted; }
bool DocumentWindow::RunHeaderFooter(shted::HeaderFooterModel& m) {
  return HeaderFooterDialog(m, this).exec() == QDialog::Accepted;
}
bool DocumentWindow::RunTextFormat(shted::TextFormatModel& m, CdaDoc* doc) {
  return TextFormatDialog(m, doc, this).exec() == QDialog::Accepted;
}
bool DocumentWindow::RunColourPick(shted::ColourPickModel& m) {
  return ColourPickDialog(m, this).exec() == QDialog::Accepted;
}
bool DocumentWindow::RunTextInput(shted::TextInputModel& m) {
  return TextInputDialog(m, this).exec() == QDialog::Accepted;
}
bool DocumentWindow::RunChartMake(shted::ChartMakeModel& m) {
  return ChartMakeDialog(m, this).exec() == QDialog::Accepted;
}
bool DocumentWindow::RunLength(shted::LengthModel& m) { return LengthDialog(m, this).exec() == QDialog::Accepted; }

}  // namespace shtedqt
