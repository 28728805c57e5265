// General-items window (placeholder: the full window is being built).
#pragma once

#include "platform/Controls.h"
#include "shell/AppContext.h"

namespace clt {

class TForm_Ippan : public TForm {
 public:
  explicit TForm_Ippan(AppContext& ctx);
  // Resets every control to its default.
  void ResetGeneralItemsForm();

  TPageControl PageControl1{this, "PageControl1", 0, 0, 800, 600};
  TTabSheet TabSheet1{&PageControl1, "TabSheet1"};
  TEdit Edit2{&TabSheet1, "Edit2", 120, 16, 300, 21};   // plan name
  TComboBox ComboBox1{&TabSheet1, "ComboBox1", 120, 48, 120, 21};  // storeys

 private:
  AppContext& ctx_;
};

}  // namespace clt
