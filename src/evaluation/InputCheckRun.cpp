#include "evaluation/InputCheckRun.h"

#include "check/InputCheck.h"
#include "generalitems/CollectGeneralItems.h"
#include "generalitems/TForm_Ippan.h"
#include "model/AppContext.h"
#include "model/ProjectModel.h"

namespace clt {

void TakeGeneralItems(AppContext& ctx) {
  ProjectModel& m = ctx.model;
  const std::string& storeys = ctx.Form_Ippan->ComboBox1.Text();
  if (storeys == "平屋") m.StoreyCount = 1;
  else if (storeys == "2階建") m.StoreyCount = 2;
  CollectGeneralItems(m, *ctx.Form_Ippan);
}

void CheckTakenProject(AppContext& ctx) {
  ProjectModel& m = ctx.model;
  m.Results.CheckMemo.clear();
  m.Results.Check.Fingerprint.reset();
  try {
    const CheckEntries entries = ReadCheckEntries(*ctx.Form_Ippan);
    if (m.StoreyCount == 1 || m.StoreyCount == 2) {
      // Overlaps first: building the wall tables sorts the wall and opening
      // lists, and the memo names the rows as the project holds them.
      const PlanOverlaps overlaps = FindPlanOverlaps(m);
      for (int storey = 1; storey <= m.StoreyCount; ++storey) BuildWallTables(m, storey);
      CheckInputCompleteness(m, entries, overlaps);
    } else {
      // Only one- and two-storey buildings can be evaluated: say so rather
      // than report a complete input.
      m.InputCheckFailed = true;
      m.Results.CheckMemo.push_back(kStoreyCountNotEvaluable);
    }
    m.Results.Check.Fingerprint = ProjectFingerprint(m, entries);
  } catch (...) {
    // No half-made check may stay pending: the next try starts clean.
    m.InputCheckDone = false;
    m.InputCheckFailed = false;
    m.Results.CheckMemo.clear();
    throw;
  }
}

void RunInputCheck(AppContext& ctx) {
  TakeGeneralItems(ctx);
  ProjectModel& m = ctx.model;
  if (m.InputCheckDone) return;
  m.InputCheckDone = true;
  CheckTakenProject(ctx);
}

bool ProjectChangedSinceCheck(AppContext& ctx) {
  TakeGeneralItems(ctx);
  const ProjectModel& m = ctx.model;
  const auto& kept = m.Results.Check.Fingerprint;
  return !kept || *kept != ProjectFingerprint(m, ReadCheckEntries(*ctx.Form_Ippan));
}

}  // namespace clt
