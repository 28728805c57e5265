#include "verification/TForm_Fes.h"

namespace clt {

TForm_Fes::TForm_Fes(AppContext& ctx)
    : TForm("Form_Fes", "プラン検証", TFormStyle::MDIChild, TBorderStyle::Sizeable, 1148, 698),
      ctx_(ctx) {
  SetColor(colors::clSilver);
  TFont font;
  font.Size = 9;  // character height 12 px
  SetFont(font);
}

}  // namespace clt
