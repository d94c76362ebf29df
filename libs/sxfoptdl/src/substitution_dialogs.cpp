// "線種変換条件" and "フォント変換条件": the substitution tables of the
// write-settings dialog's record.
#include <QComboBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "qcore/text.h"
#include "sxfoptdl/dialogs.h"

namespace sxfoptdl {

namespace {

// A group of labelled lists with "設定" and "取り消し" below.
QPushButton* frame(QDialog* dialog, const QString& group, QComboBox** lists, const char* const* names,
                   const char* const* labels, int count, const char* set_name, const char* cancel_name) {
  auto* box = new QGroupBox(group);
  auto* form = new QFormLayout(box);
  for (int i = 0; i < count; ++i) {
    lists[i] = new QComboBox;
    lists[i]->setObjectName(QString::fromLatin1(names[i]));
    lists[i]->setMaxVisibleItems(15);
    form->addRow(QString::fromUtf8(labels[i]), lists[i]);
  }
  auto* set = new QPushButton(QStringLiteral("設定"));
  set->setObjectName(QString::fromLatin1(set_name));
  auto* cancel = new QPushButton(QStringLiteral("取り消し"));
  cancel->setObjectName(QString::fromLatin1(cancel_name));
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(set);
  buttons->addWidget(cancel);
  auto* top = new QVBoxLayout(dialog);
  top->addWidget(box);
  top->addLayout(buttons);
  // Rejecting skips the caller's handler for "設定", so the record stays as it was.
  QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
  // Enter then presses "設定" from wherever no event filter takes the key first.
  set->setDefault(true);
  set->setFocus();
  return set;
}

}  // namespace

// Edits the caller's record in place, by reference, so the record must outlive the dialog. The
// model copies the selections at the start, and nothing goes back before "設定".
LineKindDialog::LineKindDialog(sxfini::ExportSettings& record, QWidget* parent)
    : SettingsDialog(parent), record_(record), model_(record) {
  setWindowTitle(QStringLiteral("線種変換条件"));
  // The order is fixed by the model: entry i belongs to line kind i + 1, so "HASEN_CB" at index 1
  // edits line_kinds[2].
  static const char* const names[] = {"TENSEN_CB", "HASEN_CB", "SASEN1_CB", "SASEN2_CB", "SASEN3_CB", "EX_LINE_CB"};
  static const char* const labels[] = {"点線", "破線", "１点鎖線", "２点鎖線", "３点鎖線", "拡張線種"};
  QPushButton* set = frame(this, QStringLiteral("SXF線種設定"), lists_, names, labels, 6, "SET_LKND_BT", "Button2");
  for (int i = 0; i < 6; ++i) {
    for (const std::string& item : LineKindModel::items()) lists_[i]->addItem(to_qt(item));
    // Must follow the adding of the items; an index set on an empty list would have no effect.
    lists_[i]->setCurrentIndex(model_.selection[size_t(i)]);
  }
  // The tags rise in the order of the lists, so Enter walks from the first to the sixth and then
  // to "設定", where it confirms.
  enter_moves_focus({{lists_[0], 2}, {lists_[1], 3}, {lists_[2], 4}, {lists_[3], 5}, {lists_[4], 6},
                     {lists_[5], 7}, {set, 8}});
  connect(set, &QPushButton::clicked, this, [this] {
    // The lists are read only here; changing one has no effect on the model until then.
    for (int i = 0; i < 6; ++i) model_.selection[size_t(i)] = lists_[i]->currentIndex();
    model_.confirm(record_);
    accept();
  });
}

// Works as LineKindDialog does, but its model can be made only once the installed families are
// known, hence the pointer filled in the body.
FontDialog::FontDialog(sxfini::ExportSettings& record, QWidget* parent)
    : SettingsDialog(parent), record_(record) {
  setWindowTitle(QStringLiteral("フォント変換条件"));
  // The installed families with Japanese characters, as code page 932
  // names (a name with no code page 932 form is left out).
  std::vector<std::string> families;
  for (const QString& f : QFontDatabase::families(QFontDatabase::Japanese)) {
    std::string name;
    // Only converted names go on, because the model compares them byte by byte with the faces in
    // the record.
    if (qor::utf8_to_cp932(f.toStdString(), name)) families.push_back(name);
  }
  model_ = std::make_unique<FontModel>(record, families);
  // Entry i edits record.fonts[i], so names and labels must keep the order of that array.
  static const char* const names[] = {"HYOJUN_ZEN_CB", "MINCHO_ZEN_CB", "KOHINI_ZEN_CB", "HYOJUN_HAN_CB",
                                      "MINCHO_HAN_CB", "KOHINI_HAN_CB", "ROM_HAN_CB",    "ROM_ZEN_CB"};
  static const char* const labels[] = {"標準体",         "明朝体",         "高品位体",     "標準体（半角）",
                                       "明朝体（半角）", "高品位体（半角）", "ＲＯＭ（半角）", "ＲＯＭ"};
  QPushButton* set = frame(this, QStringLiteral("フォント設定"), lists_, names, labels, sxfini::kFontCount,
                           "FontSet_BT", "Cancel_BT");
  for (int i = 0; i < sxfini::kFontCount; ++i) {
    // All the lists hold the same items, with "ＭＳ 明朝" first, so none is empty even when no family
    // was found.
    for (const std::string& item : model_->items) lists_[i]->addItem(to_qt(item));
    lists_[i]->setCurrentIndex(model_->selection[size_t(i)]);
  }
  // The two ROM lists share the tags 5 and 6 with the half-width ones;
  // Enter in them goes on to the next higher tag.
  enter_moves_focus({{lists_[0], 1}, {lists_[1], 2}, {lists_[2], 3}, {lists_[3], 4}, {lists_[4], 5},
                     {lists_[5], 6}, {lists_[6], 5}, {lists_[7], 6}, {set, 7}});
  connect(set, &QPushButton::clicked, this, [this] {
    // These indexes are valid for model_->items, as each list was filled from it in the same
    // order.
    for (int i = 0; i < sxfini::kFontCount; ++i) model_->selection[size_t(i)] = lists_[i]->currentIndex();
    model_->confirm(record_);
    accept();
  });
}

}  // namespace sxfoptdl
