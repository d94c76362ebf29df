// The host's window: the view beside the console, the console's socket
// read on a thread of its own, and the run of the host's work beside the
// window's event loop.
#include <sys/socket.h>
#include <unistd.h>

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>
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
    view_ = new ViewWidget([this](double x, double y, double r, bool shift) { send_pick(x, y, r, shift); },
                           [this] { send_keys(ConsoleWidget::click_bytes(2, 0, 0)); }, central);
    console_ = new ConsoleWidget([this](const std::string& b) { send_keys(b); }, central);
    row->addWidget(view_, 0, Qt::AlignTop | Qt::AlignLeft);
    row->addWidget(console_, 0, Qt::AlignTop | Qt::AlignLeft);
    view_->hide();
    setCentralWidget(central);
    console_->setFixedSize(console_->sizeHint());
    console_->setFocus();
    auto* timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, [this] {
      if (view_->refresh() && view_->isHidden()) {
        view_->show();
        adjustSize();
      }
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
        } else if (type == link::kBell) {
          QMetaObject::invokeMethod(qApp, [] { QApplication::beep(); }, Qt::QueuedConnection);
        }
      }
    });
  }

 protected:
  void closeEvent(QCloseEvent* e) override {
    // The window stays until the host's work has ended: the task is asked
    // to end as the host's stop ends it.
    e->ignore();
    if (on_close_) on_close_();
  }

 private:
  void show_screen(link::Screen s) {
    console_->show_screen(std::move(s));
    adjustSize();
  }

  void send_keys(const std::string& b) {
    std::lock_guard lk(mu_);
    if (fd_ >= 0) link::send(fd_, link::kKeys, b);
  }

  void send_pick(double x, double y, double r, bool shift) {
    std::lock_guard lk(mu_);
    if (fd_ >= 0) link::send(fd_, link::kPick, link::encode(link::Pick{x, y, r, shift}));
  }

  void detach() {
    if (fd_ < 0) return;
    ::shutdown(fd_, SHUT_RDWR);
    if (reader_.joinable()) reader_.join();
    ::close(fd_);
    fd_ = -1;
  }

  std::function<void()> on_close_;
  ViewWidget* view_ = nullptr;
  ConsoleWidget* console_ = nullptr;
  std::mutex mu_;
  int fd_ = -1;
  std::thread reader_;
};

QPointer<MainWindow> g_window;

}  // namespace

}  // namespace conwindow

using conwindow::MainWindow;
using conwindow::g_window;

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
  w.show();
  std::atomic<int> rc{0};
  std::thread worker([&] {
    rc = body ? body(arg) : 0;
    // exit, not quit: quit would ask the window to close, which stops the host
    QMetaObject::invokeMethod(&app, [] { QApplication::exit(0); }, Qt::QueuedConnection);
  });
  QApplication::exec();
  worker.join();
  g_window = nullptr;
  return rc;
}
