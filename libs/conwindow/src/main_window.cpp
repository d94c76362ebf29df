// The host's window: the view beside the console, the console's socket
// read on a thread of its own, and the run of the host's work beside the
// window's event loop.
#include <sys/socket.h>
#include <unistd.h>

#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>

#include "console_widget.h"
#include "conwindow/conwindow.h"
#include "view_widget.h"
#include "y4conlib/window_link.h"

namespace conwindow {

namespace link = qor::con::link;

namespace {

class MainWindow : public QMainWindow {
 public:
  MainWindow(const QString& title, std::function<void()> on_close) : on_close_(std::move(on_close)) {
    setWindowTitle(title);
    auto* central = new QWidget(this);
    auto* row = new QHBoxLayout(central);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    view_box_ = new QWidget(central);
    auto* column = new QVBoxLayout(view_box_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    view_ = new ViewWidget([this](double x, double y, double r, bool shift) { send_pick(x, y, r, shift); },
                           [this] { send_keys(ConsoleWidget::click_bytes(2, 0, 0)); },
                           [this](double x, double y) { send_move(x, y); }, view_box_);
    // Under the view: the button that shows the paper whole.
    bar_ = new QWidget(view_box_);
    auto* tools = new QHBoxLayout(bar_);
    tools->setContentsMargins(2, 2, 2, 2);
    auto* fit = new QToolButton(bar_);
    fit->setObjectName(QStringLiteral("fitButton"));
    fit->setText(QStringLiteral("全体表示"));
    fit->setToolTip(QStringLiteral("用紙全体を表示 (Ctrl+Home)"));
    fit->setFocusPolicy(Qt::NoFocus);
    connect(fit, &QToolButton::clicked, view_, &ViewWidget::fit);
    tools->addWidget(fit, 0, Qt::AlignTop);
    tools->addStretch(1);
    column->addWidget(view_, 1);
    column->addWidget(bar_, 0);
    console_ = new ConsoleWidget([this](const std::string& b) { send_keys(b); }, central);
    row->addWidget(view_box_, 1);
    row->addWidget(console_, 0, Qt::AlignTop | Qt::AlignLeft);
    view_box_->hide();
    setCentralWidget(central);
    console_->setFixedSize(console_->sizeHint());
    console_->setFocus();
    // Ctrl+Home is no key of the console's: the window takes it.
    auto* whole = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Home), this);
    whole->setContext(Qt::WindowShortcut);
    connect(whole, &QShortcut::activated, view_, &ViewWidget::fit);
    auto* timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, [this] {
      if (view_->refresh() && view_box_->isHidden()) show_view();
    });
    timer->start(50);
  }

  ~MainWindow() override { detach(); }

  void attach(int fd) {
    detach();
    fd_ = fd;
    QPointer<MainWindow> self(this);
    reader_ = std::thread([self, fd] {
      uint8_t type = 0;
      std::string bytes;
      while (link::receive(fd, type, bytes)) {
        if (type == link::kScreen) {
          link::Screen s;
          if (!link::decode(bytes, s)) continue;
          QMetaObject::invokeMethod(
              qApp,
              [self, s = std::move(s)]() mutable {
                if (self) self->show_screen(std::move(s));
              },
              Qt::QueuedConnection);
        } else if (type == link::kFollow) {
          const bool on = bytes == "1";
          QMetaObject::invokeMethod(
              qApp,
              [self, on] {
                if (self) self->view_->follow_pointer(on);
              },
              Qt::QueuedConnection);
        } else if (type == link::kBell) {
          QMetaObject::invokeMethod(qApp, [] { QApplication::beep(); }, Qt::QueuedConnection);
        }
      }
    });
  }

  // The host's work is ended as a stop ends it (once).
  void stop() {
    if (stopping_) return;
    stopping_ = true;
    if (on_close_) on_close_();
  }

 protected:
  void closeEvent(QCloseEvent* e) override {
    // The window stays until the host's work has ended. The person is asked
    // first: ending the task loses what it has not written; on yes the task
    // is ended as the host's stop ends it.
    e->ignore();
    if (stopping_ || asking_) return;
    asking_ = true;
    auto* box = new QMessageBox(QMessageBox::Question, windowTitle(),
                                QStringLiteral("作業中のタスクを終了しますか？\n"
                                               "タスクがまだ書き込んでいない作業は失われます。"),
                                QMessageBox::NoButton, this);
    box->setObjectName(QStringLiteral("closeQuestion"));
    QPushButton* end = box->addButton(QStringLiteral("終了する"), QMessageBox::AcceptRole);
    QPushButton* keep = box->addButton(QStringLiteral("続ける"), QMessageBox::RejectRole);
    box->setDefaultButton(keep);
    box->setEscapeButton(keep);
    box->setAttribute(Qt::WA_DeleteOnClose);
    connect(box, &QMessageBox::finished, this, [this, box, end] {
      asking_ = false;
      if (box->clickedButton() == end) stop();
    });
    box->open();
  }

 private:
  void show_screen(link::Screen s) {
    console_->show_screen(std::move(s));
    const QSize was = console_->size(), now = console_->sizeHint();
    if (now != was) {  // the view keeps its size
      console_->setFixedSize(now);
      resize(width() + now.width() - was.width(), std::max(height(), now.height()));
    }
  }

  // The view shown at first at the size the host made it, kept inside the
  // screen beside the console (the view then made the size it got).
  void show_view() {
    view_box_->show();
    QSize want = view_->sizeHint();
    const int bar = bar_->sizeHint().height();
    if (const QScreen* screen = this->screen()) {
      const QRect room = screen->availableGeometry();
      const QSize frame = frameGeometry().size() - geometry().size();
      want = want.boundedTo(QSize(room.width() - frame.width() - console_->width(),
                                  room.height() - frame.height() - bar));
    }
    // The bar takes what the console is higher than the view, so that the
    // view starts at the size it was made.
    bar_->setFixedHeight(std::max(bar, console_->height() - want.height()));
    view_->setMinimumSize(want);
    layout()->activate();
    resize(want.width() + console_->width(), std::max(console_->height(), want.height() + bar_->height()));
    view_->setMinimumSize(64, 64);
    if (const QScreen* screen = this->screen()) {  // inside the screen
      const QRect room = screen->availableGeometry();
      QRect at = frameGeometry();
      at.moveRight(std::min(at.right(), room.right()));
      at.moveBottom(std::min(at.bottom(), room.bottom()));
      at.moveLeft(std::max(at.left(), room.left()));
      at.moveTop(std::max(at.top(), room.top()));
      move(at.topLeft());
    }
  }

  void send_keys(const std::string& b) {
    std::lock_guard lk(mu_);
    if (fd_ >= 0) link::send(fd_, link::kKeys, b);
  }

  void send_pick(double x, double y, double r, bool shift) {
    std::lock_guard lk(mu_);
    if (fd_ >= 0) link::send(fd_, link::kPick, link::encode(link::Pick{x, y, r, shift}));
  }

  void send_move(double x, double y) {
    std::lock_guard lk(mu_);
    if (fd_ >= 0) link::send(fd_, link::kMove, link::encode(link::Pick{x, y, 0, false}));
  }

  void detach() {
    if (fd_ < 0) return;
    ::shutdown(fd_, SHUT_RDWR);
    if (reader_.joinable()) reader_.join();
    ::close(fd_);
    fd_ = -1;
  }

  std::function<void()> on_close_;
  bool asking_ = false, stopping_ = false;
  QWidget* view_box_ = nullptr;  // the view and the bar under it
  QWidget* bar_ = nullptr;
  ViewWidget* view_ = nullptr;
  ConsoleWidget* console_ = nullptr;
  std::mutex mu_;
  int fd_ = -1;
  std::thread reader_;
};

QPointer<MainWindow> g_window;

// A window destroyed from outside (by the window manager or a tool, with no
// close asked first) cannot be shown again: the host stops as SIGTERM stops
// it, so that neither it nor its task goes on without a window.
class DestroyWatch : public QAbstractNativeEventFilter {
 public:
  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t" || !g_window) return false;
    const auto* ev = static_cast<const xcb_generic_event_t*>(message);
    if ((ev->response_type & 0x7F) != XCB_DESTROY_NOTIFY) return false;
    const auto* d = static_cast<const xcb_destroy_notify_event_t*>(message);
    if (d->window != xcb_window_t(g_window->winId())) return false;
    QPointer<MainWindow> w = g_window;
    QMetaObject::invokeMethod(
        qApp,
        [w] {
          if (w) w->stop();
        },
        Qt::QueuedConnection);
    return false;
  }
};

}  // namespace

}  // namespace conwindow

using conwindow::MainWindow;
using conwindow::g_window;
using conwindow::DestroyWatch;

void conwindow_attach_console(int fd) {
  QMetaObject::invokeMethod(
      qApp,
      [fd] {
        if (g_window) g_window->attach(fd);
        else ::close(fd);
      },
      Qt::QueuedConnection);
}

int conwindow_run(const char* title, int (*body)(void*), void* arg, void (*on_close)(void)) {
  static int argc = 1;
  static char name[] = "qorhost";
  static char* argv[] = {name, nullptr};
  QApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  MainWindow w(QString::fromUtf8(title ? title : ""), [on_close] {
    if (on_close) on_close();
  });
  g_window = &w;
  DestroyWatch watch;
  app.installNativeEventFilter(&watch);
  w.show();
  std::atomic<int> rc{0};
  std::thread worker([&] {
    rc = body ? body(arg) : 0;
    // exit, not quit: quit would ask the window to close, which stops the host
    QMetaObject::invokeMethod(&app, [] { QApplication::exit(0); }, Qt::QueuedConnection);
  });
  QApplication::exec();
  worker.join();
  app.removeNativeEventFilter(&watch);
  g_window = nullptr;
  return rc;
}
