/*
 * Checks a freshly started application through the StartedApp fixture, with no menu clicked first.
 * It checks the untitled-project model flags and caption, then the nine windows in creation order
 * with their style, border, visibility and host. It then checks the main menu tree, item by item,
 * with its captions and children.
 */
#include <vector>

#include "shell_test_support.h"

namespace clt::testing {
namespace {

using StartUp = StartedApp;

// The caption is built with an empty current file name, so nothing stands between the separator
// and the extension.
TEST_F(StartUp, ModelFlagsAndCaptionAreThoseOfAnUntitledProject) {
  EXPECT_EQ(main().Caption(), " CLTZarvel_V1.0 -  .vi3");
  EXPECT_TRUE(m().CurrentFileName.empty());
  EXPECT_EQ(m().StoreyCount, 1);  // the general-items reset runs after the model reset
  EXPECT_FALSE(m().InputCheckDone);
  EXPECT_FALSE(m().InputCheckFailed);
  EXPECT_EQ(std::string(kApplicationTitle), "DAZUvoreza1");
}

TEST_F(StartUp, CreatesTheNineWindowsInOrderWithTheirKindsAndVisibility) {
  struct Expected {
    const char* name;
    const char* caption;
    TFormStyle style;
    TBorderStyle border;
    bool visible;
  };
  // Rows are paired with app_->Forms() by index, so the table must follow creation order;
  // inserting a form shifts every later row.
  const std::vector<Expected> expected = {
      {"Main_Form", " CLTZarvel_V1.0 -  .vi3", TFormStyle::MDIForm, TBorderStyle::Sizeable, true},
      {"Form_Prn", "   印  刷", TFormStyle::Normal, TBorderStyle::Dialog, false},
      {"Form_Ver", "バージョン情報", TFormStyle::StayOnTop, TBorderStyle::Sizeable, false},
      {"Form_Shitsu", "室名入力", TFormStyle::Normal, TBorderStyle::Dialog, false},
      {"Form_Sousa", "操作の概要", TFormStyle::Normal, TBorderStyle::Sizeable, false},
      {"Form_Fes", "プラン検証", TFormStyle::MDIChild, TBorderStyle::Sizeable, true},
      {"Form_Fusezu", "プラン入力", TFormStyle::MDIChild, TBorderStyle::Sizeable, true},
      {"Form_Ippan", "一般事項", TFormStyle::MDIChild, TBorderStyle::Sizeable, true},
      {"Form_nyuu_che", "入力チェック", TFormStyle::StayOnTop, TBorderStyle::Dialog, false},
  };
  const auto& forms = app_->Forms();
  // Asserting on the count first stops the loop from indexing past either vector when the counts
  // differ.
  ASSERT_EQ(forms.size(), expected.size());
  for (size_t i = 0; i < forms.size(); ++i) {
    SCOPED_TRACE(expected[i].name);
    EXPECT_EQ(forms[i]->Name(), expected[i].name);
    EXPECT_EQ(forms[i]->Caption(), expected[i].caption);
    EXPECT_EQ(forms[i]->FormStyle(), expected[i].style);
    EXPECT_EQ(forms[i]->BorderStyle(), expected[i].border);
    EXPECT_EQ(forms[i]->Visible(), expected[i].visible);
    // Every form must carry the fixture's HeadlessHost, which the SetUp callback gives each form
    // as the application creates it.
    EXPECT_EQ(forms[i]->Host(), &host);
  }
  EXPECT_EQ(main().WindowState(), TWindowState::Maximized);
  // The general items open last, in front, taking over the maximised state
  // that the plan input was designed with.
  EXPECT_EQ(ctx().Form_Ippan->WindowState(), TWindowState::Maximized);
  // Only the general-items window is maximised; the plan input stays Normal.
  EXPECT_EQ(ctx().Form_Fusezu->WindowState(), TWindowState::Normal);
  EXPECT_EQ(main().Color(), colors::clBtnShadow);
}

TEST_F(StartUp, MenuHasItsCaptionsInOrder) {
  struct Item {
    const char* name;
    const char* caption;
    std::vector<const char*> children;
  };
  // Top-level items and submenu items share one table, because Find also reaches nested items such
  // as N7.
  const std::vector<Item> items = {
      {"File1", "ファイル(&F)",
       {"N7", "N8", "N9", "N10", "SaveAs1", "N11", "N12", "N13", "N14", "N22"}},
      {"N7", "新 規(&N)", {}},
      {"N8", "既存ファイル(&O)", {}},
      {"N9", "-", {}},
      {"N10", "上書保存(&S)", {}},
      {"SaveAs1", "名前を付けて保存(&A)", {}},
      {"N11", "-", {}},
      {"N12", "印 刷(&P)", {}},
      {"N13", "プリンタの設定(&U)", {}},
      {"N14", "-", {}},
      {"N22", "終 了(&X)", {}},
      {"N2", "\u3000一般事項(&G)", {}},
      {"N3", "\u3000プラン入力(&P)", {}},
      {"N5", " 入力チェック(&I)", {}},
      {"About1", " ヘルプ(&H)", {"N1", "About2"}},
      {"N1", "操作の概要", {}},
      {"About2", "バージョン情報", {}},
  };
  std::vector<std::string> top;
  for (const auto& i : main().Menu()->Items()) top.push_back(i->Name());
  // This fixes the order of the top-level items only; their captions are checked in the loop
  // below.
  EXPECT_EQ(top, (std::vector<std::string>{"File1", "N2", "N3", "N5", "About1"}));
  for (const Item& want : items) {
    SCOPED_TRACE(want.name);
    TMenuItem* item = main().Menu()->Find(want.name);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Caption(), want.caption);
    // Separators ("-") count as children, and an empty wanted list requires a leaf to have no
    // sub-items.
    std::vector<std::string> children, wanted(want.children.begin(), want.children.end());
    for (const auto& c : item->Items()) children.push_back(c->Name());
    EXPECT_EQ(children, wanted);
  }
}

}  // namespace
}  // namespace clt::testing
