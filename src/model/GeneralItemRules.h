// What each general-items slot of the project file may hold and the field
// the user knows it by: the one table that reading, saving and the
// general-items window share.
#pragma once

#include <string>

namespace clt {

enum class SlotKind {
  Text,     // any text
  Integer,  // a decimal integer: the restore sets an item index or a count from it
  Number,   // blank or a decimal number: a height, the roof pitch or the eaves
  Flag,     // a decimal integer: a radio button's flag (see kRadioGroups)
};

SlotKind GeneralItemKind(int slot);  // slots 1..350

// The field as the window labels it, e.g. "土台天" or "部位の構成 外壁(1)・CLT
// 外部仕上"; slots that no field fills read "予備欄 (8)".
const std::string& GeneralItemLabel(int slot);

// A numeric field's text counts as empty when it holds nothing but blanks
// (the lists carry a one-blank item).
bool IsBlankText(const std::string& text);

// Whether `text` may stand in the slot.
bool GeneralItemTextFits(int slot, const std::string& text);

// A radio group of the general items: slots First..Last hold the flags of
// its buttons, which the window writes as "1" (selected) and "0". The
// restore selects the button of every slot that is not "0"; the buttons of
// a group exclude each other, so at most one of its flags may be set.
struct RadioGroup {
  int First, Last;
  const char* Name;  // the panel's title
};
inline constexpr RadioGroup kRadioGroups[] = {{5, 7, "プラン種別"}, {39, 42, "耐火・準耐火"}};

// Whether a flag's text selects its button.
inline bool IsFlagSet(const std::string& text) { return text != "0"; }

}  // namespace clt
