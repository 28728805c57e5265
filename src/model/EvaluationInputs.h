// A fingerprint of everything an evaluation reads (the plan, the storey
// count and the general items that enter a result), so that results which no
// longer match the project can be told apart from current ones.
#pragma once

#include <cstdint>

namespace clt {

struct ProjectModel;

// Changes when the plan tables, the general-items scalars or a general-items
// slot other than the names and the site change. Read it after the general
// items are collected from their window.
uint64_t EvaluationInputsDigest(const ProjectModel& m);

// Whether the model holds results of a finished evaluation whose inputs are
// still those of the project.
bool ResultsMatchProject(const ProjectModel& m);

}  // namespace clt
