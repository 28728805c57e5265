// Test tool: opens a project file as "既存ファイル(&O)" does, runs the input
// check and " 計算開始", then opens the print dialog, ticks every sheet it
// offers and prints them into one PDF file through the Qt printer, headless
// (QT_QPA_PLATFORM=offscreen):
//   print_sheets PROJECT.vi3 OUT.pdf [TEXTS.txt]
// TEXTS.txt, when given, gets every text drawn, one a line after the number
// of its page in the PDF and a tab.
// Standard output: one line per sheet ("sheet <title> pages <n>") and then
// "pages <total>", the page count the PDF must have. A failure (the file
// does not open, the input check fails, a sheet reports an error, the PDF
// cannot be written) gives a message on standard error and a non-zero exit
// code.
#include <QApplication>
#include <QPrinter>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "evaluation/TForm_nyuu_che.h"
#include "model/ProjectModel.h"
#include "platform/Controls.h"
#include "platform/Dialogs.h"
#include "platform/Printer.h"
#include "platform/StartUp.h"
#include "platform/qt/QtPlatform.h"
#include "platform/qt/QtPrinter.h"
#include "printing/TForm_Prn.h"
#include "shell/Application.h"
#include "shell/TMain_Form.h"

namespace {

using namespace clt;

void Click(TMain_Form& main, const char* item) {
  if (TMenuItem* i = main.Menu()->Find(item)) i->Click();
}

std::string Lines(std::string text) {
  for (char& ch : text)
    if (ch == '\r') ch = '\n';  // message boxes break lines with CR
  return text;
}

int Fail(const std::string& what, const ScriptedDialogs& dialogs, size_t fromMessage = 0) {
  std::cerr << "print_sheets: " << what << "\n";
  for (size_t i = fromMessage; i < dialogs.messages.size(); ++i) std::cerr << Lines(dialogs.messages[i].text) << "\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::cerr << "usage: print_sheets PROJECT.vi3 OUT.pdf [TEXTS.txt]\n";
    return 1;
  }
  const std::string path = argv[1], out = argv[2], textsPath = argc == 4 ? argv[3] : "";
  StartUpProcess();
  QApplication qapp(argc, argv);
  InstallFontSubstitutions();

  ScriptedDialogs dialogs;
  HeadlessHost host;
  QPrinter qprinter(QPrinter::HighResolution);
  QtPrinter pdf(qprinter);
  Application app(dialogs, [&host](TForm& f) { f.SetHost(&host); }, &pdf);
  ProjectModel& m = app.Model();
  AppContext& ctx = app.Context();

  dialogs.openAnswers.push_back(path);
  Click(app.MainForm(), "N8");
  if (m.CurrentFileName != path) return Fail("cannot open " + path, dialogs);

  Click(app.MainForm(), "N5");
  if (m.InputCheckFailed) {
    std::string memo;
    for (const auto& l : ctx.Form_nyuu_che->Memo1.Lines()) memo += l + "\n";
    return Fail("the input check failed:\n" + memo, dialogs);
  }
  size_t seen = dialogs.messages.size();
  ctx.Form_nyuu_che->Button1.Click();
  if (dialogs.messages.size() > seen) return Fail("the evaluation stopped", dialogs, seen);
  seen = dialogs.messages.size();

  // The same ticks on a recording printer first: the pages of each sheet.
  RecordingPrinter recording;
  TForm_Prn& prn = *ctx.Form_Prn;
  // One time for both runs, so that both draw the same headers.
  const PrintDateTime now = LocalNow();
  prn.Clock = [now] { return now; };
  int expected = 0;
  bool textsWritten = true;
  host.onModal = [&](TForm& form) {
    if (&form != &prn) return;
    prn.Button1.Click();
    ctx.printer = &recording;
    prn.CheckBox1.SetChecked(false);
    prn.Button4.Click();
    std::ofstream texts;
    if (!textsPath.empty()) texts.open(textsPath);
    for (const auto& job : recording.Jobs()) {
      std::cout << "sheet " << job.Title << " pages " << job.Pages.size() << "\n";
      for (const auto& page : job.Pages) {
        ++expected;
        for (const auto& call : page->Texts()) texts << expected << '\t' << call.text << '\n';
      }
    }
    if (texts.is_open()) {
      texts.close();
      textsWritten = !texts.fail();
    }
    ctx.printer = &pdf;
    prn.CheckBox1.SetChecked(true);
    dialogs.saveAnswers.push_back(out);
    prn.Button4.Click();
    prn.Button5.Click();
  };
  Click(app.MainForm(), "N12");
  if (dialogs.messages.size() > seen) return Fail("printing failed", dialogs, seen);
  if (!textsWritten) return Fail("cannot write " + textsPath, dialogs);
  if (recording.Jobs().empty()) return Fail("the print dialog offered no sheet", dialogs);
  if (pdf.PdfPages() != expected || !std::filesystem::exists(out))
    return Fail("the PDF holds " + std::to_string(pdf.PdfPages()) + " pages, not " + std::to_string(expected),
                dialogs);
  std::cout << "pages " << expected << "\n";
  return 0;
}
