// The main window: MDI frame, main menu and the commands behind it.
#pragma once

#include <string>

#include "platform/Controls.h"
#include "model/AppContext.h"
#include "platform/files/FilePlace.h"

namespace clt {

// The file filter of the open and save dialogs.
inline constexpr const char* kProjectFileFilter = "DAZUvorezA1(*.vi3)|*.vi3";
// Caption of the main window for a project without a file.
inline constexpr const char* kUntitledCaption = " CLTZarvel_V1.0 -  .vi3";
// Caption before the file's path: open and save append " " + path, save as
// appends the path directly.
inline constexpr const char* kCaptionBase = " CLTZarvel_V1.0 -";

// The plan name as a file name the save dialog can suggest: every character
// that cannot stand in a file name (path separators, wildcards, controls) is
// replaced by '_', and ".vi3" is appended.
std::string SuggestedProjectFileName(const std::string& planName);

class TMain_Form : public TForm {
 public:
  explicit TMain_Form(AppContext& ctx);

  // Maximises and shows the window, sets the untitled caption and resets
  // the model. Touches no other window.
  void FormCreate();

  // Menu commands.
  void File1Click();    // the file menu was opened
  void N7Click();       // new
  void N8Click();       // open
  void N10Click();      // save
  void SaveAs1Click();  // save as
  void N12Click();      // print
  void N13Click();      // printer set-up
  void N22Click();      // exit
  void N2Click();       // general items
  void N3Click();       // plan input
  void N5Click();       // input check
  void N1Click();       // operation overview
  void About2Click();   // version

  // The menu items, as the designer named them (owned by the form's menu).
  TMenuItem* File1 = nullptr;
  TMenuItem* N7 = nullptr;
  TMenuItem* N8 = nullptr;
  TMenuItem* N9 = nullptr;
  TMenuItem* N10 = nullptr;
  TMenuItem* SaveAs1 = nullptr;
  TMenuItem* N11 = nullptr;
  TMenuItem* N12 = nullptr;
  TMenuItem* N13 = nullptr;
  TMenuItem* N14 = nullptr;
  TMenuItem* N22 = nullptr;
  TMenuItem* N2 = nullptr;
  TMenuItem* N3 = nullptr;
  TMenuItem* N5 = nullptr;
  TMenuItem* About1 = nullptr;
  TMenuItem* N1 = nullptr;
  TMenuItem* About2 = nullptr;

 private:
  void BuildMenu();
  void HideSmallWindows();
  // Reads the file first; the model, the general items, the file name and
  // the caption change only when the whole file was read.
  bool OpenProject(const std::string& path);
  // Writes the gathered project to `place` (found by the open or an earlier
  // save) or, where it knows none, to `path`, whose place then becomes the
  // current one; on failure shows why and returns false.
  bool WriteProject(const std::string& path, const FilePlace* place = nullptr);
  // Asks for a path (suggesting the plan name), writes there and, on
  // success, makes it the current file with the caption base + sep + path.
  void SaveThroughDialog(const std::string& planName, const std::string& sep);

  AppContext& ctx_;
};

}  // namespace clt
