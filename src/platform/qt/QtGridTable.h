// The table widget of a string grid: its fixed rows and columns stay in
// place while the cells after them scroll by whole rows and columns; the
// cursor moves over the scrolling cells only.
#pragma once

#include <QTableWidget>
#include <functional>
#include <vector>

namespace clt {

// Scrolling hides the rows (columns) between the fixed ones and the grid's
// top row (left column), so the table draws the fixed cells and then the
// cells from the top row on, in one view with one look and one selection.
// The scroll bars count rows and columns past the fixed ones.
class GridTable : public QTableWidget {
 public:
  explicit GridTable(QWidget* parent);

  // The designed shape: the fixed counts and every row's height and
  // column's width (as many as the table has rows and columns).
  void SetShape(int fixedRows, int fixedCols, const std::vector<int>& rowHeights,
                const std::vector<int>& colWidths);
  // The first scrolling row and column shown.
  int TopRow() const { return fixedRows_ + top_; }
  int LeftCol() const { return fixedCols_ + left_; }

  // The cells follow their grid lazily: a change only marks them stale, and
  // `refresh` brings them up to date once, on the next turn of the event
  // loop or sooner, before the table paints, takes input or is read.
  void SetRefresh(std::function<void()> refresh) { refresh_ = std::move(refresh); }
  void MarkStale();
  void BringUpToDate();
  // How often the cells were brought up to date (each time from the whole grid).
  int Refreshes() const { return refreshes_; }

 protected:
  bool event(QEvent* e) override;
  bool viewportEvent(QEvent* e) override;
  void scrollContentsBy(int dx, int dy) override;
  void updateGeometries() override;
  void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;

 private:
  void ApplyRanges();
  void ApplyHidden();
  bool Fixed(const QModelIndex& i) const { return i.isValid() && (i.row() < fixedRows_ || i.column() < fixedCols_); }
  // Scrolling rows shown whole from the top row on: a page.
  int PageRows() const;
  std::vector<int> rowH_, colW_;
  int fixedRows_ = 0, fixedCols_ = 0;
  int top_ = 0, left_ = 0;  // rows and columns scrolled past
  int quiet_ = 0;           // above zero while the bars move by this code
  std::function<void()> refresh_;
  bool stale_ = false, refreshing_ = false;
  int refreshes_ = 0;
};

}  // namespace clt
