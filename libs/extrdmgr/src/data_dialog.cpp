// The migration data dialog's widgets.
#include "extrdmgr/data_dialog.h"

#include <QAction>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <cstring>
#include <exception>

#include "qcore/text.h"

namespace extrdmgr {

namespace {

constexpr int kDesignWidth = 760;
constexpr int kDesignHeight = 420;

}  // namespace

// The two converters go through UTF-8 in both directions, so the rest of the dialog deals in code
// page 932 strings for the model and QString for the widgets.
QString ToQt(const std::string& cp932) { return QString::fromStdString(qor::cp932_to_utf8(cp932)); }

std::string FromQt(const QString& text) { return qor::utf8_to_cp932(text.toStdString()); }

// `model` is kept by reference and must outlive the dialog. The last step fills the list from it,
// so a model that already holds items is shown at once.
DataDialog::DataDialog(DataListModel& model, QWidget* parent) : QDialog(parent), model_(model) {
  setObjectName(QStringLiteral("TDataDlg"));
  setWindowTitle(ToQt(DataListModel::Caption()));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 6, 0, 6);

  // The top bar: the folder row.
  auto* top = new QHBoxLayout;
  top->setContentsMargins(10, 0, 10, 0);
  auto* label = new QLabel(QStringLiteral("参照場所(&F)"));
  edit_ = new QLineEdit;
  edit_->setObjectName(QStringLiteral("EditFolder"));
  label->setBuddy(edit_);
  browse_ = new QPushButton(QStringLiteral("参照(&R)"));
  browse_->setObjectName(QStringLiteral("ButtonRep"));
  // A click on a button that takes no focus does not move the focus out of the folder edit, so the
  // click alone does not refill the list. The delete button is set the same way.
  browse_->setFocusPolicy(Qt::NoFocus);
  browse_->setAutoDefault(false);
  delete_ = new QToolButton;
  delete_->setObjectName(QStringLiteral("ButtonDel"));
  delete_->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
  delete_->setToolTip(QStringLiteral("削除"));
  delete_->setFocusPolicy(Qt::NoFocus);
  top->addWidget(label);
  top->addWidget(edit_, 1);
  top->addWidget(browse_);
  top->addWidget(delete_);
  outer->addLayout(top);

  // The list between 10-pixel margins.
  list_ = new QTreeWidget;
  list_->setObjectName(QStringLiteral("DataList"));
  list_->setColumnCount(kColumns);
  list_->setHeaderLabels({QStringLiteral("タイトル"), QStringLiteral("種別"), QStringLiteral("更新日"),
                          QStringLiteral("抽出日"), QStringLiteral("サイズ"), QStringLiteral("データパス")});
  const int widths[kColumns] = {150, 120, 120, 120, 100, 300};
  for (int c = 0; c < kColumns; ++c) list_->setColumnWidth(c, widths[c]);
  list_->headerItem()->setTextAlignment(4, Qt::AlignRight | Qt::AlignVCenter);
  list_->setRootIsDecorated(false);
  list_->setItemsExpandable(false);
  list_->setUniformRowHeights(true);
  list_->setAllColumnsShowFocus(true);
  list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  list_->setSelectionBehavior(QAbstractItemView::SelectRows);
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list_->header()->setSectionsClickable(true);
  list_->header()->setSectionsMovable(false);
  list_->header()->setStretchLastSection(false);
  auto* middle = new QHBoxLayout;
  middle->setContentsMargins(10, 0, 10, 0);
  middle->addWidget(list_);
  outer->addLayout(middle, 1);

  // The bottom bar: the two buttons at the right.
  auto* bottom = new QHBoxLayout;
  bottom->setContentsMargins(10, 0, 10, 0);
  ok_ = new QPushButton(QStringLiteral("OK(&O)"));
  ok_->setObjectName(QStringLiteral("ButtonOk"));
  cancel_ = new QPushButton(QStringLiteral("キャンセル(&C)"));
  cancel_->setObjectName(QStringLiteral("ButtonCancel"));
  // Neither button may become the dialog's default, since Enter is handled by eventFilter() and
  // must not press one of them by itself.
  for (QPushButton* b : {ok_, cancel_}) {
    b->setAutoDefault(false);
    b->setDefault(false);
  }
  bottom->addStretch(1);
  bottom->addWidget(ok_);
  bottom->addWidget(cancel_);
  outer->addLayout(bottom);

  // The pop-up menu, on the list and on the form; its shortcuts act while
  // the list has the focus.
  menu_ = new QMenu(this);
  auto* all = menu_->addAction(QStringLiteral("全データ選択(&A)"));
  all->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
  auto* invert = menu_->addAction(QStringLiteral("選択反転(&C)"));
  menu_->addSeparator();
  auto* remove = menu_->addAction(style()->standardIcon(QStyle::SP_TrashIcon), QStringLiteral("データ削除(&D)"));
  remove->setShortcut(QKeySequence(Qt::Key_Delete));
  // The list owns these two shortcuts, so Ctrl+A and Delete keep their text editing meaning while
  // the folder edit has the focus.
  for (QAction* a : {all, remove}) {
    a->setShortcutContext(Qt::WidgetShortcut);
    list_->addAction(a);
  }
  list_->setContextMenuPolicy(Qt::CustomContextMenu);
  setContextMenuPolicy(Qt::CustomContextMenu);
  // A scroll area reports the position in viewport coordinates, below the header, so it is mapped
  // from the viewport and not from the list.
  connect(list_, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { menu_->exec(list_->viewport()->mapToGlobal(p)); });
  connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) { menu_->exec(mapToGlobal(p)); });
  connect(all, &QAction::triggered, this, [this] { SelectAllClick(); });
  connect(invert, &QAction::triggered, this, [this] { InvertClick(); });
  connect(remove, &QAction::triggered, this, [this] { DeleteClick(); });

  connect(ok_, &QPushButton::clicked, this, [this] { OkClick(); });
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  connect(browse_, &QPushButton::clicked, this, [this] { BrowseClick(); });
  connect(delete_, &QToolButton::clicked, this, [this] { DeleteClick(); });
  connect(list_, &QTreeWidget::itemDoubleClicked, this, [this] { OkClick(); });
  connect(list_->header(), &QHeaderView::sectionClicked, this, [this](int c) { ColumnClick(c); });

  // Enter is taken from every control; the folder edit refills on exit.
  for (QWidget* w : std::initializer_list<QWidget*>{edit_, list_, ok_, cancel_}) w->installEventFilter(this);

  resize(kDesignWidth, kDesignHeight);
  // The smallest size is 510 by 170 pixels, 250 less than the opening size each way.
  setMinimumSize(kDesignWidth - 250, kDesignHeight - 250);
  Refresh();
}

// The edit shows the folder as the model keeps it, trimmed, and not the text that came in. The
// model must be filled first, as both the edit and Refresh() read from it.
void DataDialog::SetFolder(const std::string& folder) {
  model_.SetFolder(folder);
  edit_->setText(ToQt(model_.folder()));
  Refresh();
}

// Runs a handler's body and turns an exception into an error box, so that none travels up through
// Qt's event loop. The dialog stays open afterwards. The text of what() is read in the local
// encoding, unlike the model's code page 932 messages.
template <class F>
void DataDialog::Guarded(F f) {
  try {
    f();
  } catch (const std::exception& e) {
    QMessageBox(QMessageBox::Critical, windowTitle(), QString::fromLocal8Bit(e.what()), QMessageBox::Ok, this).exec();
  } catch (...) {
    QMessageBox(QMessageBox::Critical, windowTitle(), QStringLiteral("Unknown Exception Error"), QMessageBox::Ok, this)
        .exec();
  }
}

void DataDialog::ShowBox(QMessageBox::Icon icon, const std::string& text) {
  QMessageBox box(icon, windowTitle(), ToQt(text), QMessageBox::Ok, this);
  box.exec();
}

// Rebuilds the widgets from the model, the reverse of TakeSelection(). Row i shows item i, and a
// selection made in the list but not yet taken into the model is lost here.
void DataDialog::Refresh() {
  // The list's own signals stay blocked until the function returns, so clearing and reselecting
  // rows cannot set off a handler halfway.
  const QSignalBlocker block(list_);
  list_->clear();
  const QIcon folder_icon = style()->standardIcon(QStyle::SP_DirIcon);
  const auto& items = model_.items();
  for (const DataItem& d : items) {
    auto* item = new QTreeWidgetItem(list_);
    item->setIcon(0, folder_icon);
    for (int c = 0; c < kColumns; ++c) item->setText(c, ToQt(d.texts[c]));
    item->setTextAlignment(4, Qt::AlignRight | Qt::AlignVCenter);
  }
  // NoUpdate moves the current row without selecting it; the selection comes from the items' own
  // flags in the next step. With a focus of -1 no row is made current.
  if (model_.focused() >= 0)
    list_->setCurrentItem(list_->topLevelItem(model_.focused()), 0, QItemSelectionModel::NoUpdate);
  for (size_t i = 0; i < items.size(); ++i) list_->topLevelItem(static_cast<int>(i))->setSelected(items[i].selected);
  const QIcon up = style()->standardIcon(QStyle::SP_ArrowUp);
  const QIcon down = style()->standardIcon(QStyle::SP_ArrowDown);
  for (int c = 0; c < kColumns; ++c) {
    const int mark = model_.header_marks()[c];
    // Mark 1 gives the up arrow and 2 the down arrow. Mark 0 sets an empty icon, which removes the
    // arrow of an earlier sort.
    list_->headerItem()->setIcon(c, mark == 1 ? up : mark == 2 ? down : QIcon());
  }
}

// Copies selection and current row into the model by row number. This holds only while the rows
// match the items, so each change of the items must be followed by Refresh() before this runs
// again.
void DataDialog::TakeSelection() {
  for (int i = 0; i < list_->topLevelItemCount(); ++i) model_.SetSelected(i, list_->topLevelItem(i)->isSelected());
  QTreeWidgetItem* current = list_->currentItem();
  model_.SetFocused(current ? list_->indexOfTopLevelItem(current) : -1);
}

// Only Done closes the dialog. In the other cases the model supplies the message, and the user can
// correct the choice and try again.
void DataDialog::OkClick() {
  Guarded([this] {
    TakeSelection();
    std::string message;
    switch (model_.ConfirmSelection(message)) {
      case DataListModel::Confirm::Done: accept(); return;
      case DataListModel::Confirm::NoSelection: ShowBox(QMessageBox::Warning, message); return;
      case DataListModel::Confirm::Incomplete:
      case DataListModel::Confirm::WriteFailed: ShowBox(QMessageBox::Critical, message); return;
    }
  });
}

void DataDialog::DeleteClick() {
  Guarded([this] {
    TakeSelection();
    // DeleteSelected() demands a selection and the user's consent, so both are settled before it
    // is called.
    if (!model_.HasSelection()) {
      ShowBox(QMessageBox::Warning, DataListModel::NoSelectionText());
      return;
    }
    QMessageBox ask(QMessageBox::Warning, windowTitle(), ToQt(DataListModel::DeleteQuestion()),
                    QMessageBox::Ok | QMessageBox::Cancel, this);
    if (ask.exec() != QMessageBox::Ok) return;
    model_.DeleteSelected([this](const std::string& message) { ShowBox(QMessageBox::Critical, message); });
    // Needed after a partial failure too: some items may be gone, and the model has chosen a new
    // selection and focus.
    Refresh();
  });
}

void DataDialog::BrowseClick() {
  Guarded([this] {
    char path[kPathBuffer] = {};
    // The cut leaves room for the terminating zero, which the copy of size() + 1 bytes takes
    // along.
    const std::string start = model_.folder().substr(0, qor::safe_cut(model_.folder(), kPathBuffer - 1));
    std::memcpy(path, start.c_str(), start.size() + 1);
    if (FolderDialog(this, path) != 1) return;
    SetFolder(path);
    if (list_->topLevelItemCount() > 0) {
      // If the edit had the focus, this can fire its focus-out and fill the list again from the
      // same folder. The selection is therefore tested only afterwards.
      list_->setFocus();
      if (list_->selectedItems().isEmpty()) list_->topLevelItem(0)->setSelected(true);
    }
  });
}

void DataDialog::ColumnClick(int column) {
  Guarded([this, column] {
    // The selected flag is part of each item and moves with it when the items are reordered, so it
    // must be up to date before the sort.
    TakeSelection();
    model_.SortByColumn(column);
    Refresh();
  });
}

void DataDialog::SelectAllClick() {
  TakeSelection();
  model_.SelectAll();
  Refresh();
}

void DataDialog::InvertClick() {
  // The model inverts its own flags, so it needs the list's state first: with rows 0 and 2 of four
  // selected, rows 1 and 3 are selected afterwards.
  TakeSelection();
  model_.InvertSelection();
  Refresh();
}

// Handles leaving the folder edit and the Enter key; everything else goes on to QDialog.
bool DataDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusOut && watched == edit_) {
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    // Leaving the edit for another control of the dialog, not the window.
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
      Guarded([this] { SetFolder(FromQt(edit_->text())); });
    return QDialog::eventFilter(watched, event);
  }
  if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
  const int key = static_cast<QKeyEvent*>(event)->key();
  if (key != Qt::Key_Return && key != Qt::Key_Enter) return QDialog::eventFilter(watched, event);
  if (watched == list_) {
    OkClick();
    // With nothing selected, OkClick() has just shown its warning. Selecting the first row now
    // lets a second Enter confirm it.
    if (list_->topLevelItemCount() > 0 && list_->selectedItems().isEmpty()) list_->topLevelItem(0)->setSelected(true);
  } else {
    // Enter in the edit moves to the next control, and the focus-out this causes refills the list.
    // On the two buttons it also only moves on and does not press them.
    focusNextChild();
  }
  // The key stops here, so neither the control nor the dialog acts on it a second time.
  return true;
}

}  // namespace extrdmgr
