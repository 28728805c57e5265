#include "evaluation/EvaluationDriver.h"

#include "check/FrameLineSums.h"
#include "check/InputCheck.h"
#include "check/RequiredStrength.h"
#include "limitstrength/LimitStrength.h"
#include "model/EvaluationInputs.h"
#include "model/ProjectModel.h"
#include "verification/GravityRects.h"
#include "verification/PlanBalance.h"
#include "verification/WallSummary.h"

namespace clt {

namespace {

template <int Storey>
void FillWallSummaryOf(ProjectModel& m) { FillWallSummary(m, Storey); }
template <int Storey, int D>
void SumFrameLinesOf(ProjectModel& m) { SumFrameLines(m, Storey, D); }
template <int Storey>
void RigidityMomentsOf(ProjectModel& m) { CalcRigidityMoments(m, Storey); }
template <int Storey>
void RigidityCentreOf(ProjectModel& m) { CalcRigidityCentre(m, Storey); }
template <int Storey>
void TorsionalStiffnessOf(ProjectModel& m) { CalcTorsionalStiffness(m, Storey); }
template <int Storey>
void EccentricityRatioOf(ProjectModel& m) { CalcEccentricityRatio(m, Storey); }
template <int Storey>
void EccentricityFactorOf(ProjectModel& m) { CalcEccentricityFactor(m, Storey); }
template <int Storey>
void SkeletonCurvesOf(ProjectModel& m) { BuildFrameSkeletonCurves(m, Storey); }
template <int Storey>
void LoadDeformationOf(ProjectModel& m) { BuildStoreyLoadDeformation(m, Storey); }
template <int D>
void ResponseOneStoreyOf(ProjectModel& m) { CalcResponseOneStorey(m, D); }
template <int D>
void ResponseTwoStoreyOf(ProjectModel& m) { CalcResponseTwoStorey(m, D); }

}  // namespace

const std::vector<EvaluationStep>& OneStoreySteps() {
  static const std::vector<EvaluationStep> steps = {
      {"ClearWallSummaryGrids", ClearWallSummaryGrids},
      {"FillWallSummary1F", FillWallSummaryOf<1>},
      {"SumFrameLines1FX", SumFrameLinesOf<1, DirX>},
      {"SumFrameLines1FY", SumFrameLinesOf<1, DirY>},
      {"BuildGravityRectLists", BuildGravityRectLists},
      {"CalcUnitLoads", CalcUnitLoads},
      {"CalcPartAreasOneStorey", CalcPartAreasOneStorey},
      {"CalcPartWeights", CalcPartWeights},
      {"CalcNaturalPeriod", CalcNaturalPeriod},
      {"CalcStoreyShear", CalcStoreyShear},
      {"CalcRigidityMoments1F", RigidityMomentsOf<1>},
      {"CalcRigidityCentre1F", RigidityCentreOf<1>},
      {"CalcTorsionalStiffness1F", TorsionalStiffnessOf<1>},
      {"CalcEccentricityRatio1F", EccentricityRatioOf<1>},
      {"CalcStiffnessRatio", CalcStiffnessRatio},
      {"CalcEccentricityFactor1F", EccentricityFactorOf<1>},
      {"CalcModerateQuakeEvaluation", CalcModerateQuakeEvaluation},
      {"BuildFrameSkeletonCurves1F", SkeletonCurvesOf<1>},
      {"BuildStoreyLoadDeformation1F", LoadDeformationOf<1>},
      {"CalcResponseOneStoreyX", ResponseOneStoreyOf<DirX>},
      {"CalcResponseOneStoreyY", ResponseOneStoreyOf<DirY>},
  };
  return steps;
}

const std::vector<EvaluationStep>& TwoStoreySteps() {
  static const std::vector<EvaluationStep> steps = {
      {"ClearWallSummaryGrids", ClearWallSummaryGrids},
      {"FillWallSummary1F", FillWallSummaryOf<1>},
      {"FillWallSummary2F", FillWallSummaryOf<2>},
      {"SumFrameLines1FX", SumFrameLinesOf<1, DirX>},
      {"SumFrameLines1FY", SumFrameLinesOf<1, DirY>},
      {"SumFrameLines2FX", SumFrameLinesOf<2, DirX>},
      {"SumFrameLines2FY", SumFrameLinesOf<2, DirY>},
      {"BuildGravityRectLists", BuildGravityRectLists},
      {"CalcUnitLoads", CalcUnitLoads},
      {"CalcPartAreasOneStorey", CalcPartAreasOneStorey},
      {"CalcPartAreasTwoStorey",
       [](ProjectModel& m) { CalcPartAreasTwoStorey(m, m.Results.RequiredStrength.FirstStoreyAreas); }},
      {"CalcPartWeights", CalcPartWeights},
      {"CalcNaturalPeriod", CalcNaturalPeriod},
      {"CalcStoreyShear", CalcStoreyShear},
      {"CalcRigidityMoments2F", RigidityMomentsOf<2>},
      {"CalcRigidityCentre2F", RigidityCentreOf<2>},
      {"CalcTorsionalStiffness2F", TorsionalStiffnessOf<2>},
      {"CalcEccentricityRatio2F", EccentricityRatioOf<2>},
      {"CalcRigidityMoments1F", RigidityMomentsOf<1>},
      {"CalcRigidityCentre1F", RigidityCentreOf<1>},
      {"CalcTorsionalStiffness1F", TorsionalStiffnessOf<1>},
      {"CalcEccentricityRatio1F", EccentricityRatioOf<1>},
      {"CalcStiffnessRatio", CalcStiffnessRatio},
      {"CalcEccentricityFactor2F", EccentricityFactorOf<2>},
      {"CalcEccentricityFactor1F", EccentricityFactorOf<1>},
      {"CalcModerateQuakeEvaluation", CalcModerateQuakeEvaluation},
      {"BuildFrameSkeletonCurves1F", SkeletonCurvesOf<1>},
      {"BuildFrameSkeletonCurves2F", SkeletonCurvesOf<2>},
      {"BuildStoreyLoadDeformation1F", LoadDeformationOf<1>},
      {"BuildStoreyLoadDeformation2F", LoadDeformationOf<2>},
      {"CalcResponseTwoStoreyX", ResponseTwoStoreyOf<DirX>},
      {"CalcResponseTwoStoreyY", ResponseTwoStoreyOf<DirY>},
  };
  return steps;
}

const std::vector<EvaluationStep>& EvaluationSteps(int storeyCount) {
  static const std::vector<EvaluationStep> none;
  if (storeyCount == 1) return OneStoreySteps();
  if (storeyCount == 2) return TwoStoreySteps();
  return none;
}

void RunEvaluation(ProjectModel& m) {
  // Results count as current only once every step has run (printing asks).
  m.Results.InputsDigest.reset();
  for (const EvaluationStep& step : EvaluationSteps(m.StoreyCount)) {
    try {
      step.Run(m);
    } catch (const EEvaluationStopped&) {
      throw;  // says in the user's words why the evaluation cannot go on
    } catch (const std::exception& e) {
      throw EEvaluationStepFailed(step.Name, e.what());
    }
  }
  m.Results.InputsDigest = EvaluationInputsDigest(m);
}

}  // namespace clt
