#include "shell/CollectGeneralItems.h"

#include "shell/ProjectModel.h"
#include "shell/TForm_Ippan.h"

namespace clt {

// Placeholder until the general-items window is complete.
void CollectGeneralItems(ProjectModel&, TForm_Ippan&) {}

}  // namespace clt
