/*
 * Implements column-numbered field access for the three record types, the option texts of each
 * kind code set, the kind predicates and the two ProjectTexts constructors. Field turns a 1-based
 * column into a reference to a record member, so a text image cell [row][c] can be converted to or
 * from its record one column at a time. The default constructor writes "0" into every text, while
 * the Blank constructor leaves image cells empty for a reader that sets each value itself.
 */
#include "model/ProjectModel.h"

namespace clt {

// Columns 1..5 pick named members; column 6 and every other number, including 0, return Spare3.
int32_t& Field(TPostRec& r, int c) {
  switch (c) {
    case 1: return r.X;
    case 2: return r.Y;
    case 3: return r.Kind;
    case 4: return r.Spare1;
    case 5: return r.Spare2;
    default: return r.Spare3;
  }
}
// Column 7 and any number not in 1..6 return Mark, so a 7-column image maps onto all seven
// members.
int32_t& Field(TWallRec& r, int c) {
  switch (c) {
    case 1: return r.X1;
    case 2: return r.Y1;
    case 3: return r.X2;
    case 4: return r.Y2;
    case 5: return r.Kind;
    case 6: return r.Sub;
    default: return r.Mark;
  }
}
int32_t& Field(TPlanRect& r, int c) {
  switch (c) {
    case 1: return r.X1;
    case 2: return r.Y1;
    case 3: return r.X2;
    case 4: return r.Y2;
    case 5: return r.Kind;
    case 6: return r.Axis;
    default: return r.Spare;
  }
}

// Index = code - 1, e.g. wkIntClt (3) shows as kWallKindTexts[2].
const std::array<const char*, 4> kWallKindTexts = {"外壁(1)-CLT壁", "外壁(2)-軸組壁", "内壁(1)-CLT壁",
                                                   "内壁(2)-軸組壁"};
const std::array<const char*, 6> kOpeningKindTexts = {"外壁マド型",         "外壁掃出",
                                                      "内壁(間仕切)マド型", "内壁(間仕切)掃出",
                                                      "内壁床梁",           "外壁床梁"};
const std::array<const char*, 4> kGableWallKindTexts = {"外壁・２等辺妻壁(対称形)", "外壁・半妻壁(直角3角形)",
                                                        "内壁・２等辺妻壁(対称形)", "内壁・半妻壁(直角3角形)"};
const std::array<const char*, 4> kRoofKindTexts = {"7-軽い屋根+小屋組(スレートなど）",
                                                   "8-重い屋根+小屋組(桟瓦など）",
                                                   "9-非常に重い屋根+小屋組(本瓦）", "10-小屋裏収納"};
const std::array<const char*, 2> kSlabKindTexts = {"床(1)-CLT厚210", "床(2)-床組"};
const std::array<const char*, 2> kSlabAxisTexts = {"強軸方向-タテ", "強軸方向-ヨコ"};
const std::array<const char*, 10> kLiveLoadUseTexts = {
    "1)-積載なし",       "2)-バルコニー",       "3)-居住室、宿泊室、病室", "4)-小屋裏床下収納",
    "5)-事務室",         "6)-教室",             "7)-百貨店商店の売場",     "8)-集会室（固定席）",
    "9)-集会室（その他）", "10)  一般書庫、倉庫"};
const std::array<const char*, 15> kExtFaceSpecTexts = {
    "M1 -モルタル", "S3-大壁縦張窯業系サイディング", "P1-構造用合板大壁耐力壁仕様",
    "P2-構造用合板真壁受材仕様", "P3-構造用合板大壁川の字", "  -耐力なし",
    "U1-ユーザー定義耐力要素", "U2-ユーザー定義耐力要素", "U3-ユーザー定義耐力要素",
    "U4-ユーザー定義耐力要素", "U5-ユーザー定義耐力要素", "U6-ユーザー定義耐力要素",
    "U7-ユーザー定義耐力要素", "U8-ユーザー定義耐力要素", "U9-ユーザー定義耐力要素"};
const std::array<const char*, 21> kIntFaceSpecTexts = {
    "L1-ﾗｽﾎﾞｰﾄﾞ", "G1-石膏ﾎﾞｰﾄﾞ厚12大壁耐力仕様", "G2-石膏ﾎﾞｰﾄﾞ厚12真壁耐力仕様",
    "G3-石膏ﾎﾞｰﾄﾞ大壁非耐力壁仕様", "  -耐力なし", "J1-CLT厚36大壁仕様", "J2-CLT厚36真壁仕様",
    "M1 -モルタル", "S3 -窯業系サイディング", "P1-構造用合板大壁耐力壁仕様",
    "P2-構造用合板真壁耐力壁仕様", "P3-構造用合板大壁川の字", "U1-ユーザー定義耐力要素",
    "U2-ユーザー定義耐力要素", "U3-ユーザー定義耐力要素", "U4-ユーザー定義耐力要素",
    "U5-ユーザー定義耐力要素", "U6-ユーザー定義耐力要素", "U7-ユーザー定義耐力要素",
    "U8-ユーザー定義耐力要素", "U9-ユーザー定義耐力要素"};
const std::array<const char*, 6> kBraceKindTexts = {"R1-片筋カイ30x90釘打", "R2-たすき筋カイ30x90釘打",
                                                    "R3-片筋カイ45x90釘打", "R4-たすき筋カイ45x90釘打",
                                                    "R5-片筋カイ45x90BP-2", "R6-たすき筋カイ45x90BP-2"};
const std::array<const char*, 3> kCltWallKindTexts = {"C1-CLT厚90mmx1", "C4-CLT厚90mmx2", "C7-CLT厚90mmx3"};

// wkExtClt (1) is both CLT and exterior, so the two predicates overlap on it.
bool IsCltWall(int32_t k) { return k == wkExtClt || k == wkIntClt; }
bool IsExteriorWall(int32_t k) { return k == wkExtClt || k == wkExtFramed; }
bool IsExteriorOpening(int32_t k) { return k == okExtWindow || k == okExtFullHeight || k == okExtFloorBeam; }

// Covers every row and column, including unused row 0, column 0 and storey index 0 where callers
// pass them.
template <class Image>
static void FillZero(Image& img) {
  for (auto& row : img)
    for (auto& cell : row) cell = "0";
}

// Row and slot 0 and storey 0 are filled too, so no text in the instance is ever left empty.
ProjectTexts::ProjectTexts() {
  for (auto& s : GeneralItems) s = "0";
  for (auto& s : EntryCountImage) s = "0";
  for (auto& i : PostImage) FillZero(i);
  // Taking each family's address lets one loop walk all storeys and both directions of families of
  // the same type.
  for (auto* fam : {&WallImage, &OpeningImage})
    for (auto& st : *fam)
      for (auto& i : st) FillZero(i);
  for (auto* fam : {&ExtSheathingImage, &IntSheathingImage, &BraceImage, &CltWallImage, &GableWallImage})
    for (auto& st : *fam)
      for (auto& i : st) FillZero(i);
  FillZero(ReservedImage1);
  FillZero(ReservedImage2);
  FillZero(ReservedImage3);
  for (auto& i : SlabRectImage) FillZero(i);
  for (auto* fam : {&ShearBlockImage, &LiveLoadRectImage, &RoofRectImage})
    for (auto& i : *fam) FillZero(i);
}

// Only slot 0 is set; every other string stays default-constructed (empty), and RoomNames still
// get "0" from TRoomNameRec's member initializers.
ProjectTexts::ProjectTexts(Blank) {
  GeneralItems[0] = "0";
  EntryCountImage[0] = "0";
}

}  // namespace clt
