#include "printing/TForm_Prn.h"

#include "generalitems/CollectGeneralItems.h"
#include "generalitems/GatherScatter.h"
#include "generalitems/TForm_Ippan.h"
#include "model/ProjectModel.h"
#include "platform/Dialogs.h"
#include "platform/Guarded.h"
#include "platform/Printer.h"
#include "printing/Sheets.h"

namespace clt {

TForm_Prn::TForm_Prn(AppContext& ctx)
    : TForm("Form_Prn", "   印  刷", TFormStyle::Normal, TBorderStyle::Dialog, 520, 430), ctx_(ctx) {
  SetColor(colors::clSilver);
  TFont gothic;
  gothic.Name = "ＭＳ Ｐゴシック";
  SetFont(gothic);
  auto sized = [&](TControl& c, int px) {
    TFont f = gothic;
    f.Size = (px * 72 + 48) / 96;  // a font height in pixels at 96 dpi
    c.SetFont(f);
  };
  Label1.SetCaption(" 印刷するシートを選んで下さい！");
  sized(Label1, 16);
  Shape1.SetColor(colors::clBlack);
  Shape1.SetBevelOuter(TBevelCut::bvNone);
  Label4.SetCaption("(該当項目にレ点記入)");
  sized(Label4, 15);
  TabSheet1.SetCaption("伏図等リスト");
  CheckListBox1.SetItemHeight(15);
  sized(CheckListBox1, 15);
  Button1.SetCaption("全て Check On");
  Button2.SetCaption("全て Off");
  Button3.SetCaption("On/Off反転");
  Label3.SetCaption("注）");
  Label2.SetCaption(kResultsNote);
  Label2.SetWordWrap(true);
  Button4.SetCaption("印   刷");
  Button5.SetCaption("印刷  終了");
  CheckBox1.SetCaption("PDFファイルに出力");

  Button1.OnClick = [this] { Button1Click(); };
  Button2.OnClick = [this] { Button2Click(); };
  Button3.OnClick = [this] { Button3Click(); };
  Button4.OnClick = [this] { Button4Click(); };
  Button5.OnClick = [this] { Button5Click(); };
  OnCreate = [this] { FormCreate(); };
  OnShow = [this] { FormShow(); };
}

void TForm_Prn::FormCreate() {
  Button1.SetEnabled(false);
  Button3.SetEnabled(false);
}

void TForm_Prn::ResetSheetList() {
  CheckListBox1.ClearItems();
  list_ = SheetList{};
  Button1.SetEnabled(false);
  Button3.SetEnabled(false);
}

void TForm_Prn::FormShow() {
  ResetSheetList();
  // Guarded here: an error escaping the show would leave the dialog half
  // opened. The message tells which general item to fix, and the print
  // command ends there: no sheet may print what was not gathered.
  const bool gathered = Guarded(ctx_.dialogs, [this] {
    CollectGeneralItems(ctx_.model, *ctx_.Form_Ippan);
    list_ = BuildSheetList(ctx_.model);  // the collected items decide whether results are current
    GatherProjectData(ctx_.model, *ctx_.Form_Ippan);
  });
  if (!gathered) {
    list_ = SheetList{};
    Close();
    return;
  }
  TabSheet1.SetCaption("耐力評価");
  Label2.SetCaption(list_.Note.empty() ? kResultsNote : list_.Note);
  if (!list_.Built) return;
  Button1.SetEnabled(true);
  Button3.SetEnabled(true);
  std::vector<std::string> items;
  for (const SheetListEntry& e : list_.Entries) items.push_back(e.Text);
  CheckListBox1.SetItems(items);
}

void TForm_Prn::Button1Click() {
  for (int i = 0; i < static_cast<int>(CheckListBox1.Items().size()); ++i) CheckListBox1.SetChecked(i, true);
}

void TForm_Prn::Button2Click() {
  for (int i = 0; i < static_cast<int>(CheckListBox1.Items().size()); ++i) CheckListBox1.SetChecked(i, false);
}

void TForm_Prn::Button3Click() {
  for (int i = 0; i < static_cast<int>(CheckListBox1.Items().size()); ++i)
    CheckListBox1.SetChecked(i, !CheckListBox1.Checked(i));
}

void TForm_Prn::PrintTicked(Printer& printer) {
  SheetContext sheet{ctx_.model, *ctx_.Form_Ippan, printer, Clock};
  for (size_t i = 0; i < list_.Entries.size(); ++i)
    if (CheckListBox1.Checked(static_cast<int>(i))) PrintSheet(sheet, list_.Entries[i].Id);
}

void TForm_Prn::Button4Click() {
  bool any = false;
  for (size_t i = 0; i < list_.Entries.size(); ++i)
    any = any || (CheckListBox1.Checked(static_cast<int>(i)) && list_.Entries[i].Id != SheetId::Separator);
  if (!any) return;
  Guarded(ctx_.dialogs, [this] {
    if (!ctx_.printer) throw EPrinterError(kPrinterNotReady);
    Printer& printer = *ctx_.printer;
    std::string path;
    if (CheckBox1.Checked()) {
      const std::string name = ctx_.Form_Ippan->Edit2.Text();
      auto chosen = ctx_.dialogs.SaveFileName(kPdfFilter, (name.empty() ? std::string("印刷") : name) + ".pdf");
      if (!chosen) return;
      path = *chosen;
    }
    // The batch is closed whatever happens to the jobs: the pages printed
    // before an error stay in the file. When the file cannot be written
    // either, that is told first, then the error of the sheet.
    printer.StartBatch(path);
    try {
      PrintTicked(printer);
    } catch (...) {
      Guarded(ctx_.dialogs, [&printer] { printer.FinishBatch(); });
      throw;
    }
    printer.FinishBatch();
  });
}

void TForm_Prn::Button5Click() {
  ResetSheetList();
  Close();
}

}  // namespace clt
