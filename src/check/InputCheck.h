// The input check: wall tables, completeness check and the evaluation run
// that the input-check window starts.
#pragma once

namespace clt {

struct ProjectModel;
struct AppContext;

// The memo line of an input check for a storey count other than 1 or 2.
inline constexpr const char* kStoreyCountNotEvaluable =
    "階数は「平屋」または「2階建」を選んで下さい！（評価できるのは２階建までです）";

// Storey 1 first clears every wall table (all storeys and directions) and
// rebuilds the element curve table; each storey then builds its own tables
// while a check is pending (InputCheckDone).
void BuildWallTables(ProjectModel& m, int storey);

// Runs while a check is pending: clears InputCheckFailed, then appends one
// line per failed test to the input-check window's memo and sets
// InputCheckFailed.
void CheckInputCompleteness(AppContext& ctx);

// The first step of every evaluation run: empties the rows of the wall
// summary grids (StringGrid21, then StringGrid11) that the run refills.
void ClearWallSummaryGrids(ProjectModel& m);

}  // namespace clt
