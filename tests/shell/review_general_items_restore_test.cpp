// Restoring the general items from a record and the hand-over between the
// two writers of the record (collection, then gathering for print or save).
#include <gtest/gtest.h>

#include "general_items_fixture.h"
#include "generalitems/CollectGeneralItems.h"
#include "generalitems/GatherScatter.h"

namespace clt::testing {
namespace {

class Restore : public GeneralItemsWindow {
 protected:
  // A record as a file read leaves it: every slot "0" but those given.
  void Scatter(const std::vector<std::pair<int, std::string>>& given) {
    for (auto& s : model->GeneralItems) s = "0";
    for (auto& [s, text] : given) model->GeneralItems[static_cast<size_t>(s)] = text;
    ScatterProjectData(*model, f());
  }
};

TEST_F(Restore, RadioSlotsSelectOnlyTheButtonsMarkedInTheRecord) {
  struct Case {
    std::vector<std::pair<int, std::string>> slots;
    std::vector<bool> plan;  // RadioButton1..3
    std::vector<bool> fire;  // RadioButton6..9
  };
  const std::vector<Case> cases = {
      // No flag at all: the reset's choices are taken back too.
      {{}, {false, false, false}, {false, false, false, false}},
      // The greyed fire-resistant button can only be selected this way.
      {{{5, "1"}, {39, "1"}}, {true, false, false}, {true, false, false, false}},
      {{{7, "1"}, {41, "1"}}, {false, false, true}, {false, false, true, false}},
  };
  for (const Case& c : cases) {
    f().ResetGeneralItemsForm();
    Scatter(c.slots);
    const std::array<TRadioButton*, 3> plan = {&f().RadioButton1, &f().RadioButton2, &f().RadioButton3};
    const std::array<TRadioButton*, 4> fire = {&f().RadioButton6, &f().RadioButton7, &f().RadioButton8,
                                               &f().RadioButton9};
    for (size_t i = 0; i < plan.size(); ++i) EXPECT_EQ(plan[i]->Checked(), c.plan[i]) << plan[i]->Name();
    for (size_t i = 0; i < fire.size(); ++i) EXPECT_EQ(fire[i]->Checked(), c.fire[i]) << fire[i]->Name();
  }
}

TEST_F(Restore, ScalarsWaitForTheNextCollection) {
  f().ComboBox27.SetItemIndex(0);
  Scatter({{23, "平屋"}, {37, "2"}, {38, "2"}});
  EXPECT_EQ(f().ComboBox27.Text(), "@1080");
  EXPECT_EQ(model->StoreyCount, 2);  // from its slot, not from the storey list
  EXPECT_EQ(model->GridModule, 910);  // the reset value until the window is left

  CollectGeneralItems(*model, f());
  EXPECT_EQ(model->GridModule, 1080);
  EXPECT_EQ(model->StoreyCount, 1);
}

TEST_F(Restore, IndexOutsideTheListLeavesNoSelection) {
  Scatter({{38, "7"}, {46, "-1"}, {125, "9"}});
  for (TComboBox* b : {&f().ComboBox27, &f().ComboBox7, &f().ComboBox53}) {
    EXPECT_EQ(b->ItemIndex(), -1) << b->Name();
    EXPECT_EQ(b->Text(), "") << b->Name();
  }
  model->GridModule = 990;
  CollectGeneralItems(*model, f());
  EXPECT_EQ(model->GridModule, 990);
  EXPECT_EQ(model->GeneralItems[38], "-1");
}

TEST_F(Restore, LeavesTheGridAndTheSpareListsAlone) {
  std::vector<std::pair<int, std::string>> given;
  for (int s = 57; s <= 60; ++s) given.push_back({s, "2"});
  for (int s = 219; s <= 272; ++s) given.push_back({s, "1.5"});
  Scatter(given);
  EXPECT_EQ(f().StringGrid1.Cell(1, 1), "000.00");
  EXPECT_EQ(f().StringGrid1.Cell(6, 9), "000.00");
  for (TComboBox* b : {&f().ComboBox18, &f().ComboBox21, &f().ComboBox76, &f().ComboBox84})
    EXPECT_EQ(b->Text(), b->Name());
  // The record keeps the file's texts where no control was restored.
  EXPECT_EQ(model->GeneralItems[230], "1.5");
}

using Handover = GeneralItemsWindow;

// Collection writes item indexes into slots 23..29; the gathering that runs
// right after it (print dialog, save) puts the texts back.
TEST_F(Handover, GatherAfterCollectLeavesTextsInTheSiteSlots) {
  f().ComboBox1.SetItemIndex(1);
  f().ComboBox2.SetItemIndex(10);  // the empty item
  f().ComboBox4.SetItemIndex(4);
  f().ComboBox22.SetItemIndex(2);
  f().ComboBox24.SetText("崖地");  // typed
  CollectGeneralItems(*model, f());
  const std::vector<std::pair<int, std::string>> indexes = {
      {23, "1"}, {24, "10"}, {25, "0"}, {26, "4"}, {27, "2"}, {28, "0"}, {29, "-1"}};
  for (auto& [s, text] : indexes) EXPECT_EQ(model->GeneralItems[static_cast<size_t>(s)], text) << s;

  GatherProjectData(*model, f());
  const std::vector<std::pair<int, std::string>> texts = {
      {23, "2階建"}, {24, ""},   {25, "地下室なし"}, {26, "べた基礎"}, {27, "非常に悪い(Cg=1.5)"},
      {28, "1種"},   {29, "崖地"}};
  for (auto& [s, text] : texts) EXPECT_EQ(model->GeneralItems[static_cast<size_t>(s)], text) << s;
}

}  // namespace
}  // namespace clt::testing
