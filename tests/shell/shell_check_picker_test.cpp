#include <vector>

#include "check/InputCheck.h"
#include "shell_test_support.h"

namespace clt::testing {
namespace {

using InputCheckWindow = StartedApp;
using Lines = std::vector<std::string>;

TEST_F(InputCheckWindow, PassedCheckIsShownOnceAndHidingClearsIt) {
  const std::vector<std::pair<std::string, int>> storeys = {{"平屋", 1}, {"2階建", 2}};
  for (const auto& [text, count] : storeys) {
    SCOPED_TRACE(text);
    ippan().ComboBox1.SetText(text);
    Menu("N5");
    EXPECT_EQ(m().StoreyCount, count);
    EXPECT_TRUE(check().Visible());
    EXPECT_TRUE(m().InputCheckDone);
    EXPECT_FALSE(m().InputCheckFailed);
    EXPECT_EQ(check().Memo1.Lines(), Lines{kCheckPassed});
    EXPECT_TRUE(check().Button1.Enabled());

    Menu("N5");  // still pending: no second check, no second verdict
    EXPECT_EQ(check().Memo1.Lines(), Lines{kCheckPassed});

    Menu("File1");
    EXPECT_FALSE(check().Visible());
    EXPECT_TRUE(check().Memo1.Lines().empty());
    EXPECT_FALSE(m().InputCheckDone);
    EXPECT_FALSE(m().InputCheckFailed);
  }
}

TEST_F(InputCheckWindow, StoreyCountThatCannotBeEvaluatedFailsTheCheckWithAReason) {
  ippan().ComboBox1.SetText("3階建");
  m().StoreyCount = 3;
  Menu("N5");
  EXPECT_EQ(m().StoreyCount, 3);
  EXPECT_TRUE(m().InputCheckFailed);
  EXPECT_EQ(check().Memo1.Lines(), (Lines{kStoreyCountNotEvaluable, kCheckFailed}));
  EXPECT_FALSE(check().Button1.Enabled());
  EXPECT_TRUE(check().Button2.Enabled());

  check().Button1Click();  // should it still be invoked: it only closes
  EXPECT_FALSE(check().Visible());
  EXPECT_TRUE(check().Memo1.Lines().empty());
  EXPECT_FALSE(m().InputCheckFailed);
  EXPECT_FALSE(m().InputCheckDone);
  EXPECT_EQ(ctx().Form_Fes->Caption(), "プラン検証");
}

TEST_F(InputCheckWindow, StartRunsTheEvaluationAndShowsTheResults) {
  ctx().Form_Fes->Hide();
  Menu("N5");
  check().Button1.Click();
  EXPECT_TRUE(ctx().Form_Fes->Visible());
  EXPECT_EQ(ctx().Form_Fes->Caption(), "耐力評価");
  EXPECT_FALSE(check().Visible());
  EXPECT_FALSE(m().InputCheckDone);
  EXPECT_FALSE(m().InputCheckFailed);
}

TEST_F(InputCheckWindow, BackReturnsToThePlanInput) {
  ctx().Form_Fusezu->Hide();
  Menu("N5");
  check().Button2.Click();
  EXPECT_FALSE(check().Visible());
  EXPECT_TRUE(ctx().Form_Fusezu->Visible());
  EXPECT_FALSE(m().InputCheckDone);
  EXPECT_TRUE(check().Memo1.Lines().empty());
}

using RoomNamePicker = StartedApp;

TEST_F(RoomNamePicker, OffersTheNineteenNamesAndStartsHidden) {
  TForm_Shitsu& picker = *ctx().Form_Shitsu;
  EXPECT_FALSE(picker.Visible());
  ASSERT_EQ(picker.ComboBox1.Items().size(), 19u);
  EXPECT_EQ(picker.ComboBox1.Items().front(), "居間");
  EXPECT_EQ(picker.ComboBox1.Items()[6], "和６");
  EXPECT_EQ(picker.ComboBox1.Items().back(), "物入");
  EXPECT_EQ(picker.ComboBox1.Text(), "");
  EXPECT_EQ(picker.ComboBox1.Style, TComboBoxStyle::DropDown);  // typing allowed
}

TEST_F(RoomNamePicker, TypedNameWithOkAndPickedNameWithCancel) {
  TForm_Shitsu& picker = *ctx().Form_Shitsu;
  host.onModal = [&](TForm&) {
    picker.ComboBox1.UserType("書斎");
    picker.Button1.Click();
  };
  EXPECT_EQ(picker.ShowModal(), mrOk);
  EXPECT_EQ(m().CurrentRoomName, "書斎");
  EXPECT_FALSE(picker.Visible());

  host.onModal = [&](TForm&) {
    picker.ComboBox1.UserSelect(6);
    picker.Button2.Click();
  };
  EXPECT_EQ(picker.ShowModal(), mrCancel);
  EXPECT_EQ(m().CurrentRoomName, "和６");  // the pick stands; the editor stores nothing

  std::string offered;
  host.onModal = [&](TForm&) { offered = picker.ComboBox1.Text(); };
  picker.ShowModal();
  EXPECT_EQ(offered, "和６");  // the last name is offered again
  EXPECT_EQ(host.modalRuns.size(), 3u);
}

}  // namespace
}  // namespace clt::testing
