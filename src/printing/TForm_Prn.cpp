#include "printing/TForm_Prn.h"

#include "generalitems/CollectGeneralItems.h"
#include "generalitems/GatherScatter.h"
#include "platform/Guarded.h"
#include "generalitems/TForm_Ippan.h"

namespace clt {

TForm_Prn::TForm_Prn(AppContext& ctx)
    : TForm("Form_Prn", "   印  刷", TFormStyle::Normal, TBorderStyle::Dialog, 520, 430), ctx_(ctx) {
  SetColor(colors::clSilver);
  Button5.SetCaption("印刷  終了");
  Button5.OnClick = [this] { Button5Click(); };
  OnShow = [this] { FormShow(); };
}

void TForm_Prn::FormShow() {
  // Guarded here: an error escaping the show would leave the dialog half
  // opened. The message tells which general item to fix, and the print
  // command ends there: no sheet may print what was not gathered.
  const bool gathered = Guarded(ctx_.dialogs, [this] {
    CollectGeneralItems(ctx_.model, *ctx_.Form_Ippan);
    GatherProjectData(ctx_.model, *ctx_.Form_Ippan);
  });
  if (!gathered) Close();
}

void TForm_Prn::Button5Click() { Close(); }

}  // namespace clt
