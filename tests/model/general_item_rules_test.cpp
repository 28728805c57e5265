// The general-items slot rules: which slots the restore converts to
// integers, which hold numbers, and the labels the user knows them by.
#include <gtest/gtest.h>

#include <set>

#include "model/GeneralItemRules.h"

namespace clt {
namespace {

// Scans slots 1 to 350 and sorts them by kind. A slot in none of the three sets, such as 2 or 118,
// takes free text.
TEST(GeneralItemRules, KindsFollowWhatTheRestoreConverts) {
  std::set<int> integers, numbers, flags;
  for (int s = 1; s <= 350; ++s) {
    if (GeneralItemKind(s) == SlotKind::Integer) integers.insert(s);
    if (GeneralItemKind(s) == SlotKind::Number) numbers.insert(s);
    if (GeneralItemKind(s) == SlotKind::Flag) flags.insert(s);
  }
  std::set<int> expectedIntegers = {37, 38, 145, 146, 147};
  for (int s = 45; s <= 56; ++s) expectedIntegers.insert(s);
  for (int s = 125; s <= 133; ++s) expectedIntegers.insert(s);
  EXPECT_EQ(integers, expectedIntegers);
  EXPECT_EQ(numbers, (std::set<int>{110, 111, 112, 113, 114, 115, 116, 117, 121}));
  // The radio groups' flags, and nothing else.
  std::set<int> grouped;
  for (const RadioGroup& g : kRadioGroups)
    for (int s = g.First; s <= g.Last; ++s) grouped.insert(s);
  EXPECT_EQ(flags, (std::set<int>{5, 6, 7, 39, 40, 41, 42}));
  // The flag slots must equal the union of every radio group's First..Last range. A flag slot or
  // group added on only one side makes this fail.
  EXPECT_EQ(flags, grouped);
}

TEST(GeneralItemRules, LabelsAreTheWindowsOwn) {
  const std::pair<int, const char*> cases[] = {
      {2, "計画名"},          {22, "計画地"},    {38, "グリッド"},   {116, "土台天"},
      {117, "屋根勾配"},      {121, "軒の出、けらば"}, {46, "部位の構成 外壁(1)・CLT 骨組"},
      {147, "耐火・準耐火 床版"}, {175, "部位自重 床(2) 計"}, {8, "予備欄 (8)"},
  };
  for (auto [slot, label] : cases) EXPECT_EQ(GeneralItemLabel(slot), label) << slot;
}

// Number slot 116 accepts empty or blank text and plain decimals, but not full-width digits, a
// trailing space or letters. Integer slot 38 accepts "-1" but rejects "1.0" and empty text. Free
// slots accept anything, and flag slots accept integer text such as "-7" but not "NaN".
TEST(GeneralItemRules, TextsFitTheirSlots) {
  const struct {
    int slot;
    const char* text;
    bool fits;
  } cases[] = {
      {116, "", true},      {116, "  ", true},   {116, "0.6", true},  {116, "０．６", false},
      {116, "1.5 ", false}, {116, "abc", false}, {38, "-1", true},    {38, "1.0", false},
      {38, "", false},      {2, "何でも", true},  {118, "x", true},   {5, "NaN", false},
      {40, "-7", true},
  };
  for (const auto& c : cases) EXPECT_EQ(GeneralItemTextFits(c.slot, c.text), c.fits) << c.slot << " " << c.text;
}

}  // namespace
}  // namespace clt
