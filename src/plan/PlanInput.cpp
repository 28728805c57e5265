#include "plan/PlanInput.h"

#include <algorithm>
#include <cstdlib>

#include "plan/PlanCoords.h"
#include "plan/PlanErase.h"
#include "plan/PlanSheets.h"
#include "plan/PlanTools.h"
#include "plan/PlanTrim.h"
#include "platform/Canvas.h"
#include "platform/Dialogs.h"
#include "platform/Numbers.h"
#include "model/ProjectModel.h"

namespace clt {

namespace {

// What a press, move or release acts on, from the sheet and the tool down.
enum class Target { None, Post, RoomName, Wall, Opening, GableWall, Roof, Slab, LiveLoad };

bool IsTwoPoint(Target t) { return t != Target::None && t != Target::Post && t != Target::RoomName; }
bool IsRectangle(Target t) { return t == Target::Roof || t == Target::Slab || t == Target::LiveLoad; }

// ---- capacity messages ----

struct LimitTexts {
  const char* refusal;
  const char* warning;
};

constexpr LimitTexts kPostLimit{
    "垂壁受け、柱の入力制限200個を越えました。\r不要な柱を削除してください！",
    "垂壁受け、柱の入力制限200個に達しました。\rこれ以上入力するのであれば、\r不要な柱を削除してください！"};
constexpr LimitTexts kRoomNameLimit{
    "室名の入力数が50個を越えました。\r不要な室名を削除してください！",
    "室名の入力数が50個に達しました。\rこれ以上入力するのであれば、\r不要な室名を削除してください！"};
constexpr LimitTexts kWallLimit{
    "壁の入力制限100個を越えています。\r不要な壁を削除してください！",
    "壁の入力制限100個に達しました。\rこれ以上入力するのであれば、\r不要な壁を削除してください！"};
constexpr LimitTexts kOpeningLimit{
    "開口の入力制限100個を越えています。\r不要な開口を削除してください！",
    "開口の入力制限100個に達しました。\rこれ以上入力するのであれば、\r不要な開口を削除してください！"};
constexpr LimitTexts kGableWallLimit{
    "妻壁の入力制限50個を越えています。\r不要な妻壁を削除してください！",
    "妻壁の入力制限50個に達しました。\rこれ以上入力するのであれば、\r不要な妻壁を削除してください！"};
// Rectangle layers, [storey 1, storey 2]. The storey-1 roof warning writes
// its storey number as a full-width digit.
constexpr LimitTexts kRoofLimit[2] = {
    {"1階屋根矩形の入力数は20個を越えました。\r不要な矩形を削除してください！",
     "１階屋根矩形の入力数は20個までです。\rこれ以上入力するのであれば、\r不要な矩形を削除してください！"},
    {"2階屋根矩形の入力数は20個を越えました。\r不要な矩形を削除してください！",
     "2階屋根矩形の入力数は20個までです。\rこれ以上入力するのであれば、\r不要な矩形を削除してください！"}};
constexpr LimitTexts kSlabLimit[2] = {
    {"1階における上階床版の入力数は50個を越えました。\r不要な床版を削除してください！",
     "1階における上階床版の入力数は50個までです。\rこれ以上入力するのであれば、\r不要な床版を削除してください！"},
    {"2階における上階床版の入力数は50個を越えました。\r不要な床版を削除してください！",
     "2階における上階床版の入力数は50個までです。\rこれ以上入力するのであれば、\r不要な床版を削除してください！"}};
constexpr LimitTexts kLiveLoadLimit[2] = {
    {"1階積載矩形の入力数は20個を越えました。\r不要な矩形を削除してください！",
     "1階積載矩形の入力数は20個までです。\rこれ以上入力するのであれば、\r不要な矩形を削除してください！"},
    {"2階積載矩形の入力数は20個を越えました。\r不要な矩形を削除してください！",
     "2階積載矩形の入力数は20個までです。\rこれ以上入力するのであれば、\r不要な矩形を削除してください！"}};

// ---- segment layers ----

// Differences between the segment layers, as data. `endAttract` is per
// storey: post attraction of the released end at 100 % (the first point is
// attracted on storey-1 walls and openings only, see StartInput).
struct SegLayerInfo {
  SegLayer layer;
  const LimitTexts* limit;
  int kindList;  // ListBox<n>
  bool endAttract[2];
  bool endCode;  // Sub records the apex end (gable walls)
};

const SegLayerInfo& SegInfo(Target t) {
  static const SegLayerInfo kWall{SegLayer::Wall, &kWallLimit, 2, {true, true}, false};
  static const SegLayerInfo kOpening{SegLayer::Opening, &kOpeningLimit, 4, {true, false}, false};
  static const SegLayerInfo kGable{SegLayer::GableWall, &kGableWallLimit, 59, {false, false}, true};
  return t == Target::Wall ? kWall : t == Target::Opening ? kOpening : kGable;
}

// What a release that is too short does: storey-1 walls and openings keep
// the input open (so that a second click completes it), walls repainting
// and openings not; every other layer ends the input, and every end
// repaints.
struct ShortExit {
  bool staysOpen;
  bool repaint;
};
ShortExit ShortRelease(Target t, int storey) {
  if (storey == 1 && t == Target::Wall) return {true, true};
  if (storey == 1 && t == Target::Opening) return {true, false};
  return {false, true};  // every end of an input repaints
}

// ---- dispatch ----

bool StoreyShown(const ProjectModel& m, int storey) {
  return storey == 1 ? m.StoreyCount == 1 || m.StoreyCount == 2 : m.StoreyCount == 2;
}

// What one press, move or release works with.
struct Input {
  ProjectModel& m;
  PlanEditorState& ed;  // m.PlanEditor
  Dialogs* d;  // null for a move, which shows no message
  const PlanView& view;
};

bool Down(const Input& f, int n) { return f.ed.tool == n; }

// The target of the tool down on a sheet. `eitherOfPair` accepts either
// button of the live-load and gable pairs (rubber bands; gable erasing);
// otherwise the sheet's own button of the pair is needed.
Target TargetOf(const Input& f, const PlanSheet& s, bool eitherOfPair) {
  switch (s.kind) {
    case SheetKind::PostWall:
      if (Down(f, 1)) return Target::Post;
      if (Down(f, 2)) return Target::Wall;
      if (Down(f, 3)) return Target::Opening;
      if (Down(f, 4)) return Target::RoomName;
      return Target::None;
    case SheetKind::Roof: return Down(f, 10) ? Target::Roof : Target::None;
    case SheetKind::Slab: return Down(f, 52) ? Target::Slab : Target::None;
    case SheetKind::LiveLoad:
      if (eitherOfPair ? Down(f, 56) || Down(f, 57) : Down(f, s.storey == 1 ? 56 : 57))
        return Target::LiveLoad;
      return Target::None;
    case SheetKind::Gable:
      if (eitherOfPair ? Down(f, 58) || Down(f, 59) : Down(f, s.storey == 1 ? 58 : 59))
        return Target::GableWall;
      return Target::None;
  }
  return Target::None;
}

// The shown sheet, when the storey count lets it be edited.
const PlanSheet* EditableSheet(const ProjectModel& m) {
  const PlanSheet* s = FindPlanSheet(m.PlanSheetCode);
  return s && StoreyShown(m, s->storey) ? s : nullptr;
}

BandShape ShapeOf(Target t) {
  switch (t) {
    case Target::Roof: return BandShape::RoofRect;
    case Target::Slab: return BandShape::SlabRect;
    case Target::LiveLoad: return BandShape::LiveLoadRect;
    default: return BandShape::Line;
  }
}

int ListIndex(const Input& f, int n) {
  // A list that is switched on always has an item chosen; should none be,
  // the first item stands, so that no entry gets a code outside its set.
  return std::max(f.ed.ListItem(n), 0);
}

// ---- helpers ----

void Repaint(const Input& f) {
  if (f.view.repaint) f.view.repaint();
  f.ed.input.bandShown = false;
}

void ShowLimit(ProjectModel& m, Dialogs& d, const char* text) {
  m.LimitMessage = text;
  d.ShowMessage(m.LimitMessage);
}

void EndInput(const Input& f) {
  f.m.PlanEditor.DragState = 0;
  Repaint(f);
}

// A press point snapped with the plan or rectangle lattice of the zoom, in
// plan units.
void SnapToPlan(int zoom, bool rectArea, int x, int y, int& px, int& py) {
  px = ZoomToPlanX(SnapX(x, zoom, rectArea), zoom);
  py = ZoomToPlanY(SnapY(y, zoom, rectArea), zoom);
}

// ---- presses ----

void AddPost(const Input& f, int storey, int x, int y) {
  ProjectModel& m = f.m;
  Dialogs& d = *f.d;
  SnapToPlan(m.ZoomPercent, false, x, y, m.PlanEditor.InputX1, m.PlanEditor.InputY1);
  // The checks give their verdict as a result; InputAccepted stays 1.
  if (CheckPostOverlap(m, d, storey, m.PlanEditor.InputX1, m.PlanEditor.InputY1)) {
    Repaint(f);
    return;
  }
  const int n = m.PostCount[storey] + 1;
  if (n > kPostRows) {
    ShowLimit(m, d, kPostLimit.refusal);
    Repaint(f);
    return;
  }
  if (n >= kPostRows) ShowLimit(m, d, kPostLimit.warning);
  TPostRec& p = m.PostList[storey][n];
  p.X = m.PlanEditor.InputX1;
  p.Y = m.PlanEditor.InputY1;
  p.Kind = pkPlaced;
  m.PostCount[storey] = n;
  Repaint(f);
}

void AddRoomName(const Input& f, int storey, int x, int y) {
  ProjectModel& m = f.m;
  Dialogs& d = *f.d;
  SnapToPlan(m.ZoomPercent, false, x, y, m.PlanEditor.InputX1, m.PlanEditor.InputY1);
  const int n = m.RoomNameCount[storey] + 1;
  if (n > kRoomNameRows) {
    ShowLimit(m, d, kRoomNameLimit.refusal);
    Repaint(f);
    return;
  }
  if (n >= kRoomNameRows) ShowLimit(m, d, kRoomNameLimit.warning);
  std::string name;
  if (f.view.pickRoomName && f.view.pickRoomName(name)) {
    m.CurrentRoomName = name;
    m.RoomNames[storey][n] = TRoomNameRec{IntToStr(m.PlanEditor.InputX1), IntToStr(m.PlanEditor.InputY1), m.CurrentRoomName};
    m.RoomNameCount[storey] = n;
  }
  Repaint(f);
}

void StartInput(const Input& f, const PlanSheet& s, Target t, int x, int y) {
  ProjectModel& m = f.m;
  const int zoom = m.ZoomPercent;
  const bool rect = IsRectangle(t);
  const int sx = SnapX(x, zoom, rect), sy = SnapY(y, zoom, rect);
  int px = ZoomToPlanX(sx, zoom), py = ZoomToPlanY(sy, zoom);
  if (s.code == 1 && zoom == 100 && (t == Target::Wall || t == Target::Opening))
    SnapEndToPost(px, py, m, 1);
  f.ed.ex1 = PlanToZoomX(px, zoom);
  f.ed.ey1 = PlanToZoomY(py, zoom);
  m.PlanEditor.RubberAnchorX = sx;
  m.PlanEditor.RubberAnchorY = sy;
  m.PlanEditor.RubberLastX = x;
  m.PlanEditor.RubberLastY = y;
  f.ed.input = PlanInputState{px, py, zoom, m.PlanSheetCode, m.StoreyCount, ShapeOf(t), false};
  m.PlanEditor.DragState = 1;
}

EraseLayer EraseLayerOf(Target t) {
  switch (t) {
    case Target::Post: return EraseLayer::Post;
    case Target::RoomName: return EraseLayer::RoomName;
    case Target::Wall: return EraseLayer::Wall;
    case Target::Opening: return EraseLayer::Opening;
    case Target::GableWall: return EraseLayer::GableWall;
    case Target::Roof: return EraseLayer::RoofRect;
    case Target::Slab: return EraseLayer::SlabRect;
    default: return EraseLayer::LiveLoadRect;
  }
}

void EraseAt(const Input& f, int storey, Target t, int x, int y) {
  ProjectModel& m = f.m;
  // Gable walls and rectangles are hit with the rectangle lattice; inside
  // the plan area both lattices give the same points.
  const bool rect = IsRectangle(t) || t == Target::GableWall;
  int px, py;
  SnapToPlan(m.ZoomPercent, rect, x, y, px, py);
  DeleteEntriesAt(m, EraseLayerOf(t), storey, px, py);
  Repaint(f);
}

// ---- releases ----

void CompleteSegment(const Input& f, const PlanSheet& s, Target t, int x, int y) {
  ProjectModel& m = f.m;
  Dialogs& d = *f.d;
  const SegLayerInfo& info = SegInfo(t);
  const int storey = s.storey, zoom = m.ZoomPercent;
  const PlanInputState& in = f.ed.input;

  int qx = ZoomToPlanX(SnapX(x, zoom), zoom), qy = ZoomToPlanY(SnapY(y, zoom), zoom);
  if (zoom == 100 && info.endAttract[storey - 1]) SnapEndToPost(qx, qy, m, storey);
  f.ed.ex2 = PlanToZoomX(qx, zoom);
  f.ed.ey2 = PlanToZoomY(qy, zoom);

  PlanSegment seg;
  int sub = 1;
  if (std::abs(qx - in.x1) >= std::abs(qy - in.y1)) {
    seg = {std::min(in.x1, qx), in.y1, std::max(in.x1, qx), in.y1};
    if (info.endCode) sub = in.x1 < qx ? 1 : 2;
  } else {
    seg = {in.x1, std::max(in.y1, qy), in.x1, std::min(in.y1, qy)};
    if (info.endCode) sub = in.y1 > qy ? 1 : 2;
  }
  m.PlanEditor.InputX1 = seg.X1;
  m.PlanEditor.InputY1 = seg.Y1;
  m.PlanEditor.InputX2 = seg.X2;
  m.PlanEditor.InputY2 = seg.Y2;

  // The minimum length is measured in pixels of the zoom: one snap step at
  // 100 %, two at 200 %.
  const bool longEnough =
      seg.Horizontal() ? PlanToZoomX(seg.X2, zoom) > PlanToZoomX(seg.X1, zoom) + 15
                       : PlanToZoomY(seg.Y1, zoom) > PlanToZoomY(seg.Y2, zoom) + 15;
  if (!longEnough) {
    const ShortExit e = ShortRelease(t, storey);
    if (!e.staysOpen) m.PlanEditor.DragState = 0;
    if (e.repaint) Repaint(f);
    return;
  }

  // Trial first: the capacity is tested against the count the table would
  // have after the stored segments gave way, and nothing changes unless the
  // new segment is stored.
  SegmentTrial trial = TrialTrim(m, info.layer, storey, seg);
  const int n = trial.Count() + 1;
  const int capacity = SegmentCapacity(info.layer);
  if (n > capacity) {
    ShowLimit(m, d, info.limit->refusal);
    EndInput(f);
    return;
  }
  for (const std::string& msg : trial.messages) d.ShowMessage(msg);
  if (n >= capacity) ShowLimit(m, d, info.limit->warning);
  CommitSegment(m, info.layer, storey, trial,
                TWallRec{seg.X1, seg.Y1, seg.X2, seg.Y2, ListIndex(f, info.kindList) + 1, sub, 0});
  EndInput(f);
}

void CompleteRectangle(const Input& f, const PlanSheet& s, Target t, int x, int y) {
  ProjectModel& m = f.m;
  Dialogs& d = *f.d;
  const int storey = s.storey, zoom = m.ZoomPercent;
  const PlanInputState& in = f.ed.input;

  const int qx = ZoomToPlanX(SnapX(x, zoom, true), zoom), qy = ZoomToPlanY(SnapY(y, zoom, true), zoom);
  f.ed.ex2 = PlanToZoomX(qx, zoom);
  f.ed.ey2 = PlanToZoomY(qy, zoom);
  const PlanBox b{std::min(in.x1, qx), std::max(in.y1, qy), std::max(in.x1, qx), std::min(in.y1, qy)};
  m.PlanEditor.InputX1 = b.Left;
  m.PlanEditor.InputY1 = b.Lower;
  m.PlanEditor.InputX2 = b.Right;
  m.PlanEditor.InputY2 = b.Upper;
  if (PlanToZoomX(b.Right, zoom) < PlanToZoomX(b.Left, zoom) + 15 ||
      PlanToZoomY(b.Lower, zoom) < PlanToZoomY(b.Upper, zoom) + 15) {
    EndInput(f);
    return;
  }

  RectLayer layer;
  int kind = 0, axis = 0;
  const LimitTexts* limit;
  switch (t) {
    case Target::Roof:
      layer = RectLayer::Roof;
      kind = storey == 1 ? rkLight : ListIndex(f, 3) + rkLight;
      limit = &kRoofLimit[storey - 1];
      break;
    case Target::Slab:
      layer = RectLayer::Slab;
      kind = ListIndex(f, 52) + 1;
      axis = ListIndex(f, 53) + 1;
      limit = &kSlabLimit[storey - 1];
      break;
    default:
      layer = RectLayer::LiveLoad;
      kind = ListIndex(f, 58) + 1;
      limit = &kLiveLoadLimit[storey - 1];
      break;
  }

  if (!CheckRectOverlap(m, d, layer, storey, kind, b)) {
    EndInput(f);
    return;
  }
  RectTableRef tab = RectangleTable(m, layer, storey);
  const int n = *tab.count + 1;
  if (n > tab.capacity) {
    ShowLimit(m, d, limit->refusal);
    EndInput(f);
    return;
  }
  if (n >= tab.capacity) {
    if (layer == RectLayer::Slab && storey == 2) {
      // The last slab shows on the plan behind its warning.
      Canvas& c = f.view.canvas;
      c.Pen = TPen{colors::clBlue, 4, PenStyle::InsideFrame, PenMode::Copy};
      c.Brush = TBrush{colors::clBtnFace, BrushStyle::Solid};
      c.Rectangle(PlanToZoomX(b.Left, zoom), PlanToZoomY(b.Lower, zoom), PlanToZoomX(b.Right, zoom),
                  PlanToZoomY(b.Upper, zoom));
      if (f.view.flush) f.view.flush();
      f.ed.input.bandShown = false;  // the fill covers the band
    }
    ShowLimit(m, d, limit->warning);
  }
  TPlanRect& r = tab.rows[n];
  r.X1 = b.Left;
  r.Y1 = b.Lower;
  r.X2 = b.Right;
  r.Y2 = b.Upper;
  r.Kind = kind;
  if (layer == RectLayer::Slab) r.Axis = axis;
  *tab.count = n;
  EndInput(f);
}

// An open input whose sheet, storey count or zoom changed under it (the
// input check reads the storey count while this window stays active) is
// cancelled before the mouse acts, so that nothing completes from a point
// given on another sheet or storey count.
void DropStaleInput(const Input& f) {
  const PlanInputState& in = f.ed.input;
  if (f.m.PlanEditor.DragState != 0 &&
      (in.sheetCode != f.m.PlanSheetCode || in.storeyCount != f.m.StoreyCount || in.zoom != f.m.ZoomPercent))
    CancelPlanInput(f.m, f.view);
}

}  // namespace

void PlanMouseDown(ProjectModel& m, Dialogs& d, const PlanView& view, TMouseButton button, TShiftState,
                   int x, int y) {
  const Input f{m, m.PlanEditor, &d, view};
  if (button == TMouseButton::Middle) {
    ++m.MiddleClickCount;
    return;
  }
  DropStaleInput(f);
  const PlanSheet* s = EditableSheet(m);
  if (!s) return;
  const bool idle = m.PlanEditor.DragState == 0;
  if (button == TMouseButton::Left) {
    const Target t = TargetOf(f, *s, false);
    if (t == Target::Post) AddPost(f, s->storey, x, y);
    else if (t == Target::RoomName) AddRoomName(f, s->storey, x, y);
    else if (IsTwoPoint(t) && idle) StartInput(f, *s, t, x, y);
    return;
  }
  // Right: erase. Gable walls go with either gable tool.
  if (!idle) return;
  const Target t = TargetOf(f, *s, s->kind == SheetKind::Gable);
  if (t != Target::None) EraseAt(f, s->storey, t, x, y);
}

void PlanMouseMove(ProjectModel& m, const PlanView& view, TShiftState, int x, int y) {
  PlanEditorState& ed = m.PlanEditor;
  const Input f{m, ed, nullptr, view};
  DropStaleInput(f);
  if (m.PlanEditor.DragState != 1) return;
  const PlanSheet* s = FindPlanSheet(m.PlanSheetCode);
  if (!s) return;
  const Target t = TargetOf(f, *s, true);
  if (!IsTwoPoint(t)) return;
  DrawRubberBand(view.canvas, ShapeOf(t), m, ed.input.bandShown, x, y);
  if (view.flush) view.flush();
}

void PlanMouseUp(ProjectModel& m, Dialogs& d, const PlanView& view, TMouseButton button, TShiftState,
                 int x, int y) {
  const Input f{m, m.PlanEditor, &d, view};
  view.canvas.Pen.Mode = PenMode::Copy;
  DropStaleInput(f);
  if (button != TMouseButton::Left || m.PlanEditor.DragState != 1) return;
  const PlanSheet* s = EditableSheet(m);
  if (!s) return;
  const Target t = TargetOf(f, *s, false);
  if (!IsTwoPoint(t)) return;
  if (IsRectangle(t)) CompleteRectangle(f, *s, t, x, y);
  else CompleteSegment(f, *s, t, x, y);
}

void CancelPlanInput(ProjectModel& m, const PlanView& view) {
  PlanEditorState& ed = m.PlanEditor;
  if (m.PlanEditor.DragState != 0) {
    Canvas& c = view.canvas;
    EraseRubberBand(c, ed.input.shape, m, ed.input.bandShown);
    c.Pen.Mode = PenMode::Copy;
    if (view.flush) view.flush();
  }
  m.PlanEditor.DragState = 0;
  ed.input.bandShown = false;
}

void PlanInputRepainted(ProjectModel& m) { m.PlanEditor.input.bandShown = false; }

}  // namespace clt
