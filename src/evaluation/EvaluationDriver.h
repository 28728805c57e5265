// The evaluation run that " 計算開始" starts: the fixed order of steps for a
// one-storey and a two-storey building, as tables. Each step is a function
// of the model that writes its results into the model; no window is needed.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace clt {

struct ProjectModel;

struct EvaluationStep {
  const char* Name;     // the step's name in the design, e.g. "SumFrameLines1FX"
  const char* Caption;  // what the user knows it as, e.g. "1階 X方向 通りごとの耐力・剛性"
  void (*Run)(ProjectModel&);
};

const std::vector<EvaluationStep>& OneStoreySteps();
const std::vector<EvaluationStep>& TwoStoreySteps();

// The steps for the model's storey count (none for another count).
const std::vector<EvaluationStep>& EvaluationSteps(int storeyCount);

// The error of a step, with the step's caption in front of what went wrong
// in the user's words.
class EEvaluationStepFailed : public std::runtime_error {
 public:
  EEvaluationStepFailed(const EvaluationStep& step, const std::string& message)
      : std::runtime_error("（" + std::string(step.Caption) + "）" + message), Step(step.Name) {}
  std::string Step;  // the design name, for tests and diagnosis
};

// What went wrong in a step, for the user: a result that overflowed (a
// "NAN" or "INF" read back, a rounding out of range) is said to be one, any
// other error as UserMessageOf says.
std::string StepFailureText(const std::exception& e);

// Runs every step of the model's storey count in order; a step's error ends
// the run at that step: EEvaluationStopped as it is, any other error as
// EEvaluationStepFailed.
void RunEvaluation(ProjectModel& m);

}  // namespace clt
