// The progress dialog of a run: the entry's source and destination, the
// count, the bar and the stop button.
#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;
class QWidget;

namespace sxfbatch {

class ProgressDialog : public QDialog {
  Q_OBJECT
 public:
  ProgressDialog(QWidget* owner, const QString& title);
  // Hides the source or destination panel (no such column).
  void show_sections(bool source, bool destination);
  void update_progress(const QString& source, const QString& destination, int index, int count);
  void set_stopping();
  QPushButton* stop_button() const { return stop_; }
  QProgressBar* bar() const { return bar_; }
  QLabel* count_label() const { return count_; }

 signals:
  void stop_requested();

 protected:
  void reject() override;

 private:
  QString title_;
  QWidget *src_panel_, *dst_panel_;
  QLabel *src_text_, *dst_text_, *count_;
  QProgressBar* bar_;
  QPushButton* stop_;
};

}  // namespace sxfbatch
