#include "plan/TForm_Fusezu.h"

namespace clt {

TForm_Fusezu::TForm_Fusezu(AppContext& ctx)
    : TForm("Form_Fusezu", "プラン入力", TFormStyle::MDIChild), ctx_(ctx) {}

}  // namespace clt
