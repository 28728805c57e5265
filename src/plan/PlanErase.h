// Deleting plan entries at a point: every entry of one layer that the point
// hits is removed and the table closed up, so that the rows holding entries
// are rows 1..count in their old order.
#pragma once

#include "model/ProjectModel.h"

namespace clt {

enum class EraseLayer { Post, RoomName, Wall, Opening, GableWall, RoofRect, SlabRect, LiveLoadRect };

// (x, y) is the snapped point in plan units. Returns the number of entries
// removed. Only rows 1..count are entries; rows vacated within the count
// (a damaged file can hold them) are closed up too, and the count becomes
// the number of rows holding entries. Every row above the new count is
// cleared (segment rows with Mark 1) in both directions of a segment layer,
// hit or not, except the table's last row when the row before it holds an
// entry.
int DeleteEntriesAt(ProjectModel& m, EraseLayer layer, int storey, int x, int y);

}  // namespace clt
