#include "ver_thread.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QMutexLocker>
#include <exception>

#include "qt_text.h"

namespace verqt {

void LineGate::Pause() {
  QMutexLocker lock(&mutex_);
  paused_ = true;
}

void LineGate::Resume() {
  QMutexLocker lock(&mutex_);
  paused_ = false;
  open_.wakeAll();
}

void LineGate::Pass() {
  QMutexLocker lock(&mutex_);
  while (paused_) open_.wait(&mutex_);
}

bool LineGate::paused() const {
  QMutexLocker lock(&mutex_);
  return paused_;
}

WorkerBridge::WorkerBridge(QWidget* owner) : QObject(owner), owner_(owner) {}

bool WorkerBridge::Ask(const inst::MessageBoxRequest& box) {
  if (closing_) return true;
  if (QThread::currentThread() == thread()) return Show(box);
  bool answer = true;
  // The window's thread never waits for the worker while it runs, so the
  // worker can wait here for the box.
  QMetaObject::invokeMethod(this, [this, &box, &answer] { answer = Show(box); }, Qt::BlockingQueuedConnection);
  return answer;
}

bool WorkerBridge::Show(const inst::MessageBoxRequest& box) {
  if (closing_) return true;
  if (box.beep) QApplication::beep();
  const auto buttons = box.ok_cancel ? QMessageBox::Ok | QMessageBox::Cancel : QMessageBox::Ok;
  QMessageBox mb(box.code != 0 ? QMessageBox::Critical : QMessageBox::Information, u(box.caption),
                 box_text(box.text), buttons, owner_);
  mb.setDefaultButton(QMessageBox::Ok);
  if (box.ok_cancel) mb.button(QMessageBox::Cancel)->setText(QStringLiteral("キャンセル"));
  return mb.exec() == QMessageBox::Ok;
}

void TVerThread::run() {
  try {
    result_ = run_();
  } catch (const std::exception& e) {
    // The installer catches its own errors; nothing may keep the window
    // waiting for an end that never comes.
    result_ = inst::WorkerResult{};
    result_.error = e.what();
  }
  emit RunEnded();
}

}  // namespace verqt
