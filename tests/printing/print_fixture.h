// A started application on a headless host whose sheets print on a
// recording printer, with a fixed clock, and helpers to fill result grids.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "generalitems/CollectGeneralItems.h"
#include "generalitems/TForm_Ippan.h"
#include "model/EvaluationInputs.h"
#include "model/ProjectModel.h"
#include "platform/Controls.h"
#include "platform/Dialogs.h"
#include "platform/Numbers.h"
#include "platform/Printer.h"
#include "printing/SheetFrame.h"
#include "printing/Sheets.h"
#include "printing/TForm_Prn.h"
#include "shell/Application.h"

namespace clt::testing {

// Where a text is drawn on a page, every time, in drawing order.
inline std::vector<TPoint> PlacesOf(const RecordingCanvas& page, const std::string& text) {
  std::vector<TPoint> at;
  for (const auto& t : page.Texts())
    if (t.text == text) at.push_back(t.pts[0]);
  return at;
}

inline PrintDateTime FixedTime() { return {2018, 3, 5, 14, 7, 9}; }

class PrintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app_ = std::make_unique<Application>(dialogs, [this](TForm& f) { f.SetHost(&host); }, &printer);
    prn().Clock = FixedTime;
  }

  ProjectModel& m() { return app_->Model(); }
  TForm_Ippan& ippan() { return *app_->Context().Form_Ippan; }
  TForm_Prn& prn() { return *app_->Context().Form_Prn; }

  SheetContext Ctx() { return SheetContext{m(), ippan(), printer, FixedTime}; }
  void Print(SheetId id) {
    SheetContext ctx = Ctx();
    PrintSheet(ctx, id);
  }

  // A page width (portrait) or height giving k = 1 for the sheets based on it.
  void UnitScale() {
    printer.PortraitWidth = 3400;
    printer.PortraitHeight = 3400;
  }

  // A grid with `rows` table rows under a heading row, every cell naming its
  // column and row.
  StringGrid& FillGrid(const std::string& name, int cols, int rows) {
    StringGrid& g = m().Results.Grid(name);
    g.SetColCount(cols);
    g.SetRowCount(rows + 1);
    for (int r = 0; r <= rows; ++r)
      for (int c = 0; c < cols; ++c) g.SetCell(c, r, "c" + IntToStr(c) + "r" + IntToStr(r));
    return g;
  }

  // Results of a finished evaluation for the given storeys, current with
  // the project as the general-items window stands.
  void Evaluated(bool storey1, bool storey2) {
    CollectGeneralItems(m(), ippan());
    m().StoreyStrength[1][DirX] = storey1 ? 10.0L : 0.0L;
    m().StoreyStrength[2][DirY] = storey2 ? 10.0L : 0.0L;
    m().Results.InputsDigest = EvaluationInputsDigest(m());
  }

  void SetStoreys(int n) {
    ippan().ComboBox1.SetText(n == 1 ? "平屋" : "2階建");
    m().StoreyCount = n;
  }

  const RecordingPrinter::Job& Job(size_t i = 0) { return printer.Jobs().at(i); }
  RecordingCanvas& Page(size_t job, size_t page) { return *printer.Jobs().at(job).Pages.at(page); }

  ScriptedDialogs dialogs;
  HeadlessHost host;
  RecordingPrinter printer;
  std::unique_ptr<Application> app_;
};

}  // namespace clt::testing
