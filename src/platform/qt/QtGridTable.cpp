#include "platform/qt/QtGridTable.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <tuple>

namespace clt {

namespace {

int Sum(const std::vector<int>& sizes, int from, int to) {
  int s = 0;
  for (int i = std::max(0, from); i < to && i < static_cast<int>(sizes.size()); ++i) s += sizes[i];
  return s;
}

// The last first scrolling index: from it on, the rest fills the room after
// the fixed part. When not even the last one fits, the last one.
int MaxFirst(const std::vector<int>& sizes, int fixed, int extent) {
  const int n = static_cast<int>(sizes.size());
  if (n <= fixed) return fixed;
  const int room = extent - Sum(sizes, 0, fixed);
  int first = n, used = 0;
  while (first > fixed && used + sizes[first - 1] <= room) used += sizes[--first];
  return std::min(first, n - 1);
}

// The first scrolling index that shows `want` whole, moving from `first` as
// little as it can; fixed ones are always shown.
int FirstShowing(const std::vector<int>& sizes, int fixed, int extent, int first, int want) {
  if (want < fixed || want >= static_cast<int>(sizes.size())) return first;
  if (want < first) return want;
  const int room = extent - Sum(sizes, 0, fixed);
  if (Sum(sizes, first, want + 1) <= room) return first;
  int t = want, used = sizes[want];
  while (t > first && used + sizes[t - 1] <= room) used += sizes[--t];
  return t;
}

// Events before which the table must show what its grid holds: it paints,
// or the user acts on it.
bool NeedsCurrentCells(QEvent::Type t) {
  switch (t) {
    case QEvent::Paint:
    case QEvent::Show:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::InputMethod:
    case QEvent::FocusIn:
    case QEvent::ContextMenu:
    case QEvent::ToolTip:
      return true;
    default:
      return false;
  }
}

}  // namespace

void GridTable::MarkStale() {
  if (stale_) return;
  stale_ = true;
  QMetaObject::invokeMethod(this, [this] { BringUpToDate(); }, Qt::QueuedConnection);
}

void GridTable::BringUpToDate() {
  if (!stale_ || refreshing_ || !refresh_) return;
  // Cleared first: a change made while the cells are copied marks them
  // again.
  stale_ = false;
  refreshing_ = true;
  ++refreshes_;
  refresh_();
  refreshing_ = false;
}

bool GridTable::event(QEvent* e) {
  if (NeedsCurrentCells(e->type())) BringUpToDate();
  return QTableWidget::event(e);
}

bool GridTable::viewportEvent(QEvent* e) {
  if (NeedsCurrentCells(e->type())) BringUpToDate();
  return QTableWidget::viewportEvent(e);
}

GridTable::GridTable(QWidget* parent) : QTableWidget(parent) {
  horizontalHeader()->hide();
  verticalHeader()->hide();
  // Rows and columns take the designed sizes, also below the height Qt
  // would give the font's line: the grids are laid out to show every row.
  verticalHeader()->setMinimumSectionSize(1);
  horizontalHeader()->setMinimumSectionSize(1);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
  // Tab leaves the grid for the next control.
  setTabKeyNavigation(false);
}

void GridTable::SetShape(int fixedRows, int fixedCols, const std::vector<int>& rowHeights,
                         const std::vector<int>& colWidths) {
  if (fixedRows == fixedRows_ && fixedCols == fixedCols_ && rowHeights == rowH_ && colWidths == colW_) return;
  ++quiet_;
  // Every row and column at its size, the scrolled-past ones included.
  for (int r = 0; r < rowCount() && r < static_cast<int>(rowHeights.size()); ++r) {
    if (isRowHidden(r)) setRowHidden(r, false);
    if (rowHeight(r) != rowHeights[r]) setRowHeight(r, rowHeights[r]);
  }
  for (int c = 0; c < columnCount() && c < static_cast<int>(colWidths.size()); ++c) {
    if (isColumnHidden(c)) setColumnHidden(c, false);
    if (columnWidth(c) != colWidths[c]) setColumnWidth(c, colWidths[c]);
  }
  --quiet_;
  fixedRows_ = fixedRows;
  fixedCols_ = fixedCols;
  rowH_ = rowHeights;
  colW_ = colWidths;
  ApplyRanges();
}

void GridTable::scrollContentsBy(int, int) {
  // The bars say how many rows and columns are scrolled past; the view
  // itself never moves.
  if (quiet_ > 0) return;
  top_ = verticalScrollBar()->value();
  left_ = horizontalScrollBar()->value();
  ApplyHidden();
}

void GridTable::updateGeometries() {
  ++quiet_;
  QTableWidget::updateGeometries();
  verticalHeader()->setOffset(0);
  horizontalHeader()->setOffset(0);
  --quiet_;
  ApplyRanges();
}

void GridTable::scrollTo(const QModelIndex& index, ScrollHint) {
  if (!index.isValid()) return;
  const int top = FirstShowing(rowH_, fixedRows_, viewport()->height(), TopRow(), index.row());
  const int left = FirstShowing(colW_, fixedCols_, viewport()->width(), LeftCol(), index.column());
  verticalScrollBar()->setValue(top - fixedRows_);
  horizontalScrollBar()->setValue(left - fixedCols_);
}

// Qt's own moves skip hidden rows and columns and stop at the fixed ones,
// which are shown; here the scrolled-past cells are hidden and the fixed
// ones are never the cursor's, so the moves are counted here and scrollTo
// brings the new cell into view, scrolling back when it lies before the
// top row or left column. Page Down and Page Up also scroll the view here.
QModelIndex GridTable::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
  const int rows = rowCount(), cols = columnCount();
  if (rows <= fixedRows_ || cols <= fixedCols_) return {};
  const QModelIndex cur = currentIndex();
  int r = cur.isValid() ? std::max(cur.row(), fixedRows_) : fixedRows_;
  int c = cur.isValid() ? std::max(cur.column(), fixedCols_) : fixedCols_;
  const bool ctrl = modifiers & Qt::ControlModifier;
  switch (action) {
    case MoveUp: --r; break;
    case MoveDown: ++r; break;
    case MoveLeft: --c; break;
    case MoveRight: ++c; break;
    case MovePageUp:
    case MovePageDown: {
      // A page: the view scrolls by the rows it shows whole and the cursor
      // moves as far, each stopping at its end, so the cursor keeps its
      // place on the screen until the view can scroll no further.
      const int page = action == MovePageDown ? PageRows() : -PageRows();
      const int maxTop = MaxFirst(rowH_, fixedRows_, viewport()->height());
      verticalScrollBar()->setValue(std::clamp(TopRow() + page, fixedRows_, maxTop) - fixedRows_);
      r += page;
      break;
    }
    case MoveHome:
      c = fixedCols_;
      if (ctrl) r = fixedRows_;
      break;
    case MoveEnd:
      c = cols - 1;
      if (ctrl) r = rows - 1;
      break;
    default:
      // The focus entering the grid without a cell: the first scrolling one.
      if (cur.isValid()) return cur;
      break;
  }
  return model()->index(std::clamp(r, fixedRows_, rows - 1), std::clamp(c, fixedCols_, cols - 1));
}

int GridTable::PageRows() const {
  const int room = viewport()->height() - Sum(rowH_, 0, fixedRows_);
  int n = 0, used = 0;
  for (int r = TopRow(); r < static_cast<int>(rowH_.size()) && used + rowH_[r] <= room; ++r, ++n) used += rowH_[r];
  return std::max(1, n);
}

// A click or a drag on a fixed cell only focuses the grid: the fixed cells
// are headings, never chosen.
void GridTable::mousePressEvent(QMouseEvent* e) {
  if (!Fixed(indexAt(e->position().toPoint()))) return QTableWidget::mousePressEvent(e);
  setFocus(Qt::MouseFocusReason);
  e->accept();
}

void GridTable::mouseMoveEvent(QMouseEvent* e) {
  if (e->buttons() != Qt::NoButton && Fixed(indexAt(e->position().toPoint()))) return e->accept();
  QTableWidget::mouseMoveEvent(e);
}

void GridTable::mouseDoubleClickEvent(QMouseEvent* e) {
  if (Fixed(indexAt(e->position().toPoint()))) return e->accept();
  QTableWidget::mouseDoubleClickEvent(e);
}

// A notch over the grid is the grid's even at the end of its rows: Qt
// would pass it on and scroll the window around the grid.
void GridTable::wheelEvent(QWheelEvent* e) {
  QTableWidget::wheelEvent(e);
  e->accept();
}

void GridTable::ApplyRanges() {
  const int vmax = std::max(0, MaxFirst(rowH_, fixedRows_, viewport()->height()) - fixedRows_);
  const int hmax = std::max(0, MaxFirst(colW_, fixedCols_, viewport()->width()) - fixedCols_);
  top_ = std::clamp(top_, 0, vmax);
  left_ = std::clamp(left_, 0, hmax);
  ++quiet_;
  for (auto [bar, max, at, count, fixed] :
       {std::tuple{verticalScrollBar(), vmax, top_, static_cast<int>(rowH_.size()), fixedRows_},
        std::tuple{horizontalScrollBar(), hmax, left_, static_cast<int>(colW_.size()), fixedCols_}}) {
    bar->setRange(0, max);
    bar->setSingleStep(1);
    // A page is what shows at the end of the range.
    bar->setPageStep(std::max(1, count - fixed - max));
    bar->setValue(at);
  }
  --quiet_;
  ApplyHidden();
}

void GridTable::ApplyHidden() {
  ++quiet_;
  for (int r = fixedRows_; r < rowCount(); ++r) {
    const bool hide = r < TopRow();
    if (isRowHidden(r) != hide) setRowHidden(r, hide);
  }
  for (int c = fixedCols_; c < columnCount(); ++c) {
    const bool hide = c < LeftCol();
    if (isColumnHidden(c) != hide) setColumnHidden(c, hide);
  }
  --quiet_;
  viewport()->update();
}

}  // namespace clt
