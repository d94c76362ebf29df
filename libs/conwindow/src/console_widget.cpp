/*
 * Paints a console screen of character cells and turns key presses and clicks into terminal byte
 * sequences. show_screen replaces the stored screen and requests a repaint, and paintEvent draws
 * from that stored copy alone. Input goes the other way, through key_bytes or click_bytes to the
 * `send_` callback; nothing is echoed here, so typed text appears only once a new screen arrives.
 * The cell size measured in the constructor is shared by sizing, painting and the mapping of
 * clicks, which must agree.
 */
#include "console_widget.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace conwindow {

namespace {

// The console's colour digits: 0 black, 1 the default, 2 red, 3 green,
// 4 yellow, 5 blue, 6 magenta, 7 cyan, 8 white, 9 the default.
QColor colour(char d, bool back) {
  static const QColor fg[10] = {Qt::black,          Qt::black,         QColor(190, 0, 0),
                                QColor(0, 140, 0),  QColor(170, 120, 0), QColor(0, 0, 200),
                                QColor(170, 0, 170), QColor(0, 140, 160), QColor(255, 255, 255),
                                Qt::black};
  const QColor paper(250, 250, 245);
  // Anything but a digit falls back to the default colours. As a background, 0 and 9 mean paper,
  // while 1 gives black.
  if (d < '0' || d > '9') return back ? paper : Qt::black;
  if (back && (d == '0' || d == '9')) return paper;
  return fg[d - '0'];
}

// With `shift` set, an entry needs Shift held; without it, the entry matches whether Shift is held
// or not.
struct KeySeq {
  int key;
  bool shift;
  const char* bytes;
};

// The keys of the terminal's table, as an xterm sends them.
const KeySeq kKeys[] = {
    {Qt::Key_Left, true, "\033[1;2D"}, {Qt::Key_Right, true, "\033[1;2C"},
    {Qt::Key_F6, true, "\033[17;2~"},  {Qt::Key_Up, false, "\033[A"},
    {Qt::Key_Left, false, "\033[D"},   {Qt::Key_Down, false, "\033[B"},
    {Qt::Key_Right, false, "\033[C"},  {Qt::Key_PageUp, false, "\033[5~"},
    {Qt::Key_PageDown, false, "\033[6~"}, {Qt::Key_Home, false, "\033[H"},
    {Qt::Key_End, false, "\033[F"},    {Qt::Key_F2, false, "\033OQ"},
    {Qt::Key_F5, false, "\033[15~"},   {Qt::Key_F6, false, "\033[17~"},
    {Qt::Key_F8, false, "\033[19~"},   {Qt::Key_F9, false, "\033[20~"},
    {Qt::Key_F10, false, "\033[21~"},  {Qt::Key_F11, false, "\033[23~"},
    {Qt::Key_F12, false, "\033[24~"},  {Qt::Key_Return, false, "\r"},
    {Qt::Key_Enter, false, "\r"},      {Qt::Key_Tab, false, "\t"},
    {Qt::Key_Backspace, false, "\x7f"}, {Qt::Key_Escape, false, "\033"},
};

}  // namespace

ConsoleWidget::ConsoleWidget(std::function<void(const std::string&)> send, QWidget* parent)
    : QWidget(parent), send_(std::move(send)), font_(QStringLiteral("IPAGothic")) {
  font_.setPixelSize(16);
  font_.setStyleHint(QFont::Monospace);
  QFontMetrics fm(font_);
  // At least 1, because mousePressEvent divides by the cell's width and height.
  cw_ = std::max(fm.horizontalAdvance(QLatin1Char('M')), 1);
  ch_ = std::max(fm.height(), 1);
  ascent_ = fm.ascent();
  setFocusPolicy(Qt::StrongFocus);
  // Qt then no longer clears the background, so paintEvent has to fill the whole widget itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

QSize ConsoleWidget::sizeHint() const {
  const int lines = screen_.lines > 0 ? screen_.lines : 26, cols = screen_.columns > 0 ? screen_.columns : 80;
  return QSize(cols * cw_, lines * ch_);
}

void ConsoleWidget::show_screen(qor::con::link::Screen screen) {
  const bool resized = screen.lines != screen_.lines || screen.columns != screen_.columns;
  screen_ = std::move(screen);
  if (resized) {
    // sizeHint reads `screen_`, so the new screen must be stored before this.
    setFixedSize(sizeHint());
    updateGeometry();
  }
  update();
}

std::string ConsoleWidget::key_bytes(int key, Qt::KeyboardModifiers mods, const QString& text) {
  const bool shift = mods & Qt::ShiftModifier;
  // Qt reports Shift+Tab as a key of its own.
  if (key == Qt::Key_Backtab) return "\t";
  // Shift+Left finds its shifted entry, while Shift+Up has none and sends the plain Up. Ctrl and
  // Alt are not looked at here.
  for (const auto& k : kKeys)
    if (k.key == key && (shift || !k.shift)) return k.bytes;  // the shifted forms come first
  if ((mods & Qt::ControlModifier) && key == Qt::Key_U) return "\x15";
  if (mods & (Qt::ControlModifier | Qt::AltModifier)) return {};
  if (text.isEmpty()) return {};
  for (QChar c : text)
    if (c.unicode() < 0x20 || c.unicode() == 0x7F) return {};
  return text.toStdString();
}

std::string ConsoleWidget::click_bytes(int button, int line, int column) {
  return "\033[<" + std::to_string(button) + ";" + std::to_string(column + 1) + ";" + std::to_string(line + 1) + "M";
}

void ConsoleWidget::keyPressEvent(QKeyEvent* e) {
  const std::string b = key_bytes(e->key(), e->modifiers(), e->text());
  if (b.empty()) {
    // The base class ignores the event, which lets it go on to the parent widget.
    QWidget::keyPressEvent(e);
    return;
  }
  send_(b);
}

void ConsoleWidget::mousePressEvent(QMouseEvent* e) {
  setFocus();
  const int line = int(e->position().y()) / ch_, col = int(e->position().x()) / cw_;
  if (e->button() == Qt::LeftButton) send_(click_bytes(0, line, col));
  else if (e->button() == Qt::RightButton) send_(click_bytes(2, line, col));
}

// Box-drawing characters of the frames drawn as lines through the cell.
void ConsoleWidget::draw_frame_char(QPainter& p, char32_t c, const QRect& r) {
  const int mx = r.left() + r.width() / 2, my = r.top() + r.height() / 2;
  const bool left = c == 0x2500 || c == 0x2510 || c == 0x2518, right = c == 0x2500 || c == 0x250C || c == 0x2514,
             up = c == 0x2502 || c == 0x2514 || c == 0x2518, down = c == 0x2502 || c == 0x250C || c == 0x2510;
  if (left) p.drawLine(r.left(), my, mx, my);
  // QRect's right() is the last pixel inside the cell; one more makes the line meet the next
  // cell's.
  if (right) p.drawLine(mx, my, r.right() + 1, my);
  if (up) p.drawLine(mx, r.top(), mx, my);
  if (down) p.drawLine(mx, my, mx, r.bottom() + 1);
}

void ConsoleWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), colour('0', true));
  p.setFont(font_);
  for (int l = 0; l < screen_.lines; ++l)
    for (int c = 0; c < screen_.columns; ++c) {
      const auto& x = screen_.cells[size_t(l) * size_t(screen_.columns) + size_t(c)];
      if (x.cells == 0) continue;  // the second cell of a wide character
      const QRect r(c * cw_, l * ch_, cw_ * std::max<int>(x.cells, 1), ch_);
      QColor fg = colour(x.fg, false), bg = colour(x.bg, true);
      if (x.reverse) std::swap(fg, bg);
      // Paper already covers the widget, so only a differing or reversed background is filled.
      if (x.reverse || (x.bg != '0' && x.bg != '9')) p.fillRect(r, bg);
      p.setPen(fg);
      if (x.user) {  // a user-defined character from its installed glyph
        // A character with no glyph, or an empty one, falls through and is drawn as text.
        auto it = screen_.glyphs.find(x.user);
        if (it != screen_.glyphs.end() && !it->second.empty()) {
          const auto& rows = it->second;
          const int gh = int(rows.size()), gw = int(rows[0].size());
          // Scales the glyph to the cell, one rectangle per '#'. The extra 0.01 overlaps
          // neighbours so that rounding leaves no seams.
          for (int y = 0; y < gh; ++y)
            for (int k = 0; k < gw && k < int(rows[size_t(y)].size()); ++k)
              if (rows[size_t(y)][size_t(k)] == '#')
                p.fillRect(QRectF(r.left() + double(k) * r.width() / gw, r.top() + double(y) * r.height() / gh,
                                  double(r.width()) / gw + 0.01, double(r.height()) / gh + 0.01),
                           fg);
          continue;
        }
      }
      const QString s = QString::fromStdString(x.utf8);
      if (s.size() == 1 && s[0].unicode() >= 0x2500 && s[0].unicode() <= 0x257F) {
        draw_frame_char(p, s[0].unicode(), r);
        continue;
      }
      if (s.trimmed().isEmpty()) continue;
      // Set anew for each character, since the bold of the one before would otherwise stay on the
      // painter.
      QFont f = font_;
      f.setBold(x.bold);
      p.setFont(f);
      // drawText takes the baseline, not the top of the cell, hence the ascent.
      p.drawText(r.left(), r.top() + ascent_, s);
    }
  // A negative line or column means no caret. It is drawn last, over the cells; in a cell 16
  // pixels high it covers rows 13 and 14.
  if (screen_.caret_line >= 0 && screen_.caret_column >= 0) {
    p.fillRect(QRect(screen_.caret_column * cw_, screen_.caret_line * ch_ + ch_ - 3, cw_, 2), Qt::black);
  }
}

}  // namespace conwindow
