#include <QApplication>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>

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
  int r = box.exec();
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
  QString f = QFileDialog::getOpenFileName(parent_, QString(), QString(),
                                           QString::fromStdString(QtFileFilter(filter)));
  if (f.isEmpty()) return std::nullopt;
  return f.toStdString();
}

std::optional<std::string> QtDialogs::SaveFileName(const std::string& filter,
                                                   const std::string& suggestedName) {
  // No overwrite question and no default extension, as the program always had.
  QString f = QFileDialog::getSaveFileName(parent_, QString(), QString::fromStdString(suggestedName),
                                           QString::fromStdString(QtFileFilter(filter)), nullptr,
                                           QFileDialog::DontConfirmOverwrite);
  if (f.isEmpty()) return std::nullopt;
  return f.toStdString();
}

bool QtDialogs::PrinterSetup() {
  QPrintDialog dlg(&Printer(), parent_);
  dlg.setOption(QAbstractPrintDialog::PrintToFile, true);
  return dlg.exec() == QDialog::Accepted;
}

bool QtDialogs::PageSetup() {
  QPageSetupDialog dlg(&Printer(), parent_);
  return dlg.exec() == QDialog::Accepted;
}

}  // namespace clt
