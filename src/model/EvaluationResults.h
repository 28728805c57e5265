// What an evaluation leaves behind: the input check's messages, every result
// grid under its designer name, the texts and colours of the result edits,
// and the typed values of each subsystem. Windows show these; printing reads
// them; nothing here needs a window.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "model/BalancePlanValues.h"
#include "model/CheckValues.h"
#include "model/LimitStrengthValues.h"
#include "model/RequiredStrengthValues.h"
#include "model/VerificationValues.h"
#include "platform/StringGrid.h"

namespace clt {

// The text and background colour of a result edit (Edit1.. of the plan
// verification window); no colour: the edit's default.
struct EditResult {
  std::string Text;
  std::optional<TColor> Colour;
  bool operator==(const EditResult&) const = default;
};

class EvaluationResults {
 public:
  // The grid under a designer name ("StringGrid57"), created on first use
  // with its designed shape (ResultGridDesign). A grid is never removed, so
  // a window may show it for the life of the program.
  StringGrid& Grid(const std::string& designerName);
  // The grid, or nullptr when no step has created it.
  const StringGrid* FindGrid(const std::string& designerName) const;
  const std::map<std::string, StringGrid>& Grids() const { return grids_; }

  // Lines of the input-check memo (Memo1 of the input-check window).
  std::vector<std::string> CheckMemo;
  // Result edits by designer name ("Edit1").
  std::map<std::string, EditResult> Edits;

  // Typed values of each subsystem, for the later steps and for printing.
  CheckValues Check;
  RequiredStrengthValues RequiredStrength;
  BalancePlanValues BalancePlan;
  VerificationValues Verification;
  LimitStrengthValues LimitStrength;

  // The inputs the last finished evaluation ran on (EvaluationInputsDigest),
  // none while no evaluation has finished since the last reset.
  std::optional<uint64_t> InputsDigest;

  // Back to "no evaluation": every grid emptied (cells and colours) but
  // kept, the memo, edits and values cleared.
  void Reset();

 private:
  std::map<std::string, StringGrid> grids_;
};

}  // namespace clt
