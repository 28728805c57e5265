// The plan verification window: an MDI child that shows every result of an
// evaluation (balance plans, required strength, moderate-earthquake tables,
// wall summaries, limit strength). It computes nothing: its grids show the
// results' grids, its plans draw what the evaluation stored.
#pragma once

#include <array>

#include "model/AppContext.h"
#include "platform/Controls.h"
#include "verification/BalancePlanDraw.h"

namespace clt {

struct ProjectModel;

class TForm_Fes : public TForm {
 public:
  explicit TForm_Fes(AppContext& ctx);

  ProjectModel& Model() { return ctx_.model; }

  TPageControl PageControl10{this, "PageControl10", 8, 8, 1132, 621};
  // Pages in tab order.
  TTabSheet TabSheet40{&PageControl10, "TabSheet40"};  // "４階偏心率"
  TTabSheet TabSheet30{&PageControl10, "TabSheet30"};  // "３階偏心率"
  TTabSheet TabSheet20{&PageControl10, "TabSheet20"};  // "２階偏心率"
  TTabSheet TabSheet10{&PageControl10, "TabSheet10"};  // "１階偏心率 "
  TTabSheet TabSheet60{&PageControl10, "TabSheet60"};  // "中地震時耐震評価"
  TTabSheet TabSheet50{&PageControl10, "TabSheet50"};  // "大地震時(限界耐力)評価"

  // ---- 4F balance plans ----
  TPageControl PageControl14{&TabSheet40, "PageControl14", 2, 13, 1252, 577};
  TTabSheet TabSheet41{&PageControl14, "TabSheet41"};
  TTabSheet TabSheet42{&PageControl14, "TabSheet42"};
  TTabSheet TabSheet43{&PageControl14, "TabSheet43"};
  TLabel Label41{&TabSheet41, "Label41", 37, 450, 0, 0};  // "必要耐力", under the plan
  TScrollBox ScrollBox41{&TabSheet41, "ScrollBox41", 0, 0, 1243, 552};
  TPaintBox PaintBox41{&ScrollBox41, "PaintBox41", 24, 0, 1260, 1640};
  TScrollBox ScrollBox42{&TabSheet42, "ScrollBox42", 0, 0, 1243, 552};
  TPaintBox PaintBox42{&ScrollBox42, "PaintBox42", 40, 0, 1260, 1640};
  TScrollBox ScrollBox43{&TabSheet43, "ScrollBox43", 0, 0, 925, 552};
  TPaintBox PaintBox43{&ScrollBox43, "PaintBox43", 0, 0, 925, 1640};
  TStringGridControl StringGrid43{&TabSheet43, "StringGrid43", 1014, 3, 217, 542};

  // ---- 3F balance plans ----
  TPageControl PageControl13{&TabSheet30, "PageControl13", 0, 8, 1252, 577};
  TTabSheet TabSheet31{&PageControl13, "TabSheet31"};
  TTabSheet TabSheet32{&PageControl13, "TabSheet32"};
  TTabSheet TabSheet33{&PageControl13, "TabSheet33"};
  TLabel Label31{&TabSheet31, "Label31", 37, 450, 0, 0};
  TScrollBox ScrollBox31{&TabSheet31, "ScrollBox31", 0, 0, 1243, 552};
  TPaintBox PaintBox31{&ScrollBox31, "PaintBox31", 24, 0, 1260, 1640};
  TScrollBox ScrollBox32{&TabSheet32, "ScrollBox32", 0, 0, 1243, 552};
  TPaintBox PaintBox32{&ScrollBox32, "PaintBox32", 40, 0, 1260, 1640};
  TScrollBox ScrollBox33{&TabSheet33, "ScrollBox33", 0, 0, 925, 552};
  TPaintBox PaintBox33{&ScrollBox33, "PaintBox33", 0, 0, 925, 1640};
  TStringGridControl StringGrid33{&TabSheet33, "StringGrid33", 1014, 3, 217, 542};

  // ---- 2F balance plans ----
  TPageControl PageControl12{&TabSheet20, "PageControl12", 0, 8, 1122, 582};
  TTabSheet TabSheet21{&PageControl12, "TabSheet21"};
  TTabSheet TabSheet22{&PageControl12, "TabSheet22"};
  TTabSheet TabSheet23{&PageControl12, "TabSheet23"};
  TScrollBox ScrollBox21{&TabSheet21, "ScrollBox21", 0, 0, 1113, 552};
  TPaintBox PaintBox21{&ScrollBox21, "PaintBox21", 0, 0, 1260, 1640};
  TScrollBox ScrollBox22{&TabSheet22, "ScrollBox22", 0, 0, 1113, 552};
  TPaintBox PaintBox22{&ScrollBox22, "PaintBox22", 0, 0, 1260, 1640};
  TScrollBox ScrollBox23{&TabSheet23, "ScrollBox23", 0, 0, 891, 552};
  TPaintBox PaintBox23{&ScrollBox23, "PaintBox23", 0, 0, 925, 1640};
  TStringGridControl StringGrid23{&TabSheet23, "StringGrid23", 894, 3, 217, 542};

  // ---- 1F balance plans ----
  TPageControl PageControl11{&TabSheet10, "PageControl11", 0, 8, 1122, 582};
  TTabSheet TabSheet11{&PageControl11, "TabSheet11"};
  TTabSheet TabSheet12{&PageControl11, "TabSheet12"};
  TTabSheet TabSheet13{&PageControl11, "TabSheet13"};
  TScrollBox ScrollBox11{&TabSheet11, "ScrollBox11", 0, 0, 1113, 552};
  TPaintBox PaintBox11{&ScrollBox11, "PaintBox11", 0, 0, 1260, 1640};
  TScrollBox ScrollBox12{&TabSheet12, "ScrollBox12", 0, 0, 1113, 552};
  TPaintBox PaintBox12{&ScrollBox12, "PaintBox12", 0, 0, 1260, 1640};
  TScrollBox ScrollBox13{&TabSheet13, "ScrollBox13", 0, 0, 891, 552};
  TPaintBox PaintBox13{&ScrollBox13, "PaintBox13", 3, 0, 925, 1640};
  TStringGridControl StringGrid13{&TabSheet13, "StringGrid13", 898, 3, 217, 542};

  // ---- moderate earthquake ----
  TPageControl PageControl21{&TabSheet60, "PageControl21", 14, 20, 1106, 567};
  TTabSheet TabSheet61{&PageControl21, "TabSheet61"};  // "必要耐力"
  TTabSheet TabSheet62{&PageControl21, "TabSheet62"};  // "中地震時評価"
  TTabSheet TabSheet63{&PageControl21, "TabSheet63"};  // "存在耐力"
  TLabel Label1{&TabSheet61, "Label1", 43, 17, 0, 0};
  TLabel Label2{&TabSheet61, "Label2", 89, 17, 0, 0};
  TStringGridControl StringGrid57{&TabSheet61, "StringGrid57", 43, 38, 512, 335};
  TLabel Label4{&TabSheet61, "Label4", 587, 308, 0, 0};
  TStringGridControl StringGrid58{&TabSheet61, "StringGrid58", 587, 326, 375, 48};
  TLabel Label3{&TabSheet61, "Label3", 43, 379, 0, 0};
  TStringGridControl StringGrid59{&TabSheet61, "StringGrid59", 43, 397, 919, 116};
  TLabel Label5{&TabSheet62, "Label5", 51, 51, 0, 0};
  TStringGridControl StringGrid2{&TabSheet62, "StringGrid2", 102, 51, 833, 206};
  TLabel Label6{&TabSheet62, "Label6", 34, 312, 60, 0};
  TStringGridControl StringGrid5{&TabSheet62, "StringGrid5", 102, 309, 833, 185};
  TPageControl PageControl1{&TabSheet63, "PageControl1", 16, 16, 1079, 517};
  TTabSheet TabSheet1{&PageControl1, "TabSheet1"};
  TTabSheet TabSheet2{&PageControl1, "TabSheet2"};
  TTabSheet TabSheet3{&PageControl1, "TabSheet3"};
  TTabSheet TabSheet4{&PageControl1, "TabSheet4"};
  TStringGridControl StringGrid11{&TabSheet1, "StringGrid11", 8, 16, 1055, 461};
  TStringGridControl StringGrid21{&TabSheet2, "StringGrid21", 8, 16, 1055, 461};
  TStringGridControl StringGrid31{&TabSheet3, "StringGrid31", 8, 16, 1055, 461};  // nothing fills it
  TStringGridControl StringGrid41{&TabSheet4, "StringGrid41", 8, 16, 1055, 461};  // nothing fills it

  // ---- limit strength ----
  TPageControl PageControl22{&TabSheet50, "PageControl22", 16, 20, 1100, 567};
  TTabSheet TabSheet51{&PageControl22, "TabSheet51"};
  TTabSheet TabSheet52{&PageControl22, "TabSheet52"};
  TTabSheet TabSheet53{&PageControl22, "TabSheet53"};
  TTabSheet TabSheet54{&PageControl22, "TabSheet54"};
  TTabSheet TabSheet55{&PageControl22, "TabSheet55"};
  TTabSheet TabSheet56{&PageControl22, "TabSheet56"};
  // "構面の骨格曲線"
  TLabel Label51{&TabSheet51, "Label51", 8, 4, 0, 0};
  TStringGridControl StringGrid61{&TabSheet51, "StringGrid61", 8, 20, 1076, 240};
  TLabel Label52{&TabSheet51, "Label52", 8, 266, 0, 0};
  TStringGridControl StringGrid62{&TabSheet51, "StringGrid62", 8, 282, 1076, 220};
  // Captions over the strength columns of StringGrid61: the element curves
  // (columns 7..11) and the frame curves (12..16); 65 px a column.
  TButton Button51{&TabSheet51, "Button51", 788, 1, 296, 18};
  TButton Button52{&TabSheet51, "Button52", 463, 1, 325, 18};
  // "層の荷重変形曲線"
  TLabel Label53{&TabSheet52, "Label53", 8, 4, 0, 0};
  TStringGridControl StringGrid63{&TabSheet52, "StringGrid63", 8, 20, 1076, 240};
  TLabel Label54{&TabSheet52, "Label54", 8, 266, 0, 0};
  TStringGridControl StringGrid64{&TabSheet52, "StringGrid64", 8, 282, 1076, 220};
  // Captions over the corrected frame curves (columns 3..7) and the storey
  // curve (8..12) of each storey's grid.
  TButton Button53{&TabSheet52, "Button53", 203, 1, 325, 18};
  TButton Button54{&TabSheet52, "Button54", 528, 1, 325, 18};
  TButton Button55{&TabSheet52, "Button55", 203, 263, 325, 18};
  TButton Button56{&TabSheet52, "Button56", 528, 263, 325, 18};
  // "応答計算（平屋）"
  TLabel Label55{&TabSheet53, "Label55", 8, 4, 0, 0};
  TStringGridControl StringGrid65{&TabSheet53, "StringGrid65", 8, 20, 530, 420};
  TLabel Label56{&TabSheet53, "Label56", 548, 4, 0, 0};
  TStringGridControl StringGrid66{&TabSheet53, "StringGrid66", 548, 20, 530, 420};
  TButton Button1{&TabSheet53, "Button1", 8, 448, 120, 25};
  TEdit Edit1{&TabSheet53, "Edit1", 136, 450, 80, 21};
  TEdit Edit2{&TabSheet53, "Edit2", 224, 450, 80, 21};
  TButton Button2{&TabSheet53, "Button2", 548, 448, 120, 25};
  TEdit Edit3{&TabSheet53, "Edit3", 676, 450, 80, 21};
  TEdit Edit4{&TabSheet53, "Edit4", 764, 450, 80, 21};
  TLabel Label57{&TabSheet53, "Label57", 8, 482, 530, 0};   // why X got no score
  TLabel Label58{&TabSheet53, "Label58", 548, 482, 530, 0};  // why Y got no score
  // "応答計算（2階建）"
  TStringGridControl StringGrid67{&TabSheet54, "StringGrid67", 8, 8, 530, 300};
  TStringGridControl StringGrid68{&TabSheet54, "StringGrid68", 548, 8, 530, 300};
  TStringGridControl StringGrid69{&TabSheet54, "StringGrid69", 8, 316, 530, 130};
  TStringGridControl StringGrid70{&TabSheet54, "StringGrid70", 548, 316, 530, 130};
  TLabel Label59{&TabSheet54, "Label59", 8, 454, 530, 0};
  TLabel Label60{&TabSheet54, "Label60", 548, 454, 530, 0};
  // "応答計算（平屋・制震補強）", "応答計算（2階建・制震補強）": laid out,
  // nothing fills or handles them.
  TStringGridControl StringGrid71{&TabSheet55, "StringGrid71", 8, 8, 530, 150};
  TStringGridControl StringGrid72{&TabSheet55, "StringGrid72", 548, 8, 530, 150};
  TStringGridControl StringGrid73{&TabSheet55, "StringGrid73", 8, 166, 530, 150};
  TStringGridControl StringGrid74{&TabSheet55, "StringGrid74", 548, 166, 530, 150};
  TStringGridControl StringGrid75{&TabSheet55, "StringGrid75", 8, 324, 530, 100};
  TStringGridControl StringGrid76{&TabSheet55, "StringGrid76", 548, 324, 530, 100};
  TButton Button3{&TabSheet55, "Button3", 8, 440, 120, 25};
  TEdit Edit5{&TabSheet55, "Edit5", 136, 442, 80, 21};
  TEdit Edit6{&TabSheet55, "Edit6", 224, 442, 80, 21};
  TButton Button4{&TabSheet55, "Button4", 548, 440, 120, 25};
  TEdit Edit7{&TabSheet55, "Edit7", 676, 442, 80, 21};
  TEdit Edit8{&TabSheet55, "Edit8", 764, 442, 80, 21};
  TStringGridControl StringGrid77{&TabSheet56, "StringGrid77", 8, 8, 530, 150};
  TStringGridControl StringGrid78{&TabSheet56, "StringGrid78", 548, 8, 530, 150};
  TStringGridControl StringGrid79{&TabSheet56, "StringGrid79", 8, 166, 530, 110};
  TStringGridControl StringGrid80{&TabSheet56, "StringGrid80", 548, 166, 530, 110};
  TStringGridControl StringGrid81{&TabSheet56, "StringGrid81", 8, 284, 530, 110};
  TStringGridControl StringGrid82{&TabSheet56, "StringGrid82", 548, 284, 530, 110};
  TStringGridControl StringGrid163{&TabSheet56, "StringGrid163", 8, 402, 530, 110};
  TStringGridControl StringGrid164{&TabSheet56, "StringGrid164", 548, 402, 530, 110};

  // The drawing box and scroll box of a storey's plan, and the storey's
  // page control of plans (storeys 1..4).
  TPaintBox& PlanBox(int storey, BalancePlan plan);
  TScrollBox& PlanScrollBox(int storey, BalancePlan plan);
  TPageControl& StoreyPages(int storey);
  // The result edits Edit1..Edit8 (n = 1..8).
  TEdit& ResultEdit(int n);

  // ---- handlers ----
  void FormCreate();
  void FormShow();
  void FormActivate();
  void FormMouseWheel(TShiftState shift, int delta, int x, int y, bool& handled);
  void PageControl11Change();
  void PageControl12Change();
  void PlanBoxPaint(int storey, BalancePlan plan, Canvas& c);

  // The evaluation run shows its results here as an activation would: the
  // tabs of the storey count, every plan at its opening view and drawn
  // again, and what the grids cannot show by themselves (verdict colours of
  // StringGrid5, the result edits, the direction buttons, the notes of the
  // response tabs).
  void ShowResults();

  // Back to the opening view of a plan: box row 1080 at the top of the
  // view, where the lower grid lines and the dimension row lie.
  void ResetPlanBox(int storey, BalancePlan plan);
  static constexpr int kOpeningScrollTop = 1080;
  static constexpr int kPlanBoxHeight = 1640;
  static constexpr int kWideBoxWidth = 1260, kGravityBoxWidth = 925;

 private:
  void ApplyTabVisibility(int storeyCount);
  // Verdict colours, result edits, buttons and notes from the results, and
  // every plan drawn again.
  void RefreshResultViews();
  AppContext& ctx_;
};

}  // namespace clt
