// Writing and opening a full-capacity project, against a plain line-by-line
// pass over the same file.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/Numbers.h"
#include "platform/StartUp.h"
#include "platform/TextFile.h"
#include "model/GeneralItemRules.h"
#include "model/ProjectFile.h"
#include "model/ProjectImages.h"
#include "model/ProjectLayout.h"
#include "full_project.h"

namespace {

using namespace clt;
namespace fs = std::filesystem;

// Every count at its capacity and every row behind it filled: the layers of
// the plan editor as the editor fills them (kinds of their lists, segments
// from left to right and bottom to top, on distinct lines and points, side
// by side), on all four storeys so that opening checks every row; the
// tables the program only carries through hold a number in every cell;
// every room name in Japanese.
std::unique_ptr<ProjectModel> FullCapacityProject() {
  auto m = std::make_unique<ProjectModel>();
  ResetProjectData(*m);
  ForEachPlanTable(*m, [](auto& table, auto& image, int firstRow) {
    const int cols = int(image[0].size()) - 1;
    for (size_t r = firstRow; r < table.size(); ++r)
      for (int c = 1; c <= cols; ++c) Field(table[r], c) = 36 + int(r) * 36 + c;
  });
  for (int s = 1; s <= kEntryCountSlots; ++s) EntryCountSlot(*m, s) = EntryCountCapacity(s);
  for (int s = 1; s <= kStoreys; ++s) {
    m->PostList[s].fill({});
    for (int d = 0; d < kDirs; ++d) {
      m->WallList[s][d].fill({});
      m->OpeningList[s][d].fill({});
      m->GableWallList[s][d].fill({});
    }
    m->SlabRectList[s].fill({});
    m->LiveLoadRectList[s].fill({});
    m->RoofRectList[s].fill({});
  }
  bench::FillPlanToCapacity(*m, kStoreys);
  for (int s = 1; s <= kStoreys; ++s) {
    for (int i = 0; i < kPostRows; ++i)
      m->PostList[s][i + 1] = TPostRec{72 + 36 * (i % 20), 1260 - 36 * (i / 20), i % 2 ? pkReentered : pkPlaced};
    // Gable walls of four modules, two on each row and three on each column;
    // the sub code is the apex end.
    for (int i = 0; i < kGableWallRows; ++i) {
      const int32_t kind = gkExtIsosceles + i % 4, sub = 1 + i % 2;
      const int x = 72 + 216 * (i % 2), y = 1260 - 36 * (i / 2);
      m->GableWallList[s][DirX][i + 1] = TWallRec{x, y, x + 144, y, kind, sub, 0};
      const int gx = 72 + 36 * (i / 3), gy = 1260 - 216 * (i % 3);
      m->GableWallList[s][DirY][i + 1] = TWallRec{gx, gy, gx, gy - 144, kind, sub, 0};
    }
    for (int r = 1; r <= kRoomNameRows; ++r)
      m->RoomNames[s][r] = {IntToStr(90 + 36 * (r % 20)), IntToStr(1242 - 36 * (r / 20)), "洋室（６帖）" + IntToStr(r)};
  }
  for (int s = 1; s <= kGeneralItemSlots; ++s) m->GeneralItems[s] = IntToStr(s % 7);
  m->GeneralItems[2] = "木造CLT邸 新築工事";
  // One button of each radio group selected, as the window writes them.
  for (const RadioGroup& g : kRadioGroups)
    for (int s = g.First; s <= g.Last; ++s) m->GeneralItems[s] = s == g.First ? "1" : "0";
  GatherPlanImages(*m);
  return m;
}

const std::string& FullCapacityFile() {
  static const std::string path = [] {
    StartUpProcess();
    fs::path p = fs::temp_directory_path() / "clt_bench_full.vi3";
    WriteProjectFile(*FullCapacityProject(), p.string());
    return p.string();
  }();
  return path;
}

void BM_WriteFullProjectToMemory(benchmark::State& state) {
  auto m = FullCapacityProject();
  for (auto _ : state) {
    GatherPlanImages(*m);
    benchmark::DoNotOptimize(ProjectFileBytes(*m));
  }
}
BENCHMARK(BM_WriteFullProjectToMemory)->Unit(benchmark::kMillisecond);

// A full save, flush to disk included, on either path: replacing (the
// user's own file), or in place (a file with a second name, as another
// member's file in a shared folder is saved). The file exists before the
// first save, so that each one replaces or overwrites a full project.
void BM_WriteFullProjectToFile(benchmark::State& state) {
  StartUpProcess();
  const bool inPlace = state.range(0) != 0;
  auto m = FullCapacityProject();
  const fs::path path = fs::temp_directory_path() / (inPlace ? "clt_bench_inplace.vi3" : "clt_bench_write.vi3");
  const fs::path second = path.string() + ".link";
  WriteProjectFile(*m, path.string());
  if (inPlace) {
    fs::remove(second);
    fs::create_hard_link(path, second);
  }
  for (auto _ : state) {
    GatherPlanImages(*m);
    WriteProjectFile(*m, path.string());
  }
  fs::remove(second);
  fs::remove(path);
}
BENCHMARK(BM_WriteFullProjectToFile)->ArgName("in_place")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Opening: read, check, restore into the model.
void BM_OpenFullProject(benchmark::State& state) {
  const std::string& path = FullCapacityFile();
  auto m = std::make_unique<ProjectModel>();
  for (auto _ : state) {
    LoadProjectFile(*m, ReadProjectFile(path));
    benchmark::DoNotOptimize(m->WallCount[1][DirX]);
  }
}
BENCHMARK(BM_OpenFullProject)->Unit(benchmark::kMillisecond);

// The yardstick: every line of the file read once, bytes as they stand.
void BM_PlainLinePass(benchmark::State& state) {
  const std::string& path = FullCapacityFile();
  for (auto _ : state) {
    std::ifstream in(path, std::ios::binary);
    std::string line;
    size_t bytes = 0;
    while (std::getline(in, line)) bytes += line.size();
    benchmark::DoNotOptimize(bytes);
  }
}
BENCHMARK(BM_PlainLinePass)->Unit(benchmark::kMillisecond);

// The same pass through the platform layer's CP932 text file, line by line.
void BM_PlainCp932LinePass(benchmark::State& state) {
  const std::string& path = FullCapacityFile();
  for (auto _ : state) {
    Cp932Reader in(path);
    size_t bytes = 0;
    for (int i = 0; i < kProjectFileLines; ++i) bytes += in.ReadLine().size();
    benchmark::DoNotOptimize(bytes);
  }
}
BENCHMARK(BM_PlainCp932LinePass)->Unit(benchmark::kMillisecond);

}  // namespace
