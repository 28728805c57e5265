// The input check: the completeness check of the general items and the plan
// before an evaluation, the project's fingerprint at check time, and the
// first step of every evaluation run.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "check/PlanOverlaps.h"
#include "check/WallTables.h"

namespace clt {

struct ProjectModel;
class TForm_Ippan;

// The memo line of an input check for a storey count other than 1 or 2.
inline constexpr const char* kStoreyCountNotEvaluable =
    "階数は「平屋」または「2階建」を選んで下さい！（評価できるのは２階建までです）";

// What the completeness check reads of the general-items window beside the
// model: texts as the user left them ("" for an empty field).
struct CheckEntries {
  std::string StoreyCount;                                // ComboBox1
  std::string Ground, SoilForRt, ZoneFactor, GridModule;  // ComboBox22, 23, 26, 27
  std::string MaxHeight, EavesHeight;                     // ComboBox38, 39
  std::string StoreyHeight2F, StoreyHeight1F, SillHeight;  // ComboBox42, 43, 44
  std::string RoofPitch, Overhang;                        // ComboBox45, 49
  // Self-weights in check order: roof, exterior walls (1) and (2), interior
  // walls (1) and (2), floors (1) and (2) (Edit67, 28, 32, 36, 40, 71, 75).
  std::array<std::string, 7> SelfWeights;
  int FireClass = 9;      // the selected one of RadioButton6..9 (0: none)
  int FireSpecIndex = 0;  // item index of ComboBox75 (0 empty .. 3)
  // Texts of ComboBox7, ComboBox13; a file's index outside the list shows
  // there as its number.
  std::string ExtCltChoice, IntCltChoice;
};

CheckEntries ReadCheckEntries(const TForm_Ippan& ippan);

// Runs while a check is pending (InputCheckDone): clears InputCheckFailed,
// computes the unit loads and part areas, then runs every test in its order,
// appending one line per failed test to m.Results.CheckMemo and setting
// InputCheckFailed; the lines of `overlaps` (found before the wall tables
// were built) come last. Marks the storey-2 CLT walls that stand on a
// storey-1 CLT wall. Storey counts 1 and 2 only.
void CheckInputCompleteness(ProjectModel& m, const CheckEntries& entries, const PlanOverlaps& overlaps);

// A digest of everything the check and the evaluation read of the project:
// general items, storey count and scalars, the plan lists and the entries.
uint64_t ProjectFingerprint(const ProjectModel& m, const CheckEntries& entries);

// The first step of every evaluation run: empties the rows of the wall
// summary grids (StringGrid21, then StringGrid11) that the run refills.
void ClearWallSummaryGrids(ProjectModel& m);

}  // namespace clt
