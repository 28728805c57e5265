// The tab bar of a page control, on one row or several (back-end internal).
#pragma once

#include <algorithm>
#include <utility>
#include <vector>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionTab>
#include <QTabBar>
#include <QTabWidget>

namespace clt {

// A tab bar that can put its tabs on several rows: rows fill from the left
// at the tabs' natural widths and are stretched to the full width; the row
// of the current tab lies at the bottom, next to the page. On one row it is
// the plain tab bar.
class RowsTabBar : public QTabBar {
 public:
  using QTabBar::QTabBar;
  void SetMultiLine(bool m) {
    if (m == multiLine_) return;
    multiLine_ = m;
    if (m) {
      setUsesScrollButtons(false);
      setExpanding(false);
      setElideMode(Qt::ElideNone);
    } else {
      setUsesScrollButtons(true);
    }
    updateGeometry();
    update();
  }
  bool MultiLine() const { return multiLine_; }
  QSize sizeHint() const override {
    if (!multiLine_) return QTabBar::sizeHint();
    const int w = parentWidget() ? parentWidget()->width() : width();
    return {w, Rows(w) * RowHeight()};
  }
  QSize minimumSizeHint() const override { return multiLine_ ? sizeHint() : QTabBar::minimumSizeHint(); }

 protected:
  void paintEvent(QPaintEvent* e) override {
    if (!multiLine_) return QTabBar::paintEvent(e);
    QPainter p(this);
    // The selected tab last, so that it lies over its neighbours.
    auto tabs = Layout(width());
    std::stable_partition(tabs.begin(), tabs.end(), [this](auto& t) { return t.first != currentIndex(); });
    for (auto& [i, r] : tabs) {
      QStyleOptionTab opt;
      initStyleOption(&opt, i);
      opt.rect = r;
      opt.position = QStyleOptionTab::Middle;
      // The shape from the style, the caption centred in it: the style's
      // label keeps margins wider than the narrow tabs have.
      style()->drawControl(QStyle::CE_TabBarTabShape, &opt, &p, this);
      p.setPen(palette().color(isTabEnabled(i) ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
      p.drawText(r, Qt::AlignCenter, tabText(i));
    }
  }
  void mousePressEvent(QMouseEvent* e) override {
    if (!multiLine_) return QTabBar::mousePressEvent(e);
    if (e->button() != Qt::LeftButton) return;
    for (auto& [i, r] : Layout(width()))
      if (r.contains(e->position().toPoint()) && isTabEnabled(i)) setCurrentIndex(i);
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    if (!multiLine_) QTabBar::mouseMoveEvent(e);
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    if (!multiLine_) QTabBar::mouseReleaseEvent(e);
  }
  void tabLayoutChange() override {
    QTabBar::tabLayoutChange();
    if (multiLine_) {
      updateGeometry();
      update();
    }
  }
  void resizeEvent(QResizeEvent* e) override {
    QTabBar::resizeEvent(e);
    if (multiLine_) update();
  }

 private:
  int RowHeight() const {
    int h = 0;
    for (int i = 0; i < count(); ++i)
      if (isTabVisible(i)) h = std::max(h, QTabBar::tabSizeHint(i).height());
    return std::max(h, fontMetrics().height() + 6);
  }
  // Visible tabs split into rows that fit the width, in tab order.
  std::vector<std::vector<std::pair<int, int>>> Split(int width) const {
    std::vector<std::vector<std::pair<int, int>>> rows(1);
    int used = 0;
    for (int i = 0; i < count(); ++i) {
      if (!isTabVisible(i)) continue;
      const int w = TabWidth(i);
      if (!rows.back().empty() && used + w > width) {
        rows.emplace_back();
        used = 0;
      }
      rows.back().push_back({i, w});
      used += w;
    }
    return rows;
  }
  // A tab as wide as its caption with the platform's narrow margins, not
  // the style's wide ones: the designed rows hold as many tabs as designed.
  int TabWidth(int i) const {
    return std::min(QTabBar::tabSizeHint(i).width(), fontMetrics().horizontalAdvance(tabText(i)) + 12);
  }
  int Rows(int width) const { return static_cast<int>(Split(width).size()); }
  std::vector<std::pair<int, QRect>> Layout(int width) const {
    auto rows = Split(width);
    // The current tab's row goes to the bottom.
    auto cur = std::find_if(rows.begin(), rows.end(), [this](auto& row) {
      return std::any_of(row.begin(), row.end(), [this](auto& t) { return t.first == currentIndex(); });
    });
    if (cur != rows.end()) std::rotate(cur, cur + 1, rows.end());
    const int h = RowHeight();
    std::vector<std::pair<int, QRect>> out;
    for (size_t r = 0; r < rows.size(); ++r) {
      int natural = 0;
      for (auto& t : rows[r]) natural += t.second;
      int x = 0, extra = rows.size() > 1 ? std::max(0, width - natural) : 0;
      for (size_t k = 0; k < rows[r].size(); ++k) {
        // Spread what is left of the width over the row's tabs.
        const int n = static_cast<int>(rows[r].size());
        const int add = extra / n + (static_cast<int>(k) < extra % n ? 1 : 0);
        const int w = rows[r][k].second + add;
        out.push_back({rows[r][k].first, QRect(x, static_cast<int>(r) * h, w, h)});
        x += w;
      }
    }
    return out;
  }
  bool multiLine_ = false;
};

// A tab widget whose tab bar can hold several rows.
class PageTabs : public QTabWidget {
 public:
  explicit PageTabs(QWidget* parent) : QTabWidget(parent), bar_(new RowsTabBar(this)) { setTabBar(bar_); }
  RowsTabBar* Bar() const { return bar_; }

 private:
  RowsTabBar* bar_;
};

}  // namespace clt
