// The standard dialogs in Japanese whatever the process locale: every text
// the user reads in them (labels, buttons, tips, frames, tabs, headings).
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPrintDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <functional>

#include "platform/qt/QtJapanese.h"
#include "platform/qt/QtPlatform.h"
#include "qt/QtWait.h"

namespace clt {
namespace {

using testing::ModalAnswerer;

// The texts of the widgets of a dialog that are shown, each with its class.
QStringList ShownTexts(QWidget* dialog) {
  QStringList out{dialog->windowTitle()};
  for (QWidget* w : dialog->findChildren<QWidget*>()) {
    if (!w->isVisibleTo(dialog)) continue;
    QStringList t{w->toolTip()};
    if (auto* l = qobject_cast<QLabel*>(w)) t << l->text();
    if (auto* b = qobject_cast<QAbstractButton*>(w)) t << b->text();
    if (auto* g = qobject_cast<QGroupBox*>(w)) t << g->title();
    if (auto* tabs = qobject_cast<QTabWidget*>(w))
      for (int i = 0; i < tabs->count(); ++i) t << tabs->tabText(i);
    if (auto* h = qobject_cast<QHeaderView*>(w))
      for (int i = 0; i < h->count(); ++i) t << h->model()->headerData(i, h->orientation()).toString();
    for (const QString& s : t)
      if (!s.isEmpty()) out << QString::fromUtf8(w->metaObject()->className()) + ": " + s;
  }
  return out;
}

// A text still in English: a word of three Latin letters or more other than
// the names the Japanese dialogs keep ("PDF").
bool English(const QString& text) {
  static const QRegularExpression word(QStringLiteral("[A-Za-z]{3,}"));
  QString s = text.section(QStringLiteral(": "), 1);
  s.remove(QStringLiteral("PDF"));
  return word.match(s).hasMatch();
}

class JapaneseDialogs : public ::testing::Test {
 protected:
  // A process started under an English locale.
  void SetUp() override {
    before = QLocale();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    japanese = std::make_unique<QtJapanese>();
  }
  void TearDown() override {
    japanese.reset();
    QLocale::setDefault(before);
  }
  // Opens a dialog through the back end as the program does, and notes the
  // texts of the modal window that comes up (after prepare) and of any one
  // it opens in turn (opened, which waits for it), then cancels it.
  void Meet(const std::function<void()>& open, const std::function<void(QWidget*)>& prepare = {},
            const std::function<void(QWidget*)>& opened = {}) {
    ModalAnswerer answer(
        [](QWidget* w) { return qobject_cast<QDialog*>(w) != nullptr; },
        [&](QWidget* w) {
          if (prepare) prepare(w);
          if (opened) {
            ModalAnswerer inner([w](QWidget* m) { return m != w; },
                                [&](QWidget* m) {
                                  texts << ShownTexts(m);
                                  if (auto* d = qobject_cast<QDialog*>(m)) d->reject();
                                });
            opened(w);
          }
          texts << ShownTexts(w);
          qobject_cast<QDialog*>(w)->reject();
        });
    open();
    EXPECT_TRUE(answer.Answered());
  }
  // Clicks the dialog's button whose text starts so.
  static void Click(QWidget* dialog, const QString& prefix) {
    for (auto* b : dialog->findChildren<QPushButton*>())
      if (b->isVisible() && b->text().startsWith(prefix)) return b->click();
    ADD_FAILURE() << "no button " << prefix.toStdString();
  }

  QLocale before;
  std::unique_ptr<QtJapanese> japanese;
  QtDialogs dialogs;
  QStringList texts;
};

TEST_F(JapaneseDialogs, QtsTranslationIsInstalled) { EXPECT_TRUE(japanese->Loaded()); }

TEST_F(JapaneseDialogs, EveryShownTextIsJapanese) {
  const std::string filter = "ﾃﾞｰﾀﾌｧｲﾙ(*.vi3)|*.vi3";
  Meet([&] { dialogs.OpenFileName(filter); });
  Meet([&] { dialogs.SaveFileName(filter, "sample.vi3"); });
  // The printer set-up with its options shown, and the printer's properties.
  Meet([&] { dialogs.PrinterSetup(); }, [](QWidget* d) { Click(d, QStringLiteral("オプション")); },
       [](QWidget* d) { Click(d, QStringLiteral("プロパティ")); });
  Meet([&] { dialogs.PageSetup(); });
  Meet([&] { dialogs.MessageBox("保存しますか？", {}, MsgButtons::YesNoCancel); });
  ASSERT_GT(texts.size(), 60);
  QStringList english;
  for (const QString& t : texts)
    if (English(t)) english << t;
  EXPECT_TRUE(english.isEmpty()) << english.join(QStringLiteral("\n")).toStdString();
  // The texts the user met in English before, among them.
  for (const char* t : {"QLabel: アドレス:", "QLabel: ファイル名(&N):", "QPushButton: 開く(&O)", "QPushButton: 保存(&S)",
                        "QPushButton: キャンセル", "QPushButton: オプション(&O) <<",
                        "QRadioButton: ページ指定", "QTabWidget: 詳細設定", "QPushButton: はい(&Y)"})
    EXPECT_TRUE(texts.contains(QString::fromUtf8(t))) << t;
}

// Paper sizes in millimetres, as in Japan, under an English locale.
TEST_F(JapaneseDialogs, PageSetUpMeasuresInMillimetres) {
  QString units;
  Meet([&] { dialogs.PageSetup(); },
       [&](QWidget* d) {
         for (auto* c : d->findChildren<QComboBox*>())
           if (c->findText(QStringLiteral("ミリメートル (mm)")) >= 0) units = c->currentText();
       });
  EXPECT_EQ(units, QStringLiteral("ミリメートル (mm)"));
}

}  // namespace
}  // namespace clt
