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
// wrong table, row or field shows up as a mismatch. Tables are numbered from
// 1 in ForEachPlanTable order. The layers that the plan editor draws on get
// rows that opening takes (coordinates in their area, straight segments, a
// kind of their list), still varying with table and row; fields that no
// rule reads keep the plain marker.
// The count FillEveryTable gives count slot s (1..83): within the capacity,
// and different from the counts of the neighbouring slots.
inline int32_t FilledCount(int slot) { return 1 + slot % EntryCountCapacity(slot); }

// The count slot of a table the plan editor draws on (tables numbered as
// for Marker), 0 for the others.
inline int EditedTableCountSlot(int table) {
  if (table <= 20) return table;                      // posts, walls, openings: slots 1..20
  if (table >= 53 && table <= 60) return table + 19;  // gable walls: 72..79
  if (table >= 64 && table <= 67) return table - 8;   // slabs: 56..59
  if (table >= 72 && table <= 75) return table - 4;   // live loads: 68..71
  if (table >= 76) return table + 4;                  // roofs: 80..83
  return 0;
}

inline int32_t Marker(int table, int row, int col) {
  const int32_t plain = table * 10000 + row * 10 + col;
  const bool post = table <= 4;
  const bool segment = (table >= 5 && table <= 20) || (table >= 53 && table <= 60);
  const bool rect = (table >= 64 && table <= 67) || table >= 72;
  const int slot = EditedTableCountSlot(table);
  // Rows outside 1..count of those tables are unused: coordinates 0.
  const bool entry = slot == 0 || (row >= 1 && row <= FilledCount(slot));
  const int32_t x = 72 + 6 * ((table * 5 + row) % 60), y = 36 + 6 * ((table * 11 + row) % 140);
  const int32_t length = 6 * (1 + table % 60);
  if (post) {
    const int32_t values[] = {x, y, row % 2 ? pkReentered : pkPlaced};
    if (!entry && col <= 2) return 0;
    return col <= 3 ? values[col - 1] : plain;
  }
  if (segment) {
    const bool alongX = table % 2 == 1;  // 1FX, 1FY, 2FX, ...
    const int32_t kinds = table <= 12 || table >= 53 ? 4 : 6;
    const int32_t values[] = {x, alongX ? y : y + length, alongX ? x + length : x, y, 1 + (table + row) % kinds};
    if (!entry && col <= 4) return 0;
    return col <= 5 ? values[col - 1] : plain;
  }
  if (rect) {
    const bool slab = table <= 67, roof = table >= 76;
    // Storey-1 roofs (table 76) are light roofs only.
    const int32_t kind = slab ? 1 + row % 2 : roof ? (table == 76 ? 7 : 7 + row % 4) : 1 + row % 10;
    const int32_t values[] = {x - 36, y + length, x - 36 + length, y, kind, slab ? 1 + table % 2 : plain};
    if (!entry && col <= 4) return 0;
    return col <= 6 ? values[col - 1] : plain;
  }
  return plain;
}

// Fills every plan table over its full range, every count with
// FilledCount, and every room name. Rows outside 1..count of the tables the
// plan editor draws on keep only their other fields (their coordinates are
// 0), as opening requires; the other tables hold a marker in every cell.
inline void FillEveryTable(ProjectModel& m) {
  int t = 1;
  ForEachPlanTable(m, [&](auto& table, auto& image, int firstRow) {
    const int cols = int(image[0].size()) - 1;
    for (size_t r = firstRow; r < table.size(); ++r)
      for (int c = 1; c <= cols; ++c) Field(table[r], c) = Marker(t, int(r), c);
    ++t;
  });
  for (int s = 1; s <= kEntryCountSlots; ++s) EntryCountSlot(m, s) = FilledCount(s);
  for (int s = 1; s <= kStoreys; ++s)
    for (int r = 1; r <= kRoomNameRows; ++r) {
      const bool entry = r <= FilledCount(63 + s);  // RoomNameCount1F is slot 64
      m.RoomNames[s][r] = {entry ? IntToStr(96 + 6 * r) : "0", entry ? IntToStr(198 + 6 * s) : "0",
                           "室" + IntToStr(s) + "-" + IntToStr(r)};
    }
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
