#include "shell/Application.h"

#include "evaluation/TForm_nyuu_che.h"
#include "plan/TForm_Fusezu.h"
#include "platform/Controls.h"
#include "printing/TForm_Prn.h"
#include "model/ProjectModel.h"
#include "generalitems/TForm_Ippan.h"
#include "plan/TForm_Shitsu.h"
#include "shell/TForm_Sousa.h"
#include "shell/TForm_Ver.h"
#include "shell/TMain_Form.h"
#include "verification/TForm_Fes.h"

namespace clt {

template <class F>
std::unique_ptr<F> Application::Create(F*& slot, const std::function<void(TForm&)>& attach) {
  auto form = std::make_unique<F>(ctx_);
  slot = form.get();
  forms_.push_back(form.get());
  if (attach) attach(*form);
  if (form->OnCreate) form->OnCreate();
  return form;
}

Application::Application(Dialogs& dialogs, const std::function<void(TForm&)>& attach, Printer* printer,
                         WaitCursor* waitCursor)
    : model_(std::make_unique<ProjectModel>()), ctx_{*model_, dialogs, printer, waitCursor} {
  mainForm_ = Create(ctx_.Main_Form, attach);
  prn_ = Create(ctx_.Form_Prn, attach);
  ver_ = Create(ctx_.Form_Ver, attach);
  shitsu_ = Create(ctx_.Form_Shitsu, attach);
  sousa_ = Create(ctx_.Form_Sousa, attach);
  // The three MDI children are visible from creation; the plan input is
  // designed maximised.
  fes_ = Create(ctx_.Form_Fes, attach);
  fes_->Show();
  fusezu_ = Create(ctx_.Form_Fusezu, attach);
  fusezu_->SetWindowState(TWindowState::Maximized);
  fusezu_->Show();
  ippan_ = Create(ctx_.Form_Ippan, attach);  // its creation resets the general items
  // An MDI frame opens a child maximised while its active child is
  // maximised, and restores the one it replaces: the general items come up
  // in front, filling the frame.
  ippan_->SetWindowState(TWindowState::Maximized);
  fusezu_->SetWindowState(TWindowState::Normal);
  ippan_->Show();
  // The caret starts in the plan name, the first general item.
  ippan_->Edit2.SetFocus();
  nyuuChe_ = Create(ctx_.Form_nyuu_che, attach);
}

// Windows go before the model they refer to, the last created first.
Application::~Application() {
  nyuuChe_.reset();
  ippan_.reset();
  fusezu_.reset();
  fes_.reset();
  sousa_.reset();
  shitsu_.reset();
  ver_.reset();
  prn_.reset();
  mainForm_.reset();
}

}  // namespace clt
