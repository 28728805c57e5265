// General-items window: every general item of a project on seven pages.
// Its controls are the working store of the general items; the model follows
// them through CollectGeneralItems and GatherProjectData. Other subsystems
// (input check, print sheets) read the controls directly, so they are public.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Controls.h"
#include "model/AppContext.h"
#include "model/GeneralItemRules.h"

namespace clt {

constexpr TColor clInfoBk = 0xE1FFFF;

// The items of the required choices on the page "一般事項" (階数, 地盤,
// 地盤種（Rt用）, 地震地域係数, グリッド). The boxes accept typed text; the
// input check names a text that is none of these.
inline const std::vector<std::string> kStoreyCountItems = {"平屋", "2階建"};
inline const std::vector<std::string> kGroundItems = {"よい普通(Cg=1.0)", "悪い(Cg=1.0)", "非常に悪い(Cg=1.5)"};
inline const std::vector<std::string> kSoilForRtItems = {"1種", "2種", "3種"};
inline const std::vector<std::string> kZoneFactorItems = {"Z=1.0", "Z=0.9", "Z=0.8", "Z=0.7"};
inline const std::vector<std::string> kGridModuleItems = {"@910", "@990", "@1080"};
// The CLT thickness of the exterior and interior CLT walls (ComboBox7,
// ComboBox13); the input check names any other text.
inline const std::vector<std::string> kCltCoreItems = {"CLT厚90x1枚", "CLT厚90x2枚", "CLT厚90x3枚"};

class TForm_Ippan : public TForm {
 public:
  explicit TForm_Ippan(AppContext& ctx);

  // Every control and the general-items scalars back to a new project.
  void ResetGeneralItemsForm();

  // ---- handlers (wired to the controls; public so the shell can run them) ----
  void FormDeactivate();
  void PageControl1Change();
  // Enter (13) moves on through Edit2 -> Edit3 -> Edit4 -> Edit7 and is
  // swallowed (key set to 0); other keys pass.
  void Edit2KeyPress(char& key);
  void Edit3KeyPress(char& key);
  void Edit4KeyPress(char& key);  // also Edit7's
  // Floor-area edits Edit11..Edit17 (change and exit alike): index 0..6.
  void FloorAreaChanged(int index);
  void StoreyHeightChanged(TComboBox& box);  // ComboBox42..44
  void ListBox1Click();
  void PaintBox1Paint(Canvas& c);

  // While set, the floor-area edits copy their text but show no message
  // (the open command restores texts that the user did not type).
  bool SuppressFloorAreaMessages = false;

  // The element-table column shown by ListBox1 item i (0-based), or -1.
  static int ElementColumnOfItem(int item);

  // The floor-area edits in slot order (slots 13..19) and their messages.
  TEdit* FloorAreaEdit(int index);
  static const char* FloorAreaMessage(int index);

  // ---------------- controls ----------------
  TPageControl PageControl1{this, "PageControl1", 8, 8, 970, 625};
  TTabSheet TabSheet1{&PageControl1, "TabSheet1"};
  TTabSheet TabSheet2{&PageControl1, "TabSheet2"};
  TTabSheet TabSheet3{&PageControl1, "TabSheet3"};
  TTabSheet TabSheet4{&PageControl1, "TabSheet4"};
  TTabSheet TabSheet5{&PageControl1, "TabSheet5"};
  TTabSheet TabSheet6{&PageControl1, "TabSheet6"};
  TTabSheet TabSheet7{&PageControl1, "TabSheet7"};

  // page "一般事項"
  TEdit Edit2{&TabSheet1, "Edit2", 150, 20, 300, 23};   // plan name
  TEdit Edit3{&TabSheet1, "Edit3", 150, 52, 300, 23};   // planner's address
  TEdit Edit4{&TabSheet1, "Edit4", 150, 84, 300, 23};   // planner's name
  TEdit Edit7{&TabSheet1, "Edit7", 150, 116, 300, 23};  // site
  TComboBox ComboBox1{&TabSheet1, "ComboBox1", 150, 148, 180, 23};    // storeys
  TComboBox ComboBox2{&TabSheet1, "ComboBox2", 150, 180, 180, 23};    // use
  TComboBox ComboBox3{&TabSheet1, "ComboBox3", 150, 212, 180, 23};    // basement
  TComboBox ComboBox4{&TabSheet1, "ComboBox4", 150, 244, 180, 23};    // foundation
  TComboBox ComboBox22{&TabSheet1, "ComboBox22", 150, 276, 180, 23};  // ground
  TComboBox ComboBox23{&TabSheet1, "ComboBox23", 150, 308, 180, 23};  // soil type
  TComboBox ComboBox24{&TabSheet1, "ComboBox24", 150, 340, 180, 23};  // terrain
  TComboBox ComboBox25{&TabSheet1, "ComboBox25", 150, 372, 180, 23};  // snow depth
  TComboBox ComboBox26{&TabSheet1, "ComboBox26", 150, 404, 180, 23};  // zone factor
  TComboBox ComboBox27{&TabSheet1, "ComboBox27", 150, 436, 180, 23};  // grid module
  TPanel Panel1{&TabSheet1, "Panel1", 500, 40, 440, 300};  // plan type group
  TRadioButton RadioButton1{&Panel1, "RadioButton1", 16, 28, 360, 20};
  TRadioButton RadioButton2{&Panel1, "RadioButton2", 16, 72, 360, 20};
  TRadioButton RadioButton3{&Panel1, "RadioButton3", 16, 116, 360, 20};
  TRadioButton RadioButton4{&Panel1, "RadioButton4", 16, 160, 360, 20};
  TRadioButton RadioButton5{&Panel1, "RadioButton5", 16, 204, 360, 20};
  TRadioButton RadioButton10{&Panel1, "RadioButton10", 16, 248, 360, 20};
  TPanel Panel2{&TabSheet1, "Panel2", 500, 384, 440, 150};  // fire-resistance class group
  TRadioButton RadioButton6{&Panel2, "RadioButton6", 16, 28, 360, 20};
  TRadioButton RadioButton7{&Panel2, "RadioButton7", 16, 56, 360, 20};
  TRadioButton RadioButton8{&Panel2, "RadioButton8", 16, 84, 360, 20};
  TRadioButton RadioButton9{&Panel2, "RadioButton9", 16, 112, 360, 20};

  // page "高さ情報"
  TEdit Edit11{&TabSheet2, "Edit11", 120, 44, 90, 23};  // floor areas 1F..BF, total, building
  TEdit Edit12{&TabSheet2, "Edit12", 120, 74, 90, 23};
  TEdit Edit13{&TabSheet2, "Edit13", 120, 104, 90, 23};
  TEdit Edit14{&TabSheet2, "Edit14", 120, 134, 90, 23};
  TEdit Edit15{&TabSheet2, "Edit15", 120, 164, 90, 23};
  TEdit Edit16{&TabSheet2, "Edit16", 120, 194, 90, 23};
  TEdit Edit17{&TabSheet2, "Edit17", 120, 224, 90, 23};
  TComboBox ComboBox38{&TabSheet2, "ComboBox38", 160, 328, 90, 23};  // max height
  TComboBox ComboBox39{&TabSheet2, "ComboBox39", 160, 358, 90, 23};  // eaves height
  TComboBox ComboBox40{&TabSheet2, "ComboBox40", 160, 388, 90, 23};  // 4F storey height
  TComboBox ComboBox41{&TabSheet2, "ComboBox41", 160, 418, 90, 23};  // 3F storey height
  TComboBox ComboBox42{&TabSheet2, "ComboBox42", 160, 448, 90, 23};  // 2F storey height
  TComboBox ComboBox43{&TabSheet2, "ComboBox43", 160, 478, 90, 23};  // 1F storey height
  TComboBox ComboBox44{&TabSheet2, "ComboBox44", 160, 508, 90, 23};  // sill height
  TComboBox ComboBox45{&TabSheet2, "ComboBox45", 640, 44, 90, 23};   // roof pitch
  TComboBox ComboBox49{&TabSheet2, "ComboBox49", 640, 74, 90, 23};   // eaves
  TComboBox ComboBox73{&TabSheet2, "ComboBox73", 600, 178, 160, 23};  // fire-resistance cladding: exterior walls
  TComboBox ComboBox74{&TabSheet2, "ComboBox74", 600, 208, 160, 23};  // interior walls
  TComboBox ComboBox75{&TabSheet2, "ComboBox75", 600, 238, 160, 23};  // floors
  TEdit Edit6{&TabSheet2, "Edit6", 620, 276, 160, 23};                // fire class echo

  // page "部位の構成": three layers per part, rows of the part table
  TComboBox ComboBox6{&TabSheet3, "ComboBox6", 180, 92, 200, 23};
  TComboBox ComboBox7{&TabSheet3, "ComboBox7", 430, 92, 200, 23};
  TComboBox ComboBox8{&TabSheet3, "ComboBox8", 680, 92, 200, 23};
  TComboBox ComboBox9{&TabSheet3, "ComboBox9", 180, 164, 200, 23};
  TComboBox ComboBox10{&TabSheet3, "ComboBox10", 430, 164, 200, 23};
  TComboBox ComboBox11{&TabSheet3, "ComboBox11", 680, 164, 200, 23};
  TComboBox ComboBox12{&TabSheet3, "ComboBox12", 180, 236, 200, 23};
  TComboBox ComboBox13{&TabSheet3, "ComboBox13", 430, 236, 200, 23};
  TComboBox ComboBox14{&TabSheet3, "ComboBox14", 680, 236, 200, 23};
  TComboBox ComboBox15{&TabSheet3, "ComboBox15", 180, 308, 200, 23};
  TComboBox ComboBox16{&TabSheet3, "ComboBox16", 430, 308, 200, 23};
  TComboBox ComboBox17{&TabSheet3, "ComboBox17", 680, 308, 200, 23};
  TComboBox ComboBox53{&TabSheet3, "ComboBox53", 180, 380, 200, 23};
  TComboBox ComboBox54{&TabSheet3, "ComboBox54", 430, 380, 200, 23};
  TComboBox ComboBox55{&TabSheet3, "ComboBox55", 680, 380, 200, 23};
  TComboBox ComboBox56{&TabSheet3, "ComboBox56", 180, 452, 200, 23};
  TComboBox ComboBox57{&TabSheet3, "ComboBox57", 430, 452, 200, 23};
  TComboBox ComboBox58{&TabSheet3, "ComboBox58", 680, 452, 200, 23};
  TComboBox ComboBox59{&TabSheet3, "ComboBox59", 180, 524, 200, 23};
  TComboBox ComboBox60{&TabSheet3, "ComboBox60", 430, 524, 200, 23};
  TComboBox ComboBox61{&TabSheet3, "ComboBox61", 680, 524, 200, 23};

  // page "部位自重": first layer, core, second layer, total per part
  TEdit Edit25{&TabSheet4, "Edit25", 180, 80, 100, 23};
  TEdit Edit26{&TabSheet4, "Edit26", 350, 80, 100, 23};
  TEdit Edit27{&TabSheet4, "Edit27", 520, 80, 100, 23};
  TEdit Edit28{&TabSheet4, "Edit28", 690, 80, 100, 23};
  TEdit Edit29{&TabSheet4, "Edit29", 180, 140, 100, 23};
  TEdit Edit30{&TabSheet4, "Edit30", 350, 140, 100, 23};
  TEdit Edit31{&TabSheet4, "Edit31", 520, 140, 100, 23};
  TEdit Edit32{&TabSheet4, "Edit32", 690, 140, 100, 23};
  TEdit Edit33{&TabSheet4, "Edit33", 180, 200, 100, 23};
  TEdit Edit34{&TabSheet4, "Edit34", 350, 200, 100, 23};
  TEdit Edit35{&TabSheet4, "Edit35", 520, 200, 100, 23};
  TEdit Edit36{&TabSheet4, "Edit36", 690, 200, 100, 23};
  TEdit Edit37{&TabSheet4, "Edit37", 180, 260, 100, 23};
  TEdit Edit38{&TabSheet4, "Edit38", 350, 260, 100, 23};
  TEdit Edit39{&TabSheet4, "Edit39", 520, 260, 100, 23};
  TEdit Edit40{&TabSheet4, "Edit40", 690, 260, 100, 23};
  TEdit Edit64{&TabSheet4, "Edit64", 180, 320, 100, 23};
  TEdit Edit65{&TabSheet4, "Edit65", 350, 320, 100, 23};
  TEdit Edit66{&TabSheet4, "Edit66", 520, 320, 100, 23};
  TEdit Edit67{&TabSheet4, "Edit67", 690, 320, 100, 23};
  TEdit Edit68{&TabSheet4, "Edit68", 180, 380, 100, 23};
  TEdit Edit69{&TabSheet4, "Edit69", 350, 380, 100, 23};
  TEdit Edit70{&TabSheet4, "Edit70", 520, 380, 100, 23};
  TEdit Edit71{&TabSheet4, "Edit71", 690, 380, 100, 23};
  TEdit Edit72{&TabSheet4, "Edit72", 180, 440, 100, 23};
  TEdit Edit73{&TabSheet4, "Edit73", 350, 440, 100, 23};
  TEdit Edit74{&TabSheet4, "Edit74", 520, 440, 100, 23};
  TEdit Edit75{&TabSheet4, "Edit75", 690, 440, 100, 23};

  // page "要素骨格曲線"
  TListBox ListBox1{&TabSheet5, "ListBox1", 36, 73, 221, 306};
  TEdit Edit55{&TabSheet5, "Edit55", 110, 414, 100, 23};  // 1/200
  TEdit Edit56{&TabSheet5, "Edit56", 110, 440, 100, 23};  // 1/120
  TEdit Edit57{&TabSheet5, "Edit57", 110, 466, 100, 23};  // 1/60
  TEdit Edit58{&TabSheet5, "Edit58", 110, 492, 100, 23};  // 1/30
  TEdit Edit59{&TabSheet5, "Edit59", 110, 518, 100, 23};  // 1/15
  TEdit Edit60{&TabSheet5, "Edit60", 110, 544, 100, 23};  // base strength
  TEdit Edit61{&TabSheet5, "Edit61", 110, 570, 100, 23};  // base stiffness
  TScrollBox ScrollBox1{&TabSheet5, "ScrollBox1", 280, 60, 657, 508};
  TPaintBox PaintBox1{&ScrollBox1, "PaintBox1", 0, 0, 650, 500};

  // page "ユーザー定義要素" (hidden)
  TStringGridControl StringGrid1{&TabSheet6, "StringGrid1", 60, 62, 860, 250};

  // page "TabSheet7" (hidden): spare controls that are read elsewhere
  TComboBox ComboBox18{&TabSheet7, "ComboBox18", 20, 20, 150, 23};
  TComboBox ComboBox19{&TabSheet7, "ComboBox19", 20, 50, 150, 23};
  TComboBox ComboBox20{&TabSheet7, "ComboBox20", 20, 80, 150, 23};
  TComboBox ComboBox21{&TabSheet7, "ComboBox21", 20, 110, 150, 23};
  TComboBox ComboBox76{&TabSheet7, "ComboBox76", 200, 20, 150, 23};
  TComboBox ComboBox79{&TabSheet7, "ComboBox79", 200, 50, 150, 23};
  TComboBox ComboBox80{&TabSheet7, "ComboBox80", 200, 80, 150, 23};
  TComboBox ComboBox81{&TabSheet7, "ComboBox81", 200, 110, 150, 23};
  TComboBox ComboBox84{&TabSheet7, "ComboBox84", 200, 140, 150, 23};

  // Captions, units and notes (no behaviour).
  const std::vector<std::unique_ptr<TLabel>>& Labels() const { return labels_; }

 private:
  TLabel& AddLabel(TWinControl* parent, const std::string& caption, int left, int top,
                   int width = 0, int height = 18);
  void BuildLabels();
  void FillItems();

  AppContext& ctx_;
  std::vector<std::unique_ptr<TLabel>> labels_;
};

// The user-defined element grid StringGrid1: 7 x 10, headers, "000.00" cells.
void SetupUserElementGrid(TStringGridControl& grid);

// The number in a field's text; throws EConvertError naming the field when
// the text is not a number.
long double ParseNumberField(const std::string& text, const std::string& fieldLabel);

}  // namespace clt
