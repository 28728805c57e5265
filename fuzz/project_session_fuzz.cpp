// libFuzzer target that takes each input through what a user does with a
// project file: open it ("既存ファイル(&O)"), save it, open the saved file
// and save once more (the two saves must be byte-identical), draw every plan
// sheet at both zooms, run the input check, start the evaluation
// (" 計算開始") when the check passes, print every sheet the print dialog
// offers to a recording printer, erase at every grid point of both storeys,
// and save and reopen what is left. No step may crash, read out of bounds,
// overflow, or throw anything but the errors the user is shown.
// Inputs become files as FuzzInput.h says; the bases are the seed project (a
// two-storey project with an entry in every layer) and the stored one- and
// two-storey projects that pass the input check.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include "FuzzInput.h"
#include "../tests/generalitems/seed_project.h"
#include "evaluation/TForm_nyuu_che.h"
#include "generalitems/GatherScatter.h"
#include "generalitems/TForm_Ippan.h"
#include "model/AppContext.h"
#include "model/ProjectFile.h"
#include "model/ProjectImages.h"
#include "platform/Canvas.h"
#include "platform/Controls.h"
#include "platform/Dialogs.h"
#include "platform/Printer.h"
#include "plan/PlanDraw.h"
#include "plan/PlanErase.h"
#include "plan/PlanMapping.h"
#include "plan/PlanSheets.h"
#include "printing/TForm_Prn.h"
#include "shell/Application.h"
#include "shell/TMain_Form.h"

namespace {

using namespace clt;

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

// One program run, kept across inputs as the program keeps its windows.
struct Session {
  Session() : app(dialogs, [this](TForm& f) { f.SetHost(&host); }) {
    seed = std::make_unique<fuzz::Base>(seed::SeedProjectBytes(app.Model(), ippan()));
    char dir[] = "/tmp/clt_session_fuzz_XXXXXX";
    if (!::mkdtemp(dir)) std::abort();
    path = std::string(dir) + "/project.vi3";
    bases.push_back(seed.get());
    // The print dialog as a user prints everything it offers.
    host.onModal = [this](TForm& form) {
      TForm_Prn& prn = *ctx().Form_Prn;
      if (&form != &prn) return;
      prn.Button1.Click();  // "全て Check On"
      prn.CheckBox1.SetChecked(false);
      prn.Button4.Click();  // "印   刷"
      prn.Button5.Click();  // "印刷  終了"
    };
    for (const fuzz::Base& stored : fuzz::StoredProjects()) {
      bases.push_back(&stored);
      // A stored project that no longer opens or passes the check would
      // leave the evaluation unreached: stop at once.
      if (!Open(stored.bytes) || !CheckAndEvaluate() || !Print()) {
        std::fprintf(stderr, "fuzz: stored project %zu no longer opens, passes the input check and prints\n",
                     bases.size() - 1);
        for (const auto& msg : dialogs.messages) std::fprintf(stderr, "  %s\n", msg.text.c_str());
        std::abort();
      }
    }
  }
  ~Session() {
    ::unlink(path.c_str());
    ::rmdir(path.substr(0, path.rfind('/')).c_str());
  }

  AppContext& ctx() { return app.Context(); }
  ProjectModel& m() { return app.Model(); }
  TForm_Ippan& ippan() { return *ctx().Form_Ippan; }
  void Menu(const char* item) {
    TMenuItem* i = app.MainForm().Menu()->Find(item);
    Check(i != nullptr);
    i->Click();
  }

  // "既存ファイル(&O)" on a file holding `bytes`: false when it is refused
  // (the model then stays).
  bool Open(const std::string& bytes) {
    {
      std::ofstream out(path, std::ios::binary | std::ios::trunc);
      out << bytes;
      if (!out.flush()) std::abort();
    }
    m().CurrentFileName.clear();
    dialogs.openAnswers.push_back(path);
    Menu("N8");
    return m().CurrentFileName == path;
  }

  // "上書保存(&S)" as bytes: what an opened project saves must save.
  std::string Save() {
    GatherProjectData(m(), ippan());
    return ProjectFileBytes(m());
  }

  // " 入力チェック(&I)" and, when the check passes, " 計算開始"; true when
  // the evaluation ran to its end without a message.
  bool CheckAndEvaluate() {
    Menu("N5");
    TForm_nyuu_che& check = *ctx().Form_nyuu_che;
    if (m().InputCheckFailed || !check.Visible()) return false;
    const size_t before = dialogs.messages.size();
    check.Button1.Click();
    return dialogs.messages.size() == before;
  }

  // "印刷" with every offered sheet ticked, on a recording printer; true
  // when at least one sheet was offered and each printed whole.
  bool Print() {
    RecordingPrinter printer;
    ctx().printer = &printer;
    Menu("N12");
    ctx().printer = nullptr;
    Check(!printer.Printing());  // a job stopped by an error ends all the same
    bool whole = !printer.Jobs().empty();
    for (const auto& job : printer.Jobs()) whole = whole && job.Ended && !job.Pages.empty();
    return whole;
  }

  ScriptedDialogs dialogs;
  HeadlessHost host;
  Application app;
  std::unique_ptr<fuzz::Base> seed;
  std::vector<const fuzz::Base*> bases;
  std::string path;
};

Session& TheSession() {
  static Session s;
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  Session& s = TheSession();
  const std::string file = clt::fuzz::FileFromInput(data, size, s.bases);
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
      DrawSheetLayers(canvas, s.m(), sheet.code, map);
    }
  }

  // The input check and the evaluation as the user starts them, then every
  // sheet printed. Errors end as messages the user is shown.
  s.CheckAndEvaluate();
  s.Print();
  s.Menu("File1");  // the small windows close as the next open closes them

  // Erase at every grid point of both storeys, layer by layer.
  for (int storey = 1; storey <= 2; ++storey)
    for (EraseLayer layer : {EraseLayer::Post, EraseLayer::RoomName, EraseLayer::Wall, EraseLayer::Opening,
                             EraseLayer::GableWall, EraseLayer::RoofRect, EraseLayer::SlabRect,
                             EraseLayer::LiveLoadRect})
      for (int i = 0; i <= 21; ++i)
        for (int j = 0; j <= 34; ++j) DeleteEntriesAt(s.m(), layer, storey, 72 + 36 * i, 1260 - 36 * j);
  for (int slot = 1; slot <= kEntryCountSlots; ++slot) {
    const int32_t n = EntryCountSlot(s.m(), slot);
    Check(n >= 0 && n <= EntryCountCapacity(slot));
  }

  // What is left saves and opens.
  Check(s.Open(s.Save()));
  return 0;
}
