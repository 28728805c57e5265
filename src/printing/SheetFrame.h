// The frame every printed sheet shares: one print job on A4, the page scale
// factor k, the header line with the plan name and the job's date and time,
// the title block, further pages and the end of the job. The parameters of
// all thirty sheets stand in one table (SheetFrames.cpp).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/Canvas.h"
#include "platform/Printer.h"

namespace clt {

struct ProjectModel;
class StringGrid;
class TForm_Ippan;

// The thirty sheets, in the order of the two-storey full list where they
// share it; Separator stands for the list's "-----------" entries.
enum class SheetId {
  GeneralItems,
  PostWallPlan1F, RoofRectPlan1F, SlabRectPlan1F, LiveLoadRectPlan1F, GableWallPlan1F,
  PostWallPlan2F, RoofRectPlan2F, SlabRectPlan2F, LiveLoadRectPlan2F, GableWallPlan2F,
  WallStrengthSheet1F, WallStrengthSheet2F,
  GravityCentreSheet1F, GravityCentreSheet2F,
  RigidityCentrePlan1F, RigidityCentrePlan2F,
  TorsionalStiffnessPlan1F, TorsionalStiffnessPlan2F,
  RequiredStrength, StiffnessEccentricitySheet, ModerateQuakeReport,
  FrameSkeletonCurves1F, FrameSkeletonCurves2F,
  StoreyLoadDeformation1F, StoreyLoadDeformation2F,
  ResponseOneStoreyX, ResponseOneStoreyY, ResponseTwoStoreyX, ResponseTwoStoreyY,
  Separator
};
constexpr int kSheetCount = static_cast<int>(SheetId::Separator);

enum class ScaleBasis { PageWidth, PageHeight };

// One row of the frame table.
struct SheetFrameParams {
  SheetId Id;
  TPrinterOrientation Orientation;
  ScaleBasis Basis;
  bool Guarded;        // not started while the printer reports an aborted job
  const char* Prefix;  // start of the header line
  const char* Title;
  TPoint TitleAt;      // page units; general items: computed
  int NameSize;        // points of the plan-name line and the bracket
  TPoint NameAt;
  const char* Opening;
  const char* Closing;
  TPoint BracketAt;
  const char* Bracket;  // empty: the sheet prints its own label there
};

const SheetFrameParams& FrameOf(SheetId id);

// Local date and time of a job.
struct PrintDateTime {
  int Year = 2000, Month = 1, Day = 1, Hour = 0, Minute = 0, Second = 0;
};
using PrintClock = std::function<PrintDateTime()>;
PrintDateTime LocalNow();

// "2018/3/05 pm 14:07:09".
std::string DateTimeText(const PrintDateTime& t);

// k from the basis in device pixels: fixed factors inside the bands (bounds
// excluded), B / 3360 elsewhere.
long double PageScale(int basis);

// What a sheet reads and where it prints.
struct SheetContext {
  const ProjectModel& model;
  const TForm_Ippan& ippan;  // the plan name and the general items' own texts
  Printer& printer;
  PrintClock clock;
  // A result grid by designer name; an empty grid when no run created it.
  const StringGrid& Grid(const std::string& name) const;
  // The text of a result edit ("Edit1"), empty when none was written.
  std::string Edit(const std::string& name) const;
};

// One print job of a sheet, from StartSheetJob to EndSheetJob.
class SheetJob {
 public:
  // StartSheetJob: orientation and A4, k from the page after both are set,
  // the printer check (EPrinterError "プリンターの準備ができていません"), the
  // start of the job, the date-time text and the canvas defaults. A guarded
  // sheet after an aborted job starts nothing and draws into nothing.
  SheetJob(SheetContext& ctx, SheetId id);
  // A job left open (by an error, or a return before End) is ended, so the
  // printer is free again; a failure of that end is told later (see
  // Printer::EndDocLater), never thrown from here.
  ~SheetJob();
  SheetJob(const SheetJob&) = delete;
  SheetJob& operator=(const SheetJob&) = delete;

  long double K() const { return k_; }
  // Trunc(p·k) device pixels.
  int P(long double p) const;
  Canvas& C() { return *canvas_; }
  const SheetFrameParams& Params() const { return params_; }
  const std::string& DateTime() const { return dateTime_; }
  std::string PlanName() const;
  bool Started() const { return started_; }

  // PrintSheetHeader: "MS Ｐ明朝" 9 pt at (190, 20); a later page may start
  // its line otherwise.
  void Header(const char* prefix = nullptr);
  // PrintSheetTitle at the table's positions (a later page may carry a title
  // of its own), or at given device pixels.
  void Title(const char* title = nullptr);
  void TitleAtPixels(TPoint title, TPoint name, TPoint bracket, const char* titleText = nullptr);
  // The plan-name line alone and the bracket text alone (font as set).
  void NameLineAtPixels(TPoint at);
  void BracketAtPixels(TPoint at, const std::string& text);
  // StartNextSheetPage: a new page (unless aborted) and its header line.
  void NextPage(const char* prefix = nullptr);
  // EndSheetJob (unless aborted).
  void End();

  void SetFont(const char* face, int points);

 private:
  SheetContext& ctx_;
  const SheetFrameParams& params_;
  long double k_ = 1.0L;
  std::string dateTime_;
  bool started_ = false, ended_ = false;
  std::unique_ptr<Canvas> discard_;  // the canvas of a job that did not start
  Canvas* canvas_ = nullptr;
};

inline constexpr const char* kMincho = "MS Ｐ明朝";
inline constexpr const char* kGothic = "MS Pゴシック";
inline constexpr const char* kPrinterNotReady = "プリンターの準備ができていません";

}  // namespace clt
