// Which sheets the print dialog offers: the list entries with their sheets,
// chosen by the storey count and by which storeys have current results.
#pragma once

#include <string>
#include <vector>

#include "printing/SheetFrame.h"

namespace clt {

struct ProjectModel;

struct SheetListEntry {
  const char* Text;
  SheetId Id;  // Separator prints nothing
  bool operator==(const SheetListEntry&) const = default;
};

struct SheetList {
  std::vector<SheetListEntry> Entries;
  bool Built = false;  // a list was built (the tick-all buttons apply)
  std::string Note;    // why results are left out; empty otherwise
};

// For the model's storey count and storey strengths; results that no longer
// match the project (ResultsMatchProject) count as none.
SheetList BuildSheetList(const ProjectModel& m);

// The note shown when no result can be printed.
inline constexpr const char* kResultsNote = "入力チェックすれば耐力・評点等を印刷できます";
inline constexpr const char* kStaleResultsNote =
    "評価の後に入力が変更されました。入力チェックをやり直せば耐力・評点等を印刷できます";
inline constexpr const char* kOneStoreyResultsNote = "評価結果のある階のシートだけを印刷できます";

}  // namespace clt
