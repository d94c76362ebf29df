// TVerThread, the install worker, and what it needs of the window: the line
// gate that holds it while the window asks whether to stop, and the bridge
// through which it posts its progress and has its message boxes shown by
// the window's thread.
#pragma once

#include <QMutex>
#include <QObject>
#include <QThread>
#include <QWaitCondition>
#include <atomic>
#include <functional>

#include "installer_core/installer.h"

class QWidget;

namespace verqt {

// Held closed by the window while it asks whether to stop; the worker
// passes it before every script line, so it never stops inside one.
class LineGate {
 public:
  void Pause();
  void Resume();
  // Waits while the gate is held.
  void Pass();
  bool paused() const;

 private:
  mutable QMutex mutex_;
  QWaitCondition open_;
  bool paused_ = false;
};

// Lives in the window's thread. The worker's progress becomes the queued
// signal Progress (item, commands done); its message boxes are shown by
// the window's thread while the worker waits for the answer.
class WorkerBridge : public QObject {
  Q_OBJECT
 public:
  explicit WorkerBridge(QWidget* owner);
  // From any thread.
  void PostProgress(int item, int done) { emit Progress(item, done); }
  bool Ask(const inst::MessageBoxRequest& box);
  // From now on boxes asked for answer OK unseen (the window is going).
  void Close() { closing_ = true; }

 signals:
  void Progress(int item, int done);

 private:
  bool Show(const inst::MessageBoxRequest& box);
  QWidget* owner_;
  std::atomic<bool> closing_{false};
};

// The worker: runs the installation once and posts RunEnded, queued, to
// the window, which then reads the result.
class TVerThread : public QThread {
  Q_OBJECT
 public:
  using RunFn = std::function<inst::WorkerResult()>;
  explicit TVerThread(RunFn run, QObject* parent = nullptr) : QThread(parent), run_(std::move(run)) {}
  // Valid once RunEnded has arrived.
  const inst::WorkerResult& result() const { return result_; }

 signals:
  void RunEnded();

 protected:
  void run() override;

 private:
  RunFn run_;
  inst::WorkerResult result_;
};

}  // namespace verqt
