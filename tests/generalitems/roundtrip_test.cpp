// The general-items record through a project file: gather, write, read,
// restore into a fresh window, and save again; restoring a record.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "general_items_fixture.h"
#include "model/project_fixture.h"
#include "platform/Numbers.h"
#include "platform/TextFile.h"
#include "generalitems/CollectGeneralItems.h"
#include "generalitems/GatherScatter.h"
#include "model/ProjectFile.h"
#include "seed_project.h"

namespace clt::testing {
namespace {

using F = TForm_Ippan;

// A project whose every restored control differs from its reset state.
void FillProject(TForm_Ippan& f, ProjectModel& m) {
  f.Edit2.SetText("ＣＬＴ計画");
  f.Edit3.SetText("東京都千代田区");
  f.Edit4.SetText("設計 太郎");
  f.Edit7.SetText("横浜市");
  f.RadioButton3.SetChecked(true);
  f.RadioButton7.SetChecked(true);
  const std::vector<std::pair<TEdit F::*, const char*>> areas = {
      {&F::Edit11, "95.50"}, {&F::Edit12, "80.25"}, {&F::Edit13, "1"}, {&F::Edit14, "2"},
      {&F::Edit15, "3"},     {&F::Edit16, ""},      {&F::Edit17, "99.9"}};
  for (auto& [e, t] : areas) (f.*e).SetText(t);
  f.ComboBox1.SetText("3階建");  // typed
  const std::vector<std::pair<TComboBox F::*, int>> indexes = {
      {&F::ComboBox2, 10}, {&F::ComboBox3, 3},  {&F::ComboBox4, 7},  {&F::ComboBox22, 2}, {&F::ComboBox23, 1},
      {&F::ComboBox24, 2}, {&F::ComboBox25, 9}, {&F::ComboBox26, 3}, {&F::ComboBox27, 2}, {&F::ComboBox6, 5},
      {&F::ComboBox7, 2},  {&F::ComboBox8, 4},  {&F::ComboBox9, 6},  {&F::ComboBox10, -1}, {&F::ComboBox11, 1},
      {&F::ComboBox12, 3}, {&F::ComboBox13, 1}, {&F::ComboBox14, 2}, {&F::ComboBox15, 4}, {&F::ComboBox16, -1},
      {&F::ComboBox17, 3}, {&F::ComboBox53, 3}, {&F::ComboBox54, 2}, {&F::ComboBox55, 4}, {&F::ComboBox56, 3},
      {&F::ComboBox58, 1}, {&F::ComboBox59, 2}, {&F::ComboBox61, 3}, {&F::ComboBox73, 1}, {&F::ComboBox74, 2},
      {&F::ComboBox75, 3}, {&F::ComboBox38, 5}, {&F::ComboBox39, 3}, {&F::ComboBox42, 4}, {&F::ComboBox43, 6},
      {&F::ComboBox44, 2}, {&F::ComboBox45, 11}, {&F::ComboBox49, 4}};
  for (auto& [b, i] : indexes) (f.*b).SetItemIndex(i);
  f.ComboBox40.SetText("3.2");
  f.ComboBox41.SetText("2.9");
  int n = 0;
  for (auto e : {&F::Edit25, &F::Edit26, &F::Edit27, &F::Edit28, &F::Edit29, &F::Edit30, &F::Edit31,
                 &F::Edit32, &F::Edit33, &F::Edit34, &F::Edit35, &F::Edit36, &F::Edit37, &F::Edit38,
                 &F::Edit39, &F::Edit40, &F::Edit64, &F::Edit65, &F::Edit66, &F::Edit67, &F::Edit68,
                 &F::Edit69, &F::Edit70, &F::Edit71, &F::Edit72, &F::Edit73, &F::Edit74, &F::Edit75})
    (f.*e).SetText(std::to_string(100 + n++));
  f.Edit40.SetText("");  // an empty weight reopens empty

  m.StoreyCount = 2;
  m.WallList[2][DirY][1] = TWallRec{108, 900, 108, 720, wkExtClt, 0, 0};
  m.WallCount[2][DirY] = 1;
  m.PostList[1][1] = TPostRec{72, 1260, pkPlaced, 0, 0, 0};
  m.PostCount[1] = 1;
}

// The controls that the record restores: all but the echo field, the
// display-only curve edits and the spare page.
std::map<std::string, std::string> RestoredState(TForm_Ippan& f) {
  static const std::set<std::string> kNotRestored = {"Edit6",  "Edit55", "Edit56", "Edit57",
                                                     "Edit58", "Edit59", "Edit60", "Edit61"};
  std::map<std::string, std::string> out;
  for (TControl* c : f.AllControls()) {
    if (kNotRestored.count(c->Name()) || c->Parent() == &f.TabSheet7) continue;
    if (auto* e = dynamic_cast<TEdit*>(c)) out[c->Name()] = e->Text();
    if (auto* b = dynamic_cast<TComboBox*>(c)) out[c->Name()] = b->Text() + "|" + std::to_string(b->ItemIndex());
    if (auto* r = dynamic_cast<TRadioButton*>(c)) out[c->Name()] = r->Checked() ? "on" : "off";
  }
  return out;
}

using GeneralItemsFile = GeneralItemsWindow;

TEST_F(GeneralItemsFile, ProjectSurvivesSaveAndOpenAndSavesAgainByteForByte) {
  FillProject(f(), *model);
  const auto saved = RestoredState(f());
  GatherProjectData(*model, f());
  const std::string bytes = ProjectFileBytes(*model);

  // A second program run: reset model and window, read, restore.
  ScriptedDialogs dialogs2;
  auto model2 = std::make_unique<ProjectModel>();
  AppContext ctx2{*model2, dialogs2};
  ResetProjectData(*model2);
  TForm_Ippan form2(ctx2);
  ResetProjectData(*model2);
  form2.ResetGeneralItemsForm();
  RestoreProject(*model2, form2, ReadProjectFileBytes(bytes));

  EXPECT_EQ(RestoredState(form2), saved);
  EXPECT_TRUE(dialogs2.messages.empty()) << "restoring showed " << dialogs2.messages.front().text;
  EXPECT_EQ(model2->StoreyCount, 2);
  EXPECT_EQ(model2->GeneralItems, model->GeneralItems);
  EXPECT_EQ(model2->WallCount[2][DirY], 1);
  EXPECT_EQ(model2->WallList[2][DirY][1].Y2, 720);
  EXPECT_EQ(model2->PostList[1][1].X, 72);

  GatherProjectData(*model2, form2);
  EXPECT_TRUE(ProjectFileBytes(*model2) == bytes);
}

TEST_F(GeneralItemsFile, GatherWritesTheSlotMap) {
  FillProject(f(), *model);
  model->GeneralItems[218] = "kept";
  model->GeneralItems[290] = "kept";
  GatherProjectData(*model, f());
  const std::vector<std::pair<int, std::string>> slots = {
      {1, "0"},         {2, "ＣＬＴ計画"}, {5, "0"},     {7, "1"},      {13, "95.50"}, {18, ""},
      {22, "横浜市"},   {23, "3階建"},     {24, ""},      {27, "非常に悪い(Cg=1.5)"}, {35, "1.8m"},
      {36, "Z=0.7"},    {37, "2"},         {38, "2"},     {40, "1"},     {42, "0"},     {46, "2"},
      {49, "-1"},       {50, "1"},         {57, "-1"},        {60, "-1"},    {61, "0"},     {110, "8.0"},  {112, "3.2"},
      {113, "2.9"},     {117, "10.0"},     {120, "10.0"}, {121, "0.6"},  {125, "3"},    {129, "0"},
      {145, "1"},       {148, "100"},      {163, "0"},    {175, "127"},  {218, "kept"}, {219, "000.00"},
      {290, "kept"},    {350, "0"}};
  for (auto& [s, text] : slots) EXPECT_EQ(model->GeneralItems[static_cast<size_t>(s)], text) << "slot " << s;
  EXPECT_EQ(model->StoreyHeight[3], 2.9L);
  EXPECT_EQ(model->StoreyHeight[1], 3.0L);
  EXPECT_EQ(model->RoofPitch[4], 10.0L);
  EXPECT_EQ(model->MaxHeight, 8.0L);
}

TEST_F(GeneralItemsFile, ZerosReopenAsTheDocumentedEmptyStates) {
  f().Edit2.SetText("P");
  f().Edit12.SetText("0");
  GatherProjectData(*model, f());
  auto model2 = std::make_unique<ProjectModel>();
  ScriptedDialogs dialogs2;
  AppContext ctx2{*model2, dialogs2};
  TForm_Ippan form2(ctx2);
  RestoreProject(*model2, form2, ReadProjectFileBytes(ProjectFileBytes(*model)));
  EXPECT_EQ(form2.Edit12.Text(), "000.00");
  EXPECT_EQ(form2.Edit7.Text(), "");
  EXPECT_EQ(form2.Edit25.Text(), "");  // a weight of "0" reopens empty
  EXPECT_EQ(form2.ComboBox38.Text(), "0");
}

TEST_F(GeneralItemsFile, BadRecordRestoresNothing) {
  f().Edit2.SetText("before");
  for (int s = 1; s <= 350; ++s) model->GeneralItems[static_cast<size_t>(s)] = "0";
  model->GeneralItems[2] = "after";
  model->GeneralItems[130] = "1.5";
  try {
    ScatterProjectData(*model, f());
    ADD_FAILURE() << "no error";
  } catch (const EConvertError& e) {
    // Slot 130 is the ceiling of the CLT floor, named as the window labels it.
    EXPECT_NE(std::string(e.what()).find("部位の構成 床(1)・CLT 仕上(天井面)"), std::string::npos) << e.what();
  }
  EXPECT_EQ(f().Edit2.Text(), "before");
}

TEST_F(GeneralItemsFile, GatherWithABadHeightNamesItAndWritesNothing) {
  f().Edit2.SetText("P");
  f().ComboBox43.SetText("3,0");
  auto before = model->GeneralItems;
  try {
    GatherProjectData(*model, f());
    ADD_FAILURE() << "no error";
  } catch (const EConvertError& e) {
    EXPECT_NE(std::string(e.what()).find("1F階高"), std::string::npos) << e.what();
  }
  EXPECT_EQ(model->GeneralItems, before);
}

TEST_F(GeneralItemsFile, BlankPitchItemSavesAsAnEmptyPitch) {
  f().Edit2.SetText("P");
  f().ComboBox45.SetItemIndex(12);  // the list's one-blank item
  ASSERT_EQ(f().ComboBox45.Text(), " ");
  ASSERT_NO_THROW(GatherProjectData(*model, f()));
  for (int s = 117; s <= 120; ++s) EXPECT_EQ(model->GeneralItems[static_cast<size_t>(s)], "0") << s;
  EXPECT_EQ(model->RoofPitch[1], 0);
  EXPECT_NO_THROW(ReadProjectFileBytes(ProjectFileBytes(*model)));
}

// The seed of the session fuzz target opens, draws nothing wrong and saves
// back byte for byte.
TEST_F(GeneralItemsFile, SeedProjectReopensAndSavesByteForByte) {
  const std::string bytes = seed::SeedProjectBytes(*model, f());
  ResetProjectData(*model);
  f().ResetGeneralItemsForm();
  RestoreProject(*model, f(), ReadProjectFileBytes(bytes));
  EXPECT_EQ(f().Edit2.Text(), "見本邸");
  EXPECT_EQ(model->WallCount[2][DirX], 3);
  EXPECT_EQ(model->RoomNames[1][1].Name, "居間・食堂");
  GatherProjectData(*model, f());
  EXPECT_TRUE(ProjectFileBytes(*model) == bytes);
  EXPECT_TRUE(dialogs.messages.empty());
}

// A tab in a text (one a paste brought into the plan name, a room name)
// opens, shows in its field and saves back byte for byte.
TEST_F(GeneralItemsFile, TabsInTextsReopenAndSaveByteForByte) {
  auto lines = testing::SplitCrLf(seed::SeedProjectBytes(*model, f()));
  lines[1] = Utf8ToCp932("テスト邸\t2F");
  lines[2] = Utf8ToCp932("\t東京都");
  lines[36029 - 1] = Utf8ToCp932("居間\t食堂");
  const std::string bytes = testing::JoinCrLf(lines);
  ResetProjectData(*model);
  f().ResetGeneralItemsForm();
  RestoreProject(*model, f(), ReadProjectFileBytes(bytes));
  EXPECT_EQ(f().Edit2.Text(), "テスト邸\t2F");
  EXPECT_EQ(f().Edit3.Text(), "\t東京都");
  EXPECT_EQ(model->RoomNames[1][1].Name, "居間\t食堂");
  GatherProjectData(*model, f());
  EXPECT_TRUE(ProjectFileBytes(*model) == bytes);
  EXPECT_TRUE(dialogs.messages.empty());
}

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
      // Any integer but 0 selects, as the file's open takes it.
      {{{6, "2"}, {42, "-1"}}, {false, true, false}, {false, false, false, true}},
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

// The grid and the CLT thicknesses show a file's index outside their list as
// its number, for the input check to name; other lists are left unselected.
TEST_F(Restore, IndexOutsideTheListShowsAsItsNumberInTheRequiredChoices) {
  Scatter({{38, "7"}, {46, "-1"}, {52, "2147483647"}, {125, "9"}});
  const std::pair<TComboBox*, const char*> shown[] = {
      {&f().ComboBox27, "7"}, {&f().ComboBox7, "-1"}, {&f().ComboBox13, "2147483647"}, {&f().ComboBox53, ""}};
  for (auto [box, text] : shown) {
    EXPECT_EQ(box->ItemIndex(), -1) << box->Name();
    EXPECT_EQ(box->Text(), text) << box->Name();
  }
  model->GridModule = 990;
  CollectGeneralItems(*model, f());
  EXPECT_EQ(model->GridModule, 990);
  // No thickness entry is taken for the number: the wall tables see none.
  for (int s : {38, 46, 52}) EXPECT_EQ(model->GeneralItems[static_cast<size_t>(s)], "-1") << s;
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

}  // namespace
}  // namespace clt::testing
