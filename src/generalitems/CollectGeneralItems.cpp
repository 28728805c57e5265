/*
 * Copies the general-items window into the model's numbered GeneralItems text slots and into the
 * scalars the evaluation reads. The number fields are read first, and those reads throw on bad
 * text before the model changes. Combo-box texts are then mapped through small lookup tables to
 * the storey count, soil type, snow depth and zone factor. The ground factor and grid module are
 * set from item indices. The slots are filled range by range with texts, flags, indices or "0",
 * and the heights and pitch are written last before TailSlots.
 */
#include "generalitems/CollectGeneralItems.h"

#include "generalitems/GeneralItemSlots.h"

namespace clt {

using namespace slots;

namespace {

// This is a linear search and the first exact match wins. On no match, out is left unchanged and
// false is returned. The callers ignore the result, so an unknown text keeps the model's previous
// value; for example, "Z=0.8" sets 0.8 and "Z=0.5" changes nothing.
template <class T, size_t N>
bool FromText(const std::string& text, const std::array<std::pair<const char*, T>, N>& table, T& out) {
  for (auto& [t, v] : table)
    if (text == t) {
      out = v;
      return true;
    }
  return false;
}

const std::array<std::pair<const char*, int32_t>, 2> kStoreyTexts = {{{"平屋", 1}, {"2階建", 2}}};
const std::array<std::pair<const char*, int32_t>, 3> kSoilTypes = {{{"1種", 1}, {"2種", 2}, {"3種", 3}}};
// Snow depth is held in centimetres: "1.3m" gives 130 and "一般地" gives 0.
const std::array<std::pair<const char*, int32_t>, 11> kSnowDepths = {{{"一般地", 0},
                                                                      {"1.0m", 100},
                                                                      {"1.1m", 110},
                                                                      {"1.2m", 120},
                                                                      {"1.3m", 130},
                                                                      {"1.4m", 140},
                                                                      {"1.5m", 150},
                                                                      {"1.6m", 160},
                                                                      {"1.7m", 170},
                                                                      {"1.8m", 180},
                                                                      {"1.9m", 190}}};
const std::array<std::pair<const char*, long double>, 4> kZoneFactors = {
    {{"Z=1.0", 1.0L}, {"Z=0.9", 0.9L}, {"Z=0.8", 0.8L}, {"Z=0.7", 0.7L}}};
// Indexed by ComboBox22's item index, indices 0 and 1 both give Cg 1.0 and index 2 gives 1.5.
constexpr std::array<long double, 3> kGroundFactors = {1.0L, 1.0L, 1.5L};  // by item index
// Indexed by ComboBox27's item index, index 1 gives a 990 module.
constexpr std::array<int32_t, 3> kGridModules = {910, 990, 1080};          // by item index

}  // namespace

void CollectGeneralItems(ProjectModel& m, TForm_Ippan& f) {
  auto& gi = m.GeneralItems;

  // Every number first, so that a bad one leaves the model as it was.
  const long double maxHeight = FieldNumber(f, 110);
  const long double eavesHeight = FieldNumber(f, 111);
  const long double height2F = FieldNumber(f, 114);
  const long double height1F = FieldNumber(f, 115);
  // The value is not kept; the call only makes a bad entry in this field throw here, before
  // anything is written.
  FieldNumber(f, 116);
  const long double pitch = FieldNumber(f, 117);
  FieldNumber(f, 121);

  FromText(f.ComboBox1.Text(), kStoreyTexts, m.StoreyCount);
  // An index outside 0..2, such as -1 when nothing is chosen, leaves GroundFactorCg as it was.
  int ground = f.ComboBox22.ItemIndex();
  if (ground >= 0 && ground < 3) m.GroundFactorCg = kGroundFactors[static_cast<size_t>(ground)];
  FromText(f.ComboBox23.Text(), kSoilTypes, m.SoilType);
  FromText(f.ComboBox25.Text(), kSnowDepths, m.SnowDepthCm);
  FromText(f.ComboBox26.Text(), kZoneFactors, m.ZoneFactorZ);
  // The three choosable plan types as 1..3; the others are not held.
  m.PlanType = 0;
  // If several radios were checked, the last one wins. With none checked, PlanType stays 0; for
  // example, only the second radio checked gives 2.
  for (int i = 0; i < 3; ++i)
    if ((f.*kPlanTypeRadios[static_cast<size_t>(i)]).Checked()) m.PlanType = i + 1;

  gi[1] = "0";
  for (int i = 0; i < 3; ++i) gi[static_cast<size_t>(2 + i)] = TextOrZero((f.*kPlanEdits[static_cast<size_t>(i)]).Text());
  for (int i = 0; i < 3; ++i) gi[static_cast<size_t>(5 + i)] = Flag(f.*kPlanTypeRadios[static_cast<size_t>(i)]);
  Zeros(m, 8, 12);
  for (int i = 0; i < 4; ++i) gi[static_cast<size_t>(39 + i)] = Flag(f.*kFireClassRadios[static_cast<size_t>(i)]);
  Zeros(m, 43, 44);

  // This writes back into the window: Edit6 shows the chosen fire class in words, and it keeps its
  // text when none of the three radios is checked.
  if (f.RadioButton7.Checked()) f.Edit6.SetText("耐火準耐火被覆");
  else if (f.RadioButton8.Checked()) f.Edit6.SetText("燃え代準耐火");
  else if (f.RadioButton9.Checked()) f.Edit6.SetText("耐火・準耐火なし");

  for (int i = 0; i < 7; ++i) gi[static_cast<size_t>(13 + i)] = (f.*kFloorAreaEdits[static_cast<size_t>(i)]).Text();
  Zeros(m, 20, 21);
  gi[22] = f.Edit7.Text();
  for (int i = 0; i < 7; ++i) gi[static_cast<size_t>(23 + i)] = Index(f.*kSiteBoxes[static_cast<size_t>(i)]);
  Zeros(m, 30, 34);
  gi[35] = TextOrZero(f.ComboBox25.Text());
  gi[36] = TextOrZero(f.ComboBox26.Text());
  gi[37] = IntToStr(m.StoreyCount);
  gi[38] = Index(f.ComboBox27);

  // The grid module follows ComboBox27's index with the same range check as the ground factor, so
  // -1 keeps the previous module.
  int grid = f.ComboBox27.ItemIndex();
  if (grid >= 0 && grid < 3) m.GridModule = kGridModules[static_cast<size_t>(grid)];

  for (int i = 0; i < 12; ++i) gi[static_cast<size_t>(45 + i)] = IndexOrZero(f.*kPartMakeupBoxes[static_cast<size_t>(i)]);
  Zeros(m, 57, 109);

  // These scalars come from the numbers read at the top, so a failed read never leaves them
  // half-updated.
  m.MaxHeight = maxHeight;
  m.EavesHeight = eavesHeight;
  m.StoreyHeight[2] = height2F;
  m.StoreyHeight[1] = height1F;
  gi[110] = NumberTextOrZero(f.ComboBox38.Text());
  gi[111] = NumberTextOrZero(f.ComboBox39.Text());
  Zeros(m, 112, 113);
  gi[114] = NumberTextOrZero(f.ComboBox42.Text());
  gi[115] = NumberTextOrZero(f.ComboBox43.Text());
  gi[116] = NumberTextOrZero(f.ComboBox44.Text());
  // The one pitch field fills RoofPitch entries 1 to 4; entry 0 is not written.
  for (int s = 1; s <= 4; ++s) m.RoofPitch[static_cast<size_t>(s)] = pitch;
  TailSlots(m, f);
}

}  // namespace clt
