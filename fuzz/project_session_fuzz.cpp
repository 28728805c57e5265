// libFuzzer target that takes each input through what a user does with a
// project file: open it, save it, open the saved file and save once more
// (the two saves must be byte-identical), draw every plan sheet at both
// zooms, run the input check, erase at every grid point of both storeys,
// and save and reopen what is left. No step may crash, read out of bounds
// or throw anything but the errors the user is shown.
// Inputs become files as FuzzInput.h says, the valid file being the seed
// project (a two-storey project with an entry in every layer).
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "FuzzInput.h"
#include "../tests/generalitems/seed_project.h"
#include "evaluation/InputCheckRun.h"
#include "generalitems/GatherScatter.h"
#include "generalitems/TForm_Ippan.h"
#include "model/AppContext.h"
#include "model/ProjectFile.h"
#include "model/ProjectImages.h"
#include "platform/Canvas.h"
#include "platform/Dialogs.h"
#include "platform/Numbers.h"
#include "plan/PlanDraw.h"
#include "plan/PlanErase.h"
#include "plan/PlanMapping.h"
#include "plan/PlanSheets.h"

namespace {

using namespace clt;

// One program run, kept across inputs as the program keeps its windows.
struct Session {
  Session() : model(std::make_unique<ProjectModel>()), ctx{*model, dialogs} {
    ResetProjectData(*model);
    ippan = std::make_unique<TForm_Ippan>(ctx);
    ctx.Form_Ippan = ippan.get();
    seed = seed::SeedProjectBytes(*model, *ippan);
  }

  // "既存ファイル(&O)": false when the file is refused (the model then stays).
  bool Open(const std::string& bytes) {
    ProjectFileContents contents;
    try {
      contents = ReadProjectFileBytes(bytes);
    } catch (const EProjectFileError&) {
      return false;
    }
    ResetProjectData(*model);
    ippan->ResetGeneralItemsForm();
    RestoreProject(*model, *ippan, std::move(contents));
    return true;
  }

  // "上書保存(&S)": what an opened project saves must save.
  std::string Save() {
    GatherProjectData(*model, *ippan);
    return ProjectFileBytes(*model);
  }

  ScriptedDialogs dialogs;
  std::unique_ptr<ProjectModel> model;
  AppContext ctx;
  std::unique_ptr<TForm_Ippan> ippan;
  std::string seed;
};

Session& TheSession() {
  static Session s;
  return s;
}

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  Session& s = TheSession();
  const std::string file = clt::fuzz::FileFromInput(data, size, s.seed);
  s.dialogs.messages.clear();
  if (!s.Open(file)) return 0;

  // Open, save, reopen the saved file, save again: the same bytes.
  const std::string first = s.Save();
  Check(s.Open(first));
  const std::string second = s.Save();
  Check(first == second);

  // Every sheet at both zooms.
  for (int zoom : {100, 200}) {
    const PlanMapping map = EditorMapping(zoom);
    for (const PlanSheet& sheet : kPlanSheets) {
      RecordingCanvas canvas;
      DrawSheetLayers(canvas, *s.model, sheet.code, map);
    }
  }

  // The input check as the menu runs it; a conversion error is a message
  // the user is shown, not a fault.
  s.model->InputCheckDone = false;
  try {
    RunInputCheck(s.ctx);
  } catch (const EConvertError&) {
  }

  // Erase at every grid point of both storeys, layer by layer.
  for (int storey = 1; storey <= 2; ++storey)
    for (EraseLayer layer : {EraseLayer::Post, EraseLayer::RoomName, EraseLayer::Wall, EraseLayer::Opening,
                             EraseLayer::GableWall, EraseLayer::RoofRect, EraseLayer::SlabRect,
                             EraseLayer::LiveLoadRect})
      for (int i = 0; i <= 21; ++i)
        for (int j = 0; j <= 34; ++j) DeleteEntriesAt(*s.model, layer, storey, 72 + 36 * i, 1260 - 36 * j);
  for (int slot = 1; slot <= kEntryCountSlots; ++slot) {
    const int32_t n = EntryCountSlot(*s.model, slot);
    Check(n >= 0 && n <= EntryCountCapacity(slot));
  }

  // What is left saves and opens.
  Check(s.Open(s.Save()));
  return 0;
}
