// The one project model: every table, count, scalar and text that the
// subsystems share. Owned by the application and passed by reference.
//
// Families that exist once per storey and direction are arrays indexed
// [storey][direction][row]: storey 1..4 (index 0 unused), direction
// DirX = 0 / DirY = 1. So WallList1FX is WallList[1][DirX], PostList2F is
// PostList[2], WallCount3FY is WallCount[3][DirY].
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/EvaluationResults.h"
#include "model/PlanEditorState.h"
#include "model/WallTables.h"
#include "platform/files/FilePlace.h"

namespace clt {

enum Dir : int { DirX = 0, DirY = 1 };
constexpr int kStoreys = 4;            // storeys 1..4 exist in the tables
constexpr int kDirs = 2;

// ---- record types (field order = column order of the project file) ----
struct TPostRec {
  int32_t X = 0, Y = 0, Kind = 0, Spare1 = 0, Spare2 = 0, Spare3 = 0;
  bool operator==(const TPostRec&) const = default;
};
struct TWallRec {
  int32_t X1 = 0, Y1 = 0, X2 = 0, Y2 = 0, Kind = 0, Sub = 0, Mark = 0;
  bool operator==(const TWallRec&) const = default;
};
struct TPlanRect {
  int32_t X1 = 0, Y1 = 0, X2 = 0, Y2 = 0, Kind = 0, Axis = 0, Spare = 0;
  bool operator==(const TPlanRect&) const = default;
};
struct TRoomNameRec {
  std::string XText = "0", YText = "0", Name = "0";
  bool operator==(const TRoomNameRec&) const = default;
};

// Field access by column number (1-based), for the text images.
int32_t& Field(TPostRec& r, int c);
int32_t& Field(TWallRec& r, int c);
int32_t& Field(TPlanRect& r, int c);

// ---- capacities and declared row ranges ----
constexpr int kPostRows = 200;        // rows 1..200
constexpr int kWallRows = 100;        // rows 0..100 (walls, openings)
constexpr int kOpeningRows = 100;
constexpr int kGableWallRows = 50;    // rows 0..50
constexpr int kSheathingRows = 50;    // ext/int sheathing, braces, CLT walls
constexpr int kReserved12Rows = 50;   // ReservedList1/2 rows 0..50
constexpr int kReserved3Rows = 200;   // ReservedList3 rows 0..200
constexpr int kSlabRectRows = 50;     // rows 1..50
constexpr int kRoofRectRows = 20;     // rows 1..20
constexpr int kLiveLoadRectRows = 20;
constexpr int kShearBlockRows = 20;
constexpr int kGravityRectRows = 70;  // rows 1..70
constexpr int kRoomNameRows = 50;     // rows 1..50
constexpr int kGeneralItemSlots = 350;
constexpr int kEntryCountSlots = 83;
constexpr int kProjectFileLines = 36626;

// ---- kind code sets ----
enum TPostKind : int32_t { pkReentered = 1, pkPlaced = 3 };
enum TWallKind : int32_t { wkExtClt = 1, wkExtFramed = 2, wkIntClt = 3, wkIntFramed = 4 };
enum TOpeningKind : int32_t {
  okExtWindow = 1, okExtFullHeight = 2, okIntWindow = 3, okIntFullHeight = 4,
  okIntFloorBeam = 5, okExtFloorBeam = 6
};
enum TGableWallKind : int32_t { gkExtIsosceles = 1, gkExtHalf = 2, gkIntIsosceles = 3, gkIntHalf = 4 };
enum TRoofKind : int32_t { rkLight = 7, rkHeavy = 8, rkVeryHeavy = 9, rkAtticStorage = 10 };
enum TSlabKind : int32_t { skClt210 = 1, skFramed = 2 };
enum TSlabAxis : int32_t { saVertical = 1, saHorizontal = 2 };

// Option texts of each code set, in code order (code = index + 1; roof
// kinds: code = index + 7).
extern const std::array<const char*, 4> kWallKindTexts;
extern const std::array<const char*, 6> kOpeningKindTexts;
extern const std::array<const char*, 4> kGableWallKindTexts;
extern const std::array<const char*, 4> kRoofKindTexts;
extern const std::array<const char*, 2> kSlabKindTexts;
extern const std::array<const char*, 2> kSlabAxisTexts;
extern const std::array<const char*, 10> kLiveLoadUseTexts;
extern const std::array<const char*, 15> kExtFaceSpecTexts;
extern const std::array<const char*, 21> kIntFaceSpecTexts;
extern const std::array<const char*, 6> kBraceKindTexts;
extern const std::array<const char*, 3> kCltWallKindTexts;

bool IsCltWall(int32_t wallKind);          // 1, 3
bool IsExteriorWall(int32_t wallKind);     // 1, 2
bool IsExteriorOpening(int32_t openingKind);  // 1, 2, 6

// ---- tables ----
template <class T, int Rows> using Rows0 = std::array<T, Rows + 1>;  // rows 0..Rows (1-based users ignore row 0)
template <int Rows> using SegTable = Rows0<TWallRec, Rows>;
template <int Rows> using RectTable = Rows0<TPlanRect, Rows>;
template <class T> using PerStorey = std::array<T, kStoreys + 1>;       // [1..4]
template <class T> using PerStoreyDir = std::array<std::array<T, kDirs>, kStoreys + 1>;  // [1..4][X,Y]

// Text image of a table: [row][column], columns 1..N (column 0 unused).
template <int Rows, int Cols> using TextImage = std::array<std::array<std::string, Cols + 1>, Rows + 1>;

using TElementCurveTable = std::array<std::array<std::string, 41>, 11>;  // rows 0..10 x columns 0..40

// Everything that the project file carries as text. The model holds these
// too; a file is read into a separate instance first so that opening is all
// or nothing.
struct ProjectTexts {
  std::array<std::string, kGeneralItemSlots + 1> GeneralItems;  // slots 1..350
  std::array<std::string, kEntryCountSlots + 1> EntryCountImage;  // slots 1..83
  PerStorey<TextImage<kPostRows, 6>> PostImage;
  PerStoreyDir<TextImage<kWallRows, 7>> WallImage;
  PerStoreyDir<TextImage<kOpeningRows, 7>> OpeningImage;
  PerStoreyDir<TextImage<kSheathingRows, 7>> ExtSheathingImage;
  PerStoreyDir<TextImage<kSheathingRows, 7>> IntSheathingImage;
  PerStoreyDir<TextImage<kSheathingRows, 7>> BraceImage;
  PerStoreyDir<TextImage<kSheathingRows, 7>> CltWallImage;
  PerStoreyDir<TextImage<kGableWallRows, 7>> GableWallImage;
  TextImage<kReserved12Rows, 7> ReservedImage1, ReservedImage2;
  TextImage<kReserved3Rows, 7> ReservedImage3;
  PerStorey<TextImage<kSlabRectRows, 7>> SlabRectImage;
  PerStorey<TextImage<kShearBlockRows, 7>> ShearBlockImage;
  PerStorey<TextImage<kLiveLoadRectRows, 7>> LiveLoadRectImage;
  PerStorey<TextImage<kRoofRectRows, 7>> RoofRectImage;
  PerStorey<Rows0<TRoomNameRec, kRoomNameRows>> RoomNames;  // rows 1..50
  ProjectTexts();  // every text "0"
  // For a reader that sets every value of the file itself: general items
  // and count slots hold "0" only in their unused slot 0, the image cells
  // outside the file's ranges stay empty, room names are "0".
  struct Blank {};
  explicit ProjectTexts(Blank);
};

struct ProjectModel : ProjectTexts {
  // plan tables
  PerStorey<Rows0<TPostRec, kPostRows>> PostList{};   // rows 1..200
  PerStorey<int32_t> PostCount{};
  PerStoreyDir<SegTable<kWallRows>> WallList{};
  PerStoreyDir<int32_t> WallCount{};
  PerStoreyDir<SegTable<kOpeningRows>> OpeningList{};
  PerStoreyDir<int32_t> OpeningCount{};
  PerStoreyDir<SegTable<kGableWallRows>> GableWallList{};
  PerStoreyDir<int32_t> GableWallCount{};
  PerStoreyDir<SegTable<kSheathingRows>> ExtSheathingList{};
  PerStoreyDir<int32_t> ExtSheathingCount{};
  PerStoreyDir<SegTable<kSheathingRows>> IntSheathingList{};
  PerStoreyDir<int32_t> IntSheathingCount{};
  PerStoreyDir<SegTable<kSheathingRows>> BraceList{};
  PerStoreyDir<int32_t> BraceCount{};
  PerStoreyDir<SegTable<kSheathingRows>> CltWallList{};
  PerStoreyDir<int32_t> CltWallCount{};
  SegTable<kReserved12Rows> ReservedList1{}, ReservedList2{};
  SegTable<kReserved3Rows> ReservedList3{};
  int32_t ReservedCount1 = 0, ReservedCount2 = 0, ReservedCount3 = 0;
  PerStorey<RectTable<kSlabRectRows>> SlabRectList{};     // rows 1..50
  PerStorey<int32_t> SlabRectCount{};
  PerStorey<RectTable<kRoofRectRows>> RoofRectList{};
  PerStorey<int32_t> RoofRectCount{};
  PerStorey<RectTable<kLiveLoadRectRows>> LiveLoadRectList{};
  PerStorey<int32_t> LiveLoadRectCount{};
  PerStorey<RectTable<kShearBlockRows>> ShearBlockList{};
  PerStorey<int32_t> ShearBlockCount{};
  PerStorey<int32_t> RoomNameCount{};
  // RoomNames (rows 1..50) are in ProjectTexts.

  TElementCurveTable ElementCurveTable;

  // general-items scalars
  int32_t StoreyCount = 2;
  int32_t GridModule = 910;
  long double GroundFactorCg = 0.0L;
  int32_t SoilType = 0;
  long double ZoneFactorZ = 0.0L;
  int32_t SnowDepthCm = 0;
  int32_t PlanType = 0;
  long double MaxHeight = 0.0L, EavesHeight = 0.0L;
  PerStorey<long double> StoreyHeight{};  // StoreyHeight1F..3F used
  PerStorey<long double> RoofPitch{};     // RoofPitch1F..4F

  // editor state
  PlanEditorState PlanEditor;  // the entry being made and the tool chosen
  int32_t ZoomPercent = 100;
  int32_t MiddleClickCount = 0;
  int32_t PlanSheetCode = 0;
  int32_t InputAccepted = 1;
  int32_t LabelX = 0, LabelY = 0;
  std::string LimitMessage;
  std::string CurrentRoomName;

  // check flags and file name
  bool InputCheckFailed = false;
  bool InputCheckDone = false;
  std::string CurrentFileName;  // as the user named it: the caption shows it
  FilePlace CurrentFilePlace;   // where it lies: where 上書保存 saves

  // ---- tables of the input check (reset here, computed there) ----
  std::array<std::array<long double, 3>, 71> UnitWeightTable{};   // [1..70][1..2]
  std::array<std::array<long double, 3>, 71> PartAreaTable{};     // [1..70][1..2]
  std::array<std::array<long double, 71>, 71> WeightTable{};      // [1..70][1..70]
  PerStoreyDir<std::array<long double, 209>> LineStrength{};      // X: 1..208, Y: 1..128 reset
  PerStoreyDir<std::array<long double, 209>> LineStiffness{};
  WallTableSet WallTable;            // rebuilt by every input check, never saved
  WallTableCounts WallTableCount{};

  // ---- results of the plan-balance check and moderate-earthquake evaluation ----
  PerStoreyDir<long double> StoreyStrength{};
  PerStoreyDir<long double> GravityCentre{}, RigidityCentre{};
  PerStoreyDir<int32_t> GravityCentrePixel{}, RigidityCentrePixel{};
  PerStoreyDir<int32_t> GravityCentrePage{}, RigidityCentrePage{};
  PerStoreyDir<long double> EccentricDistance{}, ElasticRadius{}, EccentricityRatio{};
  PerStoreyDir<long double> EccentricityFactor{}, EccentricityReduction{};
  PerStoreyDir<long double> InverseDriftAngle{}, StiffnessRatio{}, StiffnessReduction{};
  std::array<long double, kDirs> InverseDriftAngleMean{};
  PerStorey<RectTable<kGravityRectRows>> GravityRectList{};   // rows 1..70
  PerStorey<int32_t> GravityRectCount{};

  // ---- values kept by the limit strength calculation ----
  PerStoreyDir<long double> StoreyQ120th{}, StoreyQ30th{};   // storeys 1, 2
  long double TwoStoreyResponseX = 0.0L;

  // Grids, memo, edits and values of the last input check and evaluation.
  EvaluationResults Results;
};

// Returns the whole model to the empty project (see ResetProjectData.cpp
// for the exact reach).
void ResetProjectData(ProjectModel& m);

}  // namespace clt
