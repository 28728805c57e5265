// How the general-items window's controls become GeneralItems texts; shared
// by CollectGeneralItems and GatherProjectData. What each slot may hold and
// its label are in model/GeneralItemRules.
#pragma once

#include <array>
#include <string>

#include "platform/Controls.h"
#include "platform/Numbers.h"
#include "model/GeneralItemRules.h"
#include "model/ProjectModel.h"
#include "generalitems/TForm_Ippan.h"

namespace clt::slots {

using BoxOf = TComboBox TForm_Ippan::*;
using EditOf = TEdit TForm_Ippan::*;
using RadioOf = TRadioButton TForm_Ippan::*;

inline std::string TextOrZero(const std::string& t) { return t.empty() ? "0" : t; }
// A numeric field: blanks count as empty.
inline std::string NumberTextOrZero(const std::string& t) { return IsBlankText(t) ? "0" : t; }
inline std::string Index(const TComboBox& b) { return IntToStr(b.ItemIndex()); }
inline std::string IndexOrZero(const TComboBox& b) { return b.Text().empty() ? "0" : Index(b); }
inline std::string Flag(const TRadioButton& r) { return r.Checked() ? "1" : "0"; }

inline void Zeros(ProjectModel& m, int from, int to) {
  for (int s = from; s <= to; ++s) m.GeneralItems[static_cast<size_t>(s)] = "0";
}

constexpr std::array<EditOf, 3> kPlanEdits = {&TForm_Ippan::Edit2, &TForm_Ippan::Edit3, &TForm_Ippan::Edit4};  // 2..4
constexpr std::array<RadioOf, 3> kPlanTypeRadios = {&TForm_Ippan::RadioButton1, &TForm_Ippan::RadioButton2,
                                                    &TForm_Ippan::RadioButton3};  // 5..7
constexpr std::array<EditOf, 7> kFloorAreaEdits = {&TForm_Ippan::Edit11, &TForm_Ippan::Edit12, &TForm_Ippan::Edit13,
                                                   &TForm_Ippan::Edit14, &TForm_Ippan::Edit15, &TForm_Ippan::Edit16,
                                                   &TForm_Ippan::Edit17};  // 13..19
constexpr std::array<BoxOf, 7> kSiteBoxes = {&TForm_Ippan::ComboBox1,  &TForm_Ippan::ComboBox2,
                                             &TForm_Ippan::ComboBox3,  &TForm_Ippan::ComboBox4,
                                             &TForm_Ippan::ComboBox22, &TForm_Ippan::ComboBox23,
                                             &TForm_Ippan::ComboBox24};  // 23..29
constexpr std::array<RadioOf, 4> kFireClassRadios = {&TForm_Ippan::RadioButton6, &TForm_Ippan::RadioButton7,
                                                     &TForm_Ippan::RadioButton8, &TForm_Ippan::RadioButton9};  // 39..42
constexpr std::array<BoxOf, 12> kPartMakeupBoxes = {
    &TForm_Ippan::ComboBox6,  &TForm_Ippan::ComboBox7,  &TForm_Ippan::ComboBox8,  &TForm_Ippan::ComboBox9,
    &TForm_Ippan::ComboBox10, &TForm_Ippan::ComboBox11, &TForm_Ippan::ComboBox12, &TForm_Ippan::ComboBox13,
    &TForm_Ippan::ComboBox14, &TForm_Ippan::ComboBox15, &TForm_Ippan::ComboBox16, &TForm_Ippan::ComboBox17};  // 45..56
constexpr std::array<BoxOf, 4> kSpareMakeupBoxes = {&TForm_Ippan::ComboBox18, &TForm_Ippan::ComboBox19,
                                                    &TForm_Ippan::ComboBox20, &TForm_Ippan::ComboBox21};  // 57..60
constexpr std::array<BoxOf, 7> kHeightBoxes = {&TForm_Ippan::ComboBox38, &TForm_Ippan::ComboBox39,
                                               &TForm_Ippan::ComboBox40, &TForm_Ippan::ComboBox41,
                                               &TForm_Ippan::ComboBox42, &TForm_Ippan::ComboBox43,
                                               &TForm_Ippan::ComboBox44};  // 110..116
constexpr std::array<BoxOf, 9> kRoofFloorMakeupBoxes = {
    &TForm_Ippan::ComboBox53, &TForm_Ippan::ComboBox54, &TForm_Ippan::ComboBox55,
    &TForm_Ippan::ComboBox56, &TForm_Ippan::ComboBox57, &TForm_Ippan::ComboBox58,
    &TForm_Ippan::ComboBox59, &TForm_Ippan::ComboBox60, &TForm_Ippan::ComboBox61};  // 125..133
constexpr std::array<BoxOf, 3> kFireSpecBoxes = {&TForm_Ippan::ComboBox73, &TForm_Ippan::ComboBox74,
                                                 &TForm_Ippan::ComboBox75};  // 145..147
constexpr std::array<EditOf, 28> kWeightEdits = {
    &TForm_Ippan::Edit25, &TForm_Ippan::Edit26, &TForm_Ippan::Edit27, &TForm_Ippan::Edit28,
    &TForm_Ippan::Edit29, &TForm_Ippan::Edit30, &TForm_Ippan::Edit31, &TForm_Ippan::Edit32,
    &TForm_Ippan::Edit33, &TForm_Ippan::Edit34, &TForm_Ippan::Edit35, &TForm_Ippan::Edit36,
    &TForm_Ippan::Edit37, &TForm_Ippan::Edit38, &TForm_Ippan::Edit39, &TForm_Ippan::Edit40,
    &TForm_Ippan::Edit64, &TForm_Ippan::Edit65, &TForm_Ippan::Edit66, &TForm_Ippan::Edit67,
    &TForm_Ippan::Edit68, &TForm_Ippan::Edit69, &TForm_Ippan::Edit70, &TForm_Ippan::Edit71,
    &TForm_Ippan::Edit72, &TForm_Ippan::Edit73, &TForm_Ippan::Edit74, &TForm_Ippan::Edit75};  // 148..175

// Slots 219..272: the user-element grid, column by column (never past 272).
inline void GridSlots(ProjectModel& m, const TStringGridControl& g) {
  int slot = 219;
  for (int c = 1; c < g.ColCount(); ++c)
    for (int r = 1; r < g.RowCount(); ++r)
      if (slot <= 272) m.GeneralItems[static_cast<size_t>(slot++)] = g.Cell(c, r);
}

// Slots 117..350, which collecting and gathering fill alike: roof pitch and
// eaves (each text four times), the roof and floor make-ups, the fire
// specifications, the part weights and the user-element grid. Slot 218 and
// 273..308 keep what the reset or the last file put there.
inline void TailSlots(ProjectModel& m, const TForm_Ippan& f) {
  auto& gi = m.GeneralItems;
  for (int s = 117; s <= 120; ++s) gi[static_cast<size_t>(s)] = NumberTextOrZero(f.ComboBox45.Text());
  for (int s = 121; s <= 124; ++s) gi[static_cast<size_t>(s)] = NumberTextOrZero(f.ComboBox49.Text());
  for (int i = 0; i < 9; ++i) gi[static_cast<size_t>(125 + i)] = IndexOrZero(f.*kRoofFloorMakeupBoxes[static_cast<size_t>(i)]);
  Zeros(m, 134, 144);
  for (int i = 0; i < 3; ++i) gi[static_cast<size_t>(145 + i)] = IndexOrZero(f.*kFireSpecBoxes[static_cast<size_t>(i)]);
  for (int i = 0; i < 28; ++i) gi[static_cast<size_t>(148 + i)] = TextOrZero((f.*kWeightEdits[static_cast<size_t>(i)]).Text());
  Zeros(m, 176, 217);
  GridSlots(m, f.StringGrid1);
  Zeros(m, 309, 350);
}

// The control behind a number slot (110..117, 121).
inline const TComboBox& NumberBox(const TForm_Ippan& f, int slot) {
  if (slot >= 110 && slot <= 116) return f.*kHeightBoxes[static_cast<size_t>(slot - 110)];
  return slot == 117 ? f.ComboBox45 : f.ComboBox49;
}

// The number in the field of a number slot (0 when empty or blank); throws
// naming the field.
inline long double FieldNumber(const TForm_Ippan& f, int slot) {
  const TComboBox& b = NumberBox(f, slot);
  return IsBlankText(b.Text()) ? 0.0L : ParseNumberField(b.Text(), GeneralItemLabel(slot));
}

// Every number field of the window, checked as reading a file would check
// its slot: a save never writes what opening would refuse.
inline void CheckNumberFields(const TForm_Ippan& f) {
  for (int s = 110; s <= 124; ++s)
    if (GeneralItemKind(s) == SlotKind::Number) FieldNumber(f, s);
}

}  // namespace clt::slots
