// Self-weights of the building parts, worked out by hand from the layer
// weights and fire-cladding weights.
#include <gtest/gtest.h>

#include "general_items_fixture.h"
#include "platform/Numbers.h"
#include "generalitems/SelfWeights.h"

namespace clt::testing {
namespace {

using SelfWeights = GeneralItemsWindow;

// One case of the self-weight page: a trace label, the combo box texts typed in before the page is
// shown, and the weight edits checked afterwards. Edits that are not listed are not checked.
struct Makeup {
  const char* name;
  // These are set with SetText, so a text outside a box's list can be entered too. The last case
  // types 特注, and its weight comes out as 0.
  std::vector<std::pair<TComboBox TForm_Ippan::*, const char*>> choices;
  std::vector<std::pair<TEdit TForm_Ippan::*, const char*>> expected;
};

using F = TForm_Ippan;

// In each full case the fourth weight edit is the sum of the three before it, e.g. 180 + 540 + 365
// = 1085 and 811 + 100 + 5 = 916. Both an empty pitch and the one-blank pitch item keep the
// covering weight unchanged: 540 and 740. At pitch 4.5 the same 740 becomes 811.
const std::vector<Makeup> kMakeups = {
    {"exterior CLT wall, siding, 1 panel, cloth, charring class",
     {{&F::ComboBox6, "サイディング"}, {&F::ComboBox7, "CLT厚90x1枚"}, {&F::ComboBox8, "クロス"},
      {&F::ComboBox73, "燃え代準耐"}},
     {{&F::Edit25, "180"}, {&F::Edit26, "540"}, {&F::Edit27, "365"}, {&F::Edit28, "1085"}}},
    {"exterior framed wall, tiles on mortar, plaster, no fire class",
     {{&F::ComboBox9, "タイル＋ラスモルタル"}, {&F::ComboBox11, "しっくい"}, {&F::ComboBox73, "耐火準耐火なし"}},
     {{&F::Edit29, "740"}, {&F::Edit30, "150"}, {&F::Edit31, "390"}, {&F::Edit32, "1280"}}},
    {"interior CLT wall, plywood, 2 panels, plaster, cladding",
     {{&F::ComboBox12, "化粧合板"}, {&F::ComboBox13, "CLT厚90x2枚"}, {&F::ComboBox14, "しっくい"},
      {&F::ComboBox74, "耐火準耐火被覆"}},
     {{&F::Edit33, "510"}, {&F::Edit34, "1080"}, {&F::Edit35, "750"}, {&F::Edit36, "2340"}}},
    {"interior framed wall, bare faces, charring class",
     {{&F::ComboBox15, "素地"}, {&F::ComboBox17, ""}, {&F::ComboBox74, "燃え代準耐"}},
     {{&F::Edit37, "360"}, {&F::Edit38, "150"}, {&F::Edit39, "360"}, {&F::Edit40, "870"}}},
    {"roof, pantiles at 4.5, roof beams, cloth",
     {{&F::ComboBox45, "4.5"}, {&F::ComboBox53, "桟瓦＋母屋"}, {&F::ComboBox54, "小屋梁"},
      {&F::ComboBox55, "クロス"}, {&F::ComboBox75, "耐火準耐火なし"}},
     {{&F::Edit64, "811"}, {&F::Edit65, "100"}, {&F::Edit66, "5"}, {&F::Edit67, "916"}}},
    {"roof, traditional tiles at 10.0, CLT, cladding",
     {{&F::ComboBox45, "10.0"}, {&F::ComboBox53, "本瓦＋母屋"}, {&F::ComboBox54, "CLT"},
      {&F::ComboBox55, "縁甲板"}, {&F::ComboBox75, "耐火準耐火被覆"}},
     // 1080 * sqrt(2) = 1527.35 -> 1527, + 420 upper; 390 + 360 lower
     {{&F::Edit64, "1947"}, {&F::Edit65, "1260"}, {&F::Edit66, "750"}, {&F::Edit67, "3957"}}},
    {"flat roof keeps its roofing weight",
     {{&F::ComboBox45, ""}, {&F::ComboBox53, "スレート＋母屋"}, {&F::ComboBox54, "小屋梁"}},
     {{&F::Edit64, "540"}, {&F::Edit65, "100"}, {&F::Edit66, "0"}, {&F::Edit67, "640"}}},
    {"blank pitch item is a flat roof",
     {{&F::ComboBox45, " "}, {&F::ComboBox53, "桟瓦＋母屋"}},
     {{&F::Edit64, "740"}, {&F::Edit67, "740"}}},
    {"floor (1), flooring, CLT, plywood, cladding",
     {{&F::ComboBox56, "フローリング"}, {&F::ComboBox58, "化粧合板"}, {&F::ComboBox75, "耐火準耐火被覆"}},
     {{&F::Edit68, "720"}, {&F::Edit69, "1260"}, {&F::Edit70, "510"}, {&F::Edit71, "2490"}}},
    {"floor (2), tatami, framed floor, charring class",
     {{&F::ComboBox59, "畳"}, {&F::ComboBox61, "素地"}, {&F::ComboBox75, "燃え代準耐"}},
     {{&F::Edit72, "490"}, {&F::Edit73, "100"}, {&F::Edit74, "360"}, {&F::Edit75, "950"}}},
    {"floor (1), no finish, charring class",
     {{&F::ComboBox56, ""}, {&F::ComboBox75, "燃え代準耐"}},
     {{&F::Edit68, "150"}}},
    {"typed text weighs nothing",
     {{&F::ComboBox6, "特注"}, {&F::ComboBox8, "クロス"}, {&F::ComboBox73, "準耐火"}},
     {{&F::Edit25, "0"}, {&F::Edit27, "5"}, {&F::Edit28, "545"}}},
};

// The form is reset before every case so that choices made in earlier cases do not carry over. The
// weights are read only after TabSheet4 has been shown, because that showing is what fills the
// edits.
TEST_F(SelfWeights, MakeupsGiveTheHandWorkedWeights) {
  for (const Makeup& mk : kMakeups) {
    SCOPED_TRACE(mk.name);
    f().ResetGeneralItemsForm();
    for (auto& [box, text] : mk.choices) (f().*box).SetText(text);
    ShowPage(f().TabSheet4);
    for (auto& [edit, text] : mk.expected) EXPECT_EQ((f().*edit).Text(), text) << (f().*edit).Name();
  }
}

// First a nonzero weight is shown (5 for cloth, 340 for tatami). Then the page is left and shown
// again with choices that weigh nothing. The edits must then read 0 rather than keep the old
// numbers, and the sum becomes 0 + 540 + 0 = 540.
TEST_F(SelfWeights, ZeroReplacesAnEarlierWeight) {
  f().ComboBox8.SetText("クロス");
  f().ComboBox56.SetText("畳");
  ShowPage(f().TabSheet4);
  EXPECT_EQ(f().Edit27.Text(), "5");
  EXPECT_EQ(f().Edit68.Text(), "340");

  f().ComboBox8.SetText("素地");
  f().ComboBox56.SetText("");
  ShowPage(f().TabSheet3);
  ShowPage(f().TabSheet4);
  EXPECT_EQ(f().Edit27.Text(), "0");
  EXPECT_EQ(f().Edit28.Text(), "540");
  EXPECT_EQ(f().Edit68.Text(), "0");
}

// With no choices at all after a reset, the core weights already have values: 540 for the CLT
// wall, 1260 for the CLT floor and 100 for the framed floor. The roof covering stays 0.
TEST_F(SelfWeights, FirstVisitAfterResetComputesWithoutError) {
  EXPECT_NO_THROW(ShowPage(f().TabSheet4));
  EXPECT_EQ(f().Edit26.Text(), "540");  // the CLT core list starts on one panel
  EXPECT_EQ(f().Edit28.Text(), "540");
  EXPECT_EQ(f().Edit69.Text(), "1260");
  EXPECT_EQ(f().Edit73.Text(), "100");
  EXPECT_EQ(f().Edit64.Text(), "0");
}

// 4寸 is not a number, so showing the page throws an error naming the pitch field. The roof keeps
// 811 from the earlier visit, and the floor stays 0 even though tatami was chosen. The wall core
// is still weighed, and three panels give 1620, i.e. 3 × 540.
TEST_F(SelfWeights, BadPitchNamesTheFieldKeepsRoofAndFloorsAndStillWeighsWalls) {
  f().ComboBox53.SetText("桟瓦＋母屋");
  f().ComboBox45.SetText("4.5");
  ShowPage(f().TabSheet4);
  ASSERT_EQ(f().Edit64.Text(), "811");

  f().ComboBox45.SetText("4寸");
  f().ComboBox56.SetText("畳");
  f().ComboBox7.SetText("CLT厚90x3枚");
  ShowPage(f().TabSheet3);
  try {
    ShowPage(f().TabSheet4);
    ADD_FAILURE() << "no error";
  } catch (const EConvertError& e) {
    EXPECT_NE(std::string(e.what()).find("屋根勾配"), std::string::npos) << e.what();
  }
  EXPECT_EQ(f().Edit64.Text(), "811");
  EXPECT_EQ(f().Edit68.Text(), "0");  // the floors wait for a valid pitch too
  EXPECT_EQ(f().Edit26.Text(), "1620");
}

// The covering weight is corrected for slope length and rounded to a whole number. Pitch 0 returns
// the weight unchanged, and weight 0 stays 0. For example, 540 at 2.0 gives 551.
TEST(RoofCovering, SlopeLengthCorrectionRoundsToWholeNewtons) {
  const std::vector<std::tuple<long double, long double, long double>> cases = {
      {740, 4.5L, 811}, {1080, 10.0L, 1527}, {540, 0, 540}, {540, 2.0L, 551}, {0, 6.0L, 0}};
  for (auto [w, p, expected] : cases) EXPECT_EQ(RoofCoveringWeight(w, p), expected) << w << " at " << p;
}

}  // namespace
}  // namespace clt::testing
