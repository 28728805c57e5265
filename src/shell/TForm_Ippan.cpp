/*
 * Holds the plan name and a storey choice offering one to four storeys, reset to empty and the
 * first entry.
 */
#include "shell/TForm_Ippan.h"

namespace clt {

TForm_Ippan::TForm_Ippan(AppContext& ctx)
    : TForm("Form_Ippan", "一般事項", TFormStyle::MDIChild), ctx_(ctx) {
  ComboBox1.SetItems({"平屋", "2階建", "3階建", "4階建"});
}

void TForm_Ippan::ResetGeneralItemsForm() {
  Edit2.SetText("");
  ComboBox1.SetItemIndex(0);
}

}  // namespace clt
