// Self-weights in N/m2 of the layers of the seven building parts, from the
// make-up and fire specifications chosen in the general-items window.
#pragma once

#include <string>

namespace clt {

class TForm_Ippan;

// Fire-cladding weight of one face by the text of a fire-specification list.
enum class FireFace { Wall, SlabUpper, SlabLower };
long double FireCladdingWeight(FireFace face, const std::string& fireText);

// Roof covering per m2 of plan: the roofing weight over cos(arctan(p / 10))
// for a pitch p in 寸, rounded to a whole number; a flat roof (p = 0) keeps
// the roofing weight itself.
long double RoofCoveringWeight(long double roofing, long double pitch);

// Edit25..Edit40 from ComboBox6..17 with the wall fire specs 73 and 74.
void CalcWallSelfWeights(TForm_Ippan& f);
// Edit64..Edit75 from ComboBox45 (pitch), ComboBox53..61 and ComboBox75.
// An empty or blank pitch is a flat roof; a pitch that is not a number
// throws EConvertError naming the field before any edit changes.
void CalcRoofFloorSelfWeights(TForm_Ippan& f);

}  // namespace clt
