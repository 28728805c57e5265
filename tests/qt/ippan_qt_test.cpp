// The general-items window on the real Qt widgets (offscreen platform): its
// pages, lists and fields on screen, page changes made by the user,
// disabled controls that look disabled, and what a paste brings into a field.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <functional>
#include <memory>

#include "AppOnQt.h"
#include "QtWait.h"
#include "platform/qt/QtCanvas.h"
#include "platform/qt/QtPlatform.h"
#include "model/AppContext.h"
#include "shell/Application.h"
#include "model/ProjectFile.h"
#include "generalitems/GatherScatter.h"
#include "generalitems/TForm_Ippan.h"

namespace clt {
namespace {

class IppanOnQt : public testing::AppOnQt {
 protected:
  TForm_Ippan& ippan() { return *app->Context().Form_Ippan; }
  template <class W>
  W* widget(const TControl& c) {
    return qobject_cast<W*>(host->WidgetFor(c));
  }
};

TEST_F(IppanOnQt, PagesListsAndFieldsShowTheResetState) {
  auto* tabs = widget<QTabWidget>(ippan().PageControl1);
  ASSERT_NE(tabs, nullptr);
  const std::array<const char*, 7> captions = {"一般事項", "高さ情報", "部位の構成", "部位自重",
                                               "要素骨格曲線", "ユーザー定義要素", "TabSheet7"};
  ASSERT_EQ(tabs->count(), 7);
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(tabs->tabText(i), QString::fromUtf8(captions[static_cast<size_t>(i)]));
    EXPECT_EQ(tabs->isTabVisible(i), i < 5) << captions[static_cast<size_t>(i)];
  }
  EXPECT_EQ(tabs->currentIndex(), 0);

  auto* pitch = widget<QComboBox>(ippan().ComboBox45);
  ASSERT_NE(pitch, nullptr);
  EXPECT_TRUE(pitch->isEditable());  // typed text is accepted
  EXPECT_EQ(pitch->count(), 13);
  EXPECT_EQ(pitch->itemText(12), " ");
  auto* grid = widget<QComboBox>(ippan().ComboBox27);
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->currentText(), "@990");
  auto* area = widget<QLineEdit>(ippan().Edit11);
  ASSERT_NE(area, nullptr);
  EXPECT_EQ(area->text(), "001.00");
  EXPECT_FALSE(host->WidgetFor(ippan().Edit13)->isEnabled());
  EXPECT_FALSE(host->WidgetFor(ippan().RadioButton6)->isEnabled());
}

TEST_F(IppanOnQt, ArrivingOnTheWeightPageComputesOrNamesTheBadPitch) {
  auto* tabs = widget<QTabWidget>(ippan().PageControl1);
  ASSERT_NE(tabs, nullptr);
  auto* total = widget<QLineEdit>(ippan().Edit28);
  ASSERT_NE(total, nullptr);
  ippan().ComboBox6.SetItemIndex(1);  // siding 180 on one CLT panel 540
  tabs->setCurrentIndex(3);
  EXPECT_TRUE(testing::WaitUntil([&] { return total->text() == "720"; })) << total->text().toStdString();

  // A pitch that is not a number: the handler's error reaches a message box
  // that names the field, and the program goes on.
  ippan().ComboBox45.SetText("4寸");
  tabs->setCurrentIndex(2);
  QString text;
  testing::ModalAnswerer answer{testing::ModalAnswerer::Is<QMessageBox>(), [&](QWidget* w) {
                                  auto* box = static_cast<QMessageBox*>(w);
                                  text = box->text();
                                  box->button(QMessageBox::Ok)->click();
                                }};
  tabs->setCurrentIndex(3);
  EXPECT_TRUE(testing::WaitUntil([&] { return answer.Answered(); }));
  EXPECT_TRUE(text.contains(QString::fromUtf8("屋根勾配"))) << text.toStdString();
  EXPECT_EQ(ippan().PageControl1.ActivePage(), &ippan().TabSheet4);
}

// Arriving on the element page moves the focus into its list, which has
// nothing chosen: that must not choose the first element by itself.
TEST_F(IppanOnQt, FocusEnteringTheEmptyElementListChoosesNothing) {
  app->Context().Form_Ippan->Show();
  auto* tabs = widget<QTabWidget>(ippan().PageControl1);
  auto* list = widget<QListWidget>(ippan().ListBox1);
  ASSERT_NE(tabs, nullptr);
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(ippan().ListBox1.ItemIndex(), -1);
  const std::string before = ippan().Edit55.Text();
  tabs->setCurrentIndex(3);
  tabs->setCurrentIndex(4);
  list->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  EXPECT_EQ(ippan().ListBox1.ItemIndex(), -1);
  EXPECT_EQ(list->currentRow(), -1);
  EXPECT_EQ(ippan().Edit55.Text(), before) << "no element was shown";
}

// The disabled radio buttons of the general items are greyed in the
// style's disabled text colour, not painted in their font colour.
TEST_F(IppanOnQt, DisabledRadioButtonsAreGreyed) {
  auto* radio = widget<QRadioButton>(ippan().RadioButton6);
  ASSERT_NE(radio, nullptr);
  ASSERT_FALSE(radio->isEnabled());
  const QColor font = ToQColor(ippan().RadioButton6.Font().Color);
  EXPECT_EQ(radio->palette().color(QPalette::Active, QPalette::WindowText), font);
  EXPECT_NE(radio->palette().color(QPalette::Disabled, QPalette::WindowText), font);
  EXPECT_EQ(radio->palette().color(QPalette::Disabled, QPalette::WindowText),
            QApplication::palette(radio).color(QPalette::Disabled, QPalette::WindowText));
}

// A file's grid or CLT thickness index outside the list shows in the box as
// its number, the value the input check names.
TEST_F(IppanOnQt, ARequiredChoiceOutsideItsListShowsItsNumber) {
  ProjectModel& m = app->Context().model;
  m.GeneralItems[38] = "7";
  m.GeneralItems[46] = "-1";
  ScatterProjectData(m, ippan());
  auto* grid = widget<QComboBox>(ippan().ComboBox27);
  auto* thickness = widget<QComboBox>(ippan().ComboBox7);
  ASSERT_NE(grid, nullptr);
  ASSERT_NE(thickness, nullptr);
  EXPECT_TRUE(testing::WaitUntil([&] { return grid->currentText() == "7" && thickness->currentText() == "-1"; }))
      << grid->currentText().toStdString() << " / " << thickness->currentText().toStdString();
  EXPECT_EQ(grid->currentIndex(), -1);
  EXPECT_EQ(thickness->currentIndex(), -1);
}

// A paste brings its tab into a text field and no other control character:
// the field and its control take "ab\tc", the caret stays after what was
// pasted, and the project saves and opens again. An editable list's field
// takes a paste the same way.
TEST_F(IppanOnQt, APasteKeepsTheTabAndDropsOtherControlCharacters) {
  app->Context().Form_Ippan->Show();
  QApplication::clipboard()->setText(QString::fromUtf8("a\x01" "b\tc"));
  auto* name = widget<QLineEdit>(ippan().Edit2);
  auto* storeys = widget<QComboBox>(ippan().ComboBox1);
  ASSERT_NE(name, nullptr);
  ASSERT_NE(storeys, nullptr);
  ASSERT_TRUE(storeys->isEditable());
  TEdit& nameControl = ippan().Edit2;
  TComboBox& storeysControl = ippan().ComboBox1;
  const struct {
    QLineEdit* field;
    std::function<void(const std::string&)> set;
    std::function<std::string()> control;
    const char* before;
    int caret;
    const char* after;
  } cases[] = {
      {name, [&](const std::string& t) { nameControl.SetText(t); }, [&] { return nameControl.Text(); }, "", 0,
       "ab\tc"},
      {name, [&](const std::string& t) { nameControl.SetText(t); }, [&] { return nameControl.Text(); }, "邸2F", 1,
       "邸ab\tc2F"},
      {storeys->lineEdit(), [&](const std::string& t) { storeysControl.SetText(t); },
       [&] { return storeysControl.Text(); }, "階", 1, "階ab\tc"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.after);
    c.set(c.before);
    ASSERT_TRUE(testing::WaitUntil([&] { return c.field->text() == QString::fromUtf8(c.before); }));
    c.field->setFocus();
    c.field->setCursorPosition(c.caret);
    QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
    QApplication::sendEvent(c.field, &paste);
    EXPECT_EQ(c.field->text(), QString::fromUtf8(c.after));
    EXPECT_EQ(c.field->cursorPosition(), c.caret + 4);
    EXPECT_EQ(c.control(), c.after);
  }
  ProjectModel& m = app->Context().model;
  GatherProjectData(m, ippan());
  EXPECT_EQ(m.GeneralItems[2], "邸ab\tc2F");
  EXPECT_EQ(ReadProjectFileBytes(ProjectFileBytes(m)).Texts->GeneralItems[2], "邸ab\tc2F");
}

}  // namespace
}  // namespace clt
