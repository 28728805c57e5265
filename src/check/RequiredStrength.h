// The required strength: unit loads, part areas, seismic weights, natural
// period, Ai distribution and storey shear of one- and two-storey projects.
#pragma once

#include <stdexcept>
#include <string>

#include "model/RequiredStrengthValues.h"

namespace clt {

struct ProjectModel;

// An evaluation that cannot go on; the message says why, in the user's words.
class EEvaluationStopped : public std::runtime_error {
 public:
  explicit EEvaluationStopped(const std::string& msg) : std::runtime_error(msg) {}
};

// Column 1 of UnitWeightTable (kN/m2), rows 1..23 (one storey) or 1..46 (two
// storeys), from the self-weight slots of the general items and the fixed
// live loads. A self-weight that is not a number throws EConvertError naming
// the field before any row changes.
void CalcUnitLoads(ProjectModel& m);

// The areas of the 23 parts of one storey (1 or 2) measured on its plan.
StoreyPartAreas MeasurePartAreas(const ProjectModel& m, int storey);

// Rows 1..23 of PartAreaTable from the first-storey plan (the parts of a
// one-storey building); keeps the measured areas in
// Results.RequiredStrength.FirstStoreyAreas for the two-storey rows.
void CalcPartAreasOneStorey(ProjectModel& m);
// Rows 1..46 of PartAreaTable of a two-storey building: the second-storey
// plan in rows 1..27, `firstStorey` (rows 5..23 of the first storey) in rows
// 28..46.
void CalcPartAreasTwoStorey(ProjectModel& m, const StoreyPartAreas& firstStorey);

// The label of building part 1..46 as the two-storey weight grid shows it.
const char* PartLabel(int part);
// WeightTable (unit load, area, weight per part; storey weights [4][23] and
// [4][46]) and StringGrid57.
void CalcPartWeights(ProjectModel& m);

// PeriodTable, VibrationFactorRt and StringGrid58.
void CalcNaturalPeriod(ProjectModel& m);
// StoreyShearTable, StoreyShear1F/2F and StringGrid59. Throws
// EEvaluationStopped when the upper storey's weight ratio is zero or below
// (the Ai distribution is not defined then).
void CalcStoreyShear(ProjectModel& m);

}  // namespace clt
