/*
 * Holds the single process-wide test hook and passes each save step through it, or lets every step
 * run when none is set.
 */
#include "platform/files/SaveSteps.h"

namespace clt {

namespace {
// Null until a test sets a hook, so outside tests StepHook always returns 0.
SaveStepHook gSaveStepHook = nullptr;
}  // namespace

void SetSaveStepHookForTesting(SaveStepHook hook) { gSaveStepHook = hook; }

namespace files {

int StepHook(SaveStep step) { return gSaveStepHook ? gSaveStepHook(step) : 0; }

}  // namespace files
}  // namespace clt
