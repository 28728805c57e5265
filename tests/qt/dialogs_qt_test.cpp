// The standard dialogs as their commands name them: the printer set-up
// chooses and prints nothing, the file dialogs write dates as Japan does,
// and no dialog button carries an icon, whatever the desktop's theme asks.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDateTime>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLocale>
#include <QPrinter>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleFactory>
#include <QTreeView>
#include <filesystem>
#include <functional>

#include "platform/qt/QtJapanese.h"
#include "platform/qt/QtPlatform.h"
#include "qt/QtWait.h"

namespace clt {
namespace {

using testing::ModalAnswerer;

// A process started under an English locale, with the program's Japanese
// installed, and a folder of its own.
class StandardDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    before = QLocale();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    japanese = std::make_unique<QtJapanese>();
    dir = std::filesystem::temp_directory_path() /
          ("clt_dialogs_" + std::to_string(QCoreApplication::applicationPid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  void TearDown() override {
    japanese.reset();
    QLocale::setDefault(before);
    std::filesystem::remove_all(dir);
  }
  // Opens a dialog through the back end as the program does and runs
  // `meet` on the modal window that comes up, which must close it (a test
  // failure if it does not: the dialog is then cancelled).
  void Meet(const std::function<void()>& open, const std::function<void(QDialog*)>& meet) {
    ModalAnswerer answer(ModalAnswerer::Is<QDialog>(), [&](QWidget* w) {
      auto* d = qobject_cast<QDialog*>(w);
      meet(d);
      if (!d->isVisible()) return;
      ADD_FAILURE() << "the dialog stayed open";
      d->reject();
    });
    open();
    EXPECT_TRUE(answer.Answered());
  }
  static QStringList ButtonTexts(QWidget* dialog) {
    QStringList out;
    for (auto* box : dialog->findChildren<QDialogButtonBox*>())
      for (QAbstractButton* b : box->buttons())
        if (b->isVisibleTo(dialog)) out << b->text();
    return out;
  }
  static QPushButton* Button(QWidget* dialog, const QString& prefix) {
    for (auto* b : dialog->findChildren<QPushButton*>())
      if (b->isVisible() && b->text().startsWith(prefix)) return b;
    ADD_FAILURE() << "no button " << prefix.toStdString();
    return nullptr;
  }

  QLocale before;
  std::unique_ptr<QtJapanese> japanese;
  std::filesystem::path dir;
  QtDialogs dialogs;
};

// プリンタの設定 under its own title with OK and キャンセル, no print
// button. OK keeps the choice on the printer and writes nothing, even where
// the printer is a PDF file; キャンセル says so.
TEST_F(StandardDialogs, PrinterSetUpChoosesThePrinterAndPrintsNothing) {
  const QString pdf = QString::fromStdString((dir / "sheets.pdf").string());
  QPrinter& printer = dialogs.Printer();
  printer.setOutputFileName(pdf);
  struct Case {
    const char* answer;
    bool confirmed;
  };
  for (Case c : {Case{"OK", true}, Case{"キャンセル", false}}) {
    SCOPED_TRACE(c.answer);
    QString title, accept, reject;
    QStringList buttons;
    bool result = !c.confirmed;
    Meet([&] { result = dialogs.PrinterSetup(); },
         [&](QDialog* d) {
           title = d->windowTitle();
           buttons = ButtonTexts(d);
           for (auto* box : d->findChildren<QDialogButtonBox*>())
             for (QAbstractButton* b : box->buttons()) {
               if (box->buttonRole(b) == QDialogButtonBox::AcceptRole) accept = b->text();
               if (box->buttonRole(b) == QDialogButtonBox::RejectRole) reject = b->text();
             }
           if (QPushButton* b = Button(d, QString::fromUtf8(c.answer))) b->click();
         });
    EXPECT_EQ(result, c.confirmed);
    EXPECT_EQ(title.toStdString(), "プリンタの設定");
    EXPECT_EQ(accept.toStdString(), "OK");
    EXPECT_EQ(reject.toStdString(), "キャンセル");
    EXPECT_TRUE(buttons.filter(QStringLiteral("印刷")).isEmpty()) << buttons.join(' ').toStdString();
    EXPECT_EQ(printer.outputFileName(), pdf);
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  }
}

// The detail view of both file dialogs shows a file's time and size as
// Japan writes them ("2024/03/05 9:07", "109 KB"), though the process runs
// under another locale, and every column whole: the dialog opens large
// enough for them.
TEST_F(StandardDialogs, FileDialogsShowDatesAndSizesAsJapanWritesThemInWholeColumns) {
  const std::filesystem::path file = dir / "日付.vi3";
  QFile f(QString::fromStdString(file.string()));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  ASSERT_EQ(f.write(QByteArray(111616, 'x')), 111616);  // 109 KiB
  ASSERT_TRUE(f.setFileTime(QDateTime(QDate(2024, 3, 5), QTime(9, 7)), QFileDevice::FileModificationTime));
  f.close();
  const std::string filter = "ﾃﾞｰﾀﾌｧｲﾙ(*.vi3)|*.vi3";
  struct Case {
    const char* dialog;
    std::function<void()> open;
  };
  const Case cases[] = {
      {"open", [&] { dialogs.OpenFileName(filter); }},
      {"save", [&] { dialogs.SaveFileName(filter, (dir / "案.vi3").string()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dialog);
    QStringList shown;
    QStringList cut;
    Meet(c.open, [&](QDialog* d) {
      auto* fd = qobject_cast<QFileDialog*>(d);
      ASSERT_NE(fd, nullptr);
      fd->setDirectory(QString::fromStdString(dir.string()));
      fd->setViewMode(QFileDialog::Detail);
      // The view with the four columns, once the folder is read.
      QTreeView* details = nullptr;
      QModelIndex row;
      testing::WaitUntil([&] {
        for (auto* view : fd->findChildren<QTreeView*>()) {
          const QAbstractItemModel* m = view->model();
          if (!view->isVisible() || !m || m->columnCount(view->rootIndex()) < 4) continue;
          for (int r = 0; r < m->rowCount(view->rootIndex()); ++r)
            if (m->index(r, 0, view->rootIndex()).data().toString() == QStringLiteral("日付.vi3")) {
              details = view;
              row = m->index(r, 0, view->rootIndex());
            }
        }
        return details != nullptr;
      });
      ASSERT_NE(details, nullptr);
      // The entry's text and the heading's within each column's width, once
      // the columns have taken the widths of what they hold.
      auto narrow = [&] {
        QStringList out;
        const QFontMetrics fm(details->font());
        for (int col = 1; col < 4; ++col) {
          const QString text = row.siblingAtColumn(col).data().toString();
          const int need = std::max(fm.horizontalAdvance(text),
                                    fm.horizontalAdvance(details->model()->headerData(col, Qt::Horizontal).toString()));
          if (details->columnWidth(col) < need) out << text;
        }
        return out;
      };
      testing::WaitUntil([&] { return narrow().isEmpty(); });
      cut = narrow();
      for (int col = 1; col < 4; ++col) shown << row.siblingAtColumn(col).data().toString();
      d->reject();
    });
    ASSERT_EQ(shown.size(), 3);
    EXPECT_EQ(shown[0].toStdString(), "109 KB");
    EXPECT_EQ(shown[2].toStdString(), "2024/03/05 9:07");
    EXPECT_TRUE(cut.isEmpty()) << cut.join(", ").toStdString();
  }
}

// A desktop theme that asks for icons on dialog buttons, as the generic
// Linux desktops do (the offscreen platform asks for none).
class IconsOnButtons : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* data) const override {
    if (hint == SH_DialogButtonBox_ButtonsHaveIcons) return 1;
    return QProxyStyle::styleHint(hint, option, widget, data);
  }
};

class DialogButtons : public StandardDialogs {
 protected:
  void SetUp() override {
    StandardDialogs::SetUp();
    auto* current = dynamic_cast<QProxyStyle*>(QApplication::style());
    styleName = (current ? current->baseStyle() : QApplication::style())->name();
    QApplication::setStyle(new IconsOnButtons(QStyleFactory::create(styleName)));
  }
  void TearDown() override {
    QApplication::setStyle(QStyleFactory::create(styleName));
    InstallPlainDialogButtons();
    StandardDialogs::TearDown();
  }
  QString styleName;
};

TEST_F(DialogButtons, MessageBoxesAndDialogsShowNoIconsOnTheirButtons) {
  {
    QDialogButtonBox box(QDialogButtonBox::Ok);
    ASSERT_FALSE(box.button(QDialogButtonBox::Ok)->icon().isNull()) << "the theme asks for icons";
  }
  InstallPlainDialogButtons();
  QStringList withIcons;
  int buttons = 0;
  auto note = [&](QWidget* dialog) {
    for (auto* box : dialog->findChildren<QDialogButtonBox*>())
      for (QAbstractButton* b : box->buttons()) {
        ++buttons;
        if (!b->icon().isNull()) withIcons << dialog->windowTitle() + ": " + b->text();
      }
  };
  auto noteAndClose = [&](QDialog* d) {
    note(d);
    d->reject();
  };
  const std::string filter = "ﾃﾞｰﾀﾌｧｲﾙ(*.vi3)|*.vi3";
  Meet([&] { dialogs.MessageBox("保存しますか？", {}, MsgButtons::YesNoCancel); }, noteAndClose);
  Meet([&] { dialogs.MessageBox("入力して下さい", {}, MsgButtons::OkCancel); }, noteAndClose);
  Meet([&] { dialogs.OpenFileName(filter); }, noteAndClose);
  Meet([&] { dialogs.SaveFileName(filter, "案.vi3"); }, noteAndClose);
  Meet([&] { dialogs.PageSetup(); }, noteAndClose);
  // The printer set-up and the printer's properties it opens.
  Meet([&] { dialogs.PrinterSetup(); },
       [&](QDialog* d) {
         ModalAnswerer properties([d](QWidget* m) { return m != d; },
                                  [&](QWidget* m) { noteAndClose(qobject_cast<QDialog*>(m)); });
         if (QPushButton* b = Button(d, QStringLiteral("プロパティ"))) b->click();
         EXPECT_TRUE(properties.Answered());
         noteAndClose(d);
       });
  EXPECT_GE(buttons, 14);
  EXPECT_TRUE(withIcons.isEmpty()) << withIcons.join('\n').toStdString();
}

}  // namespace
}  // namespace clt
