#include "evaluation/TForm_nyuu_che.h"

#include "check/InputCheck.h"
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
  if (ctx_.model.InputCheckFailed) {
    Memo1.Add(kCheckFailed);
    Button1.SetEnabled(false);
  } else {
    Memo1.Add(kCheckPassed);
    Button1.SetEnabled(true);
  }
  Button2.SetEnabled(true);
}

void TForm_nyuu_che::FormHide() {
  Memo1.Clear();
  ctx_.model.InputCheckFailed = false;
  ctx_.model.InputCheckDone = false;
}

void TForm_nyuu_che::Button1Click() {
  ProjectModel& m = ctx_.model;
  if (m.InputCheckFailed) {
    Hide();
    return;
  }
  if (m.StoreyCount != 1 && m.StoreyCount != 2) return;
  RunEvaluation(ctx_.model);
  ctx_.Form_Fes->Show();
  ctx_.Form_Fes->SetCaption("耐力評価");
  Hide();
  m.InputCheckFailed = false;
  m.InputCheckDone = false;
}

void TForm_nyuu_che::Button2Click() {
  Hide();
  ctx_.Form_Fusezu->Show();
}

}  // namespace clt
