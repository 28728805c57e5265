// CollectGeneralItems: the derived scalars and the GeneralItems slots.
#include <gtest/gtest.h>

#include "general_items_fixture.h"
#include "platform/Numbers.h"
#include "generalitems/CollectGeneralItems.h"
#include "generalitems/GatherScatter.h"

namespace clt::testing {
namespace {

using Collect = GeneralItemsWindow;

// Collecting straight after start-up reads the controls as the reset left them, so GridModule
// comes out 990 from the @990 item, although the reset alone leaves the model at 910.
TEST_F(Collect, FreshWindowGivesTheDocumentedSlots) {
  CollectGeneralItems(*model, f());
  EXPECT_EQ(model->StoreyCount, 1);
  EXPECT_EQ(model->GridModule, 990);
  EXPECT_EQ(model->MaxHeight, 0);
  EXPECT_EQ(model->PlanType, 2);
  // Site slots such as 23 hold item indexes, "0" for a first item, while 35 and 36 hold the snow
  // and zone texts. Grid cells fill slots column by column, nine rows each: cell (1,1) gives 219,
  // and SlotsHoldIndexesTextsAndFlags puts (2,1) at 218 + 9 + 1 = 228 and (6,9) at 218 + 45 + 9 =
  // 272.
  const std::vector<std::pair<int, std::string>> slots = {
      {1, "0"},  {2, "0"},   {5, "0"},   {6, "1"},   {7, "0"},   {13, "001.00"}, {22, ""},
      {23, "0"}, {35, "一般地"}, {36, "Z=1.0"}, {37, "1"}, {38, "1"}, {39, "0"},  {42, "1"},
      {45, "0"}, {46, "0"},  {57, "0"},  {110, "0"}, {117, "0"}, {120, "0"},   {121, "0"},
      {125, "0"}, {145, "0"}, {148, "0"}, {175, "0"}, {219, "000.00"}, {272, "000.00"}, {350, "0"}};
  for (auto& [s, text] : slots) EXPECT_EQ(slot(s), text) << "slot " << s;
}

// Pairs one control change with the model fields it must produce. The cases run in order on one
// window without a reset, so each case sees whatever the earlier ones left.
struct ScalarCase {
  const char* name;
  std::function<void(TForm_Ippan&)> set;
  std::function<void(const ProjectModel&)> check;
};

// Typed texts that match no item leave the scalar as it was: "3階建" keeps the 2 from the case
// before it, and "@1000" keeps 990.
TEST_F(Collect, DerivesEachScalarFromItsControl) {
  const std::vector<ScalarCase> cases = {
      {"storeys 2", [](auto& f) { f.ComboBox1.SetItemIndex(1); }, [](auto& m) { EXPECT_EQ(m.StoreyCount, 2); }},
      {"storeys typed 3 keeps", [](auto& f) { f.ComboBox1.SetText("3階建"); },
       [](auto& m) { EXPECT_EQ(m.StoreyCount, 2); }},
      {"grid 910", [](auto& f) { f.ComboBox27.SetItemIndex(0); }, [](auto& m) { EXPECT_EQ(m.GridModule, 910); }},
      {"grid 1080", [](auto& f) { f.ComboBox27.SetItemIndex(2); }, [](auto& m) { EXPECT_EQ(m.GridModule, 1080); }},
      {"grid 990", [](auto& f) { f.ComboBox27.SetItemIndex(1); }, [](auto& m) { EXPECT_EQ(m.GridModule, 990); }},
      {"grid typed keeps", [](auto& f) { f.ComboBox27.SetText("@1000"); },
       [](auto& m) { EXPECT_EQ(m.GridModule, 990); }},
      {"ground bad", [](auto& f) { f.ComboBox22.SetItemIndex(1); }, [](auto& m) { EXPECT_EQ(m.GroundFactorCg, 1.0L); }},
      {"ground very bad", [](auto& f) { f.ComboBox22.SetItemIndex(2); },
       [](auto& m) { EXPECT_EQ(m.GroundFactorCg, 1.5L); }},
      {"soil 2", [](auto& f) { f.ComboBox23.SetItemIndex(1); }, [](auto& m) { EXPECT_EQ(m.SoilType, 2); }},
      {"soil 3", [](auto& f) { f.ComboBox23.SetItemIndex(2); }, [](auto& m) { EXPECT_EQ(m.SoilType, 3); }},
      {"soil 1", [](auto& f) { f.ComboBox23.SetItemIndex(0); }, [](auto& m) { EXPECT_EQ(m.SoilType, 1); }},
      {"snow 1.4m", [](auto& f) { f.ComboBox25.SetText("1.4m"); }, [](auto& m) { EXPECT_EQ(m.SnowDepthCm, 140); }},
      {"snow 1.9m", [](auto& f) { f.ComboBox25.SetText("1.9m"); }, [](auto& m) { EXPECT_EQ(m.SnowDepthCm, 190); }},
      {"zone 0.8", [](auto& f) { f.ComboBox26.SetText("Z=0.8"); }, [](auto& m) { EXPECT_EQ(m.ZoneFactorZ, 0.8L); }},
      {"zone 0.7", [](auto& f) { f.ComboBox26.SetText("Z=0.7"); }, [](auto& m) { EXPECT_EQ(m.ZoneFactorZ, 0.7L); }},
      {"plan type 3", [](auto& f) { f.RadioButton3.SetChecked(true); }, [](auto& m) { EXPECT_EQ(m.PlanType, 3); }},
      {"heights",
       [](auto& f) {
         // ComboBox42 feeds StoreyHeight[2] and ComboBox43 feeds StoreyHeight[1].
         f.ComboBox38.SetText("9.0");
         f.ComboBox39.SetText("6.0");
         f.ComboBox42.SetText("2.8");
         f.ComboBox43.SetText("3.1");
       },
       [](auto& m) {
         EXPECT_EQ(m.MaxHeight, 9.0L);
         EXPECT_EQ(m.EavesHeight, 6.0L);
         EXPECT_EQ(m.StoreyHeight[2], 2.8L);
         EXPECT_EQ(m.StoreyHeight[1], 3.1L);
       }},
      {"pitch", [](auto& f) { f.ComboBox45.SetText("4.5"); },
       [](auto& m) {
         // The single pitch list sets RoofPitch for all four storeys alike.
         for (int s = 1; s <= 4; ++s) EXPECT_EQ(m.RoofPitch[s], 4.5L);
       }},
      {"blank pitch is flat", [](auto& f) { f.ComboBox45.SetItemIndex(12); },
       [](auto& m) {
         // The blank item collects as pitch 0, whereas an unparsable text such as "x" throws (see
         // NumberThatDoesNotParseNamesTheFieldAndChangesNothing).
         for (int s = 1; s <= 4; ++s) EXPECT_EQ(m.RoofPitch[s], 0);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.set(f());
    // Collecting after each change means each check sees what one collection derives from the
    // controls as they stand at that moment.
    CollectGeneralItems(*model, f());
    c.check(*model);
  }
}

// Typed texts that match no item store -1 in their index slots (23 for the storey list), and an
// emptied snow list stores "0" in slot 35. Decimal texts are copied as typed, some of them into
// two slots: 4.5 into 117 and 120, 0.6 into 121 and 124.
TEST_F(Collect, SlotsHoldIndexesTextsAndFlags) {
  f().Edit2.SetText("計画A");
  f().Edit7.SetText("大阪");
  f().ComboBox1.SetText("3階建");
  f().ComboBox4.SetItemIndex(5);
  f().ComboBox25.SetText("");
  f().ComboBox27.SetItemIndex(2);
  f().RadioButton8.SetChecked(true);
  f().ComboBox7.SetItemIndex(2);
  f().ComboBox13.SetItemIndex(1);
  f().ComboBox6.SetText("特注");  // typed: no item
  f().ComboBox45.SetText("4.5");
  f().ComboBox49.SetText("0.6");
  f().ComboBox38.SetText("10.0");
  f().ComboBox44.SetText("0.5");
  f().ComboBox40.SetText("3.0");  // disabled 4F height: not collected
  f().ComboBox54.SetItemIndex(2);
  f().ComboBox75.SetItemIndex(3);
  f().Edit28.SetText("");
  f().Edit67.SetText("916");
  f().StringGrid1.SetCell(2, 1, "a");
  f().StringGrid1.SetCell(6, 9, "b");
  // Slot 218 lies just before the grid's slots and 300 lies past them. The collection writes
  // neither, so both must still read "keep".
  model->GeneralItems[218] = "keep";
  model->GeneralItems[300] = "keep";

  CollectGeneralItems(*model, f());
  const std::vector<std::pair<int, std::string>> slots = {
      {2, "計画A"}, {22, "大阪"}, {23, "-1"}, {26, "5"}, {35, "0"}, {37, "1"}, {38, "2"},
      {40, "0"}, {41, "1"}, {42, "0"}, {45, "-1"}, {46, "2"}, {52, "1"}, {110, "10.0"}, {112, "0"},
      {113, "0"}, {116, "0.5"}, {117, "4.5"}, {120, "4.5"}, {121, "0.6"}, {124, "0.6"}, {126, "2"},
      {147, "3"}, {151, "0"}, {167, "916"}, {218, "keep"}, {228, "a"}, {272, "b"}, {300, "keep"}};
  for (auto& [s, text] : slots) EXPECT_EQ(slot(s), text) << "slot " << s;
  // Collecting also writes the checked fire-class radio's words into Edit6; this is the same text
  // the height page shows.
  EXPECT_EQ(f().Edit6.Text(), "燃え代準耐火");
}

// Every field is parsed before anything is written. The good grid item (1080) and the max height
// 8.0 therefore never reach the model, which keeps the reset's 910 and 0 and an unchanged
// GeneralItems.
TEST_F(Collect, NumberThatDoesNotParseNamesTheFieldAndChangesNothing) {
  const std::vector<std::pair<TComboBox TForm_Ippan::*, std::string>> fields = {
      {&TForm_Ippan::ComboBox38, "最高の高さ"}, {&TForm_Ippan::ComboBox39, "軒高"},
      {&TForm_Ippan::ComboBox42, "2F階高"},     {&TForm_Ippan::ComboBox43, "1F階高"},
      {&TForm_Ippan::ComboBox44, "土台天"},     {&TForm_Ippan::ComboBox45, "屋根勾配"},
      {&TForm_Ippan::ComboBox49, "軒の出、けらば"}};
  for (auto& [box, label] : fields) {
    SCOPED_TRACE(label);
    // Each pass starts from a freshly reset form, so only one bad text is present at a time.
    f().ResetGeneralItemsForm();
    f().ComboBox27.SetItemIndex(2);
    f().Edit2.SetText("P");
    // When ComboBox38 is the field under test, the next line replaces this 8.0 with "x".
    f().ComboBox38.SetText("8.0");
    (f().*box).SetText("x");
    auto before = model->GeneralItems;
    try {
      CollectGeneralItems(*model, f());
      ADD_FAILURE() << "no error";
    } catch (const EConvertError& e) {
      EXPECT_NE(std::string(e.what()).find(label), std::string::npos) << e.what();
    }
    EXPECT_EQ(model->GeneralItems, before);
    EXPECT_EQ(model->GridModule, 910);
    EXPECT_EQ(model->MaxHeight, 0);
  }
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
  // Untouched lists give index 0, and the typed text gives -1.
  const std::vector<std::pair<int, std::string>> indexes = {
      {23, "1"}, {24, "10"}, {25, "0"}, {26, "4"}, {27, "2"}, {28, "0"}, {29, "-1"}};
  for (auto& [s, text] : indexes) EXPECT_EQ(model->GeneralItems[static_cast<size_t>(s)], text) << s;

  // Gathering swaps each index for its control's text: the empty item becomes an empty string, and
  // the typed text stays as typed.
  GatherProjectData(*model, f());
  const std::vector<std::pair<int, std::string>> texts = {
      {23, "2階建"}, {24, ""},   {25, "地下室なし"}, {26, "べた基礎"}, {27, "非常に悪い(Cg=1.5)"},
      {28, "1種"},   {29, "崖地"}};
  for (auto& [s, text] : texts) EXPECT_EQ(model->GeneralItems[static_cast<size_t>(s)], text) << s;
}

}  // namespace
}  // namespace clt::testing
