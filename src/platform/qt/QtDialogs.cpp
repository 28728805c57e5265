#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QProxyStyle>
#include <QPushButton>
#include <QScreen>
#include <QTreeView>

#include "platform/qt/QtModal.h"
#include "platform/qt/QtPlatform.h"

namespace clt {

std::string QtFileFilter(const std::string& platformFilter) {
  // Pairs of description and pattern list, separated by '|'.
  std::vector<std::string> parts;
  std::string cur;
  for (char c : platformFilter) {
    if (c == '|') {
      parts.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  parts.push_back(cur);
  std::string out;
  for (size_t i = 0; i < parts.size(); i += 2) {
    const std::string& desc = parts[i];
    std::string pat = i + 1 < parts.size() ? parts[i + 1] : desc;
    for (char& c : pat)
      if (c == ';') c = ' ';
    if (desc.empty() && pat.empty()) continue;
    if (!out.empty()) out += ";;";
    // A description that already ends in its patterns shows as it is.
    const std::string shown = "(" + pat + ")";
    const bool named = desc.size() >= shown.size() && desc.compare(desc.size() - shown.size(), shown.size(), shown) == 0;
    out += named ? desc : desc + " " + shown;
  }
  return out;
}

namespace {

// Dialog buttons carry their text only, whatever the desktop's theme says.
class PlainDialogButtons : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* data) const override {
    if (hint == SH_DialogButtonBox_ButtonsHaveIcons) return 0;
    return QProxyStyle::styleHint(hint, option, widget, data);
  }
};

// The file dialogs' date and size columns as the program's locale (Japan's)
// writes them: "2024/03/05 9:07", "109 KB" (the file model follows the
// locale the process started in, and writes sizes in KiB).
class JapaneseColumns : public QIdentityProxyModel {
 public:
  using QIdentityProxyModel::QIdentityProxyModel;
  static constexpr int kSizeColumn = 1, kDateColumn = 3;
  QVariant data(const QModelIndex& index, int role) const override {
    auto* files = qobject_cast<QFileSystemModel*>(sourceModel());
    if (files && role == Qt::DisplayRole) {
      const QModelIndex source = mapToSource(index);
      if (index.column() == kDateColumn) return QLocale().toString(files->lastModified(source), QLocale::ShortFormat);
      if (index.column() == kSizeColumn && !files->isDir(source))
        return QLocale().formattedDataSize(files->size(source), 0, QLocale::DataSizeTraditionalFormat);
    }
    return QIdentityProxyModel::data(index, role);
  }
};

// Qt's own file dialog (also where the desktop offers another), so that it
// speaks Japanese and writes dates and sizes as the program does. It opens
// large enough to show its columns whole: size, type and date each as wide
// as its widest entry, the name taking the rest. `start` is a folder or a
// file name to suggest. The chosen file, or nothing when cancelled.
std::optional<std::string> RunFileDialog(QWidget* parent, QFileDialog::AcceptMode mode, const std::string& filter,
                                         const std::string& start, QFileDialog::Options options) {
  QFileDialog dlg(parent, QString(), QString::fromStdString(start), QString::fromStdString(QtFileFilter(filter)));
  dlg.setOptions(options | QFileDialog::DontUseNativeDialog);
  dlg.setProxyModel(new JapaneseColumns(&dlg));
  dlg.setAcceptMode(mode);
  dlg.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  if (auto* details = dlg.findChild<QTreeView*>(QStringLiteral("treeView"))) {
    QHeaderView* header = details->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int column = 1; column < header->count(); ++column)
      header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
  }
  QSize size(900, 540);
  if (QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
    size = size.boundedTo(screen->availableGeometry().size() * 9 / 10);
  dlg.resize(size.expandedTo(dlg.minimumSizeHint()));
  if (ExecModal(dlg) != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return std::nullopt;
  return dlg.selectedFiles().first().toStdString();
}

}  // namespace

void InstallPlainDialogButtons() {
  if (dynamic_cast<PlainDialogButtons*>(QApplication::style())) return;
  // The proxy takes the current style over, so the application does not
  // delete it when the proxy replaces it.
  QApplication::setStyle(new PlainDialogButtons(QApplication::style()));
}

QtDialogs::QtDialogs() = default;
QtDialogs::~QtDialogs() = default;

// Made at its first use: the print support it loads would hold up start-up.
QPrinter& QtDialogs::Printer() {
  if (!printer_) {
    printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer_->setPageSize(QPageSize(QPageSize::A4));
  }
  return *printer_;
}

MsgResult QtDialogs::MessageBox(const std::string& text, const std::string& caption,
                                MsgButtons buttons) {
  QString t = QString::fromStdString(text);
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  t.replace(QChar('\r'), QChar('\n'));
  QMessageBox box(parent_);
  box.setText(t);
  box.setTextFormat(Qt::PlainText);
  box.setWindowTitle(caption.empty() ? QGuiApplication::applicationDisplayName()
                                     : QString::fromStdString(caption));
  switch (buttons) {
    case MsgButtons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case MsgButtons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case MsgButtons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case MsgButtons::YesNoCancel:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
      break;
  }
  int r = ExecModal(box);
  switch (r) {
    case QMessageBox::Yes: return MsgResult::Yes;
    case QMessageBox::No: return MsgResult::No;
    case QMessageBox::Ok: return MsgResult::Ok;
    default:
      // Closed by the title bar or Escape: the "no" answer where there is no
      // cancel button.
      if (buttons == MsgButtons::Ok) return MsgResult::Ok;
      if (buttons == MsgButtons::YesNo) return MsgResult::No;
      return MsgResult::Cancel;
  }
}

std::optional<std::string> QtDialogs::OpenFileName(const std::string& filter) {
  return RunFileDialog(parent_, QFileDialog::AcceptOpen, filter, {}, {});
}

std::optional<std::string> QtDialogs::SaveFileName(const std::string& filter,
                                                   const std::string& suggestedName) {
  // No overwrite question and no default extension, as the program always had.
  return RunFileDialog(parent_, QFileDialog::AcceptSave, filter, suggestedName, QFileDialog::DontConfirmOverwrite);
}

// The printer set-up chooses the printer (or a PDF file) and its settings
// and prints nothing: Qt's print dialog under the set-up's title, with OK
// in place of its print button.
bool QtDialogs::PrinterSetup() {
  QPrintDialog dlg(&Printer(), parent_);
  dlg.setOption(QAbstractPrintDialog::PrintToFile, true);
  dlg.setWindowTitle(QString::fromUtf8("プリンタの設定"));
  for (auto* box : dlg.findChildren<QDialogButtonBox*>())
    if (QPushButton* ok = box->button(QDialogButtonBox::Ok)) ok->setText(QStringLiteral("OK"));
  return ExecModal(dlg) == QDialog::Accepted;
}

bool QtDialogs::PageSetup() {
  QPageSetupDialog dlg(&Printer(), parent_);
  return ExecModal(dlg) == QDialog::Accepted;
}

}  // namespace clt
