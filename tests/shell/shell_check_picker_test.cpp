/*
 * Checks the room-name picker on a started app: its nineteen names, its hidden and empty start,
 * and what ShowModal leaves in CurrentRoomName when host.onModal plays the user and closes with
 * OK, with Cancel, or not at all.
 */
#include <vector>

#include "shell_test_support.h"

namespace clt::testing {
namespace {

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
  // host.onModal runs while ShowModal waits, so the typed text and the Button1 click happen inside
  // the modal run.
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

  // The third showing only reads the box, so it checks what the picker offers after a cancelled
  // pick.
  std::string offered;
  host.onModal = [&](TForm&) { offered = picker.ComboBox1.Text(); };
  picker.ShowModal();
  EXPECT_EQ(offered, "和６");  // the last name is offered again
  // One recorded run per ShowModal call above.
  EXPECT_EQ(host.modalRuns.size(), 3u);
}

}  // namespace
}  // namespace clt::testing
