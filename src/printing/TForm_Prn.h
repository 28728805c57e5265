// The print dialog: brings the general items up to date each time it opens
// and prints the chosen sheets.
#pragma once

#include "platform/Controls.h"
#include "model/AppContext.h"

namespace clt {

class TForm_Prn : public TForm {
 public:
  explicit TForm_Prn(AppContext& ctx);

  // Collects the general items, then gathers the project; when a general
  // item is not a number it shows why and closes the dialog at once.
  void FormShow();
  void Button5Click();  // "印刷  終了": closes the dialog

  TButton Button5{this, "Button5", 261, 256, 161, 25};

 private:
  AppContext& ctx_;
};

}  // namespace clt
