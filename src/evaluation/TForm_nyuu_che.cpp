#include "evaluation/TForm_nyuu_che.h"

#include "check/InputCheck.h"
#include "check/RequiredStrength.h"
#include "evaluation/InputCheckRun.h"
#include "platform/Dialogs.h"
#include "evaluation/EvaluationDriver.h"
#include "plan/TForm_Fusezu.h"
#include "model/ProjectModel.h"
#include "verification/TForm_Fes.h"

namespace clt {

TForm_nyuu_che::TForm_nyuu_che(AppContext& ctx)
    : TForm("Form_nyuu_che", "入力チェック", TFormStyle::StayOnTop, TBorderStyle::Dialog, 732, 194),
      ctx_(ctx) {
  SetBounds(236, 437, 732, 194);
  SetColor(colors::clSilver);
  TFont font;
  font.Size = 9;  // character height 12 px
  SetFont(font);
  TFont memoFont;
  memoFont.Size = 12;  // character height 16 px
  Memo1.SetFont(memoFont);
  Memo1.SetReadOnly(true);
  Memo1.SetScrollBars(TScrollStyle::ssVertical);
  Label1.SetCaption("注）入力漏れがないなら開始ボ      タンを押します");
  Label1.SetWordWrap(true);
  Button1.SetTabOrder(0);
  Memo1.SetTabOrder(1);
  Button2.SetTabOrder(2);
  Button1.SetCaption(" 計算開始");
  Button2.SetCaption("戻る");
  Button1.OnClick = [this] { Button1Click(); };
  Button2.OnClick = [this] { Button2Click(); };
  OnShow = [this] { FormShow(); };
  OnHide = [this] { FormHide(); };
}

void TForm_nyuu_che::FormShow() {
  ProjectModel& m = ctx_.model;
  m.Results.CheckMemo.push_back(m.InputCheckFailed ? kCheckFailed : kCheckPassed);
  ShowCheckMemo();
}

void TForm_nyuu_che::ShowCheckMemo() {
  const ProjectModel& m = ctx_.model;
  TFont font;  // as the completeness check sets it
  font.Name = "MS Pゴシック";
  font.Size = 12;
  font.Color = colors::clBlack;
  Memo1.SetFont(font);
  Memo1.SetLines(m.Results.CheckMemo);
  Button1.SetEnabled(!m.InputCheckFailed);
  Button2.SetEnabled(true);
}

void TForm_nyuu_che::FormHide() {
  Memo1.Clear();
  ctx_.model.Results.CheckMemo.clear();
  ctx_.model.InputCheckFailed = false;
  ctx_.model.InputCheckDone = false;
}

void TForm_nyuu_che::EndRun() {
  Hide();
  FormHide();  // also when the window was not shown
}

void TForm_nyuu_che::Button1Click() {
  ProjectModel& m = ctx_.model;
  if (m.InputCheckFailed) {
    EndRun();
    return;
  }
  if (m.StoreyCount != 1 && m.StoreyCount != 2) return;
  try {
    // The run needs the project as it is now: check again when the plan or
    // the general items changed since the check.
    if (ProjectChangedSinceCheck(ctx_)) {
      m.InputCheckDone = true;
      CheckTakenProject(ctx_);
      if (m.InputCheckFailed) {
        m.Results.CheckMemo.insert(m.Results.CheckMemo.begin(), kProjectChangedSinceCheck);
        m.Results.CheckMemo.push_back(kCheckFailed);
        ShowCheckMemo();
        return;
      }
    }
    RunEvaluation(m);
  } catch (const EEvaluationStopped& e) {
    // The input leaves the evaluation undefined: its own words say why.
    ctx_.dialogs.ShowMessage(e.what());
    EndRun();
    return;
  } catch (const std::exception& e) {
    ctx_.dialogs.ShowMessage(std::string(kEvaluationFailed) + "\r" + StepFailureText(e));
    EndRun();
    return;
  }
  ctx_.Form_Fes->Show();
  ctx_.Form_Fes->SetCaption("耐力評価");
  // The window may have been shown all along: bring its plans and edits
  // up to the new results.
  ctx_.Form_Fes->ShowResults();
  EndRun();
}

void TForm_nyuu_che::Button2Click() {
  Hide();
  ctx_.Form_Fusezu->Show();
}

}  // namespace clt
