// The print dialog: brings the general items up to date each time it opens,
// lists the sheets the project and its results allow, and prints the ticked
// ones in list order, each as a job of its own, to the printer or to one PDF
// file.
#pragma once

#include "model/AppContext.h"
#include "platform/Controls.h"
#include "printing/SheetFrame.h"
#include "printing/SheetList.h"

namespace clt {

class TForm_Prn : public TForm {
 public:
  explicit TForm_Prn(AppContext& ctx);

  void FormCreate();
  // Collects and gathers the general items (a general item that is not a
  // number shows why and closes the dialog), then builds the list.
  void FormShow();
  void ResetSheetList();
  void Button1Click();  // "全て Check On"
  void Button2Click();  // "全て Off"
  void Button3Click();  // "On/Off反転"
  // "印   刷": every ticked sheet in list order; a printer that is not ready
  // stops the loop with its message, the sheets before it stay printed.
  void Button4Click();
  void Button5Click();  // "印刷  終了": empties the list and closes

  // The sheets of the list on screen, by index.
  const std::vector<SheetListEntry>& Entries() const { return list_.Entries; }
  // The date and time a job prints (tests set it).
  PrintClock Clock;

  TLabel Label1{this, "Label1", 48, 32, 0, 16};
  TPanel Shape1{this, "Shape1", 48, 54, 217, 2};
  TLabel Label4{this, "Label4", 272, 34, 0, 15};
  TPageControl PageControl1{this, "PageControl1", 40, 72, 449, 344};
  TTabSheet TabSheet1{&PageControl1, "TabSheet1"};
  TCheckListBox CheckListBox1{&TabSheet1, "CheckListBox1", 16, 13, 233, 285};
  TButton Button1{&TabSheet1, "Button1", 261, 32, 161, 25};
  TButton Button2{&TabSheet1, "Button2", 261, 64, 161, 25};
  TButton Button3{&TabSheet1, "Button3", 261, 96, 161, 25};
  TLabel Label3{&TabSheet1, "Label3", 268, 136, 0, 0};
  TLabel Label2{&TabSheet1, "Label2", 288, 136, 125, 45};
  TButton Button4{&TabSheet1, "Button4", 261, 224, 161, 25};
  TButton Button5{&TabSheet1, "Button5", 261, 256, 161, 25};
  // Prints the ticked sheets into one PDF file, asked for at printing.
  TCheckBox CheckBox1{&TabSheet1, "CheckBox1", 261, 290, 161, 17};

 private:
  void PrintTicked(Printer& printer);
  AppContext& ctx_;
  SheetList list_;
};

inline constexpr const char* kPdfFilter = "PDF(*.pdf)|*.pdf";

}  // namespace clt
