/*
 * Builds and drives the general-items window. The constructor fills the lists, places the labels,
 * sets captions and enabled states, attaches the handlers and finally resets the window and the
 * model's defaults. Handlers copy floor areas into general-item slots 13..19 and check storey
 * heights as typed. Others move focus on Enter, recompute the self-weights when that page is shown
 * and display element curves from the model's curve table. Leaving the window collects its
 * controls into the model. Item orders in the lists matter: SelfWeights weighs by item position,
 * and the general-item slots store item indexes.
 */
#include "generalitems/TForm_Ippan.h"

#include <array>

#include "platform/Dialogs.h"
#include "platform/Numbers.h"
#include "generalitems/CollectGeneralItems.h"
#include "model/ElementCurves.h"
#include "model/ProjectModel.h"
#include "generalitems/SelfWeights.h"

namespace clt {

namespace {

// "a.b" texts from `from` to `to` tenths in steps of `step` tenths.
std::vector<std::string> Tenths(int from, int to, int step) {
  std::vector<std::string> out;
  // Integer tenths avoid floating-point steps. Tenths(25, 35, 1) gives "2.5", "2.6" … "3.5", and t
  // = 40 gives "4.0".
  for (int t = from; t <= to; t += step) out.push_back(std::to_string(t / 10) + "." + std::to_string(t % 10));
  return out;
}
std::vector<std::string> WithEmptyFirst(std::vector<std::string> v) {
  // Position 0 becomes empty, so the reset's ItemIndex 0 leaves the field empty, which the number
  // checks read as 0.
  v.insert(v.begin(), "");
  return v;
}

// Positions here line up with the weight tables in SelfWeights (kExteriorFinish, kWallFinish,
// kCeilingFinish, kFloorFinish). Inserting or reordering an item shifts every weight after it.
const std::vector<std::string> kExteriorFinishItems = {"", "サイディング", "ALC", "ALC+サイディング",
                                                      "ラスモルタル", "タイル＋ラスモルタル"};
const std::vector<std::string> kWallFinishItems = {"", "素地", "クロス", "化粧合板", "しっくい"};
const std::vector<std::string> kCeilingItems = {"", "素地", "クロス", "化粧合板", "縁甲板"};
const std::vector<std::string> kFloorFinishItems = {"", "フローリング", "シート貼り", "畳"};
// The three non-empty texts are the ones FireCladdingWeight compares against, so they must stay
// spelled exactly as there; the empty first item weighs 0.
const std::vector<std::string> kFireSpecItems = {"", "耐火準耐火なし", "燃え代準耐", "耐火準耐火被覆"};
const std::vector<std::string> kSpareFireItems = {"", "耐火準耐火なし", "燃え代準耐", "準耐火被覆", "耐火"};

// Indexed like FloorAreaEdit: 0..3 the storeys, 4 the basement, 5 the total and 6 the building
// area.
const std::array<const char*, 7> kFloorAreaMessages = {
    "１階の床面積の入力が正しくありません！", "２階の床面積が正しくありません！",
    "３階の床面積が正しくありません！",       "４階の床面積が正しくありません！",
    "地階床面積が正しくありません！",         "延床面積が正しくありません！",
    "建築面積が正しくありません！"};

// Twenty items, mapped to curve-table columns by ElementColumnOfItem.
const std::array<const char*, 20> kElementItems = {
    "CLT壁厚90mmx1",       "CLT壁厚90mmx2",        "CLT壁厚90mmx3",
    "R1(片30x90釘接合)",    "R2(たすき30x90釘接合)", "R3(片45x90釘接合)",
    "R4(たすき45x90釘接合)", "R5(片45x90BP-2)",      "R6(たすき45x90BP-2)",
    "M1(木ズリラスモル)",    "S3(サイディング)",      "P1(構造用合板大壁直貼)",
    "P2(真壁受材)",         "P3(川の字準耐)",        "L1(真壁ﾗｽﾎﾞｰﾄﾞ)",
    "G1(石膏ボード大壁直貼)", "G2(真壁貫仕様)",        "G3(非耐力大壁)",
    "J1(CLT壁厚36mm大壁)",  "J2(CLT壁厚36mm真壁)"};

}  // namespace

// Returns the parsed value. Otherwise it throws EConvertError, whose message names the field's
// label and quotes the rejected text. Callers also use it purely as a check and discard the value.
long double ParseNumberField(const std::string& text, const std::string& fieldLabel) {
  long double v = 0;
  if (!TryStrToFloat(text, v))
    throw EConvertError("「" + fieldLabel + "」の入力が数値ではありません（'" + text + "'）");
  return v;
}

// Six data columns by nine data rows sit behind one fixed header row and column. That makes 54
// cells, exactly what GridSlots copies into slots 219..272 column by column. Every data cell is
// reset to "000.00".
void SetupUserElementGrid(TStringGridControl& g) {
  g.SetColCount(7);
  g.SetRowCount(10);
  g.Grid().FixedRows = 1;
  g.Grid().FixedCols = 1;
  g.Grid().DefaultColWidth = 120;
  g.Grid().DefaultRowHeight = 24;
  for (int c = 1; c <= 6; ++c)
    for (int r = 1; r <= 9; ++r) g.SetCell(c, r, "000.00");
  static const std::array<const char*, 7> kHeader = {"耐力要素", "1/200", "1/120", "1/60",
                                                     "1/30",     "1/15",  "hej (減衰定数）"};
  for (int c = 0; c < 7; ++c) g.SetCell(c, 0, kHeader[c]);
  for (int r = 1; r <= 9; ++r) g.SetCell(0, r, "U-" + std::to_string(r));
  g.Refresh();
}

// Order matters. Labels are placed from the controls' positions. The handlers are attached before
// ResetGeneralItemsForm so that the reset's floor-area texts reach slots 13..19 through
// FloorAreaChanged.
TForm_Ippan::TForm_Ippan(AppContext& ctx)
    : TForm("Form_Ippan", "一般事項", TFormStyle::MDIChild, TBorderStyle::Sizeable, 980, 639), ctx_(ctx) {
  SetColor(colors::clSilver);
  TFont windowFont;
  windowFont.Size = 9;  // 12-pixel text on the window
  SetFont(windowFont);
  TFont pageFont;
  pageFont.Size = 11;  // 15-pixel text on the pages
  const std::array<std::pair<TTabSheet*, const char*>, 7> pages = {{{&TabSheet1, "一般事項"},
                                                                    {&TabSheet2, "高さ情報"},
                                                                    {&TabSheet3, "部位の構成"},
                                                                    {&TabSheet4, "部位自重"},
                                                                    {&TabSheet5, "要素骨格曲線"},
                                                                    {&TabSheet6, "ユーザー定義要素"},
                                                                    {&TabSheet7, "TabSheet7"}}};
  for (auto& [sheet, caption] : pages) {
    sheet->SetCaption(caption);
    sheet->SetFont(pageFont);
  }

  FillItems();
  BuildLabels();

  RadioButton1.SetCaption("小屋裏2･3階プラン     ");
  RadioButton2.SetCaption("外殻CLTプラン");
  RadioButton3.SetCaption("センターコアプラン");
  RadioButton4.SetCaption("混構造プラン");
  RadioButton5.SetCaption("フルパネルプラン");
  RadioButton10.SetCaption("床補強プラン");
  // The plans on RadioButton4, RadioButton5 and RadioButton10 cannot be chosen; BuildLabels greys
  // their description lines to match.
  RadioButton4.SetEnabled(false);
  RadioButton5.SetEnabled(false);
  RadioButton10.SetEnabled(false);
  RadioButton6.SetCaption("耐火被覆 　　　　  （1時間耐火）");
  RadioButton7.SetCaption("準耐火被覆　　　　(1時間準耐火）");
  RadioButton8.SetCaption("燃え代準耐         (1時間準耐火）");
  RadioButton9.SetCaption("耐火・準耐火なし");
  RadioButton6.SetEnabled(false);

  // The 3F, 4F and basement floor areas are read-only, shown in silver.
  for (TEdit* e : {&Edit13, &Edit14, &Edit15}) {
    e->SetEnabled(false);
    e->SetColor(colors::clSilver);
  }
  // The 4F and 3F storey heights are read-only; PageControl1Change keeps them silver when the
  // height page is shown.
  for (TComboBox* b : {&ComboBox40, &ComboBox41}) {
    b->SetEnabled(false);
    b->SetColor(colors::clSilver);
  }
  // Edit6 only displays the fire class that PageControl1Change copies from the first page's radio
  // buttons.
  Edit6.SetColor(colors::clSilver);
  PaintBox1.SetColor(clInfoBk);

  // The spare lists of the hidden page show their own names for good.
  for (TComboBox* b : {&ComboBox18, &ComboBox19, &ComboBox20, &ComboBox21, &ComboBox76, &ComboBox79,
                       &ComboBox80, &ComboBox81, &ComboBox84})
    b->SetText(b->Name());

  // Handlers.
  OnDeactivate = [this] { FormDeactivate(); };
  PageControl1.OnChange = [this] { PageControl1Change(); };
  // OnExit repeats the same copy and check, so leaving a field whose text did not change still
  // stores it and still warns if it is not a number.
  for (int i = 0; i < 7; ++i) {
    TEdit* e = FloorAreaEdit(i);
    e->OnChange = [this, i] { FloorAreaChanged(i); };
    e->OnExit = [this, i] { FloorAreaChanged(i); };
  }
  // Only the 2F, 1F and foundation heights are checked as typed. A non-number throws EConvertError
  // out of the change handler.
  for (TComboBox* b : {&ComboBox42, &ComboBox43, &ComboBox44})
    b->OnChange = [this, b] { StoreyHeightChanged(*b); };
  Edit2.OnKeyPress = [this](char& k) { Edit2KeyPress(k); };
  Edit3.OnKeyPress = [this](char& k) { Edit3KeyPress(k); };
  Edit4.OnKeyPress = [this](char& k) { Edit4KeyPress(k); };
  Edit7.OnKeyPress = [this](char& k) { Edit4KeyPress(k); };
  ListBox1.OnClick = [this] { ListBox1Click(); };
  PaintBox1.OnPaint = [this](Canvas& c) { PaintBox1Paint(c); };

  // Creating the window resets the general items.
  ResetGeneralItemsForm();
}

// Item positions are what the slots store and what SelfWeights weighs. Changing an order therefore
// changes the meaning of stored indexes and of the computed weights.
void TForm_Ippan::FillItems() {
  ComboBox1.SetItems(kStoreyCountItems);
  ComboBox2.SetItems({"専用住宅", "長屋", "共同住宅", "店舗＋専用住宅", "店舗＋共同住宅", "事務所",
                      "ホテル", "旅館", "公民館", "集会所", ""});
  ComboBox3.SetItems({"地下室なし", "地下室あり", "地下ガレージなし", "地下ガレージあり"});
  ComboBox4.SetItems({"布基礎", "布基礎＋表層改良", "布基礎＋柱状改良", "布基礎＋杭", "べた基礎",
                      "べた基礎＋表層改良", "べた基礎＋柱状改良", "べた基礎＋杭"});
  ComboBox22.SetItems(kGroundItems);
  ComboBox23.SetItems(kSoilForRtItems);
  ComboBox24.SetItems({"平坦な一般地", "斜面造成地", "埋立地"});
  ComboBox25.SetItems({"一般地", "1.0m", "1.1m", "1.2m", "1.3m", "1.4m", "1.5m", "1.6m", "1.7m",
                       "1.8m", "1.9m"});
  ComboBox26.SetItems(kZoneFactorItems);
  ComboBox27.SetItems(kGridModuleItems);

  // Maximum height lists "4.0" to "16.0" in steps of 1.0; eaves height lists "3.0" to "13.0". Each
  // list has an empty first item.
  ComboBox38.SetItems(WithEmptyFirst(Tenths(40, 160, 10)));
  ComboBox39.SetItems(WithEmptyFirst(Tenths(30, 130, 10)));
  // The storey heights list "2.5" to "3.5" in steps of 0.1, after the empty item.
  for (TComboBox* b : {&ComboBox40, &ComboBox41, &ComboBox42, &ComboBox43})
    b->SetItems(WithEmptyFirst(Tenths(25, 35, 1)));
  // The foundation height lists "0.3" to "1.3", after the empty item.
  ComboBox44.SetItems(WithEmptyFirst(Tenths(3, 13, 1)));
  // The trailing " " is blank text. The number checks read it as 0, as they read the leading empty
  // item; SelfWeights treats it as a flat roof.
  ComboBox45.SetItems({"", "2.0", "2.5", "3.0", "3.5", "4.0", "4.5", "5.0", "5.5", "6.0", "8.0", "10.0", " "});
  // The eaves overhang lists "0.3" to "0.9", after the empty item.
  ComboBox49.SetItems(WithEmptyFirst(Tenths(3, 9, 1)));
  for (TComboBox* b : {&ComboBox73, &ComboBox74, &ComboBox75}) b->SetItems(kFireSpecItems);

  ComboBox6.SetItems(kExteriorFinishItems);
  ComboBox7.SetItems(kCltCoreItems);
  ComboBox8.SetItems(kWallFinishItems);
  // ComboBox9 gets a seventh, empty item at position 6, which kExteriorFinish weighs 0.
  auto ext2 = kExteriorFinishItems;
  ext2.push_back("");
  ComboBox9.SetItems(ext2);
  // A single-item framed core matches the one-entry kFramedWallCore, so position 0 weighs 150.
  ComboBox10.SetItems({"軸組"});
  ComboBox11.SetItems(kWallFinishItems);
  ComboBox12.SetItems(kWallFinishItems);
  ComboBox13.SetItems(kCltCoreItems);
  ComboBox14.SetItems(kWallFinishItems);
  ComboBox15.SetItems(kWallFinishItems);
  ComboBox16.SetItems({"軸組"});
  ComboBox17.SetItems(kWallFinishItems);
  ComboBox53.SetItems({"", "スレート＋母屋", "桟瓦＋母屋", "本瓦＋母屋"});
  ComboBox54.SetItems({"", "小屋梁", "CLT"});
  ComboBox55.SetItems(kCeilingItems);
  ComboBox56.SetItems(kFloorFinishItems);
  ComboBox57.SetItems({"CLT"});
  ComboBox58.SetItems(kCeilingItems);
  ComboBox59.SetItems(kFloorFinishItems);
  ComboBox60.SetItems({"在来床組"});
  ComboBox61.SetItems(kCeilingItems);

  ListBox1.SetItems(std::vector<std::string>(kElementItems.begin(), kElementItems.end()));

  for (TComboBox* b : {&ComboBox18, &ComboBox19, &ComboBox20, &ComboBox21}) b->SetItems(kWallFinishItems);
  for (TComboBox* b : {&ComboBox76, &ComboBox80, &ComboBox81, &ComboBox84}) b->SetItems(kSpareFireItems);
  // ComboBox79 alone gets an extra blank item at the end of the spare fire list.
  auto spare79 = kSpareFireItems;
  spare79.push_back(" ");
  ComboBox79.SetItems(spare79);
}

// A width of 0 sizes the label from the caption's byte length: a 9-byte caption gives 16 + 8 * (9
// / 2) = 48. Labels are named Label1, Label2 and so on in creation order, and labels_ owns them.
// The returned reference stays valid as the vector grows, because each label lives behind its own
// unique_ptr.
TLabel& TForm_Ippan::AddLabel(TWinControl* parent, const std::string& caption, int left, int top,
                              int width, int height) {
  if (width == 0) width = 16 + 8 * static_cast<int>(caption.size() / 2);
  labels_.push_back(std::make_unique<TLabel>(parent, "Label" + std::to_string(labels_.size() + 1), left,
                                             top, width, height));
  labels_.back()->SetCaption(caption);
  return *labels_.back();
}

// Each label is placed from the Top, Left and Width of the control it describes, so the controls
// must already be at their final positions when this runs.
void TForm_Ippan::BuildLabels() {
  constexpr const char* kRequired = "（必）";
  // page "一般事項"
  struct Row {
    const char* caption;
    TControl* control;
    bool required;
  };
  const std::array<Row, 14> general = {{{"計画名", &Edit2, true},
                                        {"計画者住所", &Edit3, false},
                                        {"計画者氏名", &Edit4, false},
                                        {"計画地", &Edit7, false},
                                        {"階  数", &ComboBox1, true},
                                        {"用途", &ComboBox2, false},
                                        {"地階・地下車庫", &ComboBox3, false},
                                        {"基礎仕様", &ComboBox4, false},
                                        {"地　　盤", &ComboBox22, true},
                                        {"地盤種（Rｔ用）", &ComboBox23, true},
                                        {"地　　形", &ComboBox24, false},
                                        {"積雪 深", &ComboBox25, false},
                                        {"地震地域係数", &ComboBox26, true},
                                        {"グリッド", &ComboBox27, true}}};
  for (const Row& r : general) {
    AddLabel(&TabSheet1, r.caption, 24, r.control->Top() + 3, 120);
    // The required mark sits 8 pixels right of the control and uses AddLabel's automatic width;
    // rows with required false get only their caption.
    if (r.required) AddLabel(&TabSheet1, kRequired, r.control->Left() + r.control->Width() + 8, r.control->Top() + 3);
  }
  AddLabel(&TabSheet1, "注）まず当該計画のプランを選択します。", 500, 16, 400);
  AddLabel(&Panel1, "プラン種別", 8, 4, 200);
  const std::array<std::pair<TRadioButton*, const char*>, 6> planLines = {
      {{&RadioButton1, "(小屋裏床をCLT補強するプラン）"},
       {&RadioButton2, "（全階外周壁にCLT耐力壁を配置するプラン）"},
       {&RadioButton3, "（中央部分にCLT壁を集中配置とするプラン）"},
       {&RadioButton4, "（1階だけにCLT耐力壁を配置するプラン）"},
       {&RadioButton5, "（大部分の壁をCLT耐力壁とするプラン）"},
       {&RadioButton10, "(床版をCLTで補強、軸組工法は変わらず）"}}};
  for (auto& [button, line] : planLines) {
    TLabel& l = AddLabel(&Panel1, line, 40, button->Top() + 20, 390);
    // Plans that cannot be chosen are greyed with their line.
    if (button == &RadioButton4 || button == &RadioButton5 || button == &RadioButton10) l.SetEnabled(false);
  }
  AddLabel(&TabSheet1, "（45分準耐火は1時間を選択　必）", 500, 362, 400);
  AddLabel(&Panel2, "耐火・準耐火", 8, 4, 200);

  // page "高さ情報"
  AddLabel(&TabSheet2, "■法定床面積", 24, 16, 200);
  // Same order as FloorAreaEdit and kFloorAreaMessages.
  const std::array<const char*, 7> areaNames = {"1F", "2F", "3F", "4F", "BF", "延", "建築"};
  for (int i = 0; i < 7; ++i) {
    TEdit* e = FloorAreaEdit(i);
    AddLabel(&TabSheet2, areaNames[i], 40, e->Top() + 3, 70);
    AddLabel(&TabSheet2, "m2", e->Left() + e->Width() + 6, e->Top() + 3, 30);
  }
  AddLabel(&TabSheet2, "注）平屋のとき２階床面積は０ｍ2入力", 40, 260, 400);
  AddLabel(&TabSheet2, "■高さ情報", 24, 300, 120);
  AddLabel(&TabSheet2, "（m）", 160, 300, 60);
  const std::array<Row, 7> heights = {{{"最高の高さ", &ComboBox38, true},
                                       {"軒高", &ComboBox39, true},
                                       {"4F階高", &ComboBox40, false},
                                       {"3F階高", &ComboBox41, false},
                                       {"2F階高", &ComboBox42, true},
                                       {"1F階高", &ComboBox43, true},
                                       {"土台天", &ComboBox44, true}}};
  for (const Row& r : heights) {
    AddLabel(&TabSheet2, r.caption, 40, r.control->Top() + 3, 110);
    if (r.required) AddLabel(&TabSheet2, kRequired, r.control->Left() + r.control->Width() + 8, r.control->Top() + 3);
  }
  AddLabel(&TabSheet2, "（土台天～2F床天）", 310, ComboBox43.Top() + 3, 180);
  AddLabel(&TabSheet2, "（GL～土台天）", 310, ComboBox44.Top() + 3, 180);
  AddLabel(&TabSheet2, "■勾配・軒の出", 500, 16, 200);
  AddLabel(&TabSheet2, "屋根勾配", 510, ComboBox45.Top() + 3, 120);
  AddLabel(&TabSheet2, "（寸）", 736, ComboBox45.Top() + 3, 50);
  AddLabel(&TabSheet2, kRequired, 790, ComboBox45.Top() + 3);
  AddLabel(&TabSheet2, "軒の出、けらば", 510, ComboBox49.Top() + 3, 120);
  AddLabel(&TabSheet2, "（m）", 736, ComboBox49.Top() + 3, 50);
  AddLabel(&TabSheet2, kRequired, 790, ComboBox49.Top() + 3);
  AddLabel(&TabSheet2, "（軒の出・ケラバは、Cadで詳細入力）", 510, 104, 400);
  AddLabel(&TabSheet2, "■耐火・準耐火", 500, 150, 200);
  const std::array<std::pair<TComboBox*, const char*>, 3> fire = {
      {{&ComboBox73, "外壁"}, {&ComboBox74, "内壁"}, {&ComboBox75, "床版"}}};
  for (auto& [box, caption] : fire) {
    AddLabel(&TabSheet2, caption, 510, box->Top() + 3, 80);
    AddLabel(&TabSheet2, kRequired, box->Left() + box->Width() + 8, box->Top() + 3);
  }
  AddLabel(&TabSheet2, "注）一般事項で", 500, Edit6.Top() + 3, 116);
  // These two labels frame Edit6, which PageControl1Change fills with the chosen fire class.
  AddLabel(&TabSheet2, "と入力しています。", Edit6.Left() + Edit6.Width() + 6, Edit6.Top() + 3, 160);

  // page "部位の構成": part name, then the three layer captions over their lists
  AddLabel(&TabSheet3, "■部位（壁・屋根・床）の構成", 24, 16, 300);
  AddLabel(&TabSheet3, "（次タブページに移るタイミングで部位    自重を計算します）", 330, 16, 560);
  struct MakeupRow {
    const char* part;
    std::array<const char*, 3> layers;
    TComboBox* first;
  };
  const std::array<MakeupRow, 7> makeup = {{
      {"外壁 (1)・CLT", {"外部仕上", "骨組", "内部仕上"}, &ComboBox6},
      {"外壁(2)・軸組", {"外部仕上", "骨組", "内部仕上"}, &ComboBox9},
      {"内壁(1)・CLT", {"仕上  (1)", "骨組", "仕上  (2)"}, &ComboBox12},
      {"内壁(2)・軸組", {"仕上  (1)", "骨組", "仕上  (2)"}, &ComboBox15},
      {"屋根", {"葺材+母屋", "小屋梁・CLT", "天井仕上"}, &ComboBox53},
      {"床（1)・CLT", {"仕上(上面)", "骨組", "仕上(天井面)"}, &ComboBox56},
      {"床（2)・軸組", {"仕上(上面)", "骨組", "仕上(天井面)"}, &ComboBox59},
  }};
  for (const MakeupRow& r : makeup) {
    int y = r.first->Top();
    AddLabel(&TabSheet3, r.part, 24, y + 3, 150);
    // Layer captions sit 22 pixels above the row's lists, at x = 180, 430 and 680.
    for (int k = 0; k < 3; ++k) AddLabel(&TabSheet3, r.layers[k], 180 + 250 * k, y - 22, 200);
  }

  // page "部位自重"
  AddLabel(&TabSheet4, "■部位自重", 24, 16, 120);
  AddLabel(&TabSheet4, "（N/㎡）", 150, 16, 80);
  struct WeightRow {
    const char* part;
    std::array<const char*, 3> layers;
    TEdit* first;
  };
  const std::array<WeightRow, 7> weights = {{
      {"外壁(CLT)", {"外部仕上", "CLT", "内部仕上"}, &Edit25},
      {"外壁(軸組)", {"外部仕上", "軸組", "内部仕上"}, &Edit29},
      {"内壁(CLT)", {"仕上(1)", "CLT", "仕上(2)"}, &Edit33},
      {"内壁(軸組)", {"仕上(1)", "軸組", "内部(2)"}, &Edit37},
      {"R階床", {"仕上(上）", "床組、床版", "仕上(下)"}, &Edit64},
      {"床(1)", {"仕上(上）", "CLT床版", "仕上(下)"}, &Edit68},
      {"床(2)", {"仕上(上）", "床組", "仕上(下)"}, &Edit72},
  }};
  for (const WeightRow& r : weights) {
    int y = r.first->Top();
    AddLabel(&TabSheet4, r.part, 24, y + 3, 140);
    // Layer captions go at x = 180, 350 and 520, and the total's caption at 690, all 20 pixels
    // above the row's edits.
    for (int k = 0; k < 3; ++k) AddLabel(&TabSheet4, r.layers[k], 180 + 170 * k, y - 20, 160);
    AddLabel(&TabSheet4, "計", 690, y - 20, 40);
  }
  // The first weight row is the roof, so it gets this second caption 21 pixels below the edits'
  // top.
  AddLabel(&TabSheet4, "屋根", 24, Edit64.Top() + 21, 140);

  // page "要素骨格曲線"
  AddLabel(&TabSheet5, "■CLT耐力壁の骨格曲線", 24, 16, 300);
  AddLabel(&TabSheet5, "(以下の耐力壁をクリック）", 36, 50, 221);
  AddLabel(&TabSheet5, "耐力リスト", 36, 390, 90);
  AddLabel(&TabSheet5, "(kN/m)", 130, 390, 70);
  const std::array<std::pair<TEdit*, const char*>, 7> curveEdits = {{{&Edit55, "1/200"},
                                                                     {&Edit56, "1/120"},
                                                                     {&Edit57, "1/60"},
                                                                     {&Edit58, "1/30"},
                                                                     {&Edit59, "1/15"},
                                                                     {&Edit60, "基準耐力"},
                                                                     {&Edit61, "基準剛性"}}};
  for (auto& [edit, caption] : curveEdits) AddLabel(&TabSheet5, caption, 36, edit->Top() + 3, 70);

  // page "ユーザー定義要素"
  AddLabel(&TabSheet6, "U:ユーザー定義耐力要素（特定変形角ごとの[耐力/m]を入力）", 60, 24, 700);
}

// Index 0..6 maps to Edit11..Edit17; any other index gives nullptr, which FloorAreaChanged checks.
TEdit* TForm_Ippan::FloorAreaEdit(int index) {
  static const std::array<TEdit TForm_Ippan::*, 7> kEdits = {
      &TForm_Ippan::Edit11, &TForm_Ippan::Edit12, &TForm_Ippan::Edit13, &TForm_Ippan::Edit14,
      &TForm_Ippan::Edit15, &TForm_Ippan::Edit16, &TForm_Ippan::Edit17};
  return (index >= 0 && index < 7) ? &(this->*kEdits[static_cast<size_t>(index)]) : nullptr;
}

// Returns an empty text for an index outside 0..6.
const char* TForm_Ippan::FloorAreaMessage(int index) {
  return (index >= 0 && index < 7) ? kFloorAreaMessages[static_cast<size_t>(index)] : "";
}

// Item 0 gives column 1, item 2 gives 3, item 3 gives 5 and item 19 gives 21. No selection (-1) or
// an index past 19 gives -1, which ListBox1Click skips.
int TForm_Ippan::ElementColumnOfItem(int item) {
  if (item < 0 || item >= 20) return -1;
  // The CLT walls fill columns 1..3; column 4 is unused, the rest follow.
  return item < 3 ? item + 1 : item + 2;
}

// Returns the window and the model's scalar defaults to a new project's state. The constructor
// calls it last.
void TForm_Ippan::ResetGeneralItemsForm() {
  ProjectModel& m = ctx_.model;
  // Shows the first page and hides the user-element tab and the last tab.
  PageControl1.SetActivePageIndex(0);
  TabSheet6.SetTabVisible(false);
  TabSheet7.SetTabVisible(false);

  m.StoreyCount = 1;
  m.GridModule = 910;
  m.GroundFactorCg = 1.0L;
  m.SoilType = 3;
  m.ZoneFactorZ = 1.0L;

  for (TEdit* e : {&Edit2, &Edit3, &Edit4, &Edit6, &Edit7}) e->SetText("");
  // An edit whose text changes copies it into its slot (change handler).
  Edit11.SetText("001.00");
  // The 2F to building-area fields get "000.00". All seven texts parse as numbers, so the handlers
  // store them in slots 13..19 without a message.
  for (int i = 1; i < 7; ++i) FloorAreaEdit(i)->SetText("000.00");

  RadioButton1.SetChecked(true);
  RadioButton2.SetChecked(true);
  RadioButton3.SetEnabled(true);
  RadioButton4.SetChecked(false);
  RadioButton5.SetEnabled(false);
  RadioButton10.SetChecked(false);
  RadioButton6.SetEnabled(false);
  RadioButton7.SetChecked(false);
  RadioButton8.SetChecked(false);
  RadioButton9.SetChecked(true);

  // Position 0 selects each list's first item; for the lists that begin with an empty item, this
  // leaves the field empty.
  for (TComboBox* b : {&ComboBox1, &ComboBox2, &ComboBox3, &ComboBox4, &ComboBox6, &ComboBox7, &ComboBox8,
                       &ComboBox9, &ComboBox10, &ComboBox11, &ComboBox12, &ComboBox13, &ComboBox14,
                       &ComboBox15, &ComboBox16, &ComboBox17, &ComboBox22, &ComboBox23, &ComboBox24,
                       &ComboBox25, &ComboBox26})
    b->SetItemIndex(0);
  // The grid list alone starts at position 1.
  ComboBox27.SetItemIndex(1);
  for (TComboBox* b : {&ComboBox38, &ComboBox39, &ComboBox40, &ComboBox41, &ComboBox42, &ComboBox43,
                       &ComboBox44, &ComboBox45, &ComboBox49, &ComboBox53, &ComboBox54, &ComboBox55,
                       &ComboBox56, &ComboBox57, &ComboBox58, &ComboBox59, &ComboBox60, &ComboBox61,
                       &ComboBox73, &ComboBox74, &ComboBox75})
    b->SetItemIndex(0);

  // Every self-weight and curve edit shows 0 until it is recalculated.
  for (TEdit* e : {&Edit25, &Edit26, &Edit27, &Edit28, &Edit29, &Edit30, &Edit31, &Edit32, &Edit33, &Edit34,
                   &Edit35, &Edit36, &Edit37, &Edit38, &Edit39, &Edit40, &Edit64, &Edit65, &Edit66, &Edit67,
                   &Edit68, &Edit69, &Edit70, &Edit71, &Edit72, &Edit73, &Edit74, &Edit75, &Edit55, &Edit56,
                   &Edit57, &Edit58, &Edit59, &Edit60, &Edit61})
    e->SetText("0");

  m.SnowDepthCm = 0;
  m.MaxHeight = 0;
  m.EavesHeight = 0;
  // Entries 1..3 and 1..4 are cleared; entry 0 of each array is not touched here.
  for (int s = 1; s <= 3; ++s) m.StoreyHeight[s] = 0;
  for (int s = 1; s <= 4; ++s) m.RoofPitch[s] = 0;

  SetupUserElementGrid(StringGrid1);
}

// Leaving the window copies its controls into the model's general items.
void TForm_Ippan::FormDeactivate() { CollectGeneralItems(ctx_.model, *this); }

namespace {
// Focus with the caret after the last character and nothing selected.
void FocusAtEnd(TEdit& e) {
  // Counts characters, not bytes: a byte whose top two bits are 10 continues a UTF-8 sequence. So
  // "ab" plus one 3-byte character counts 3, and the caret lands after the last character.
  int chars = 0;
  for (unsigned char ch : e.Text())
    if ((ch & 0xC0) != 0x80) ++chars;
  e.SelStart = chars;
  e.SelLength = 0;
  e.SetFocus();
}
}  // namespace

void TForm_Ippan::Edit2KeyPress(char& key) {
  // 13 is Enter. Setting key to 0 swallows it before the edit handles it, and focus then moves on.
  if (key != 13) return;
  key = 0;
  FocusAtEnd(Edit3);
}
void TForm_Ippan::Edit3KeyPress(char& key) {
  if (key != 13) return;
  key = 0;
  FocusAtEnd(Edit4);
}
void TForm_Ippan::Edit4KeyPress(char& key) {
  if (key != 13) return;
  key = 0;
  // Edit4 moves on to Edit7; Edit7 (sharing this handler) keeps the focus.
  FocusAtEnd(Edit7);
}

void TForm_Ippan::FloorAreaChanged(int index) {
  TEdit* e = FloorAreaEdit(index);
  if (!e) return;
  // The text is stored whatever it holds, valid or not.
  ctx_.model.GeneralItems[static_cast<size_t>(13 + index)] = e->Text();
  long double v = 0;
  // The message appears only when the text is not a number and SuppressFloorAreaMessages is false.
  if (!TryStrToFloat(e->Text(), v) && !SuppressFloorAreaMessages)
    ctx_.dialogs.ShowMessage(FloorAreaMessage(index));
}

// Checks without storing anything. The box is matched to its slot, 114..116. A non-blank text that
// is not a number throws EConvertError naming that slot's label; blank text passes.
void TForm_Ippan::StoreyHeightChanged(TComboBox& box) {
  static const std::array<std::pair<TComboBox TForm_Ippan::*, int>, 3> kSlots = {
      {{&TForm_Ippan::ComboBox42, 114}, {&TForm_Ippan::ComboBox43, 115}, {&TForm_Ippan::ComboBox44, 116}}};
  for (auto& [member, slot] : kSlots)
    if (&(this->*member) == &box && !IsBlankText(box.Text())) ParseNumberField(box.Text(), GeneralItemLabel(slot));
}

void TForm_Ippan::PageControl1Change() {
  // Runs for the page just shown; pages without a branch do nothing.
  TTabSheet* page = PageControl1.ActivePage();
  ProjectModel& m = ctx_.model;
  if (page == &TabSheet1) {
    // A text matching none of the four leaves StoreyCount as it was; the fourth text gives 4.
    static const std::array<const char*, 4> kStoreys = {"平屋", "2階建", "3階建", "4階建"};
    for (int i = 0; i < 4; ++i)
      if (ComboBox1.Text() == kStoreys[static_cast<size_t>(i)]) m.StoreyCount = i + 1;
  } else if (page == &TabSheet2) {
    // The first checked of RadioButton6..9 decides; with none checked, Edit6 keeps its text.
    if (RadioButton6.Checked()) Edit6.SetText("耐火");
    else if (RadioButton7.Checked()) Edit6.SetText("準耐火被覆");
    else if (RadioButton8.Checked()) Edit6.SetText("燃え代準耐火");
    else if (RadioButton9.Checked()) Edit6.SetText("耐火・準耐火なし");
    for (TComboBox* b : {&ComboBox38, &ComboBox39, &ComboBox42, &ComboBox43, &ComboBox44, &ComboBox45})
      b->SetColor(colors::clWhite);
    ComboBox40.SetColor(colors::clSilver);
    ComboBox41.SetColor(colors::clSilver);
  } else if (page == &TabSheet3) {
    for (TComboBox* b : {&ComboBox73, &ComboBox74, &ComboBox75}) b->SetColor(colors::clWhite);
  } else if (page == &TabSheet4) {
    // Showing the self-weight page recomputes every part's weights.
    for (TEdit* e : {&Edit25, &Edit26, &Edit27, &Edit28, &Edit29, &Edit30, &Edit31, &Edit32, &Edit33, &Edit34,
                     &Edit35, &Edit36, &Edit37, &Edit38, &Edit39, &Edit40, &Edit64, &Edit65, &Edit66, &Edit67,
                     &Edit68, &Edit69, &Edit70, &Edit71, &Edit72, &Edit73, &Edit74, &Edit75})
      e->SetColor(colors::clWhite);
    // The walls do not depend on the roof pitch: a pitch that is not a
    // number stops only the roof and floors.
    try {
      CalcRoofFloorSelfWeights(*this);
    } catch (const EConvertError&) {
      CalcWallSelfWeights(*this);
      // Rethrows only after the walls are written. The error still reaches the caller with the
      // wall edits current, while the roof and floor edits keep their old values.
      throw;
    }
    // Without an error, the walls are computed after the roof and floors.
    CalcWallSelfWeights(*this);
  }
}

void TForm_Ippan::ListBox1Click() {
  // The table is rebuilt before reading, so the edits reflect the model's current values.
  BuildElementCurveTable(ctx_.model);
  int column = ElementColumnOfItem(ListBox1.ItemIndex());
  if (column > 0) {
    const auto& t = ctx_.model.ElementCurveTable;
    const std::array<TEdit*, 5> strength = {&Edit55, &Edit56, &Edit57, &Edit58, &Edit59};
    // Rows 1..5 go to Edit55..Edit59 and rows 7 and 8 to Edit60 and Edit61; row 6 is not shown. A
    // selection without a column leaves the edits unchanged.
    for (int r = 1; r <= 5; ++r) strength[static_cast<size_t>(r - 1)]->SetText(t[r][column]);
    Edit60.SetText(t[7][column]);
    Edit61.SetText(t[8][column]);
  }
  // Repaints whether or not the edits changed.
  PaintBox1.Invalidate();
}

void TForm_Ippan::PaintBox1Paint(Canvas& c) {
  // Keeps the drawing area at 650 by 500 and the scroll ranges equal to it, setting each one only
  // when it differs.
  if (PaintBox1.Width() != 650 || PaintBox1.Height() != 500)
    PaintBox1.SetBounds(PaintBox1.Left(), PaintBox1.Top(), 650, 500);
  if (ScrollBox1.HorzScrollBar().Range != 650) ScrollBox1.SetHorzRange(650);
  if (ScrollBox1.VertScrollBar().Range != 500) ScrollBox1.SetVertRange(500);
  DrawElementCurveAxes(c);
  // Axes first, then the curve for the selected item's column.
  DrawElementCurve(c, ctx_.model.ElementCurveTable, ElementColumnOfItem(ListBox1.ItemIndex()));
}

}  // namespace clt
