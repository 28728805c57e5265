// libFuzzer target over the project-file reader: no input may crash it, read
// out of bounds, or pass the check and then fail in the restore. Inputs
// become files as FuzzInput.h says; the bases are a small valid file and the
// stored one- and two-storey projects.
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "FuzzInput.h"
#include "model/ProjectFile.h"
#include "model/ProjectImages.h"

namespace {

std::string SmallValidFile() {
  static const std::string bytes = [] {
    auto m = std::make_unique<clt::ProjectModel>();
    clt::ResetProjectData(*m);
    m->GeneralItems[2] = "計画";
    m->WallCount[1][clt::DirX] = 1;
    m->WallList[1][clt::DirX][1] = {72, 1260, 108, 1260, 1, 1, 0};
    m->RoomNames[2][1] = {"90", "1242", "居間"};
    clt::GatherPlanImages(*m);
    return clt::ProjectFileBytes(*m);
  }();
  return bytes;
}

const std::vector<const clt::fuzz::Base*>& Bases() {
  static const std::vector<const clt::fuzz::Base*> bases = [] {
    static clt::fuzz::Base small(SmallValidFile());
    std::vector<const clt::fuzz::Base*> all{&small};
    for (const clt::fuzz::Base& stored : clt::fuzz::StoredProjects()) all.push_back(&stored);
    return all;
  }();
  return bases;
}

clt::ProjectModel& Model() {
  static std::unique_ptr<clt::ProjectModel> m = [] {
    auto p = std::make_unique<clt::ProjectModel>();
    clt::ResetProjectData(*p);
    return p;
  }();
  return *m;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string file = clt::fuzz::FileFromInput(data, size, Bases());
  clt::ProjectFileContents contents;
  try {
    contents = clt::ReadProjectFileBytes(file);
  } catch (const clt::EProjectFileError&) {
    return 0;  // rejected whole: fine
  }
  // A file that passed the check restores (an exception escaping here is a
  // finding), its texts convert as the read converted them, and every count
  // is in range.
  clt::ProjectModel& m = Model();
  clt::LoadProjectFile(m, std::move(contents));
  static std::unique_ptr<clt::ProjectModel> copy = std::make_unique<clt::ProjectModel>();
  static_cast<clt::ProjectTexts&>(*copy) = m;
  clt::ScatterPlanImages(*copy);
  for (int s = 1; s <= clt::kEntryCountSlots; ++s)
    if (clt::EntryCountSlot(*copy, s) != clt::EntryCountSlot(m, s)) __builtin_trap();
  for (int s = 1; s <= clt::kEntryCountSlots; ++s) {
    const int32_t n = clt::EntryCountSlot(m, s);
    if (n < 0 || n > clt::EntryCountCapacity(s)) __builtin_trap();
  }
  return 0;
}
