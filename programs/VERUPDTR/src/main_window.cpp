/*
 * Builds the installer window and drives one installation from start to end. The constructor lays
 * out two panels, one shown at a time, hooks the installer to the bridge and the gate and reads
 * the environment; the first show event then queues FormShow, which closes the window, opens the
 * given media or asks for one. Start hands installer_ to a worker thread, and from there progress
 * and end come back as queued signals to TMChgPos and TMFinish. Stop works through the gate and
 * the installer's stop flag, so the worker is never cut off by force.
 */
#include "main_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include "dir_dialogs.h"
#include "qt_text.h"

namespace verqt {

namespace {

// The picture at the left: the product's name on a dark blue gradient.
QPixmap side_picture(QSize size) {
  QPixmap pm(size);
  QPainter p(&pm);
  QLinearGradient g(0, 0, 0, size.height());
  g.setColorAt(0, QColor(16, 40, 96));
  g.setColorAt(1, QColor(70, 130, 200));
  p.fillRect(pm.rect(), g);
  p.setPen(QColor(255, 255, 255, 40));
  // Starts above the picture so that the slanted lines also cover its upper right: at 120 wide the
  // first one runs from (0,-120) to (120,0), the next 14 pixels lower.
  for (int y = -size.width(); y < size.height(); y += 14) p.drawLine(0, y, size.width(), y + size.width());
  p.setPen(Qt::white);
  QFont f = p.font();
  f.setPointSize(20);
  f.setBold(true);
  p.setFont(f);
  // The saved state keeps the turn to the name alone. For 120x330 the origin moves to (70,314),
  // near the bottom, and the text then runs upwards from there; "Update" is drawn upright after
  // the restore.
  p.save();
  p.translate(size.width() / 2 + 10, size.height() - 16);
  p.rotate(-90);
  p.drawText(0, 0, QStringLiteral("Velmar"));
  p.restore();
  f.setPointSize(9);
  f.setBold(false);
  p.setFont(f);
  p.drawText(QRect(0, 10, size.width(), 20), Qt::AlignHCenter, QStringLiteral("Update"));
  return pm;
}

}  // namespace

TVermainDlg::TVermainDlg(const verup::CommandLine& line, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName("VermainDlg");
  setWindowTitle(QStringLiteral("Velmar Update"));
  bridge_ = new WorkerBridge(this);
  // PostProgress emits in the worker's thread; the queued connection moves the call to the
  // window's thread, where widgets may be touched.
  connect(bridge_, &WorkerBridge::Progress, this, &TVermainDlg::TMChgPos, Qt::QueuedConnection);

  auto* outer = new QHBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  auto* pic_panel = new QFrame(this);
  pic_panel->setObjectName("PicPanel");
  pic_panel->setFrameShape(QFrame::StyledPanel);
  auto* pic_layout = new QVBoxLayout(pic_panel);
  pic_layout->setContentsMargins(0, 0, 0, 0);
  auto* image = new QLabel(pic_panel);
  image->setObjectName("Image");
  image->setPixmap(side_picture(QSize(120, 330)));
  image->setScaledContents(true);
  pic_layout->addWidget(image);
  outer->addWidget(pic_panel);

  auto* right = new QVBoxLayout();
  right->setContentsMargins(12, 12, 12, 10);
  outer->addLayout(right, 1);

  first_panel_ = new QWidget(this);
  first_panel_->setObjectName("FirstPanel");
  auto* first = new QVBoxLayout(first_panel_);
  first->setContentsMargins(0, 0, 0, 0);
  head_text_ = new QLabel(first_panel_);
  head_text_->setObjectName("HeadText");
  QFont bold = head_text_->font();
  bold.setBold(true);
  head_text_->setFont(bold);
  first->addWidget(head_text_);
  group_box_ = new QGroupBox(first_panel_);
  group_box_->setObjectName("GroupBox");
  auto* group = new QVBoxLayout(group_box_);
  msg_list_ = new QPlainTextEdit(group_box_);
  msg_list_->setObjectName("MsgList");
  msg_list_->setReadOnly(true);
  msg_list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  msg_list_->setLineWrapMode(QPlainTextEdit::NoWrap);
  group->addWidget(msg_list_);
  first->addWidget(group_box_, 1);
  right->addWidget(first_panel_, 1);

  second_panel_ = new QWidget(this);
  second_panel_->setObjectName("SecondPanel");
  auto* second = new QVBoxLayout(second_panel_);
  second->setContentsMargins(0, 40, 0, 0);
  prg_msg_ = new QLabel(second_panel_);
  prg_msg_->setObjectName("PrgMsg");
  second->addWidget(prg_msg_);
  prg_bar_ = new QProgressBar(second_panel_);
  prg_bar_->setObjectName("PrgBar");
  prg_bar_->setRange(0, 100);
  prg_bar_->setTextVisible(false);
  second->addWidget(prg_bar_);
  second->addStretch(1);
  // Takes the place of the first panel when Start is accepted.
  second_panel_->hide();
  right->addWidget(second_panel_, 1);

  auto* bevel = new QFrame(this);
  bevel->setObjectName("Bevel1");
  bevel->setFrameShape(QFrame::HLine);
  bevel->setFrameShadow(QFrame::Sunken);
  right->addWidget(bevel);
  auto* buttons = new QHBoxLayout();
  buttons->setSpacing(6);
  buttons->addStretch(1);
  stop_button_ = new QPushButton(QStringLiteral("中止"), this);
  stop_button_->setObjectName("StopButton");
  start_button_ = new QPushButton(QStringLiteral("開始"), this);
  start_button_->setObjectName("StartButton");
  start_button_->setDefault(true);
  close_button_ = new QPushButton(QStringLiteral("終了"), this);
  close_button_->setObjectName("CloseButton");
  for (QPushButton* b : {stop_button_, start_button_, close_button_}) {
    b->setMinimumWidth(84);
    buttons->addWidget(b);
  }
  right->addLayout(buttons);
  connect(stop_button_, &QPushButton::clicked, this, &TVermainDlg::StopButtonClick);
  connect(start_button_, &QPushButton::clicked, this, &TVermainDlg::StartButtonClick);
  connect(close_button_, &QPushButton::clicked, this, &TVermainDlg::CloseButtonClick);
  setFixedSize(560, 340);

  // FormCreate.
  stop_button_->hide();
  installer_.media_folder = line.media;
  // The hooks go in before the environment is read, since that may already report missing values
  // through Ask. In this thread Ask shows the box directly instead of waiting on a queued call.
  installer_.SetHooks(inst::InstallHooks{
      [this](int item, int done) { bridge_->PostProgress(item, done); },
      [this](const inst::MessageBoxRequest& box) { return bridge_->Ask(box); },
      [this] { gate_.Pass(); },
  });
  // With /U the environment is not read at all, so environment_read_ stays false and the
  // destructor leaves the work folders alone.
  bool failed = !line.install;
  if (!failed) {
    failed = installer_.ReadInstallEnvironment() != 0;
    environment_read_ = !failed;
  }
  installer_.applications_ended = false;
  // Only remembered here; FormShow acts on it once the window is shown, and main turns it into the
  // exit code.
  close_at_show_ = failed;
}

TVermainDlg::~TVermainDlg() {
  if (worker_ && worker_->isRunning()) {
    // Only when the program is ended from outside while installing: the
    // worker stops after its line, boxes it still asks for answer OK.
    bridge_->Close();
    // Set before the gate opens, so a worker held in Pass finds it as soon as it goes on.
    installer_.stop = true;
    // Events are handled between the short waits because the worker may be blocked in Ask until
    // this thread runs its queued call; a plain wait would then leave both waiting for each other.
    gate_.Resume();
    while (!worker_->wait(20)) QCoreApplication::processEvents();
  }
  // FormDestroy: the work folders emptied, the restarter run when the
  // applications were ended. Without a whole environment its folders
  // would start from empty ones: they are left alone.
  if (environment_read_) installer_.CleanUpWorkFolders();
}

bool TVermainDlg::worker_running() const { return worker_ && worker_->isRunning(); }

void TVermainDlg::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // A window can be shown more than once; centring and start-up belong to the first time only.
  if (shown_) return;
  shown_ = true;
  if (const QScreen* screen = QApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
  // Runs from the event loop after the show is over, as FormShow may close the window or open a
  // modal dialog.
  QTimer::singleShot(0, this, &TVermainDlg::FormShow);
}

void TVermainDlg::FormShow() {
  if (close_at_show_) {
    done(QDialog::Rejected);
    return;
  }
  if (!installer_.media_folder.empty()) {
    OpenInstallMedia();
    return;
  }
  setWindowTitle(QStringLiteral("Velmar（インストール）"));
  if (!AskForMedia()) {
    done(QDialog::Rejected);
    return;
  }
  LoadInstallContents();
}

// The dialog works on the same installer and sets its media folder itself, so after Accepted the
// contents can be loaded without opening the media again.
bool TVermainDlg::AskForMedia() {
  TDirSelectDlg dialog(installer_, this);
  return dialog.exec() == QDialog::Accepted;
}

void TVermainDlg::OpenInstallMedia() {
  // On a nonzero result the window stays open with its list empty.
  if (installer_.OpenInstallMedia() == 0) LoadInstallContents();
}

void TVermainDlg::LoadInstallContents() {
  const inst::InstallContents contents = installer_.LoadInstallContents();
  // Kept for Start, which decides by it on the revision records and passes it to the worker.
  new_control_number_ = contents.new_control_number;
  setWindowTitle(u(contents.caption));
  head_text_->setText(u(contents.head_text));
  group_box_->setTitle(u(contents.group_caption));
  msg_list_->clear();
  QStringList lines;
  for (const std::string& line : contents.lines) lines << u(line);
  msg_list_->setPlainText(lines.join(QChar('\n')));
}

void TVermainDlg::StartButtonClick() {
  // worker_ is not reset after a run, so one window installs at most once.
  if (installer_.ItemCount() == 0 || worker_) return;
  // Checked before anything is removed or hidden: a refusal leaves the window as it was, and Start
  // can be clicked again.
  if (!installer_.CheckInstallMedia(installer_.media_folder)) return;
  if (installer_.control.Version != "0.00" && new_control_number_) installer_.RemoveRevisionRecords();
  // Done before the worker exists, while this thread alone uses installer_.
  installer_.ScanInstallScripts(false);
  start_button_->setEnabled(false);
  // This also makes reject() ignore Escape and the window manager's close.
  close_button_->setEnabled(false);
  first_panel_->hide();
  prg_msg_->clear();
  prg_bar_->setValue(0);
  second_panel_->show();
  stop_button_->show();
  stop_button_->setEnabled(true);
  stop_button_->setFocus();
  installer_.commands_done = 0;
  const bool new_control_number = new_control_number_;
  worker_ = std::make_unique<TVerThread>([this, new_control_number] { return installer_.RunAllItems(new_control_number); });
  // Connected before the start, so that even a run that ends at once is noticed.
  connect(worker_.get(), &TVerThread::RunEnded, this, &TVermainDlg::TMFinish, Qt::QueuedConnection);
  worker_->start();
}

void TVermainDlg::StopButtonClick() {
  if (!worker_running() || stop_asked_) return;
  // Closed before the question appears: the line under way may end, but no further one begins
  // until the answer.
  gate_.Pause();
  QMessageBox box(QMessageBox::Question, QStringLiteral("中止"), QStringLiteral("中止します。"),
                  QMessageBox::Ok | QMessageBox::Cancel, this);
  box.setObjectName("StopBox");
  box.button(QMessageBox::Cancel)->setText(QStringLiteral("キャンセル"));
  if (box.exec() != QMessageBox::Ok) {
    gate_.Resume();
    return;
  }
  // The worker ends after the line it is on and writes the item's end
  // records; its end closes the window.
  stop_asked_ = true;
  installer_.stop = true;
  stop_button_->setEnabled(false);
  // Comes last: opened before the stop flag was set, the gate could let one more line through.
  gate_.Resume();
}

void TVermainDlg::CloseButtonClick() { done(QDialog::Rejected); }

void TVermainDlg::TMChgPos(int item, int done) {
  // Items count from 1, so item 1 shows items[0]; item 0 leaves the text and moves only the bar.
  if (item != 0 && item <= installer_.ItemCount())
    prg_msg_->setText(u(inst::InstallingText(installer_.items[item - 1].name)));
  prg_bar_->setValue(inst::ProgressPercent(done, installer_.CommandTotal(), installer_.ItemCount()));
}

void TVermainDlg::TMFinish() {
  // RunEnded is emitted while run() is still returning; after the wait the thread has ended and
  // worker_running() is false.
  worker_->wait();
  const inst::WorkerResult& result = worker_->result();
  if (result.stopped) {
    // done() rather than reject(), which would do nothing here because the close button is still
    // disabled.
    done(QDialog::Rejected);
    return;
  }
  // A run that an error ended is no installed revision.
  if (result.completed) installer_.RecordInstalledRevision();
  prg_bar_->setValue(0);
  // A completed run with 1 failure is recorded as a revision yet shows the failure text; a run
  // ended by an exception shows it too but records nothing.
  prg_msg_->setText(u(result.completed && result.failures == 0 ? inst::FinishedText()
                                                                : inst::FinishedWithFailuresText()));
  stop_button_->hide();
  // Makes reject() work again as well; Start stays disabled.
  close_button_->setEnabled(true);
  close_button_->setFocus();
  QApplication::beep();
}

void TVermainDlg::reject() {
  // Escape and the window manager's close are the close button; while the
  // worker runs only Stop ends the window.
  if (close_button_->isEnabled() && !worker_running()) QDialog::reject();
}

}  // namespace verqt
