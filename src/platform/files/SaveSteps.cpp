#include "platform/files/SaveSteps.h"

#include <cerrno>
#include <cstdint>
#include <sys/resource.h>

#include "platform/files/FileBytes.h"
#include "platform/files/FilePaths.h"
#include "platform/files/Folder.h"
#include "platform/files/RegularFile.h"
#include "platform/files/InOutError.h"

namespace clt {

namespace {
SaveStepHook gSaveStepHook = nullptr;
}  // namespace

void SetSaveStepHookForTesting(SaveStepHook hook) { gSaveStepHook = hook; }

namespace files {

int StepHook(SaveStep step) { return gSaveStepHook ? gSaveStepHook(step) : 0; }

}  // namespace files
}  // namespace clt
