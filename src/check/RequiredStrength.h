// The required strength: unit loads, part areas, seismic weights, natural period and storey shear.
#pragma once

namespace clt {

struct ProjectModel;

// UnitWeightTable from the general items.
void CalcUnitLoads(ProjectModel& m);
// PartAreaTable of the only (or upper) storey.
void CalcPartAreasOneStorey(ProjectModel& m);
// PartAreaTable of both storeys of a two-storey project.
void CalcPartAreasTwoStorey(ProjectModel& m);
// WeightTable and StringGrid57.
void CalcPartWeights(ProjectModel& m);
// PeriodTable, VibrationFactorRt and StringGrid58.
void CalcNaturalPeriod(ProjectModel& m);
// StoreyShearTable, StoreyShear1F/2F and StringGrid59.
void CalcStoreyShear(ProjectModel& m);

}  // namespace clt
