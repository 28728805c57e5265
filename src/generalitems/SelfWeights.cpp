/*
 * Fills the self-weight edits of the general-items window from its make-up lists. Each of the
 * seven building parts is a Part of three Layers. A Layer names a list, its table of weights by
 * item position and, where a fire specification applies, that specification's list and the face it
 * covers. CalcPart weighs each layer from its list's selected position and adds fire cladding
 * where a layer has it. For the roof it also corrects the roofing for pitch. WritePart then sets
 * the part's four edits. The two public Calc functions run the wall parts and the roof and floor
 * parts; the latter parses the pitch before touching anything.
 */
#include "generalitems/SelfWeights.h"

#include <array>
#include <cmath>
#include <span>

#include "platform/Numbers.h"
#include "generalitems/TForm_Ippan.h"

namespace clt {

namespace {

// Layer weights by item position (the lists' item order); a position outside
// the list (typed text, no selection) weighs 0.
constexpr std::array<int, 7> kExteriorFinish = {0, 180, 250, 430, 640, 740, 0};
constexpr std::array<int, 3> kCltWallCore = {540, 1080, 1620};
constexpr std::array<int, 1> kFramedWallCore = {150};
constexpr std::array<int, 5> kWallFinish = {0, 0, 5, 150, 390};
constexpr std::array<int, 4> kRoofing = {0, 540, 740, 1080};
constexpr std::array<int, 3> kRoofStructure = {0, 100, 1260};
constexpr std::array<int, 5> kCeilingFinish = {0, 0, 5, 150, 390};
constexpr std::array<int, 4> kFloorFinish = {0, 300, 150, 340};
constexpr std::array<int, 1> kCltFloor = {1260};
constexpr std::array<int, 1> kFramedFloor = {100};

// An ItemIndex of -1 (typed text, no selection) or one past the table's end weighs 0. Example:
// exterior finish at position 3 weighs 430, and position 6 weighs 0 from the table itself.
long double ItemWeight(const TComboBox& box, std::span<const int> weights) {
  int i = box.ItemIndex();
  return (i >= 0 && i < static_cast<int>(weights.size())) ? weights[static_cast<size_t>(i)] : 0;
}

using BoxOf = TComboBox TForm_Ippan::*;
using EditOf = TEdit TForm_Ippan::*;

// face picks the row of FireCladdingWeight and matters only when fireBox is set, so the core
// layers carry Wall without effect.
struct Layer {
  BoxOf box;
  std::span<const int> weights;
  BoxOf fireBox;  // nullptr: no fire cladding on this face
  FireFace face;
};

// One building part: first layer, core, second layer, and the four edits
// (first, core, second, total).
struct Part {
  Layer first, core, second;
  // Order first, core, second, total, matching the order of the values in WritePart.
  std::array<EditOf, 4> edits;
};

constexpr FireFace W = FireFace::Wall;
// CLT exterior wall, framed exterior wall, CLT interior wall, framed interior wall. The exterior
// walls take cladding only on the inner face, from ComboBox73. The interior walls take it on both
// faces, from ComboBox74.
const std::array<Part, 4> kWallParts = {{
    {{&TForm_Ippan::ComboBox6, kExteriorFinish, nullptr, W},
     {&TForm_Ippan::ComboBox7, kCltWallCore, nullptr, W},
     {&TForm_Ippan::ComboBox8, kWallFinish, &TForm_Ippan::ComboBox73, W},
     {&TForm_Ippan::Edit25, &TForm_Ippan::Edit26, &TForm_Ippan::Edit27, &TForm_Ippan::Edit28}},
    {{&TForm_Ippan::ComboBox9, kExteriorFinish, nullptr, W},
     {&TForm_Ippan::ComboBox10, kFramedWallCore, nullptr, W},
     {&TForm_Ippan::ComboBox11, kWallFinish, &TForm_Ippan::ComboBox73, W},
     {&TForm_Ippan::Edit29, &TForm_Ippan::Edit30, &TForm_Ippan::Edit31, &TForm_Ippan::Edit32}},
    {{&TForm_Ippan::ComboBox12, kWallFinish, &TForm_Ippan::ComboBox74, W},
     {&TForm_Ippan::ComboBox13, kCltWallCore, nullptr, W},
     {&TForm_Ippan::ComboBox14, kWallFinish, &TForm_Ippan::ComboBox74, W},
     {&TForm_Ippan::Edit33, &TForm_Ippan::Edit34, &TForm_Ippan::Edit35, &TForm_Ippan::Edit36}},
    {{&TForm_Ippan::ComboBox15, kWallFinish, &TForm_Ippan::ComboBox74, W},
     {&TForm_Ippan::ComboBox16, kFramedWallCore, nullptr, W},
     {&TForm_Ippan::ComboBox17, kWallFinish, &TForm_Ippan::ComboBox74, W},
     {&TForm_Ippan::Edit37, &TForm_Ippan::Edit38, &TForm_Ippan::Edit39, &TForm_Ippan::Edit40}},
}};

// Both slab faces of the roof and the floors read the same list, ComboBox75; only the face, and so
// the weight row, differs.
constexpr FireFace Up = FireFace::SlabUpper, Down = FireFace::SlabLower;
// The roof's first layer is the roofing, corrected for the pitch.
const std::array<Part, 3> kRoofFloorParts = {{
    {{&TForm_Ippan::ComboBox53, kRoofing, &TForm_Ippan::ComboBox75, Up},
     {&TForm_Ippan::ComboBox54, kRoofStructure, nullptr, W},
     {&TForm_Ippan::ComboBox55, kCeilingFinish, &TForm_Ippan::ComboBox75, Down},
     {&TForm_Ippan::Edit64, &TForm_Ippan::Edit65, &TForm_Ippan::Edit66, &TForm_Ippan::Edit67}},
    {{&TForm_Ippan::ComboBox56, kFloorFinish, &TForm_Ippan::ComboBox75, Up},
     {&TForm_Ippan::ComboBox57, kCltFloor, nullptr, W},
     {&TForm_Ippan::ComboBox58, kCeilingFinish, &TForm_Ippan::ComboBox75, Down},
     {&TForm_Ippan::Edit68, &TForm_Ippan::Edit69, &TForm_Ippan::Edit70, &TForm_Ippan::Edit71}},
    {{&TForm_Ippan::ComboBox59, kFloorFinish, &TForm_Ippan::ComboBox75, Up},
     {&TForm_Ippan::ComboBox60, kFramedFloor, nullptr, W},
     {&TForm_Ippan::ComboBox61, kCeilingFinish, &TForm_Ippan::ComboBox75, Down},
     {&TForm_Ippan::Edit72, &TForm_Ippan::Edit73, &TForm_Ippan::Edit74, &TForm_Ippan::Edit75}},
}};

long double FireOf(TForm_Ippan& f, const Layer& l) {
  return l.fireBox ? FireCladdingWeight(l.face, (f.*l.fireBox).Text()) : 0;
}

// Every layer and the total are written, zero included, so that no edit
// keeps a weight of an earlier make-up.
void WritePart(TForm_Ippan& f, const Part& p, long double first, long double core,
               long double second) {
  const std::array<long double, 4> v = {first, core, second, second + core + first};
  for (size_t i = 0; i < 4; ++i) (f.*p.edits[i]).SetText(FormatFloat("0", v[i]));
}

// The pitch correction scales only the roofing weight; the fire cladding is added after it, so
// cladding is never scaled by the pitch.
void CalcPart(TForm_Ippan& f, const Part& p, bool roofCovering, long double pitch) {
  long double first = ItemWeight(f.*p.first.box, p.first.weights);
  if (roofCovering) first = RoofCoveringWeight(first, pitch);
  first += FireOf(f, p.first);
  long double core = ItemWeight(f.*p.core.box, p.core.weights);
  long double second = ItemWeight(f.*p.second.box, p.second.weights) + FireOf(f, p.second);
  WritePart(f, p, first, core, second);
}

}  // namespace

// Matching is by exact text. A text matching none of the three, such as the empty first item of
// the fire lists, weighs 0. The row is the face's enum position: SlabUpper with the third text
// gives 420, Wall with the second gives 360.
long double FireCladdingWeight(FireFace face, const std::string& fireText) {
  // Columns: none, charring-margin class, cladding class.
  static const std::array<const char*, 3> kTexts = {"耐火準耐火なし", "燃え代準耐", "耐火準耐火被覆"};
  static const std::array<std::array<int, 3>, 3> kWeights = {{
      {0, 360, 360},  // wall faces
      {0, 150, 420},  // upper face of roof and floors
      {0, 360, 360},  // lower face of roof and floors
  }};
  for (size_t i = 0; i < kTexts.size(); ++i)
    if (fireText == kTexts[i]) return kWeights[static_cast<size_t>(face)][i];
  return 0;
}

// Example: roofing 540 at pitch 4 gives atan(0.4), whose cosine is about 0.9285, so 540 / 0.9285 ≈
// 581.6, rounded to 582.
long double RoofCoveringWeight(long double roofing, long double pitch) {
  // A negative pitch slopes the other way: same length of roof.
  return RoundToMask("0", roofing / std::cos(std::atan(pitch / 10.0L)));
}

void CalcWallSelfWeights(TForm_Ippan& f) {
  // The pitch argument is irrelevant here because no wall part is a roof covering.
  for (const Part& p : kWallParts) CalcPart(f, p, false, 0);
}

void CalcRoofFloorSelfWeights(TForm_Ippan& f) {
  const std::string& pitchText = f.ComboBox45.Text();
  // Parsed before any CalcPart runs, so a pitch that is not a number throws while every edit still
  // holds its old value. The label is that of slot 117, the roof-pitch slot.
  long double pitch = IsBlankText(pitchText) ? 0.0L : ParseNumberField(pitchText, GeneralItemLabel(117));
  // Only part 0, the roof, gets the pitch correction; the two floors use their finish weights
  // unchanged.
  for (size_t i = 0; i < kRoofFloorParts.size(); ++i)
    CalcPart(f, kRoofFloorParts[i], i == 0, pitch);
}

}  // namespace clt
