// What the one- and two-storey response calculations share: the storey loads they read, the
// table headings they write, and the way a direction that cannot be scored is reported.
#pragma once

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

namespace clt {

struct ProjectModel;
class StringGrid;

namespace limit {

// The storey curve of a storey and direction, Q[1..5] at 1/200 .. 1/15 in kN
// (Q[0] unused); zeros when the last row holds no frame.
std::array<long double, 6> StoreyLoads(const ProjectModel& m, int storey, int dir);

// Raised inside a response calculation when a value it needs is 0, so that
// the direction gets no score instead of a division by zero; the text says
// why, as the user reads it.
class NoScore : public std::runtime_error {
 public:
  explicit NoScore(const std::string& why) : std::runtime_error(why) {}
};

// a / b, or NoScore(why) when b is 0.
long double Divide(long double a, long double b, const std::string& why);

// The line shown for a direction without a score.
std::string NoScoreNote(int dir, const std::string& why);

// The storey number in the user's words: "1階", "2階".
std::string StoreyName(int storey);

// Response table shape and headings: 6 columns, labels in column 0 from row 1,
// the drift angles in row 0.
void WriteResponseHeadings(StringGrid& g, const std::vector<const char*>& labels);

}  // namespace limit
}  // namespace clt
