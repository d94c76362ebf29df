// The task's console in the host's window: the screen of cells the console
// sent, drawn with the IPA Gothic font; keys and clicks sent back as the
// terminal's bytes.
#pragma once

#include <QWidget>
#include <functional>
#include <string>

#include "y4conlib/window_link.h"

namespace conwindow {

class ConsoleWidget : public QWidget {
  Q_OBJECT
 public:
  // `send` takes one key's or one click's bytes.
  explicit ConsoleWidget(std::function<void(const std::string&)> send, QWidget* parent = nullptr);
  void show_screen(qor::con::link::Screen screen);
  QSize sizeHint() const override;
  // The bytes of a key as the terminal sends them; empty for a key that
  // has none.
  static std::string key_bytes(int key, Qt::KeyboardModifiers mods, const QString& text);
  // The bytes of a mouse press at a cell (button 0 left, 2 right).
  static std::string click_bytes(int button, int line, int column);

 protected:
  void paintEvent(QPaintEvent*) override;
  void keyPressEvent(QKeyEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  bool focusNextPrevChild(bool) override { return false; }  // Tab is a key of the console

 private:
  void draw_frame_char(QPainter& p, char32_t c, const QRect& r);
  std::function<void(const std::string&)> send_;
  qor::con::link::Screen screen_;
  QFont font_;
  int cw_ = 8, ch_ = 16, ascent_ = 13;
};

}  // namespace conwindow
