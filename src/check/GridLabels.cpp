#include "check/GridLabels.h"

#include <numeric>

#include "plan/PlanCoords.h"
#include "platform/Numbers.h"

namespace clt {

namespace {

// `units` from grid line 0; left of or below line 0 (the rectangle area
// reaches one module beyond it) the line is the one before: "X-1+1/2".
std::string GridLabel(char axis, int units) {
  int line = units / kModule, rest = units % kModule;
  if (rest < 0) {
    rest += kModule;
    --line;
  }
  std::string label(1, axis);
  label += IntToStr(line);
  if (rest != 0) {
    const int g = std::gcd(rest, kModule);
    label += "+" + IntToStr(rest / g) + "/" + IntToStr(kModule / g);
  }
  return label;
}

}  // namespace

std::string XLabel(int x) { return GridLabel('X', x - kGridX0); }
std::string YLabel(int y) { return GridLabel('Y', kGridYBottom - y); }

}  // namespace clt
