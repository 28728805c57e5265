/*
 * Moves general items between the window and the model in both directions. Gathering validates
 * every number field, fills the GeneralItems slots and the height and pitch scalars, and then
 * collects the plan images. Restoring converts every integer slot first, so that a record with a
 * bad integer throws before any control changes. It then sets the controls with floor-area
 * messages suppressed through a scope guard. RestoreProject keeps the file's converted integers
 * before handing the contents to LoadProjectFile and fills the controls from them.
 */
#include "generalitems/GatherScatter.h"

#include <utility>

#include "generalitems/GeneralItemSlots.h"
#include "model/ProjectFile.h"
#include "model/ProjectImages.h"

namespace clt {

using namespace slots;

// Unlike the collect used by the input check, this also reads the third-storey height, the spare
// makeup boxes into slots 57 to 60, and the site boxes as raw texts.
void GatherProjectData(ProjectModel& m, TForm_Ippan& f) {
  auto& gi = m.GeneralItems;

  // Every number first, so that a bad one leaves the model as it was.
  CheckNumberFields(f);
  const long double maxHeight = FieldNumber(f, 110);
  const long double eavesHeight = FieldNumber(f, 111);
  const long double height3F = FieldNumber(f, 113);
  const long double height2F = FieldNumber(f, 114);
  const long double height1F = FieldNumber(f, 115);
  const long double pitch = FieldNumber(f, 117);

  gi[1] = "0";
  for (int i = 0; i < 3; ++i) gi[static_cast<size_t>(2 + i)] = TextOrZero((f.*kPlanEdits[static_cast<size_t>(i)]).Text());
  for (int i = 0; i < 3; ++i) gi[static_cast<size_t>(5 + i)] = Flag(f.*kPlanTypeRadios[static_cast<size_t>(i)]);
  Zeros(m, 8, 12);
  for (int i = 0; i < 7; ++i) gi[static_cast<size_t>(13 + i)] = (f.*kFloorAreaEdits[static_cast<size_t>(i)]).Text();
  Zeros(m, 20, 21);
  gi[22] = TextOrZero(f.Edit7.Text());
  for (int i = 0; i < 7; ++i) gi[static_cast<size_t>(23 + i)] = (f.*kSiteBoxes[static_cast<size_t>(i)]).Text();
  Zeros(m, 30, 34);
  gi[35] = f.ComboBox25.Text();
  gi[36] = f.ComboBox26.Text();
  gi[37] = IntToStr(m.StoreyCount);
  gi[38] = Index(f.ComboBox27);
  for (int i = 0; i < 4; ++i) gi[static_cast<size_t>(39 + i)] = Flag(f.*kFireClassRadios[static_cast<size_t>(i)]);
  Zeros(m, 43, 44);
  for (int i = 0; i < 12; ++i) gi[static_cast<size_t>(45 + i)] = Index(f.*kPartMakeupBoxes[static_cast<size_t>(i)]);
  for (int i = 0; i < 4; ++i) gi[static_cast<size_t>(57 + i)] = Index(f.*kSpareMakeupBoxes[static_cast<size_t>(i)]);
  Zeros(m, 61, 109);

  // The seven height boxes go to slots 110 to 116 in box order, with a non-number text stored as
  // "0".
  for (int i = 0; i < 7; ++i)
    gi[static_cast<size_t>(110 + i)] = NumberTextOrZero((f.*kHeightBoxes[static_cast<size_t>(i)]).Text());
  m.MaxHeight = maxHeight;
  m.EavesHeight = eavesHeight;
  m.StoreyHeight[3] = height3F;
  m.StoreyHeight[2] = height2F;
  m.StoreyHeight[1] = height1F;
  for (int s = 1; s <= 4; ++s) m.RoofPitch[static_cast<size_t>(s)] = pitch;
  TailSlots(m, f);

  // Plan images are gathered only after every slot is written, so a number error thrown above
  // leaves them ungathered.
  GatherPlanImages(m);
}

namespace {

using GeneralIntegers = std::array<int32_t, kGeneralItemSlots + 1>;

// The integer slots that the restore converts, checked before any control
// changes so that a bad record restores nothing.
GeneralIntegers ConvertIntegerSlots(const ProjectModel& m) {
  // Value-initialised to zero, so non-integer slots and the unused index 0 hold 0; the array has
  // kGeneralItemSlots + 1 entries so that slot s sits at index s.
  GeneralIntegers ints{};
  for (int s = 1; s <= kGeneralItemSlots; ++s) {
    if (GeneralItemKind(s) != SlotKind::Integer) continue;
    const std::string& text = m.GeneralItems[static_cast<size_t>(s)];
    // The first slot that fails conversion throws, naming the slot's label and its text; no later
    // slot is checked.
    if (!TryStrToInt(text, ints[static_cast<size_t>(s)]))
      throw EConvertError("一般事項の「" + GeneralItemLabel(s) + "」が整数ではありません（'" + text + "'）");
  }
  return ints;
}

// The choices the evaluation cannot go without (the grid and the two CLT
// thicknesses): an index outside the list shows as its number, so that the
// window and the input check name the value the file holds.
void RestoreRequiredChoice(TComboBox& box, int32_t index) {
  // An index within the list selects that item; anything else, such as 5 in a three-item list or
  // -1, is shown as the text "5" or "-1".
  if (index >= 0 && index < static_cast<int32_t>(box.Items().size())) box.SetItemIndex(index);
  else box.SetText(IntToStr(index));
}

// The guard sets the flag for the scope and puts back the earlier value on any exit, including an
// exception, so nested use keeps the outer setting.
struct SuppressMessages {
  TForm_Ippan& f;
  bool was;
  explicit SuppressMessages(TForm_Ippan& form) : f(form), was(form.SuppressFloorAreaMessages) {
    f.SuppressFloorAreaMessages = true;
  }
  ~SuppressMessages() { f.SuppressFloorAreaMessages = was; }
};

// The window's controls and StoreyCount from the record, with its integer
// slots already converted. Restoring shows no floor-area message.
void RestoreControls(ProjectModel& m, TForm_Ippan& f, const GeneralIntegers& ints) {
  const auto& gi = m.GeneralItems;
  auto slot = [&](int s) -> const std::string& { return gi[static_cast<size_t>(s)]; };
  SuppressMessages quiet(f);
  // A "0" slot shows as an empty edit, while floor areas below show "0" as "000.00".
  auto editText = [&](int s) { return slot(s) == "0" ? std::string() : slot(s); };
  for (int i = 0; i < 3; ++i) (f.*kPlanEdits[static_cast<size_t>(i)]).SetText(editText(2 + i));
  for (int i = 0; i < 3; ++i) (f.*kPlanTypeRadios[static_cast<size_t>(i)]).SetChecked(IsFlagSet(slot(5 + i)));
  for (int i = 0; i < 7; ++i)
    (f.*kFloorAreaEdits[static_cast<size_t>(i)]).SetText(slot(13 + i) == "0" ? "000.00" : slot(13 + i));
  f.Edit7.SetText(editText(22));
  for (int i = 0; i < 7; ++i) (f.*kSiteBoxes[static_cast<size_t>(i)]).SetText(slot(23 + i));
  f.ComboBox25.SetText(slot(35));
  f.ComboBox26.SetText(slot(36));
  // StoreyCount is taken from the converted slot 37 and not from the window.
  m.StoreyCount = ints[37];
  RestoreRequiredChoice(f.ComboBox27, ints[38]);
  for (int i = 0; i < 4; ++i) (f.*kFireClassRadios[static_cast<size_t>(i)]).SetChecked(IsFlagSet(slot(39 + i)));
  // Slots 46 and 52 are also in this range; the two calls after the loop set ComboBox7 and
  // ComboBox13 through RestoreRequiredChoice, so an index out of range shows there as its number.
  for (int i = 0; i < 12; ++i) (f.*kPartMakeupBoxes[static_cast<size_t>(i)]).SetItemIndex(ints[static_cast<size_t>(45 + i)]);
  RestoreRequiredChoice(f.ComboBox7, ints[46]);
  RestoreRequiredChoice(f.ComboBox13, ints[52]);
  for (int i = 0; i < 7; ++i) (f.*kHeightBoxes[static_cast<size_t>(i)]).SetText(slot(110 + i));
  f.ComboBox45.SetText(slot(117));
  f.ComboBox49.SetText(slot(121));
  for (int i = 0; i < 9; ++i)
    (f.*kRoofFloorMakeupBoxes[static_cast<size_t>(i)]).SetItemIndex(ints[static_cast<size_t>(125 + i)]);
  for (int i = 0; i < 3; ++i) (f.*kFireSpecBoxes[static_cast<size_t>(i)]).SetItemIndex(ints[static_cast<size_t>(145 + i)]);
  for (int i = 0; i < 28; ++i) (f.*kWeightEdits[static_cast<size_t>(i)]).SetText(editText(148 + i));
}

}  // namespace

void ScatterProjectData(ProjectModel& m, TForm_Ippan& f) {
  // The integer slots are converted as the argument, before RestoreControls starts, so a bad slot
  // throws with no control touched; the plan images are scattered only after the controls are set.
  RestoreControls(m, f, ConvertIntegerSlots(m));
  ScatterPlanImages(m);
}

void RestoreProject(ProjectModel& m, TForm_Ippan& f, ProjectFileContents&& c) {
  // The integers are copied out before c is moved into LoadProjectFile, which may leave c emptied.
  const GeneralIntegers ints = c.GeneralIntegers;
  LoadProjectFile(m, std::move(c));
  // The controls take their texts from the GeneralItems just loaded and their indices from the
  // integers the file contents carried.
  RestoreControls(m, f, ints);
}

}  // namespace clt
