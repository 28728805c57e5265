// What the caller of an open or a save of a file that other processes share
// tells it: how to show that it waits for another process, and how large
// such a file can be.
#pragma once

#include <cstdint>

namespace clt {

// The sign that the program waits for another process's lock on a file:
// the Qt back end shows the wait cursor between Begin and End.
class WaitCursor {
 public:
  virtual ~WaitCursor() = default;
  virtual void Begin() = 0;
  virtual void End() = 0;
};

// The largest file that a save of this program writes where the caller
// says no less: a journal that claims more bytes is no journal of it.
constexpr uint64_t kLargestSharedFile = uint64_t(1) << 30;
// The largest PDF that printing saves: far more than a project's sheets take
// (the 30 of a two-storey project about 150 KB), and little to read of a
// file beside one that claims as much.
constexpr uint64_t kLargestPdfFile = uint64_t(16) << 20;

struct FileAccess {
  WaitCursor* waitCursor = nullptr;  // none: the wait shows nothing
  uint64_t largestFile = kLargestSharedFile;
};

}  // namespace clt
