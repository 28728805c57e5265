#include "generalitems/GatherScatter.h"

#include "generalitems/GeneralItemSlots.h"
#include "model/ProjectImages.h"

namespace clt {

using namespace slots;

void GatherProjectData(ProjectModel& m, TForm_Ippan& f) {
  auto& gi = m.GeneralItems;

  // Every number first, so that a bad one leaves the model as it was.
  const long double maxHeight = FieldNumber(f.ComboBox38, kHeightLabels[0]);
  const long double eavesHeight = FieldNumber(f.ComboBox39, kHeightLabels[1]);
  const long double height3F = FieldNumber(f.ComboBox41, kHeightLabels[3]);
  const long double height2F = FieldNumber(f.ComboBox42, kHeightLabels[4]);
  const long double height1F = FieldNumber(f.ComboBox43, kHeightLabels[5]);
  const long double pitch = FieldNumber(f.ComboBox45, "屋根勾配");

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

  for (int i = 0; i < 7; ++i)
    gi[static_cast<size_t>(110 + i)] = NumberTextOrZero((f.*kHeightBoxes[static_cast<size_t>(i)]).Text());
  m.MaxHeight = maxHeight;
  m.EavesHeight = eavesHeight;
  m.StoreyHeight[3] = height3F;
  m.StoreyHeight[2] = height2F;
  m.StoreyHeight[1] = height1F;
  for (int s = 1; s <= 4; ++s) m.RoofPitch[static_cast<size_t>(s)] = pitch;
  TailSlots(m, f);

  GatherPlanImages(m);
}

namespace {

// The integer slots that the restore converts, checked before any control
// changes so that a bad record restores nothing.
int32_t IntSlot(const ProjectModel& m, int slot) {
  int32_t v = 0;
  if (!TryStrToInt(m.GeneralItems[static_cast<size_t>(slot)], v))
    throw EConvertError("一般事項の " + IntToStr(slot) + " 番目の値が整数ではありません（'" +
                        m.GeneralItems[static_cast<size_t>(slot)] + "'）");
  return v;
}

struct SuppressMessages {
  TForm_Ippan& f;
  bool was;
  explicit SuppressMessages(TForm_Ippan& form) : f(form), was(form.SuppressFloorAreaMessages) {
    f.SuppressFloorAreaMessages = true;
  }
  ~SuppressMessages() { f.SuppressFloorAreaMessages = was; }
};

}  // namespace

void ScatterProjectData(ProjectModel& m, TForm_Ippan& f) {
  const auto& gi = m.GeneralItems;
  auto slot = [&](int s) -> const std::string& { return gi[static_cast<size_t>(s)]; };

  std::array<int32_t, 351> ints{};
  for (int s : {37, 38}) ints[static_cast<size_t>(s)] = IntSlot(m, s);
  for (int s = 45; s <= 56; ++s) ints[static_cast<size_t>(s)] = IntSlot(m, s);
  for (int s = 125; s <= 133; ++s) ints[static_cast<size_t>(s)] = IntSlot(m, s);
  for (int s = 145; s <= 147; ++s) ints[static_cast<size_t>(s)] = IntSlot(m, s);

  {
    SuppressMessages quiet(f);
    auto editText = [&](int s) { return slot(s) == "0" ? std::string() : slot(s); };
    for (int i = 0; i < 3; ++i) (f.*kPlanEdits[static_cast<size_t>(i)]).SetText(editText(2 + i));
    for (int i = 0; i < 3; ++i) (f.*kPlanTypeRadios[static_cast<size_t>(i)]).SetChecked(slot(5 + i) != "0");
    for (int i = 0; i < 7; ++i)
      (f.*kFloorAreaEdits[static_cast<size_t>(i)]).SetText(slot(13 + i) == "0" ? "000.00" : slot(13 + i));
    f.Edit7.SetText(editText(22));
    for (int i = 0; i < 7; ++i) (f.*kSiteBoxes[static_cast<size_t>(i)]).SetText(slot(23 + i));
    f.ComboBox25.SetText(slot(35));
    f.ComboBox26.SetText(slot(36));
    m.StoreyCount = ints[37];
    f.ComboBox27.SetItemIndex(ints[38]);
    for (int i = 0; i < 4; ++i) (f.*kFireClassRadios[static_cast<size_t>(i)]).SetChecked(slot(39 + i) != "0");
    for (int i = 0; i < 12; ++i) (f.*kPartMakeupBoxes[static_cast<size_t>(i)]).SetItemIndex(ints[static_cast<size_t>(45 + i)]);
    for (int i = 0; i < 7; ++i) (f.*kHeightBoxes[static_cast<size_t>(i)]).SetText(slot(110 + i));
    f.ComboBox45.SetText(slot(117));
    f.ComboBox49.SetText(slot(121));
    for (int i = 0; i < 9; ++i)
      (f.*kRoofFloorMakeupBoxes[static_cast<size_t>(i)]).SetItemIndex(ints[static_cast<size_t>(125 + i)]);
    for (int i = 0; i < 3; ++i) (f.*kFireSpecBoxes[static_cast<size_t>(i)]).SetItemIndex(ints[static_cast<size_t>(145 + i)]);
    for (int i = 0; i < 28; ++i) (f.*kWeightEdits[static_cast<size_t>(i)]).SetText(editText(148 + i));
  }

  ScatterPlanImages(m);
}

}  // namespace clt
