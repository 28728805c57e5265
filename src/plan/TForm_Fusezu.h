// Plan-input window: the sheet list, the page control with the input tools
// and their option lists, the zoom buttons, the plan box in its scroll box
// and the legend box.
#pragma once

#include <array>

#include "plan/PlanInput.h"
#include "platform/Controls.h"
#include "model/AppContext.h"

namespace clt {

struct ProjectModel;

class TForm_Fusezu : public TForm {
 public:
  explicit TForm_Fusezu(AppContext& ctx);

  AppContext& ctx;
  ProjectModel& Model() { return ctx.model; }

  // ---- zoom buttons ----
  TSpeedButton SpeedButton11{this, "SpeedButton11", 16, 11, 128, 25};  // "表示100%"
  TSpeedButton SpeedButton12{this, "SpeedButton12", 144, 11, 128, 25};  // "表示200%"

  // ---- left panel: sheet list and tool pages ----
  TPanel Panel1{this, "Panel1", 8, 41, 265, 588};
  TListBox ListBox13{&Panel1, "ListBox13", 4, 5, 255, 205};
  TLabel Label10{&Panel1, "Label10", 36, 216, 0, 0};
  TPageControl PageControl1{&Panel1, "PageControl1", 7, 268, 253, 313};

  TTabSheet TabSheet1{&PageControl1, "TabSheet1"};    // 0 "柱・壁"
  TTabSheet TabSheet2{&PageControl1, "TabSheet2"};    // 1 "耐力壁ブロック" (hidden)
  TTabSheet TabSheet3{&PageControl1, "TabSheet3"};    // 2 "CLT壁" (hidden)
  TTabSheet TabSheet5{&PageControl1, "TabSheet5"};    // 3 "床版"
  TTabSheet TabSheet6{&PageControl1, "TabSheet6"};    // 4 "積載"
  TTabSheet TabSheet7{&PageControl1, "TabSheet7"};    // 5 "妻壁"
  TTabSheet TabSheet8{&PageControl1, "TabSheet8"};    // 6 "壁下地" (hidden)
  TTabSheet TabSheet9{&PageControl1, "TabSheet9"};    // 7 "筋カイ" (hidden)
  TTabSheet TabSheet10{&PageControl1, "TabSheet10"};  // 8 "屋根"

  // "柱・壁"
  TSpeedButton SpeedButton1{&TabSheet1, "SpeedButton1", 11, 11, 223, 25};
  TSpeedButton SpeedButton2{&TabSheet1, "SpeedButton2", 11, 46, 223, 25};
  TListBox ListBox2{&TabSheet1, "ListBox2", 11, 70, 223, 43};
  TSpeedButton SpeedButton3{&TabSheet1, "SpeedButton3", 11, 118, 223, 25};
  TListBox ListBox4{&TabSheet1, "ListBox4", 11, 140, 223, 83};
  TSpeedButton SpeedButton4{&TabSheet1, "SpeedButton4", 11, 234, 223, 23};
  // "耐力壁ブロック"
  TSpeedButton SpeedButton5{&TabSheet2, "SpeedButton5", 11, 11, 223, 25};
  TLabel Label9{&TabSheet2, "Label9", 11, 48, 0, 0};
  TLabel Label5{&TabSheet2, "Label5", 11, 66, 0, 0};
  TLabel Label8{&TabSheet2, "Label8", 11, 84, 0, 0};
  // "CLT壁"
  TSpeedButton SpeedButton8{&TabSheet3, "SpeedButton8", 11, 11, 223, 25};
  TListBox ListBox11{&TabSheet3, "ListBox11", 11, 40, 223, 43};
  TLabel Label4{&TabSheet3, "Label4", 11, 92, 0, 0};
  TLabel Label7{&TabSheet3, "Label7", 11, 110, 0, 0};
  // "床版"
  TSpeedButton SpeedButton52{&TabSheet5, "SpeedButton52", 11, 21, 223, 25};
  TListBox ListBox52{&TabSheet5, "ListBox52", 11, 48, 223, 30};
  TListBox ListBox53{&TabSheet5, "ListBox53", 11, 79, 223, 30};
  TLabel Label3{&TabSheet5, "Label3", 11, 111, 0, 0};
  // "積載"
  TSpeedButton SpeedButton56{&TabSheet6, "SpeedButton56", 11, 21, 223, 25};
  TSpeedButton SpeedButton57{&TabSheet6, "SpeedButton57", 11, 52, 223, 25};
  TListBox ListBox58{&TabSheet6, "ListBox58", 11, 83, 223, 142};
  TLabel Label2{&TabSheet6, "Label2", 16, 230, 0, 0};
  // "妻壁"
  TSpeedButton SpeedButton58{&TabSheet7, "SpeedButton58", 10, 21, 223, 25};
  TSpeedButton SpeedButton59{&TabSheet7, "SpeedButton59", 10, 52, 223, 25};
  TListBox ListBox59{&TabSheet7, "ListBox59", 11, 83, 223, 70};
  TLabel Label1{&TabSheet7, "Label1", 16, 157, 0, 0};
  // "壁下地"
  TSpeedButton SpeedButton9{&TabSheet8, "SpeedButton9", 11, 11, 223, 25};
  TListBox ListBox6{&TabSheet8, "ListBox6", 11, 38, 223, 43};
  TListBox ListBox7{&TabSheet8, "ListBox7", 11, 84, 223, 43};
  TSpeedButton SpeedButton6{&TabSheet8, "SpeedButton6", 11, 134, 223, 25};
  TListBox ListBox8{&TabSheet8, "ListBox8", 11, 161, 223, 43};
  TListBox ListBox9{&TabSheet8, "ListBox9", 11, 207, 223, 43};
  // "筋カイ"
  TSpeedButton SpeedButton7{&TabSheet9, "SpeedButton7", 11, 11, 223, 25};
  TListBox ListBox10{&TabSheet9, "ListBox10", 11, 38, 223, 83};
  TListBox ListBox3{&TabSheet9, "ListBox3", 11, 128, 223, 56};
  // "屋根"
  TSpeedButton SpeedButton10{&TabSheet10, "SpeedButton10", 11, 32, 223, 25};
  TLabel Label6{&TabSheet10, "Label6", 25, 63, 0, 0};

  // ---- plan box and legend ----
  TScrollBox ScrollBox11{this, "ScrollBox11", 279, 14, 834, 614};
  // Placed at the origin of the scrolled area; the scroll box's positions
  // say which part is in view.
  TPaintBox PaintBox11{&ScrollBox11, "PaintBox11", 0, 0, 900, 1440};
  TPaintBox PaintBox1{this, "PaintBox1", 1119, 37, 157, 444};

  // The plan box and the room-name picker as the mouse handlers use them.
  PlanView View();
  // Ends an open two-point input (CancelPlanInput).
  void CancelInput();

  // By designer number (SpeedButton<n>, ListBox<n>); nullptr for others.
  TSpeedButton* ToolButton(int n);
  TListBox* OptionList(int n);

  // ---- handlers ----
  void FormCreate();
  void FormActivate();
  void FormShow();
  void FormMouseWheel(TShiftState shift, int delta, int x, int y, bool& handled);
  void ListBox13Click();
  void PageControl1Change();
  void SpeedButton11Click();
  void SpeedButton12Click();
  void PaintBox11Paint(Canvas& c);
  // Tool clicks (one per tool of the shown pages) and presses.
  void ToolClick(int toolNumber);
  void ToolMouseDown(int toolNumber);
  void SpeedButton1MouseUp();

  // Sheet views: open the sheet of a code (1, 110, 5, 6, 7, 9, 210, 13, 14,
  // 15); any other code does nothing.
  void ShowSheet(int sheetCode);
  // The sizing step of the plan box and its scroll ranges for the zoom.
  void SizePlanBox();
  // Draws the grid, the underlay and the layers of PlanSheetCode on c.
  void DrawSheet(Canvas& c);

  // Vertical scroll positions that bring grid line Y0 into view.
  static constexpr int kScrollTop100 = 780, kScrollTop200 = 2100;
  // The wheel arithmetic: moves hPos or vPos by the delta for the zoom and
  // the middle-click parity; returns 1 (horizontal), 2 (vertical) or 0 for
  // a zoom that does not scroll.
  static int WheelScroll(int zoom, int middleClicks, int delta, int& hPos, int& vPos);

 private:
  // Sets all fifteen tool buttons and all thirteen option lists at once.
  void SetToolState(const std::array<int, 4>& enabled, int down, const std::array<int, 2>& lists,
                    TColor listColor);
  bool SetBoxSize();
  void SetScrollRanges();
};

}  // namespace clt
