// A plan-input window on a fresh model, driven through the plan box's mouse
// handlers with points given in plan units and converted to the pixels of
// the zoom in force.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "plan/PlanCoords.h"
#include "plan/TForm_Fusezu.h"
#include "platform/Dialogs.h"
#include "model/AppContext.h"
#include "model/ProjectModel.h"
#include "plan/TForm_Shitsu.h"

namespace clt::testing {

// Message boxes that can look at the plan box while they are shown.
class WatchedDialogs : public ScriptedDialogs {
 public:
  std::function<void(const std::string&)> onMessage;
  MsgResult MessageBox(const std::string& text, const std::string& caption, MsgButtons b) override {
    if (onMessage) onMessage(text);
    return ScriptedDialogs::MessageBox(text, caption, b);
  }
};

struct Editor {
  std::unique_ptr<ProjectModel> model = std::make_unique<ProjectModel>();
  ProjectModel& m = *model;
  WatchedDialogs dialogs;
  AppContext ctx{m, dialogs};
  HeadlessHost host;
  TForm_Shitsu picker{ctx};
  TForm_Fusezu form{ctx};
  // The room-name picker's answer: a name for OK, empty for cancel.
  std::string pickerAnswer = "居間";

  Editor() {
    ResetProjectData(m);
    ctx.Form_Shitsu = &picker;
    ctx.Form_Fusezu = &form;
    picker.SetHost(&host);
    host.onModal = [this](TForm& f) {
      if (pickerAnswer.empty()) {
        f.ModalResult = mrCancel;
      } else {
        picker.ComboBox1.SetText(pickerAnswer);
        f.ModalResult = mrOk;
      }
    };
    form.FormCreate();
    m.StoreyCount = 2;
  }

  void Sheet(int code) { form.ShowSheet(code); }
  void Tool(int n) { form.ToolButton(n)->Click(); }
  // A tool put down without its click (a disabled one cannot be clicked):
  // the button and the editor's chosen tool.
  void PutDown(int n) {
    form.ToolButton(n)->SetDown(true);
    m.PlanEditor.tool = n;
  }
  void Zoom(int z) { (z == 200 ? form.SpeedButton12 : form.SpeedButton11).Click(); }
  // As the user chooses: a click on the item.
  void Choose(int list, int index) { form.OptionList(list)->UserSelect(index); }

  int ZX(int x) const { return PlanToZoomX(x, m.ZoomPercent); }
  int ZY(int y) const { return PlanToZoomY(y, m.ZoomPercent); }
  void Press(int x, int y, TMouseButton b = TMouseButton::Left) {
    form.PaintBox11.OnMouseDown(b, {}, ZX(x), ZY(y));
  }
  void Move(int x, int y) { form.PaintBox11.OnMouseMove({}, ZX(x), ZY(y)); }
  void Release(int x, int y, TMouseButton b = TMouseButton::Left) {
    form.PaintBox11.OnMouseUp(b, {}, ZX(x), ZY(y));
  }
  void Click(int x, int y, TMouseButton b = TMouseButton::Left) {
    Press(x, y, b);
    Release(x, y, b);
  }
  void Drag(int x1, int y1, int x2, int y2) {
    Press(x1, y1);
    Move((x1 + x2) / 2, (y1 + y2) / 2);
    Move(x2, y2);
    Release(x2, y2);
  }
  std::vector<std::string> Messages() const {
    std::vector<std::string> v;
    for (const auto& msg : dialogs.messages) v.push_back(msg.text);
    return v;
  }
};

}  // namespace clt::testing
