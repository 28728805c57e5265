/*
 * Runs one print job per sheet through SheetJob, using a per-sheet parameter row picked by
 * SheetId. The constructor sets A4 in the sheet's orientation and derives the scale k from the
 * page width or height. It then begins the document, unless a guarded sheet finds the printer
 * aborted, in which case all drawing goes to a canvas that discards it. Sheet routines call Header
 * and Title, draw in page units converted by P, optionally call NextPage, and finish with End; the
 * destructor defers ending a job that was started but not ended. SheetContext resolves result
 * grids and edits by name, with empty fallbacks.
 */
#include "printing/SheetFrame.h"

#include <array>
#include <ctime>

#include "generalitems/TForm_Ippan.h"
#include "model/ProjectModel.h"
#include "platform/Numbers.h"
#include "platform/StringGrid.h"

namespace clt {

namespace {

// Header-line starts.
constexpr const char* P3 = "CLTZarvel　　　計画名：";
constexpr const char* P2 = "CLTZarvel　　計画名：";
constexpr const char* P5 = "CLTZarvel     計画名：";
// Plan-name line openings and closings.
constexpr const char* O1 = "（計画名    ";
constexpr const char* O2 = "（　計画名    ";
constexpr const char* O3 = "（ 計画名    ";
constexpr const char* C6 = "　　　　　　邸　）";
constexpr const char* C5 = "　　　　　 　邸　）";
constexpr const char* C4 = "　　　　邸　）";
constexpr const char* C4b = "　　　　   　邸　）";
constexpr const char* C2 = "　　邸　）";
// Brackets.
constexpr const char* B8 = "（　　　　　　　　）";
constexpr const char* B7 = "（　　　　　　　）";
// Because the title code draws a bracket only when the text is non-empty, sheets using this label
// get no bracket.
constexpr const char* kPageLabel = "";  // the skeleton-curve sheets label their pages

// These short aliases keep each table row on one line.
constexpr auto Pt = TPrinterOrientation::Portrait;
constexpr auto Ls = TPrinterOrientation::Landscape;
constexpr auto W = ScaleBasis::PageWidth;
constexpr auto H = ScaleBasis::PageHeight;

// One row per sheet, in SheetId order.
const std::array<SheetFrameParams, kSheetCount> kFrames = {{
    // id, orientation, basis, guarded, prefix, title, title at, name size, name at, opening, closing, bracket at, bracket
    {SheetId::GeneralItems, Pt, H, true, P2, "一般事項", {}, 10, {}, O2, C5, {}, B7},
    {SheetId::PostWallPlan1F, Pt, W, false, P3, "１階壁・柱 伏図", {260, 180}, 10, {1100, 180}, O1, C6, {2600, 180}, B8},
    {SheetId::RoofRectPlan1F, Pt, W, false, P3, "１階･屋根矩形 伏図", {260, 180}, 10, {1100, 180}, O1, C6, {2600, 180}, B8},
    {SheetId::SlabRectPlan1F, Pt, W, false, P3, "１階･床矩形 伏図", {260, 180}, 10, {1100, 180}, O1, C6, {2600, 180}, B8},
    {SheetId::LiveLoadRectPlan1F, Pt, W, false, P3, "１階･積載 伏図", {260, 180}, 10, {1100, 180}, O1, C6, {2600, 180}, B8},
    {SheetId::GableWallPlan1F, Pt, W, false, P3, "１階･妻壁 伏図", {260, 180}, 10, {1100, 180}, O1, C6, {2600, 180}, B8},
    {SheetId::PostWallPlan2F, Pt, W, false, P3, "２階柱・壁 伏図", {260, 180}, 10, {1100, 180}, O1, C6, {2600, 180}, B8},
    {SheetId::RoofRectPlan2F, Pt, W, false, P3, "2階･屋根矩形 伏図", {260, 180}, 10, {1100, 180}, O1, C6, {2600, 180}, B8},
    {SheetId::SlabRectPlan2F, Pt, W, false, P3, "2階･床矩形 伏図", {260, 180}, 10, {1100, 180}, O1, C6, {2600, 180}, B8},
    {SheetId::LiveLoadRectPlan2F, Pt, W, false, P3, "2階･積載 伏図", {260, 180}, 10, {1100, 180}, O1, C6, {2600, 180}, B8},
    {SheetId::GableWallPlan2F, Pt, W, false, P3, "2階･妻壁 伏図", {260, 180}, 10, {1100, 180}, O1, C6, {2600, 180}, B8},
    {SheetId::WallStrengthSheet1F, Pt, W, true, P3, "1階壁耐力・剛性　シート", {260, 180}, 9, {1000, 185}, O1, C6, {3000, 185}, B7},
    {SheetId::WallStrengthSheet2F, Pt, W, true, P3, "2階壁耐力・剛性　シート", {260, 180}, 9, {1000, 185}, O1, C6, {3000, 185}, B7},
    {SheetId::GravityCentreSheet1F, Pt, W, true, P2, "1階重心算定シート", {260, 180}, 10, {1400, 180}, O1, C5, {2600, 180}, B7},
    {SheetId::GravityCentreSheet2F, Pt, W, true, P2, "2階重心算定シート", {260, 180}, 10, {1400, 180}, O1, C5, {2600, 180}, B7},
    {SheetId::RigidityCentrePlan1F, Pt, W, false, P3, "1階剛心算定伏図", {260, 180}, 10, {1400, 180}, O1, C4, {2600, 180}, B7},
    {SheetId::RigidityCentrePlan2F, Pt, W, false, P3, "2階剛心算定伏図", {260, 180}, 10, {1400, 180}, O1, C4, {2600, 180}, B7},
    {SheetId::TorsionalStiffnessPlan1F, Pt, W, true, P5, "1階ねじり剛性伏図", {260, 180}, 10, {1400, 180}, O1, C5, {2600, 180}, B7},
    {SheetId::TorsionalStiffnessPlan2F, Pt, W, true, P5, "2階ねじり剛性伏図 ", {260, 180}, 10, {1400, 180}, O1, C5, {2600, 180}, B7},
    {SheetId::RequiredStrength, Pt, H, true, P2, "必要耐力", {260, 180}, 10, {1000, 180}, O3, C4b, {2000, 180}, B7},
    {SheetId::StiffnessEccentricitySheet, Pt, W, true, P2, "剛性率・偏心率　シート", {260, 180}, 10, {1400, 180}, O1, C5, {2600, 180}, B7},
    {SheetId::ModerateQuakeReport, Pt, H, true, P2, "中地震時耐震評価書", {260, 180}, 10, {1300, 180}, O2, C2, {2000, 180}, B7},
    {SheetId::FrameSkeletonCurves1F, Ls, W, true, P3, "1階の骨格曲線（雪なし）", {260, 120}, 10, {1000, 120}, O1, C6, {3000, 120}, kPageLabel},
    {SheetId::FrameSkeletonCurves2F, Ls, W, true, P2, "2階の骨格曲線", {260, 120}, 10, {1000, 120}, O1, C6, {3000, 120}, kPageLabel},
    {SheetId::StoreyLoadDeformation1F, Ls, W, true, P3, "1階の荷重変形曲線（雪なし）", {260, 120}, 10, {1000, 120}, O1, C6, {3000, 120}, B7},
    {SheetId::StoreyLoadDeformation2F, Ls, W, true, P2, "2階の荷重変形曲線", {260, 120}, 10, {1000, 120}, O1, C6, {3000, 120}, B7},
    {SheetId::ResponseOneStoreyX, Pt, W, true, P2, "応答計算（平屋X方向・雪なし) ", {260, 180}, 10, {1400, 180}, O1, C5, {2600, 180}, B7},
    {SheetId::ResponseOneStoreyY, Pt, W, true, P2, "応答計算（平屋Y方向・雪なし) ", {260, 180}, 10, {1400, 180}, O1, C5, {2600, 180}, B7},
    {SheetId::ResponseTwoStoreyX, Pt, W, true, P2, "応答計算（２階建X方向) ", {260, 180}, 10, {1400, 180}, O1, C5, {2600, 180}, B7},
    {SheetId::ResponseTwoStoreyY, Pt, W, true, P2, "応答計算（２階建Y方向) ", {260, 180}, 10, {1400, 180}, O1, C5, {2600, 180}, B7},
}};

// A band maps a page dimension strictly between Above and Below to the scale K.
struct ScaleBand {
  int Above, Below;
  long double K;
};
// The first band whose open interval holds the basis wins.
constexpr std::array<ScaleBand, 12> kScaleBands = {{
    {2640, 2760, 0.8L}, {3300, 3500, 1.0L}, {3960, 4140, 1.2L}, {4620, 4830, 1.4L},
    {5280, 5520, 1.6L}, {5940, 6210, 1.8L}, {6600, 6900, 2.0L}, {7920, 8280, 2.4L},
    {10560, 11040, 3.2L}, {13200, 13800, 4.0L}, {15840, 16560, 4.8L}, {26400, 27600, 8.0L},
}};

// Takes every drawing of a job that did not start.
class DiscardCanvas : public Canvas {
 public:
  // Each drawing call does nothing. GetPixel reports white and text measures zero, so layout code
  // still runs unchanged.
  void DrawLine(int, int, int, int) override {}
  void Rectangle(int, int, int, int) override {}
  void FillRect(int, int, int, int) override {}
  void Ellipse(int, int, int, int) override {}
  void Polygon(const std::vector<TPoint>&) override {}
  void Polyline(const std::vector<TPoint>&) override {}
  void SetPixel(int, int, TColor) override {}
  TColor GetPixel(int, int) override { return colors::clWhite; }
  void TextOut(int, int, const std::string&) override {}
  int TextWidth(const std::string&) override { return 0; }
  int TextHeight(const std::string&) override { return 0; }
};

// Pads a single digit with a leading zero: 7 gives "07".
std::string TwoDigits(int v) { return (v < 10 ? "0" : "") + IntToStr(v); }

}  // namespace

// Indexes by the enum's numeric value, so table order must follow SheetId. at throws
// std::out_of_range for a value of kSheetCount or above.
const SheetFrameParams& FrameOf(SheetId id) { return kFrames.at(static_cast<size_t>(id)); }

// tm counts years from 1900 and months from 0, hence the two adjustments.
PrintDateTime LocalNow() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

// The month and year are not padded. The hour keeps its 24-hour value with an am or pm tag added,
// so hour 14 prints as "pm 14".
std::string DateTimeText(const PrintDateTime& t) {
  return IntToStr(t.Year) + "/" + IntToStr(t.Month) + "/" + TwoDigits(t.Day) + " " +
         (t.Hour < 12 ? "am" : "pm") + " " + TwoDigits(t.Hour) + ":" + TwoDigits(t.Minute) + ":" +
         TwoDigits(t.Second);
}

// For example, a basis of 3400 gives 1.0. The band edges are excluded, so 3300 falls through. A
// basis matching no band, such as 5000, gives 5000/3360 ≈ 1.488.
long double PageScale(int basis) {
  for (const ScaleBand& b : kScaleBands)
    if (basis > b.Above && basis < b.Below) return b.K;
  return static_cast<long double>(basis) / 3360.0L;
}

// A missing grid yields one shared static 1×1 grid, so callers looping to RowCount print that
// grid's single row instead of failing.
const StringGrid& SheetContext::Grid(const std::string& name) const {
  static const StringGrid kEmpty(1, 1);
  const StringGrid* g = model.Results.FindGrid(name);
  return g ? *g : kEmpty;
}

std::string SheetContext::Edit(const std::string& name) const {
  auto it = model.Results.Edits.find(name);
  return it == model.Results.Edits.end() ? std::string() : it->second.Text;
}

// Paper and orientation are set before Ready and the scale are read. If Ready fails, the exception
// leaves the constructor before any document begins.
SheetJob::SheetJob(SheetContext& ctx, SheetId id) : ctx_(ctx), params_(FrameOf(id)) {
  Printer& pr = ctx_.printer;
  // Paper and orientation first: the scale must come from the page the
  // sheet will really print on.
  pr.SetA4(params_.Orientation);
  if (!pr.Ready()) throw EPrinterError(kPrinterNotReady);
  k_ = PageScale(params_.Basis == ScaleBasis::PageWidth ? pr.PageWidth() : pr.PageHeight());
  // Unguarded sheets always begin a document. Guarded sheets skip it while the printer reports
  // aborted, and they then draw into DiscardCanvas.
  if (!(params_.Guarded && pr.Aborted())) {
    pr.BeginDoc(params_.Title);
    started_ = true;
  }
  // The time is taken once, so every page header of the job shows the same time. An injected clock
  // replaces local time.
  dateTime_ = DateTimeText(ctx_.clock ? ctx_.clock() : LocalNow());
  if (started_) {
    canvas_ = &pr.PageCanvas();
  } else {
    discard_ = std::make_unique<DiscardCanvas>();
    canvas_ = discard_.get();
  }
  canvas_->Pen = TPen{};  // copy, solid, black, width 1
  canvas_->Brush.Style = BrushStyle::Clear;
}

SheetJob::~SheetJob() {
  // Ended rather than aborted: an aborted job would make the guarded sheets
  // of every later print skip their jobs without a word. A failure of the
  // end (its PDF file cannot be written) cannot leave a destructor: it is
  // told at the next job or at the end of the batch.
  if (started_ && !ended_ && ctx_.printer.Printing()) ctx_.printer.EndDocLater();
}

// Multiplies by k and truncates toward zero: 102.46 at k = 1.2 gives 122.952, so 122.
int SheetJob::P(long double p) const { return static_cast<int>(Trunc(p * k_)); }

// The plan name is the text of Edit2 on the general-items form.
std::string SheetJob::PlanName() const { return ctx_.ippan.Edit2.Text(); }

void SheetJob::SetFont(const char* face, int points) {
  canvas_->Font.Name = face;
  canvas_->Font.Size = points;
}

// A null prefix falls back to the frame's prefix. The header leaves the font at Mincho 9, so
// callers set the body font afterwards.
void SheetJob::Header(const char* prefix) {
  SetFont(kMincho, 9);
  canvas_->TextOut(P(190), P(20), std::string(prefix ? prefix : params_.Prefix) + PlanName() + " 　 " + dateTime_);
}

void SheetJob::Title(const char* title) {
  TitleAtPixels({P(params_.TitleAt.X), P(params_.TitleAt.Y)}, {P(params_.NameAt.X), P(params_.NameAt.Y)},
                {P(params_.BracketAt.X), P(params_.BracketAt.Y)}, title);
}

// The title is set in Gothic 12, and the name line in the frame's NameSize, which remains the
// current font afterwards.
void SheetJob::TitleAtPixels(TPoint title, TPoint name, TPoint bracket, const char* titleText) {
  SetFont(kGothic, 12);
  canvas_->TextOut(title.X, title.Y, titleText ? titleText : params_.Title);
  canvas_->Font.Size = params_.NameSize;
  NameLineAtPixels(name);
  if (*params_.Bracket) BracketAtPixels(bracket, params_.Bracket);
}

void SheetJob::NameLineAtPixels(TPoint at) {
  canvas_->TextOut(at.X, at.Y, std::string(params_.Opening) + PlanName() + params_.Closing);
}

void SheetJob::BracketAtPixels(TPoint at, const std::string& text) { canvas_->TextOut(at.X, at.Y, text); }

// The page is broken only for a started, unaborted, printing job. Pen, brush and font are copied
// before NewPage and applied to the canvas obtained afterwards.
void SheetJob::NextPage(const char* prefix) {
  if (started_ && !ctx_.printer.Aborted() && ctx_.printer.Printing()) {
    // The canvas keeps its pen, brush and font across the page break.
    const TPen pen = canvas_->Pen;
    const TBrush brush = canvas_->Brush;
    const TFont font = canvas_->Font;
    ctx_.printer.NewPage();
    canvas_ = &ctx_.printer.PageCanvas();
    canvas_->Pen = pen;
    canvas_->Brush = brush;
    canvas_->Font = font;
  }
  // A header is drawn even when no page break happens, in which case it goes onto the current
  // canvas.
  Header(prefix);
}

// ended_ is set even when nothing was ended, so the destructor never defers an end for this job.
void SheetJob::End() {
  if (started_ && !ctx_.printer.Aborted() && ctx_.printer.Printing()) ctx_.printer.EndDoc();
  ended_ = true;
}

}  // namespace clt
