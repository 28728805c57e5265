/*
 * Builds the main menu of the MDI frame and runs every menu command through one error guard.
 * Commands show, maximise, minimise or hide the child windows held in the application context.
 * Opening reads the whole project file before the model is reset and restored from it. Saving
 * first gathers the general items window into the model, then writes either to the remembered file
 * place or to a path chosen in a dialog. The file name, file place and caption change only after a
 * read or write has succeeded.
 */
#include "shell/TMain_Form.h"

#include <initializer_list>
#include <memory>
#include <utility>

#include "evaluation/InputCheckRun.h"
#include "evaluation/TForm_nyuu_che.h"
#include "plan/TForm_Fusezu.h"
#include "platform/Dialogs.h"
#include "platform/TextFile.h"
#include "printing/TForm_Prn.h"
#include "generalitems/CollectGeneralItems.h"
#include "generalitems/GatherScatter.h"
#include "platform/Guarded.h"
#include "model/ProjectFile.h"
#include "model/ProjectModel.h"
#include "generalitems/TForm_Ippan.h"
#include "shell/TForm_Sousa.h"
#include "shell/TForm_Ver.h"
#include "verification/TForm_Fes.h"

namespace clt {

namespace {

// Null windows are skipped, so an arrangement still reaches the windows that do exist.
void Maximize(TForm* f) {
  if (!f) return;
  f->SetWindowState(TWindowState::Maximized);
  f->Show();
}
void Minimize(TForm* f) {
  if (f) f->SetWindowState(TWindowState::Minimized);
}
// One MDI child maximised in front, others minimised. The others go first:
// an MDI frame restores a maximised child when another child changes state.
void ArrangeChildren(TForm* maximized, std::initializer_list<TForm*> minimized) {
  for (TForm* f : minimized) Minimize(f);
  Maximize(maximized);
}
void HideForm(TForm* f) {
  if (f) f->Hide();
}

}  // namespace

// Builds the name byte by byte. For example, "A/B:1" becomes "A_B_1.vi3", and an empty plan name
// gives ".vi3".
std::string SuggestedProjectFileName(const std::string& planName) {
  std::string out;
  out.reserve(planName.size() + 4);
  for (char ch : planName) {
    // Taking the byte as unsigned keeps bytes at or above 0x80 large, so multibyte characters are
    // kept rather than caught by the c < 0x20 test.
    auto c = static_cast<unsigned char>(ch);
    bool bad = c < 0x20 || c == 0x7F || ch == '/' || ch == '\\' || ch == ':' || ch == '*' ||
               ch == '?' || ch == '"' || ch == '<' || ch == '>' || ch == '|';
    out += bad ? '_' : ch;
  }
  return out + ".vi3";
}

TMain_Form::TMain_Form(AppContext& ctx)
    : TForm("Main_Form", "", TFormStyle::MDIForm, TBorderStyle::Sizeable, 1024, 768), ctx_(ctx) {
  SetColor(colors::clBtnShadow);
  BuildMenu();
  // FormCreate runs from the platform's create event, after the menu above already exists.
  OnCreate = [this] { FormCreate(); };
}

void TMain_Form::BuildMenu() {
  TMenuItem& MainMenu1 = CreateMenu();
  // Every command runs inside the one error guard: a failed command shows
  // its error and the program goes on.
  auto cmd = [this](void (TMain_Form::*handler)()) {
    // The member-function pointer is captured by value, so each menu item keeps its own handler.
    // Errors a handler does not catch itself end in Guarded.
    return [this, handler] { Guarded(ctx_.dialogs, [this, handler] { (this->*handler)(); }); };
  };
  File1 = &MainMenu1.Add("File1", "ファイル(&F)");
  File1->OnClick = cmd(&TMain_Form::File1Click);
  N7 = &File1->Add("N7", "新 規(&N)");
  N7->OnClick = cmd(&TMain_Form::N7Click);
  N8 = &File1->Add("N8", "既存ファイル(&O)");
  N8->OnClick = cmd(&TMain_Form::N8Click);
  // The "-" items are separators and get no handler.
  N9 = &File1->Add("N9", "-");
  N10 = &File1->Add("N10", "上書保存(&S)");
  N10->OnClick = cmd(&TMain_Form::N10Click);
  SaveAs1 = &File1->Add("SaveAs1", "名前を付けて保存(&A)");
  SaveAs1->OnClick = cmd(&TMain_Form::SaveAs1Click);
  N11 = &File1->Add("N11", "-");
  N12 = &File1->Add("N12", "印 刷(&P)");
  N12->OnClick = cmd(&TMain_Form::N12Click);
  N13 = &File1->Add("N13", "プリンタの設定(&U)");
  N13->OnClick = cmd(&TMain_Form::N13Click);
  N14 = &File1->Add("N14", "-");
  N22 = &File1->Add("N22", "終 了(&X)");
  N22->OnClick = cmd(&TMain_Form::N22Click);
  N2 = &MainMenu1.Add("N2", "\u3000一般事項(&G)");
  N2->OnClick = cmd(&TMain_Form::N2Click);
  N3 = &MainMenu1.Add("N3", "\u3000プラン入力(&P)");
  N3->OnClick = cmd(&TMain_Form::N3Click);
  N5 = &MainMenu1.Add("N5", " 入力チェック(&I)");
  N5->OnClick = cmd(&TMain_Form::N5Click);
  About1 = &MainMenu1.Add("About1", " ヘルプ(&H)");
  N1 = &About1->Add("N1", "操作の概要");
  N1->OnClick = cmd(&TMain_Form::N1Click);
  About2 = &About1->Add("About2", "バージョン情報");
  About2->OnClick = cmd(&TMain_Form::About2Click);
}

void TMain_Form::FormCreate() {
  SetWindowState(TWindowState::Maximized);
  Show();
  SetCaption(kUntitledCaption);
  ResetProjectData(ctx_.model);
}

// Hides the input check, version and operation overview windows, skipping any that are null.
void TMain_Form::HideSmallWindows() {
  HideForm(ctx_.Form_nyuu_che);
  HideForm(ctx_.Form_Ver);
  HideForm(ctx_.Form_Sousa);
}

void TMain_Form::File1Click() { HideSmallWindows(); }

// The general items window is shown first. Its fields are then reset, and focus comes last, once
// the window is visible. The handler dereferences ctx_.Form_Ippan, so it needs that window to
// exist.
void TMain_Form::N7Click() {
  Maximize(ctx_.Form_Ippan);
  SetCaption(kUntitledCaption);
  ResetProjectData(ctx_.model);  // clears CurrentFileName too
  ctx_.Form_Ippan->ResetGeneralItemsForm();
  HideSmallWindows();
  // A new project starts at the plan name, the first general item.
  ctx_.Form_Ippan->Edit2.SetFocus();
}

// Read failures of the two caught kinds show a message and return false before anything is reset.
// Any other exception passes on to the caller's guard.
bool TMain_Form::OpenProject(const std::string& path) {
  ProjectFileContents contents;
  try {
    contents = ReadProjectFile(path, ctx_.waitCursor);
  } catch (const EProjectFileError& e) {
    ctx_.dialogs.ShowMessage("ファイルを開けませんでした。\r" + path + "\r" + e.what());
    return false;
  } catch (const EInOutError& e) {
    ctx_.dialogs.ShowMessage("ファイルを開けませんでした。\r" + path + "\r" + e.what());
    return false;
  }
  // An interrupted save of the file, put right or worked around, is told
  // once, before the project shows.
  if (!contents.Notice.empty()) ctx_.dialogs.ShowMessage(contents.Notice);
  ProjectModel& m = ctx_.model;
  ResetProjectData(m);
  ctx_.Form_Ippan->ResetGeneralItemsForm();
  // The place is taken out before the contents are moved into RestoreProject, so it is not read
  // from a moved-from object.
  FilePlace place = std::move(contents.Place);
  RestoreProject(m, *ctx_.Form_Ippan, std::move(contents));
  // This comes after ResetProjectData, which clears the file name, so the name and place survive
  // the restore.
  m.CurrentFileName = path;
  m.CurrentFilePlace = std::move(place);
  SetCaption(std::string(kCaptionBase) + " " + path);
  return true;
}

// A cancelled dialog still hides the small windows and brings the general items window to the
// front.
void TMain_Form::N8Click() {
  if (auto path = ctx_.dialogs.OpenFileName(kProjectFileFilter)) {
    // The arrangement below follows even when the open fails.
    Guarded(ctx_.dialogs, [&] { OpenProject(*path); });
  }
  HideSmallWindows();
  ArrangeChildren(ctx_.Form_Ippan, {ctx_.Form_Fes, ctx_.Form_Fusezu});
}

// With a known place, the write goes there and CurrentFilePlace stays as it is. Without one, for
// example from the save dialog, the place returned by the write becomes the current place.
bool TMain_Form::WriteProject(const std::string& path, const FilePlace* place) {
  try {
    // 上書保存 goes to the place the file was found at; a path from the
    // dialog is followed now, and its place is where later saves go.
    if (place != nullptr && place->Known())
      WriteProjectFile(ctx_.model, *place, ctx_.waitCursor);
    else
      ctx_.model.CurrentFilePlace = WriteProjectFile(ctx_.model, path, ctx_.waitCursor);
    return true;
  } catch (const EEncodingError& e) {
    ctx_.dialogs.ShowMessage("ファイルを保存できませんでした。\r" + path + "\r" + e.what());
  } catch (const EProjectFileError& e) {
    ctx_.dialogs.ShowMessage("ファイルを保存できませんでした。\r" + path + "\r" + e.what());
  } catch (const EInOutError& e) {
    ctx_.dialogs.ShowMessage("ファイルを保存できませんでした。\r" + path + "\r" + e.what());
  }
  // Reached only after one of the three caught write errors has been shown.
  return false;
}

void TMain_Form::SaveThroughDialog(const std::string& planName, const std::string& sep) {
  auto path = ctx_.dialogs.SaveFileName(kProjectFileFilter, SuggestedProjectFileName(planName));
  if (!path || !WriteProject(*path)) return;
  // The name changes only after a successful write. WriteProject has already stored the new place
  // by then.
  ctx_.model.CurrentFileName = *path;
  SetCaption(std::string(kCaptionBase) + sep + *path);
}

// The form is gathered first, so the written file holds what is on screen even when the plan name
// check then cancels the save.
void TMain_Form::N10Click() {
  GatherProjectData(ctx_.model, *ctx_.Form_Ippan);
  const std::string planName = ctx_.Form_Ippan->Edit2.Text();
  if (planName.empty()) {
    ctx_.dialogs.ShowMessage("依頼人名が未入力です！（保存をキャンセルします）");
    return;
  }
  // With a current file, this saves without a dialog and leaves the caption as it is.
  if (!ctx_.model.CurrentFileName.empty()) {
    WriteProject(ctx_.model.CurrentFileName, &ctx_.model.CurrentFilePlace);
    return;
  }
  SaveThroughDialog(planName, " ");
}

void TMain_Form::SaveAs1Click() {
  GatherProjectData(ctx_.model, *ctx_.Form_Ippan);
  const std::string planName = ctx_.Form_Ippan->Edit2.Text();
  if (planName.empty()) {
    ctx_.dialogs.ShowMessage("依頼人名がありません。保存をキャンセルします！");
    return;
  }
  SaveThroughDialog(planName, "");
}

void TMain_Form::N12Click() { ctx_.Form_Prn->ShowModal(); }

void TMain_Form::N13Click() { ctx_.dialogs.PrinterSetup(); }

void TMain_Form::N22Click() { Close(); }

void TMain_Form::N2Click() {
  ArrangeChildren(ctx_.Form_Ippan, {ctx_.Form_Fes, ctx_.Form_Fusezu});
  HideSmallWindows();
}

void TMain_Form::N3Click() {
  ArrangeChildren(ctx_.Form_Fusezu, {ctx_.Form_Ippan, ctx_.Form_Fes});
  ctx_.Form_Fusezu->Show();
  HideSmallWindows();
}

// If the check throws, the guard reports it and none of the windows change. The input check window
// is shown, not hidden, over the maximised verification window.
void TMain_Form::N5Click() {
  RunInputCheck(ctx_);
  Maximize(ctx_.Form_Fes);
  HideForm(ctx_.Form_Ver);
  HideForm(ctx_.Form_Sousa);
  ctx_.Form_nyuu_che->Show();
}

// The operation overview and version windows hide each other, so at most one of the two is shown
// by these commands.
void TMain_Form::N1Click() {
  ctx_.Form_Sousa->Show();
  HideForm(ctx_.Form_Ver);
}

void TMain_Form::About2Click() {
  ctx_.Form_Ver->Show();
  HideForm(ctx_.Form_Sousa);
}

}  // namespace clt
