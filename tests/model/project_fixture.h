// Shared helpers of the project-model and project-file tests.
#pragma once

#include <memory>
#include <string>

#include "platform/Numbers.h"
#include "model/ProjectImages.h"
#include "model/ProjectLayout.h"
#include "model/ProjectModel.h"

namespace clt::testing {

inline std::unique_ptr<ProjectModel> NewResetModel() {
  auto m = std::make_unique<ProjectModel>();
  ResetProjectData(*m);
  return m;
}

// A value that tells table, row and column apart: a cell copied from the
// wrong table, row or field shows up as a mismatch.
inline int32_t Marker(int table, int row, int col) { return table * 10000 + row * 10 + col; }

// Fills every plan table over its full range (rows above the counts too),
// every count with a distinct in-range value, and every room name.
inline void FillEveryTable(ProjectModel& m) {
  int t = 1;
  ForEachPlanTable(m, [&](auto& table, auto& image, int firstRow) {
    const int cols = int(image[0].size()) - 1;
    for (size_t r = firstRow; r < table.size(); ++r)
      for (int c = 1; c <= cols; ++c) Field(table[r], c) = Marker(t, int(r), c);
    ++t;
  });
  for (int s = 1; s <= kEntryCountSlots; ++s) EntryCountSlot(m, s) = 1 + s % EntryCountCapacity(s);
  for (int s = 1; s <= kStoreys; ++s)
    for (int r = 1; r <= kRoomNameRows; ++r)
      m.RoomNames[s][r] = {IntToStr(100 + r), IntToStr(200 + s), "室" + IntToStr(s) + "-" + IntToStr(r)};
}

// Splits file bytes into lines at CR LF (the bytes stay CP932).
inline std::vector<std::string> SplitCrLf(const std::string& bytes) {
  std::vector<std::string> lines;
  size_t pos = 0;
  while (pos < bytes.size()) {
    size_t end = bytes.find("\r\n", pos);
    if (end == std::string::npos) {
      lines.push_back(bytes.substr(pos));
      break;
    }
    lines.push_back(bytes.substr(pos, end - pos));
    pos = end + 2;
  }
  return lines;
}

inline std::string JoinCrLf(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += l + "\r\n";
  return out;
}

}  // namespace clt::testing
