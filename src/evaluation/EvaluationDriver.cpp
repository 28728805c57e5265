/*
 * Runs the strength evaluation as a fixed table of steps chosen by storey count. Each step is a
 * plain function of the model, and the small templates adapt functions that take a storey or
 * direction argument to that shape. RunEvaluation calls the steps of the chosen table in table
 * order. The first error ends the run, and any error other than EEvaluationStopped is rewrapped
 * with the step's caption and user-facing text. The inputs digest is cleared at the start and set
 * only when the last step returns, so an aborted run leaves no digest.
 */
#include "evaluation/EvaluationDriver.h"

#include "check/FrameLineSums.h"
#include "check/InputCheck.h"
#include "check/RequiredStrength.h"
#include "limitstrength/LimitStrength.h"
#include "model/EvaluationInputs.h"
#include "model/ProjectModel.h"
#include "platform/Guarded.h"
#include "platform/Numbers.h"
#include "verification/GravityRects.h"
#include "verification/PlanBalance.h"
#include "verification/WallSummary.h"

namespace clt {

namespace {

// Each instantiation, such as FillWallSummaryOf<1>, is a separate function taking only the model,
// so its address fits EvaluationStep::Run, which is a plain function pointer that cannot carry the
// storey or direction.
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

// The table is a function-local static, built once on the first call and returned by reference, so
// callers share one vector for the program's life; its order is the order RunEvaluation calls the
// steps.
const std::vector<EvaluationStep>& OneStoreySteps() {
  static const std::vector<EvaluationStep> steps = {
      {"ClearWallSummaryGrids", "壁の集計表の準備", ClearWallSummaryGrids},
      {"FillWallSummary1F", "1階 壁の耐力・剛性の集計", FillWallSummaryOf<1>},
      {"SumFrameLines1FX", "1階 X方向 通りごとの耐力・剛性", SumFrameLinesOf<1, DirX>},
      {"SumFrameLines1FY", "1階 Y方向 通りごとの耐力・剛性", SumFrameLinesOf<1, DirY>},
      {"BuildGravityRectLists", "重心計算用の荷重矩形", BuildGravityRectLists},
      {"CalcUnitLoads", "部位の単位荷重", CalcUnitLoads},
      {"CalcPartAreasOneStorey", "1階 部位の面積", CalcPartAreasOneStorey},
      {"CalcPartWeights", "地震用重量", CalcPartWeights},
      {"CalcNaturalPeriod", "固有周期", CalcNaturalPeriod},
      {"CalcStoreyShear", "層せん断力（必要耐力）", CalcStoreyShear},
      {"CalcRigidityMoments1F", "1階 剛心の計算", RigidityMomentsOf<1>},
      {"CalcRigidityCentre1F", "1階 剛心", RigidityCentreOf<1>},
      {"CalcTorsionalStiffness1F", "1階 ねじり剛性", TorsionalStiffnessOf<1>},
      {"CalcEccentricityRatio1F", "1階 偏心率", EccentricityRatioOf<1>},
      {"CalcStiffnessRatio", "剛性率と Fs", CalcStiffnessRatio},
      {"CalcEccentricityFactor1F", "1階 Fe", EccentricityFactorOf<1>},
      {"CalcModerateQuakeEvaluation", "中地震時の評価", CalcModerateQuakeEvaluation},
      {"BuildFrameSkeletonCurves1F", "1階 架構の骨格曲線", SkeletonCurvesOf<1>},
      {"BuildStoreyLoadDeformation1F", "1階 層の荷重変形曲線", LoadDeformationOf<1>},
      {"CalcResponseOneStoreyX", "X方向の応答計算（平屋）", ResponseOneStoreyOf<DirX>},
      {"CalcResponseOneStoreyY", "Y方向の応答計算（平屋）", ResponseOneStoreyOf<DirY>},
  };
  return steps;
}

// Here the second-storey rigidity, torsion and eccentricity-ratio steps come before the first
// storey's, and 2F Fe before 1F Fe. The area lambda has no capture, so it converts to the Run
// pointer; it passes the model's FirstStoreyAreas as they stand after the step before it.
const std::vector<EvaluationStep>& TwoStoreySteps() {
  static const std::vector<EvaluationStep> steps = {
      {"ClearWallSummaryGrids", "壁の集計表の準備", ClearWallSummaryGrids},
      {"FillWallSummary1F", "1階 壁の耐力・剛性の集計", FillWallSummaryOf<1>},
      {"FillWallSummary2F", "2階 壁の耐力・剛性の集計", FillWallSummaryOf<2>},
      {"SumFrameLines1FX", "1階 X方向 通りごとの耐力・剛性", SumFrameLinesOf<1, DirX>},
      {"SumFrameLines1FY", "1階 Y方向 通りごとの耐力・剛性", SumFrameLinesOf<1, DirY>},
      {"SumFrameLines2FX", "2階 X方向 通りごとの耐力・剛性", SumFrameLinesOf<2, DirX>},
      {"SumFrameLines2FY", "2階 Y方向 通りごとの耐力・剛性", SumFrameLinesOf<2, DirY>},
      {"BuildGravityRectLists", "重心計算用の荷重矩形", BuildGravityRectLists},
      {"CalcUnitLoads", "部位の単位荷重", CalcUnitLoads},
      {"CalcPartAreasOneStorey", "1階 部位の面積", CalcPartAreasOneStorey},
      {"CalcPartAreasTwoStorey", "2階 部位の面積",
       [](ProjectModel& m) { CalcPartAreasTwoStorey(m, m.Results.RequiredStrength.FirstStoreyAreas); }},
      {"CalcPartWeights", "地震用重量", CalcPartWeights},
      {"CalcNaturalPeriod", "固有周期", CalcNaturalPeriod},
      {"CalcStoreyShear", "層せん断力（必要耐力）", CalcStoreyShear},
      {"CalcRigidityMoments2F", "2階 剛心の計算", RigidityMomentsOf<2>},
      {"CalcRigidityCentre2F", "2階 剛心", RigidityCentreOf<2>},
      {"CalcTorsionalStiffness2F", "2階 ねじり剛性", TorsionalStiffnessOf<2>},
      {"CalcEccentricityRatio2F", "2階 偏心率", EccentricityRatioOf<2>},
      {"CalcRigidityMoments1F", "1階 剛心の計算", RigidityMomentsOf<1>},
      {"CalcRigidityCentre1F", "1階 剛心", RigidityCentreOf<1>},
      {"CalcTorsionalStiffness1F", "1階 ねじり剛性", TorsionalStiffnessOf<1>},
      {"CalcEccentricityRatio1F", "1階 偏心率", EccentricityRatioOf<1>},
      {"CalcStiffnessRatio", "剛性率と Fs", CalcStiffnessRatio},
      {"CalcEccentricityFactor2F", "2階 Fe", EccentricityFactorOf<2>},
      {"CalcEccentricityFactor1F", "1階 Fe", EccentricityFactorOf<1>},
      {"CalcModerateQuakeEvaluation", "中地震時の評価", CalcModerateQuakeEvaluation},
      {"BuildFrameSkeletonCurves1F", "1階 架構の骨格曲線", SkeletonCurvesOf<1>},
      {"BuildFrameSkeletonCurves2F", "2階 架構の骨格曲線", SkeletonCurvesOf<2>},
      {"BuildStoreyLoadDeformation1F", "1階 層の荷重変形曲線", LoadDeformationOf<1>},
      {"BuildStoreyLoadDeformation2F", "2階 層の荷重変形曲線", LoadDeformationOf<2>},
      {"CalcResponseTwoStoreyX", "X方向の応答計算（2階建）", ResponseTwoStoreyOf<DirX>},
      {"CalcResponseTwoStoreyY", "Y方向の応答計算（2階建）", ResponseTwoStoreyOf<DirY>},
  };
  return steps;
}

// Any count other than 1 or 2, such as 0 or 3, gets the empty static list, so RunEvaluation runs
// no step and still sets the digest.
const std::vector<EvaluationStep>& EvaluationSteps(int storeyCount) {
  static const std::vector<EvaluationStep> none;
  if (storeyCount == 1) return OneStoreySteps();
  if (storeyCount == 2) return TwoStoreySteps();
  return none;
}

// dynamic_cast on a pointer yields null when the type does not match, so the checks fall through
// in order: unreadable table text, then range or overflow errors, then UserMessageOf for
// everything else.
std::string StepFailureText(const std::exception& e) {
  static const char* const kOverflow =
      "計算結果が数値で表せない大きさになりました。一般事項と伏図の入力値を確かめてください。";
  if (auto* t = dynamic_cast<const ETextNotNumber*>(&e)) {
    // Only the exact texts "NAN", "INF" and "-INF" count as overflow; any other unreadable text is
    // reported as "表の値" followed by the exception's own what() text and "。".
    if (t->Text == "NAN" || t->Text == "INF" || t->Text == "-INF") return kOverflow;
    return "表の値" + std::string(t->what()) + "。";
  }
  if (dynamic_cast<const std::range_error*>(&e) || dynamic_cast<const std::overflow_error*>(&e)) return kOverflow;
  return UserMessageOf(e);
}

// Resetting the digest before the first step means an exception from any step leaves Results
// without a digest, even if an earlier run had set one.
void RunEvaluation(ProjectModel& m) {
  // Results count as current only once every step has run (printing asks).
  m.Results.InputsDigest.reset();
  for (const EvaluationStep& step : EvaluationSteps(m.StoreyCount)) {
    try {
      step.Run(m);
    } catch (const EEvaluationStopped&) {
      throw;  // says in the user's words why the evaluation cannot go on
    } catch (const std::exception& e) {
      // Only std::exception types are rewrapped; anything else thrown by a step leaves this loop
      // unchanged. The new error carries the step's caption in its text and its design name in
      // Step.
      throw EEvaluationStepFailed(step, StepFailureText(e));
    }
  }
  // The digest is computed from the model as the completed steps left it.
  m.Results.InputsDigest = EvaluationInputsDigest(m);
}

}  // namespace clt
