// The host's window on the offscreen platform: closing it asks the person,
// then the host to stop, and the window stays until the host's work has
// ended; a screen sent over the console's socket is drawn (user-defined
// characters from their glyphs); the drawing point under a pixel; the keys
// as a terminal's bytes.
#include <sys/socket.h>
#include <unistd.h>

#include <QApplication>
#include <QMessageBox>
#include <QtTest>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <future>

#include "../src/console_widget.h"
#include "conwindow/conwindow.h"
#include "qortest_qt/grab.h"
#include "y4conlib/window_link.h"

namespace {

std::atomic<int> g_closes{0};
void count_close() { ++g_closes; }

// Runs `f` on the window's thread and gives its result.
template <class F>
auto on_gui(F f) {
  std::promise<decltype(f())> p;
  auto got = p.get_future();
  QMetaObject::invokeMethod(qApp, [&] { p.set_value(f()); }, Qt::QueuedConnection);
  return got.get();
}

QWidget* shown_window() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible()) return w;
  return nullptr;
}

struct Run {
  int sv[2] = {-1, -1};
  bool still_shown = false;
  int answered = 0, closes_after_keep = -1;
  QString picture;
};

int body(void* arg) {
  auto& r = *static_cast<Run*>(arg);
  on_gui([] { return shown_window() != nullptr; });
  conwindow_attach_console(r.sv[0]);
  // One line of the console: a title in a wide character, a user-defined
  // character with a glyph (a diagonal), the status line.
  qor::con::link::Screen s;
  s.lines = 2;
  s.columns = 10;
  s.cells.assign(20, qor::con::link::Cell{" "});
  s.cells[0] = {"\xE5\x88\x87", 2, '5', '0', true, false, 0};  // 切
  s.cells[1] = {"", 0};
  s.cells[3] = {"\xE3\x80\x93", 2, '2', '0', false, false, 0xF540};
  s.cells[4] = {"", 0};
  std::vector<std::string> rows(30, std::string(28, '.'));
  for (int i = 0; i < 28; ++i) rows[size_t(i)][size_t(i)] = '#';
  s.glyphs[0xF540] = rows;
  s.cells[10] = {"F", 1, '1', '0', false, true, 0};
  qor::con::link::send(r.sv[1], qor::con::link::kScreen, qor::con::link::encode(s));
  QThread::msleep(200);
  r.picture = on_gui([] { return qortest::save_grab(shown_window(), "console"); });
  // Closed by the person: the question asked; kept at the first answer,
  // the host asked to stop at the second, the window stays.
  for (const char16_t* answer : {u"続ける", u"終了する"}) {
    on_gui([] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->inherits("QMainWindow")) w->close();
      return 0;
    });
    bool answered = false;
    for (int i = 0; i < 100 && !answered; ++i) {
      QThread::msleep(10);
      answered = on_gui([answer] {
        for (QWidget* w : QApplication::topLevelWidgets())
          if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible())
            for (QAbstractButton* b : box->buttons())
              if (b->text() == QString::fromUtf16(answer)) {
                b->click();
                return true;
              }
        return false;
      });
    }
    r.answered += answered ? 1 : 0;
    QThread::msleep(50);
    if (r.closes_after_keep < 0) r.closes_after_keep = g_closes;
  }
  for (int i = 0; i < 100 && g_closes == 0; ++i) QThread::msleep(10);
  r.still_shown = on_gui([] { return shown_window() != nullptr; });
  return 5;
}

}  // namespace

class ConWindowTest : public QObject {
  Q_OBJECT
 private slots:
  void closingAsksTheHostToStopAndTheWindowStaysUntilItsWorkEnds() {
    Run r;
    QVERIFY(::socketpair(AF_UNIX, SOCK_STREAM, 0, r.sv) == 0);
    QCOMPARE(conwindow_run("qorhost: TEST", body, &r, count_close), 5);
    QCOMPARE(r.answered, 2);
    QCOMPARE(r.closes_after_keep, 0);
    QCOMPARE(g_closes.load(), 1);
    QVERIFY(r.still_shown);
    QVERIFY(!r.picture.isEmpty());
    QImage img(r.picture);
    QVERIFY(!img.isNull());
    // The glyph drawn in red in its two cells (columns 3 and 4, 8 pixels
    // each); the next cells are bare.
    auto red_in = [&](int x0, int x1) {
      int n = 0;
      for (int y = 0; y < 17; ++y)
        for (int x = x0; x < x1; ++x) {
          const QColor c = img.pixelColor(x, y);
          if (c.red() > 120 && c.green() < 90) ++n;
        }
      return n;
    };
    QVERIFY(red_in(24, 40) >= 8);
    QCOMPARE(red_in(40, 80), 0);
    ::close(r.sv[1]);
  }

  void thePointUnderAPixelIsItsCentreMappedBack() {
    struct Case {
      double m[9], ox, oy, px, py, x, y;
      bool ok;
    } cases[] = {
        // one unit a pixel, y up, the origin 100 pixels down
        {{1, 0, 0, 0, -1, 100, 0, 0, 1}, 0, 0, 10.5, 20.5, 10.5, 79.5, true},
        // two pixels a unit and a window origin of (5, 7)
        {{2, 0, 4, 0, -2, 300, 0, 0, 1}, 5, 7, 0.5, 0.5, 0.75, 146.25, true},
        // turned a quarter: pixel x = -y, pixel y = x
        {{0, -1, 0, 1, 0, 0, 0, 0, 1}, 0, 0, 3, 4, 4, -3, true},
        // no inverse
        {{1, 2, 0, 2, 4, 0, 0, 0, 1}, 0, 0, 1, 1, 0, 0, false},
    };
    for (const auto& c : cases) {
      double x = 0, y = 0;
      QCOMPARE(conwindow::view_point(c.m, c.ox, c.oy, c.px, c.py, x, y), c.ok);
      if (!c.ok) continue;
      QVERIFY(std::fabs(x - c.x) < 1e-12);
      QVERIFY(std::fabs(y - c.y) < 1e-12);
    }
  }

  // A zoom keeps the drawing point under the pixel where it is, with the
  // window origin anywhere, and scales the rest about it.
  void aZoomKeepsThePointUnderThePixel() {
    struct Case {
      double m[9], ox, oy, factor, px, py;
    } cases[] = {
        {{2, 0, 10, 0, -2, 300, 0, 0, 1}, 0, 0, 4, 100.5, 80.5},
        {{0.5, 0, -3, 0, -0.5, 120, 0, 0, 1}, 7, -4, 0.5, 33.5, 12.5},
    };
    for (const auto& c : cases) {
      double before_x = 0, before_y = 0, after_x = 0, after_y = 0, far_x = 0, far_y = 0;
      QVERIFY(conwindow::view_point(c.m, c.ox, c.oy, c.px, c.py, before_x, before_y));
      double m[9];
      std::copy(c.m, c.m + 9, m);
      conwindow::zoom_wmatrix(m, c.ox, c.oy, c.factor, c.px, c.py);
      QVERIFY(conwindow::view_point(m, c.ox, c.oy, c.px, c.py, after_x, after_y));
      QVERIFY(std::fabs(after_x - before_x) < 1e-9 && std::fabs(after_y - before_y) < 1e-9);
      QVERIFY(std::fabs(m[0] - c.factor * c.m[0]) < 1e-12 && std::fabs(m[4] - c.factor * c.m[4]) < 1e-12);
      // a pixel 10 to the right shows a point 10 / factor as far away
      QVERIFY(conwindow::view_point(m, c.ox, c.oy, c.px + 10, c.py, far_x, far_y));
      QVERIFY(std::fabs((far_x - after_x) - 10 / (c.factor * c.m[0])) < 1e-9);
    }
  }

  void keysAreSentAsTheTerminalSendsThem() {
    using W = conwindow::ConsoleWidget;
    struct Case {
      int key;
      Qt::KeyboardModifiers mods;
      const char* text;
      std::string bytes;
    } cases[] = {
        {Qt::Key_F6, Qt::NoModifier, "", "\033[17~"},
        {Qt::Key_F6, Qt::ShiftModifier, "", "\033[17;2~"},
        {Qt::Key_Left, Qt::ShiftModifier, "", "\033[1;2D"},
        {Qt::Key_Left, Qt::NoModifier, "", "\033[D"},
        {Qt::Key_Up, Qt::ShiftModifier, "", "\033[A"},  // no shifted form: the key itself
        {Qt::Key_Return, Qt::NoModifier, "\r", "\r"},
        {Qt::Key_Escape, Qt::NoModifier, "\033", "\033"},
        {Qt::Key_Backspace, Qt::NoModifier, "\b", "\x7f"},
        {Qt::Key_U, Qt::ControlModifier, "\x15", "\x15"},
        {Qt::Key_A, Qt::ControlModifier, "\x01", ""},  // no action
        {Qt::Key_A, Qt::NoModifier, "a", "a"},
        {0, Qt::NoModifier, "\xE7\x82\xB9", "\xE7\x82\xB9"},  // 点, as an input method gives it
    };
    for (const auto& c : cases)
      QCOMPARE(W::key_bytes(c.key, c.mods, QString::fromUtf8(c.text)), c.bytes);
    QCOMPARE(W::click_bytes(0, 4, 9), std::string("\033[<0;10;5M"));
    QCOMPARE(W::click_bytes(2, 0, 0), std::string("\033[<2;1;1M"));
  }
};

QTEST_APPLESS_MAIN(ConWindowTest)
#include "conwindow_test.moc"
