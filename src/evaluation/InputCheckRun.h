// The input check as the menu entry and the start button run it: the
// general items taken from their window, the wall tables built and the
// completeness check run, and the project's fingerprint kept.
#pragma once

namespace clt {

struct AppContext;

// The storey count from the general-items storey choice ("平屋" 1, "2階建"
// 2; another text keeps it), then CollectGeneralItems.
void TakeGeneralItems(AppContext& ctx);

// With InputCheckDone set: empties the memo, looks for overlapping plan
// entries, builds the wall tables, runs the completeness check (or reports a
// storey count that cannot be evaluated) and keeps the fingerprint. An error
// leaves no check pending.
void CheckTakenProject(AppContext& ctx);

// What " 入力チェック(&I)" does before it shows the windows: takes the
// general items and, unless a check is pending, starts one.
void RunInputCheck(AppContext& ctx);

// Takes the general items again and tells whether the project differs from
// the one the last check saw.
bool ProjectChangedSinceCheck(AppContext& ctx);

}  // namespace clt
