#include "plan/TForm_Shitsu.h"

#include "plan/TForm_Fusezu.h"
#include "model/ProjectModel.h"

namespace clt {

namespace {
TFont FontOfHeight(int px) {
  TFont f;
  f.Size = (px * 72 + 48) / 96;  // character height in pixels -> points
  return f;
}
}  // namespace

TForm_Shitsu::TForm_Shitsu(AppContext& ctx)
    : TForm("Form_Shitsu", "室名入力", TFormStyle::Normal, TBorderStyle::Dialog, 334, 212),
      ctx_(ctx) {
  SetBounds(207, 168, 334, 212);
  SetColor(colors::clSilver);
  // No system menu, so no close button: the dialog ends by its buttons.
  SetBorderIcons({.SystemMenu = false, .Minimize = true, .Maximize = true});
  Label1.SetCaption("室名入力BOX");
  Label1.SetFont(FontOfHeight(15));
  Label2.SetCaption("（下の▼を押すと室名のリストが現れます）");
  Label2.SetFont(FontOfHeight(13));
  ComboBox1.SetFont(FontOfHeight(19));
  ComboBox1.Style = TComboBoxStyle::DropDown;
  ComboBox1.SetItems({kRoomNames.begin(), kRoomNames.end()});
  ComboBox1.SetText("");
  ComboBox1.OnClick = [this] { ComboBox1Click(); };
  ComboBox1.OnChange = [this] { ComboBox1Change(); };
  Button1.SetCaption("OK");
  Button1.ModalResult = mrOk;
  Button1.Default = true;
  Button2.SetCaption("キャンセル");
  Button2.ModalResult = mrCancel;
  Button2.Cancel = true;
  OnCreate = [this] { FormCreate(); };
}

void TForm_Shitsu::FormCreate() { Hide(); }

void TForm_Shitsu::ComboBox1Click() {
  ctx_.model.CurrentRoomName = ComboBox1.Text();
  // The plan editor repaints its plan box after every pick.
  if (ctx_.Form_Fusezu)
    if (auto* box = dynamic_cast<TPaintBox*>(ctx_.Form_Fusezu->FindControl("PaintBox11")))
      box->Invalidate();
}

void TForm_Shitsu::ComboBox1Change() { ctx_.model.CurrentRoomName = ComboBox1.Text(); }

}  // namespace clt
