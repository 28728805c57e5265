// Stored entries giving way to new ones: a post clicked onto a stored post,
// and a new wall, opening or gable-wall segment cutting the stored segments
// of its table and line.
//
// Segment trimming works as a trial first (TrialTrim, which changes nothing)
// so that the caller can test the capacity against the count the table would
// have afterwards; only CommitSegment writes the model.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/ProjectModel.h"

namespace clt {

class Dialogs;

enum class SegLayer { Wall, Opening, GableWall };

// Rows of one segment table: rows[1..capacity], counted by *count.
struct SegTableRef {
  TWallRec* rows;
  int capacity;
  int32_t* count;
};
SegTableRef SegmentTable(ProjectModel& m, SegLayer layer, int storey, Dir dir);
int SegmentCapacity(SegLayer layer);

// A new segment in plan units, as the release leaves it: horizontal with
// Y1 == Y2 and X1 < X2, or vertical with X1 == X2 and Y1 > Y2.
struct PlanSegment {
  int X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  bool Horizontal() const { return Y1 == Y2; }
  Dir Direction() const { return Horizontal() ? DirX : DirY; }
};

inline const char* const kTrimShortenedMessage = "入力が重複しています。\r重複部分をカットします！";
inline const char* const kTrimRemovedMessage = "入力が重複しています！\r既入力部分をカットします！";
inline const char* const kPostOverlapMessage = "入力が重複しています。\r上書きします！";

// Outcome of trimming the table of the new segment's direction.
struct SegmentTrial {
  Dir dir = DirX;
  // The entries that stay, in table order, shortened where the new segment
  // covered them; a stored segment reaching past both ends of the new one
  // stays as its piece at its first point, and its far piece follows after
  // all other entries.
  std::vector<TWallRec> entries;
  // One box per changed stored row, in the order the user sees them.
  std::vector<std::string> messages;
  int Count() const { return static_cast<int>(entries.size()); }
};

// A stored row is vacant (holds no entry) when its first point lies off the
// plan area.
bool SegmentRowVacant(const TWallRec& r);

// Whether two rows of a table of direction `dir` lie on one line and share
// more than an end point: the newer of them cuts the other. The rule of the
// editor and of the input check alike; segments that meet end to end, or lie
// on parallel lines, pass.
bool SegmentsOverlap(Dir dir, const TWallRec& a, const TWallRec& b);

// What storing `seg` would do to the stored segments of its table and line.
// Changes nothing.
SegmentTrial TrialTrim(const ProjectModel& m, SegLayer layer, int storey, const PlanSegment& seg);

// Writes the trial's entries and then newRow into the table of the trial's
// direction and closes up the other direction's table; both counts become
// the number of rows holding entries. The six fields X1..Sub move with an
// entry; Mark stays with its row number. The caller has checked that
// trial.Count() + 1 fits the capacity.
void CommitSegment(ProjectModel& m, SegLayer layer, int storey, const SegmentTrial& trial,
                   const TWallRec& newRow);

// Closes up one segment table over rows 1..count (six fields move, Mark stays
// with its row) and sets the count to the rows holding entries.
void CloseUpSegmentTable(ProjectModel& m, SegLayer layer, int storey, Dir dir);

// A post clicked at (x, y) (plan units) onto stored posts of the storey: each
// such post gets kind 1 with one message box; returns true when any was
// found (the new post is then not added).
bool CheckPostOverlap(ProjectModel& m, Dialogs& dialogs, int storey, int x, int y);

}  // namespace clt
