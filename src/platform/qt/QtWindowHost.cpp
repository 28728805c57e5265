#include <algorithm>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QFontInfo>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <qdrawutil.h>

#include "platform/Guarded.h"
#include "platform/qt/QtCanvas.h"
#include "platform/qt/QtGridTable.h"
#include "platform/qt/QtPlatform.h"

namespace clt {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Labels show '&' as the platform does: "&&" is one ampersand, a single one
// marks the accelerator and is not drawn.
QString StripAccel(const std::string& s) {
  QString in = Q(s), out;
  for (int i = 0; i < in.size(); ++i) {
    if (in[i] == QChar('&') && i + 1 < in.size()) {
      ++i;
      out += in[i];
    } else if (in[i] != QChar('&')) {
      out += in[i];
    }
  }
  return out;
}

TShiftState ShiftOf(Qt::KeyboardModifiers m, Qt::MouseButtons b) {
  TShiftState s;
  s.Shift = m & Qt::ShiftModifier;
  s.Ctrl = m & Qt::ControlModifier;
  s.Alt = m & Qt::AltModifier;
  s.Left = b & Qt::LeftButton;
  s.Right = b & Qt::RightButton;
  s.Middle = b & Qt::MiddleButton;
  return s;
}

std::optional<TMouseButton> ButtonOf(Qt::MouseButton b) {
  switch (b) {
    case Qt::LeftButton: return TMouseButton::Left;
    case Qt::RightButton: return TMouseButton::Right;
    case Qt::MiddleButton: return TMouseButton::Middle;
    default: return std::nullopt;
  }
}

std::vector<std::string> SplitLines(const QString& text) {
  std::vector<std::string> lines;
  QStringList parts = text.split(QChar('\n'));
  if (!parts.isEmpty() && parts.back().isEmpty()) parts.pop_back();
  for (auto& p : parts) lines.push_back(p.toStdString());
  return lines;
}

// The character a key press hands to OnKeyPress: Enter as 13, Backspace
// 8, Escape 27, else the typed ASCII character. Other keys (arrows,
// function keys) and characters beyond ASCII do not pass through it.
std::optional<char> KeyCharOf(const QKeyEvent& e) {
  switch (e.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return char(13);
    case Qt::Key_Backspace: return char(8);
    case Qt::Key_Escape: return char(27);
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return std::nullopt;  // moves the focus instead
    default: break;
  }
  const QString t = e.text();
  if (t.size() == 1 && t[0].unicode() > 0 && t[0].unicode() < 128) return char(t[0].unicode());
  return std::nullopt;
}

// Character position (code points) to a QString index (UTF-16 units).
int Utf16Index(const QString& s, int chars) {
  int i = 0;
  for (int n = 0; n < chars && i < s.size(); ++n)
    i += (s[i].isHighSurrogate() && i + 1 < s.size()) ? 2 : 1;
  return i;
}

// A speed button reports the mouse press before and the release after its
// click, as the platform does: down, then on release click and up.
class SpeedButtonWidget : public QToolButton {
 public:
  using UserFn = std::function<void(const std::function<void()>&)>;
  SpeedButtonWidget(TSpeedButton& s, UserFn user, QWidget* parent)
      : QToolButton(parent), s_(s), user_(std::move(user)) {}
  void Detach() { detached_ = true; }

 protected:
  void mousePressEvent(QMouseEvent* e) override {
    Fire(*e, true);
    QToolButton::mousePressEvent(e);
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    QPointer<SpeedButtonWidget> self(this);
    QToolButton::mouseReleaseEvent(e);  // the click, when it is one
    if (self) Fire(*e, false);
  }

 private:
  void Fire(const QMouseEvent& e, bool down) {
    auto b = ButtonOf(e.button());
    if (!b || detached_) return;
    TShiftState st = ShiftOf(e.modifiers(), e.buttons());
    QPoint pt = e.position().toPoint();
    TSpeedButton* s = &s_;
    user_([s, b, st, pt, down] {
      auto& handler = down ? s->OnMouseDown : s->OnMouseUp;
      if (handler) handler(*b, st, pt.x(), pt.y());
    });
  }
  TSpeedButton& s_;
  UserFn user_;
  bool detached_ = false;
};

// A label. The designed faces advance by whole pixels; the substitute
// face's fractional advances can make a wrapped line that fits the designed
// width overrun it by a fraction of a pixel, which would push its last
// character onto the next line (the input check's note breaks "ボタン" so).
// A wrapped text is laid out with that pixel to spare.
class LabelWidget : public QLabel {
 public:
  using QLabel::QLabel;
  int heightForWidth(int w) const override {
    if (!wordWrap()) return QLabel::heightForWidth(w);
    const QMargins m = contentsMargins();
    const int inner = w - m.left() - m.right() + kSpare;
    return fontMetrics().boundingRect(QRect(0, 0, inner, 1 << 20), kFlags, text()).height() + m.top() + m.bottom();
  }

 protected:
  void paintEvent(QPaintEvent* e) override {
    if (!wordWrap()) return QLabel::paintEvent(e);
    QPainter p(this);
    style()->drawItemText(&p, contentsRect().adjusted(0, 0, kSpare, 0), kFlags, palette(), isEnabled(), text(),
                          foregroundRole());
  }

 private:
  static constexpr int kSpare = 1;
  static constexpr int kFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
};

// A panel: its outer and inner bevels, one pixel each, and its caption
// centred.
class PanelFrame : public QFrame {
 public:
  PanelFrame(TPanel& p, QWidget* parent) : QFrame(parent), panel_(p) { setFrameStyle(QFrame::NoFrame); }

 protected:
  void paintEvent(QPaintEvent* e) override {
    QFrame::paintEvent(e);
    QPainter p(this);
    QRect r = rect();
    for (TBevelCut cut : {panel_.BevelOuter(), panel_.BevelInner()}) {
      if (cut == TBevelCut::bvNone) continue;
      qDrawShadePanel(&p, r, palette(), cut == TBevelCut::bvLowered, 1);
      r.adjust(1, 1, -1, -1);
    }
    if (panel_.Caption().empty()) return;
    p.setPen(ToQColor(panel_.Font().Color));
    p.drawText(rect(), Qt::AlignCenter, StripAccel(panel_.Caption()));
  }

 private:
  TPanel& panel_;
};

// Rows of a fixed height when the list gives one, else the font's. The
// designed heights fit the designed Gothic face, whose line is as high as its
// pixel size; a Japanese face draws inside that em even where its line is
// taller, so a row is never made lower than the em, or the texts of
// neighbouring rows would overlap.
class ItemHeightDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  int height = 0;
  QSize sizeHint(const QStyleOptionViewItem& o, const QModelIndex& i) const override {
    QSize s = QStyledItemDelegate::sizeHint(o, i);
    if (height > 0) s.setHeight(std::max(height, QFontInfo(o.font).pixelSize()));
    return s;
  }
};

void SyncItemHeight(const TListBox& lb, QListWidget* l) {
  auto* d = static_cast<ItemHeightDelegate*>(l->itemDelegate());
  if (d->height == lb.ItemHeight()) return;
  d->height = lb.ItemHeight();
  if (l->count() > 0) emit d->sizeHintChanged(l->model()->index(0, 0));
}

// A list that only a click or a key selects in. Qt makes the first row
// current when focus enters a list with none (by the tab key or a page
// change), which would run the click handler as if the user had chosen it.
class ListWidget : public QListWidget {
 public:
  using QListWidget::QListWidget;

 protected:
  void focusInEvent(QFocusEvent* e) override {
    const bool hadCurrent = currentIndex().isValid();
    {
      const QSignalBlocker quiet(selectionModel());
      QListWidget::focusInEvent(e);
      if (!hadCurrent && currentIndex().isValid())
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    }
    viewport()->update();
  }
};

QListWidget* NewListWidget(QWidget* parent) {
  auto* l = new ListWidget(parent);
  l->setItemDelegate(new ItemHeightDelegate(l));
  return l;
}

// Brings the rows of a list or check-list widget in step with the model's
// items, keeping the widget's rows when the texts are the same.
void SyncItems(const TListBox& lb, QListWidget* l) {
  QStringList want;
  for (auto& s : lb.Items()) want << Q(s);
  bool same = l->count() == want.size();
  for (int i = 0; same && i < want.size(); ++i) same = l->item(i)->text() == want[i];
  if (!same) {
    l->clear();
    l->addItems(want);
  }
  SyncItemHeight(lb, l);
}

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

// Title-bar buttons of a window from the form's border icons.
Qt::WindowFlags IconFlags(const TBorderIcons& ic) {
  Qt::WindowFlags f = Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  if (ic.SystemMenu) f |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if (ic.Minimize) f |= Qt::WindowMinimizeButtonHint;
  if (ic.Maximize) f |= Qt::WindowMaximizeButtonHint;
  return f;
}

}  // namespace

// One control's widget and how to bring it in step with the model.
struct Binding {
  TControl* control = nullptr;
  QWidget* widget = nullptr;     // the control's own widget
  QWidget* container = nullptr;  // where its children go
  bool managedGeometry = false;  // tab pages: placed by the tab widget
  std::function<QRect()> geometry;  // where the widget sizes itself (labels)
  bool inSync = false;
  std::function<void()> sync;    // the kind-specific part
};

// A paint box: a retained image the model's canvas draws on, shown as is.
class PaintBoxWidget : public QWidget {
 public:
  PaintBoxWidget(QtWindowHost& host, TPaintBox& box, QWidget* parent)
      : QWidget(parent), host_(host), box_(box), canvas_(&image_) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    box_.AttachCanvas(&canvas_);
    box_.ViewUpdate = [this] { update(); };
    box_.ViewBeginPaint = [this] {
      dirty_ = false;
      image_.fill(ToQColor(box_.Color()));
      canvas_.BeginBatch();
    };
    box_.ViewEndPaint = [this] { canvas_.EndBatch(); };
    EnsureImage();
  }
  void Detach(bool modelAlive) {
    if (modelAlive && !detached_) {
      box_.AttachCanvas(nullptr);
      box_.ViewUpdate = nullptr;
      box_.ViewBeginPaint = nullptr;
      box_.ViewEndPaint = nullptr;
    }
    detached_ = true;
  }
  // Keeps the image at the box's size; a new image is painted on next show.
  void EnsureImage() {
    QSize want(std::max(1, box_.Width()), std::max(1, box_.Height()));
    if (image_.size() == want) return;
    canvas_.SetImage(nullptr);
    image_ = QImage(want, QImage::Format_RGB32);
    image_.setDotsPerMeterX(3780);  // 96 dpi: font points as on screen
    image_.setDotsPerMeterY(3780);
    image_.fill(ToQColor(box_.Color()));
    canvas_.SetImage(&image_);
    dirty_ = true;
    update();
  }
  QImage& Image() { return image_; }
  // The window came to the front: its boxes draw again from the model at
  // their next paint, as an uncovered window does (the model may have
  // changed meanwhile, e.g. a new project).
  void Expose() {
    dirty_ = true;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    if (dirty_ && !detached_) {
      dirty_ = false;
      host_.Guard([this] { box_.Repaint(); });
    }
    QPainter p(this);
    p.drawImage(0, 0, image_);
  }
  void mousePressEvent(QMouseEvent* e) override {
    auto b = ButtonOf(e->button());
    if (!b || detached_) return;
    TShiftState s = ShiftOf(e->modifiers(), e->buttons());
    QPoint pt = e->position().toPoint();
    host_.Guard([&] {
      if (box_.OnMouseDown) box_.OnMouseDown(*b, s, pt.x(), pt.y());
    });
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    if (detached_) return;
    TShiftState s = ShiftOf(e->modifiers(), e->buttons());
    QPoint pt = e->position().toPoint();
    host_.Guard([&] {
      if (box_.OnMouseMove) box_.OnMouseMove(s, pt.x(), pt.y());
    });
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    auto b = ButtonOf(e->button());
    if (!b || detached_) return;
    TShiftState s = ShiftOf(e->modifiers(), e->buttons());
    QPoint pt = e->position().toPoint();
    host_.Guard([&] {
      if (box_.OnMouseUp) box_.OnMouseUp(*b, s, pt.x(), pt.y());
    });
  }

 private:
  QtWindowHost& host_;
  TPaintBox& box_;
  QImage image_;
  QtCanvas canvas_;
  bool dirty_ = true;
  bool detached_ = false;
};

// A top-level form: closing or Escape goes through the form's Close, so a
// modal run ends with Cancel and a modeless one hides.
class FormDialog : public QDialog {
 public:
  FormDialog(QtWindowHost& host, TForm& form, QWidget* parent, Qt::WindowFlags flags)
      : QDialog(parent, flags), host_(host), form_(form) {}
  void reject() override { host_.Guard([this] { form_.Close(); }); }
  // Enter and Esc that the focused widget left: the form's default and
  // cancel buttons first. Returns whether a button took the key.
  std::function<bool(char)> dialogKey;

 protected:
  void closeEvent(QCloseEvent* e) override {
    e->ignore();
    reject();
  }
  void keyPressEvent(QKeyEvent* e) override {
    const int k = e->key();
    const bool plain = (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (plain && dialogKey && (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Escape)) {
      if (dialogKey(k == Qt::Key_Escape ? char(27) : char(13))) {
        e->accept();
        return;
      }
    }
    QDialog::keyPressEvent(e);
  }

 private:
  QtWindowHost& host_;
  TForm& form_;
};

class QtFormView : public QObject {
 public:
  QtFormView(QtWindowHost& host, TForm& form) : host_(host), form_(form) {}
  ~QtFormView() override;

  QtWindowHost& host_;
  TForm& form_;
  QWidget* window = nullptr;      // main window, sub-window or dialog
  QMdiSubWindow* sub = nullptr;
  QDialog* dialog = nullptr;
  QWidget* client = nullptr;      // parent of the form's own controls
  bool modalRunning = false;
  bool modelAlive = true;
  bool keyReplay_ = false;  // a key the handler replaced goes to the widget as is
  Qt::WindowFlags appliedFlags;  // the title-bar buttons last given to the window
  bool placed = false;           // shown once: the user's place stands from then on
  std::map<const TControl*, std::unique_ptr<Binding>> bindings;
  std::map<QObject*, Binding*> byObject;  // widgets that report focus/scroll events
  std::map<const TMenuItem*, QAction*> actions;

  void Build();
  void BuildMenu(QMenuBar* bar);
  Qt::WindowFlags WindowFlags() const;
  bool DialogKey(char key);
  void ApplyTabOrder();
  void SyncWindow();
  void SyncFrameTitle();
  void SyncState();
  // A window of its own opens first at its designed place.
  void PlaceFirstTime();
  // An MDI child's surface is as large as its shown controls reach: the
  // window scrolls it when smaller.
  void SyncExtent();
  void Sync(Binding& b);
  void Focus(Binding& b);
  void Detach();

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void BuildControl(TControl& c);
  bool BuildContainer(TControl& c, Binding* bp, QWidget* parent);
  bool BuildPaintBox(TControl& c, Binding* bp, QWidget* parent);
  bool BuildGrid(TControl& c, Binding* bp, QWidget* parent);
  bool BuildList(TControl& c, Binding* bp, QWidget* parent);
  bool BuildTextField(TControl& c, Binding* bp, QWidget* parent);
  bool BuildButton(TControl& c, Binding* bp, QWidget* parent);
  bool BuildLabel(TControl& c, Binding* bp, QWidget* parent);
  QWidget* ContainerFor(TWinControl* p);
  void AddMenuItems(QMenu* menu, TMenuItem& item);
  void User(Binding* b, const std::function<void()>& fn) {
    if (host_.syncing_ > 0) return;
    host_.Guard(fn);
    if (b && modelAlive) Sync(*b);
    // Whatever the handler did to the MDI children, in whatever order, the
    // screen ends up showing the forms' states. While the user is changing
    // a child (a focus change in the middle of it lands here) the area is
    // left to finish first.
    if (host_.UserGesture())
      host_.ReconcileMdiLater();
    else
      host_.ReconcileMdi();
  }
};

QtFormView::~QtFormView() {
  Detach();
  ++host_.syncing_;
  if (sub) {
    delete sub;
  } else if (window && window != host_.main_) {
    delete window;
  }
  --host_.syncing_;
}

void QtFormView::Detach() {
  for (auto& [c, b] : bindings) {
    if (auto* pb = dynamic_cast<PaintBoxWidget*>(b->widget)) pb->Detach(modelAlive);
    if (auto* sb = dynamic_cast<SpeedButtonWidget*>(b->widget)) sb->Detach();
  }
  if (modelAlive) {
    form_.ViewChanged = nullptr;
    for (auto& [c, b] : bindings) {
      const_cast<TControl*>(c)->ViewChanged = nullptr;
      const_cast<TControl*>(c)->FocusRequested = nullptr;
    }
    if (form_.Host() == &host_) form_.SetHost(nullptr);
  }
  modelAlive = false;
}

QWidget* QtFormView::ContainerFor(TWinControl* p) {
  if (!p || p == &form_) return client;
  auto it = bindings.find(p);
  if (it == bindings.end()) return client;
  return it->second->container ? it->second->container : it->second->widget;
}

void QtFormView::Sync(Binding& b) {
  if (b.inSync || !modelAlive) return;
  b.inSync = true;
  ++host_.syncing_;
  TControl& c = *b.control;
  QWidget* w = b.widget;
  if (!b.managedGeometry) {
    QRect r(c.Left(), c.Top(), std::max(0, c.Width()), std::max(0, c.Height()));
    if (!b.geometry && w->geometry() != r) w->setGeometry(r);
    if (w->isHidden() == c.Visible()) w->setVisible(c.Visible());
  }
  if (w->isEnabled() != c.Enabled()) w->setEnabled(c.Enabled());
  QFont f = ToQFont(c.Font());
  if (w->font() != f) w->setFont(f);
  QPalette pal = w->palette();
  // The font colour goes to the active and inactive groups only: the
  // disabled group keeps the platform's grey, so a disabled control looks
  // disabled whatever its font colour.
  for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive})
    for (QPalette::ColorRole r : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
      pal.setColor(g, r, ToQColor(c.Font().Color));
  if (c.HasColor()) {
    pal.setColor(QPalette::Window, ToQColor(c.Color()));
    pal.setColor(QPalette::Base, ToQColor(c.Color()));
    pal.setColor(QPalette::Button, ToQColor(c.Color()));
    // The platform's light grey vanishes on a silver ground (the disabled
    // floor areas): there a disabled control greys its text darker, as the
    // system's grey text does.
    const int ground = ToQColor(c.Color()).lightness();
    for (QPalette::ColorRole r : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
      const QColor grey = QApplication::palette(w).color(QPalette::Disabled, r);
      pal.setColor(QPalette::Disabled, r, std::abs(grey.lightness() - ground) < 32 ? QColor(109, 109, 109) : grey);
    }
  }
  if (pal != w->palette()) w->setPalette(pal);
  if (c.HasColor() && !w->autoFillBackground()) w->setAutoFillBackground(true);
  if (b.sync) b.sync();
  if (b.geometry && !b.managedGeometry) {
    // After the kind's own part: the size follows the text and the font.
    QRect r = b.geometry();
    if (w->geometry() != r) w->setGeometry(r);
  }
  --host_.syncing_;
  b.inSync = false;
  if (c.Parent() == &form_) SyncExtent();
  // A scroll box grows with its controls.
  if (auto* sb = dynamic_cast<TScrollBox*>(c.Parent())) {
    auto it = bindings.find(sb);
    if (it != bindings.end()) Sync(*it->second);
  }
}

void QtFormView::SyncExtent() {
  if (!sub || !modelAlive) return;
  QSize extent(0, 0);
  for (TControl* c : form_.Children())
    if (c->Visible()) extent = extent.expandedTo(QSize(c->Left() + c->Width(), c->Top() + c->Height()));
  if (client->minimumSize() != extent) client->setMinimumSize(extent);
}

// Tab pages, page controls, scroll boxes and panels: widgets that hold others.
bool QtFormView::BuildContainer(TControl& c, Binding* bp, QWidget* parent) {
  if (auto* sheet = dynamic_cast<TTabSheet*>(&c)) {
    auto* tabs = qobject_cast<QTabWidget*>(parent);
    auto* page = new QWidget;
    page->setAutoFillBackground(false);
    bp->widget = bp->container = page;
    bp->managedGeometry = true;
    if (tabs) {
      tabs->addTab(page, Q(sheet->Caption()));
      bp->sync = [sheet, tabs, page] {
        int i = tabs->indexOf(page);
        if (i < 0) return;
        if (tabs->tabText(i) != Q(sheet->Caption())) tabs->setTabText(i, Q(sheet->Caption()));
        // A hidden tab keeps its page: the model still counts it.
        if (tabs->isTabVisible(i) != sheet->TabVisible()) tabs->setTabVisible(i, sheet->TabVisible());
      };
    } else {
      page->setParent(parent);
      bp->managedGeometry = false;
    }
    return true;
  }
  if (auto* pc = dynamic_cast<TPageControl*>(&c)) {
    auto* tabs = new PageTabs(parent);
    bp->widget = bp->container = tabs;
    QObject::connect(tabs, &QTabWidget::currentChanged, tabs, [this, bp, pc](int i) {
      if (i != pc->ActivePageIndex()) User(bp, [pc, i] { pc->UserSelectPage(i); });
    });
    bp->sync = [pc, tabs] {
      if (tabs->Bar()->MultiLine() != pc->MultiLine()) tabs->Bar()->SetMultiLine(pc->MultiLine());
      int i = pc->ActivePageIndex();
      if (i >= 0 && i < tabs->count() && tabs->currentIndex() != i) tabs->setCurrentIndex(i);
    };
    return true;
  }
  if (auto* sb = dynamic_cast<TScrollBox*>(&c)) {
    auto* area = new QScrollArea(parent);
    auto* content = new QWidget;
    area->setWidgetResizable(false);
    area->setWidget(content);
    bp->widget = area;
    bp->container = content;
    area->viewport()->installEventFilter(this);
    content->installEventFilter(this);
    byObject[area->viewport()] = bp;
    byObject[content] = bp;
    QObject::connect(area->horizontalScrollBar(), &QScrollBar::valueChanged, area, [this, bp, sb](int v) {
      if (v != sb->HorzScrollBar().Position) User(bp, [sb, v] { sb->SetHorzPosition(v); });
    });
    QObject::connect(area->verticalScrollBar(), &QScrollBar::valueChanged, area, [this, bp, sb](int v) {
      if (v != sb->VertScrollBar().Position) User(bp, [sb, v] { sb->SetVertPosition(v); });
    });
    bp->sync = [sb, area, content] {
      QSize want(sb->HorzExtent(), sb->VertExtent());
      if (content->size() != want) content->resize(want);
      QSize vp = area->maximumViewportSize();
      // Scroll bars take room from the viewport when they are needed.
      int vw = vp.width() - (want.height() > vp.height() ? area->verticalScrollBar()->sizeHint().width() : 0);
      int vh = vp.height() - (want.width() > vp.width() ? area->horizontalScrollBar()->sizeHint().height() : 0);
      area->horizontalScrollBar()->setRange(0, std::max(0, want.width() - vw));
      area->verticalScrollBar()->setRange(0, std::max(0, want.height() - vh));
      area->horizontalScrollBar()->setValue(sb->HorzScrollBar().Position);
      area->verticalScrollBar()->setValue(sb->VertScrollBar().Position);
    };
    return true;
  }
  if (auto* panel = dynamic_cast<TPanel*>(&c)) {
    auto* f = new PanelFrame(*panel, parent);
    bp->widget = bp->container = f;
    bp->sync = [f] { f->update(); };
    return true;
  }
  return false;
}

// Paint boxes: a retained image the model's canvas draws on.
bool QtFormView::BuildPaintBox(TControl& c, Binding* bp, QWidget* parent) {
  if (auto* pb = dynamic_cast<TPaintBox*>(&c)) {
    auto* w = new PaintBoxWidget(host_, *pb, parent);
    bp->widget = w;
    bp->sync = [w] { w->EnsureImage(); };
    return true;
  }
  return false;
}

// String grids: the bound grid's cells, sizes and colours; its fixed rows
// and columns stay in place when it scrolls.
bool QtFormView::BuildGrid(TControl& c, Binding* bp, QWidget* parent) {
  if (auto* grid = dynamic_cast<TStringGridControl*>(&c)) {
    auto* t = new GridTable(parent);
    bp->widget = t;
    bp->sync = [gc = grid, t] {
      const StringGrid* grid = &gc->Grid();
      if (t->columnCount() != grid->ColCount()) t->setColumnCount(grid->ColCount());
      if (t->rowCount() != grid->RowCount()) t->setRowCount(grid->RowCount());
      std::vector<int> heights, widths;
      for (int row = 0; row < grid->RowCount(); ++row) heights.push_back(grid->RowHeight(row));
      for (int col = 0; col < grid->ColCount(); ++col) widths.push_back(grid->ColWidth(col));
      t->SetShape(grid->FixedRows, grid->FixedCols, heights, widths);
      for (int row = 0; row < grid->RowCount(); ++row) {
        for (int col = 0; col < grid->ColCount(); ++col) {
          QTableWidgetItem* it = t->item(row, col);
          if (!it) {
            it = new QTableWidgetItem;
            t->setItem(row, col, it);
          }
          QString text = Q(grid->Cell(col, row));
          if (it->text() != text) it->setText(text);
          bool fixed = col < grid->FixedCols || row < grid->FixedRows;
          TColor bg = grid->HasCellColor(col, row) ? grid->CellColor(col, row)
                      : fixed                       ? colors::clBtnFace
                                                    : colors::clWhite;
          if (it->background().color() != ToQColor(bg)) it->setBackground(ToQColor(bg));
        }
      }
    };
    return true;
  }
  return false;
}

// List and check-list boxes.
bool QtFormView::BuildList(TControl& c, Binding* bp, QWidget* parent) {
  if (auto* clb = dynamic_cast<TCheckListBox*>(&c)) {
    auto* l = NewListWidget(parent);
    bp->widget = l;
    QObject::connect(l, &QListWidget::itemChanged, l, [this, bp, clb, l](QListWidgetItem* it) {
      int i = l->row(it);
      if ((it->checkState() == Qt::Checked) != clb->Checked(i)) User(bp, [clb, i] { clb->UserToggle(i); });
    });
    QObject::connect(l, &QListWidget::currentRowChanged, l, [this, bp, clb](int i) {
      if (i != clb->ItemIndex()) User(bp, [clb, i] { clb->UserSelect(i); });
    });
    bp->sync = [clb, l] {
      SyncItems(*clb, l);
      for (int i = 0; i < l->count(); ++i) {
        QListWidgetItem* it = l->item(i);
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        Qt::CheckState st = clb->Checked(i) ? Qt::Checked : Qt::Unchecked;
        if (it->checkState() != st || !it->data(Qt::CheckStateRole).isValid()) it->setCheckState(st);
      }
      if (l->currentRow() != clb->ItemIndex()) l->setCurrentRow(clb->ItemIndex());
    };
    return true;
  }
  if (auto* lb = dynamic_cast<TListBox*>(&c)) {
    auto* l = NewListWidget(parent);
    bp->widget = l;
    // A click fires OnClick even on the chosen item; a keyboard move too.
    auto pressed = std::make_shared<int>(-1);
    QObject::connect(l, &QListWidget::currentRowChanged, l, [this, bp, lb, pressed](int i) {
      if (i == lb->ItemIndex()) return;
      if (QApplication::mouseButtons() != Qt::NoButton) *pressed = i;
      User(bp, [lb, i] { lb->UserSelect(i); });
    });
    QObject::connect(l, &QListWidget::itemClicked, l, [this, bp, lb, l, pressed](QListWidgetItem* it) {
      int i = l->row(it);
      if (*pressed == i) {
        *pressed = -1;
        return;
      }
      *pressed = -1;
      User(bp, [lb, i] { lb->UserSelect(i); });
    });
    bp->sync = [lb, l] {
      SyncItems(*lb, l);
      if (l->currentRow() != lb->ItemIndex()) l->setCurrentRow(lb->ItemIndex());
    };
    return true;
  }
  return false;
}

// Combo boxes, edits and memos.
bool QtFormView::BuildTextField(TControl& c, Binding* bp, QWidget* parent) {
  if (auto* cb = dynamic_cast<TComboBox*>(&c)) {
    auto* box = new QComboBox(parent);
    bp->widget = box;
    QObject::connect(box, &QComboBox::activated, box, [this, bp, cb](int i) {
      User(bp, [cb, i] { cb->UserSelect(i); });
    });
    auto connected = std::make_shared<QLineEdit*>(nullptr);
    bp->sync = [this, bp, cb, box, connected] {
      bool editable = cb->Style != TComboBoxStyle::DropDownList;
      if (box->isEditable() != editable) box->setEditable(editable);
      if (editable && box->lineEdit() && *connected != box->lineEdit()) {
        *connected = box->lineEdit();
        box->setCompleter(nullptr);
        box->setInsertPolicy(QComboBox::NoInsert);
        QObject::connect(box->lineEdit(), &QLineEdit::textEdited, box, [this, bp, cb](const QString& t) {
          User(bp, [cb, t] { cb->UserType(t.toStdString()); });
        });
      }
      QStringList want;
      for (auto& s : cb->Items()) want << Q(s);
      bool same = box->count() == want.size();
      for (int i = 0; same && i < want.size(); ++i) same = box->itemText(i) == want[i];
      if (!same) {
        box->clear();
        box->addItems(want);
      }
      if (box->currentIndex() != cb->ItemIndex()) box->setCurrentIndex(cb->ItemIndex());
      if (editable && box->currentText() != Q(cb->Text())) box->setEditText(Q(cb->Text()));
    };
    return true;
  }
  if (auto* edit = dynamic_cast<TEdit*>(&c)) {
    auto* e = new QLineEdit(parent);
    bp->widget = e;
    e->installEventFilter(this);
    byObject[e] = bp;
    QObject::connect(e, &QLineEdit::textEdited, e, [this, bp, edit](const QString& t) {
      User(bp, [edit, t] { edit->UserSetText(t.toStdString()); });
    });
    bp->sync = [edit, e] {
      if (e->text() != Q(edit->Text())) e->setText(Q(edit->Text()));
      if (e->isReadOnly() != edit->ReadOnly()) e->setReadOnly(edit->ReadOnly());
    };
    return true;
  }
  if (auto* memo = dynamic_cast<TMemo*>(&c)) {
    auto* e = new QPlainTextEdit(parent);
    e->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    bp->widget = e;
    QObject::connect(e, &QPlainTextEdit::textChanged, e, [this, bp, memo, e] {
      std::string text = e->toPlainText().toStdString();
      User(bp, [memo, text] { memo->UserSetText(text); });
    });
    bp->sync = [memo, e] {
      if (SplitLines(e->toPlainText()) != memo->Lines()) {
        QStringList l;
        for (auto& s : memo->Lines()) l << Q(s);
        e->setPlainText(l.join(QChar('\n')));
      }
      if (e->isReadOnly() != memo->ReadOnly()) e->setReadOnly(memo->ReadOnly());
      const auto wrap = memo->WrapsLines() ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap;
      if (e->lineWrapMode() != wrap) e->setLineWrapMode(wrap);
      const TScrollStyle sb = memo->ScrollBars();
      const bool h = sb == TScrollStyle::ssHorizontal || sb == TScrollStyle::ssBoth;
      const bool v = sb == TScrollStyle::ssVertical || sb == TScrollStyle::ssBoth;
      e->setHorizontalScrollBarPolicy(h ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
      e->setVerticalScrollBarPolicy(v ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    };
    return true;
  }
  return false;
}

// Buttons, check boxes, radio buttons and speed buttons.
bool QtFormView::BuildButton(TControl& c, Binding* bp, QWidget* parent) {
  if (auto* button = dynamic_cast<TButton*>(&c)) {
    auto* pbn = new QPushButton(parent);
    pbn->setAutoDefault(false);
    bp->widget = pbn;
    QObject::connect(pbn, &QPushButton::clicked, pbn, [this, bp, button] { User(bp, [button] { button->Click(); }); });
    bp->sync = [button, pbn] {
      if (pbn->text() != Q(button->Caption())) pbn->setText(Q(button->Caption()));
      // Shows the default button's frame; the keys go through the form.
      if (pbn->isDefault() != button->Default) pbn->setDefault(button->Default);
    };
    return true;
  }
  if (auto* check = dynamic_cast<TCheckBox*>(&c)) {
    auto* x = new QCheckBox(parent);
    bp->widget = x;
    QObject::connect(x, &QCheckBox::clicked, x, [this, bp, check] { User(bp, [check] { check->UserClick(); }); });
    bp->sync = [check, x] {
      if (x->text() != Q(check->Caption())) x->setText(Q(check->Caption()));
      if (x->isChecked() != check->Checked()) x->setChecked(check->Checked());
    };
    return true;
  }
  if (auto* radio = dynamic_cast<TRadioButton*>(&c)) {
    auto* x = new QRadioButton(parent);
    x->setAutoExclusive(false);  // the model unchecks the siblings
    bp->widget = x;
    QObject::connect(x, &QRadioButton::clicked, x, [this, bp, radio] { User(bp, [radio] { radio->UserClick(); }); });
    bp->sync = [radio, x] {
      if (x->text() != Q(radio->Caption())) x->setText(Q(radio->Caption()));
      if (x->isChecked() != radio->Checked()) x->setChecked(radio->Checked());
    };
    return true;
  }
  if (auto* speed = dynamic_cast<TSpeedButton*>(&c)) {
    auto* x = new SpeedButtonWidget(*speed, [this, bp](const std::function<void()>& fn) { User(bp, fn); },
                                    parent);
    x->setCheckable(true);
    x->setToolButtonStyle(Qt::ToolButtonTextOnly);
    bp->widget = x;
    QObject::connect(x, &QToolButton::clicked, x, [this, bp, speed] { User(bp, [speed] { speed->Click(); }); });
    bp->sync = [speed, x] {
      if (x->text() != Q(speed->Caption())) x->setText(Q(speed->Caption()));
      if (x->isChecked() != speed->Down()) x->setChecked(speed->Down());
    };
    return true;
  }
  return false;
}

// Labels, sized by their text where they size themselves.
bool QtFormView::BuildLabel(TControl& c, Binding* bp, QWidget* parent) {
  if (auto* label = dynamic_cast<TLabel*>(&c)) {
    auto* l = new LabelWidget(parent);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    bp->widget = l;
    bp->sync = [label, l] {
      QString t = StripAccel(label->Caption());
      if (l->text() != t) l->setText(t);
      if (l->wordWrap() != label->WordWrap()) l->setWordWrap(label->WordWrap());
    };
    bp->geometry = [label, l] {
      QRect r(label->Left(), label->Top(), std::max(0, label->Width()), std::max(0, label->Height()));
      if (!label->AutoSize()) return r;
      if (!label->WordWrap()) return QRect(r.topLeft(), l->sizeHint());
      // Wrapped within the designed width; the height takes every line.
      const int width = r.width() > 0 ? r.width() : l->sizeHint().width();
      return QRect(r.left(), r.top(), width, l->heightForWidth(width));
    };
    return true;
  }
  return false;
}

void QtFormView::BuildControl(TControl& c) {
  auto b = std::make_unique<Binding>();
  Binding* bp = b.get();
  bp->control = &c;
  QWidget* parent = ContainerFor(c.Parent());
  // One builder per family of controls; the first that knows the kind builds
  // it (a check-list box before the list box it derives from).
  static constexpr bool (QtFormView::*kBuilders[])(TControl&, Binding*, QWidget*) = {
      &QtFormView::BuildContainer, &QtFormView::BuildPaintBox, &QtFormView::BuildGrid,
      &QtFormView::BuildList,      &QtFormView::BuildTextField, &QtFormView::BuildButton,
      &QtFormView::BuildLabel};
  bool built = false;
  for (auto builder : kBuilders)
    if ((built = (this->*builder)(c, bp, parent))) break;
  if (!built) {
    // A kind this back end does not know: an empty area that still holds
    // its children.
    auto* w = new QWidget(parent);
    bp->widget = bp->container = w;
  }
  bp->widget->setObjectName(Q(c.Name()));
  c.ViewChanged = [this, bp] { Sync(*bp); };
  c.FocusRequested = [this, bp] { Focus(*bp); };
  bindings[&c] = std::move(b);
}

void QtFormView::Focus(Binding& b) {
  if (!modelAlive) return;
  QWidget* w = b.widget;
  // The widget that loses the focus reports its exit as the user's leaving
  // would: the focus moves here as if clicked.
  w->setFocus(Qt::OtherFocusReason);
  // On a child window smaller than its controls' extent, in view.
  if (auto* area = sub ? qobject_cast<QScrollArea*>(sub->widget()) : nullptr) {
    const QPoint c = w->mapTo(client, w->rect().center());
    area->ensureVisible(c.x(), c.y(), w->width() / 2 + 1, w->height() / 2 + 1);
  }
  if (auto* le = qobject_cast<QLineEdit*>(w)) {
    if (auto* edit = dynamic_cast<TEdit*>(b.control)) {
      ++host_.syncing_;
      const QString t = le->text();
      const int start = Utf16Index(t, std::max(0, edit->SelStart));
      if (edit->SelLength > 0) {
        le->setSelection(start, Utf16Index(t.mid(start), edit->SelLength));
      } else {
        le->deselect();
        le->setCursorPosition(start);
      }
      --host_.syncing_;
    }
  }
}

void QtFormView::AddMenuItems(QMenu* menu, TMenuItem& item) {
  for (auto& child : item.Items()) {
    TMenuItem* it = child.get();
    if (it->Caption() == "-") {
      actions[it] = menu->addSeparator();
    } else if (!it->Items().empty()) {
      QMenu* m = menu->addMenu(Q(it->Caption()));
      actions[it] = m->menuAction();
      QObject::connect(m, &QMenu::aboutToShow, m, [this, it] { User(nullptr, [it] { it->Click(); }); });
      AddMenuItems(m, *it);
    } else {
      QAction* a = menu->addAction(Q(it->Caption()));
      actions[it] = a;
      QObject::connect(a, &QAction::triggered, a, [this, it] { User(nullptr, [it] { it->Click(); }); });
    }
  }
}

void QtFormView::BuildMenu(QMenuBar* bar) {
  TMenuItem* root = form_.Menu();
  if (!root) return;
  for (auto& child : root->Items()) {
    TMenuItem* it = child.get();
    if (it->Items().empty()) {
      // An item of the bar itself: a command of its own.
      QAction* a = bar->addAction(Q(it->Caption()));
      actions[it] = a;
      QObject::connect(a, &QAction::triggered, a, [this, it] { User(nullptr, [it] { it->Click(); }); });
    } else {
      QMenu* m = bar->addMenu(Q(it->Caption()));
      actions[it] = m->menuAction();
      // Opening a menu runs its item's own handler (e.g. the file menu's).
      QObject::connect(m, &QMenu::aboutToShow, m, [this, it] { User(nullptr, [it] { it->Click(); }); });
      AddMenuItems(m, *it);
    }
  }
}

void QtFormView::Build() {
  TForm& f = form_;
  QWidget* mainWin = host_.main_;
  switch (f.FormStyle()) {
    case TFormStyle::MDIForm: {
      auto* mw = new QMainWindow;
      auto* mdi = new QMdiArea;
      // Each child keeps its own state, as the forms set it.
      mdi->setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
      if (f.HasColor()) mdi->setBackground(QBrush(ToQColor(f.Color())));
      if (f.Children().empty()) {
        mw->setCentralWidget(mdi);
      } else {
        // Controls of the frame itself sit above the MDI area.
        auto* central = new QWidget;
        auto* lay = new QVBoxLayout(central);
        lay->setContentsMargins(0, 0, 0, 0);
        lay->setSpacing(0);
        client = new QWidget;
        int h = 0;
        for (TControl* c : f.Children()) h = std::max(h, c->Top() + c->Height());
        client->setFixedHeight(h);
        lay->addWidget(client);
        lay->addWidget(mdi, 1);
        mw->setCentralWidget(central);
      }
      if (!client) {
        client = new QWidget(mw);  // holds nothing: the frame has no controls
        client->hide();
      }
      mw->resize(f.Width(), f.Height());
      window = mw;
      host_.main_ = mw;
      host_.mdi_ = mdi;
      BuildMenu(mw->menuBar());
      QObject::connect(mdi, &QMdiArea::subWindowActivated, mdi,
                       [h = &host_](QMdiSubWindow* s) { h->OnSubWindowActivated(s); });
      if (auto* d = dynamic_cast<QtDialogs*>(&host_.dialogs_)) d->SetParentWidget(mw);
      break;
    }
    case TFormStyle::MDIChild:
      if (host_.mdi_) {
        // The form's controls on a surface that scrolls when the window is
        // smaller than their extent, so every control can be reached.
        client = new QWidget;
        auto* area = new QScrollArea;
        area->setFrameShape(QFrame::NoFrame);
        area->setFocusPolicy(Qt::NoFocus);
        area->setWidgetResizable(true);
        area->setWidget(client);
        area->resize(f.Width(), f.Height());
        sub = host_.mdi_->addSubWindow(area);
        sub->resize(f.Width(), f.Height());
        sub->hide();
        window = sub;
        if (QMenu* sys = sub->systemMenu()) sys->installEventFilter(this);
        QObject::connect(sub, &QMdiSubWindow::windowStateChanged, sub,
                         [this](Qt::WindowStates before, Qt::WindowStates now) {
                           host_.RetitleFrame();
                           if (host_.syncing_ > 0 || !modelAlive) return;
                           // The first child a menu-bar button minimises,
                           // restores or maximises is its own (others only
                           // lose or gain activation meanwhile).
                           const auto sized = Qt::WindowMinimized | Qt::WindowMaximized;
                           if (host_.menuBarButtons_ && !host_.gestureSub_ && ((before ^ now) & sized))
                             host_.UserWorksOn(sub);
                           if (host_.gestureSub_ != sub) {
                             // The area changed a child by itself (on an
                             // activation, say): the form's state stands.
                             host_.ReconcileMdiLater();
                             return;
                           }
                           TWindowState s = (now & Qt::WindowMaximized)   ? TWindowState::Maximized
                                            : (now & Qt::WindowMinimized) ? TWindowState::Minimized
                                                                          : TWindowState::Normal;
                           if (s != form_.WindowState()) User(nullptr, [this, s] { form_.SetWindowState(s); });
                           host_.ReconcileMdiLater();
                         });
        break;
      }
      [[fallthrough]];  // no frame yet: a window of its own
    default: {
      appliedFlags = WindowFlags();
      auto* d = new FormDialog(host_, f, mainWin, appliedFlags);
      d->dialogKey = [this](char key) { return DialogKey(key); };
      d->setModal(false);
      if (f.BorderStyle() == TBorderStyle::Dialog)
        d->setFixedSize(f.Width(), f.Height());
      else
        d->resize(f.Width(), f.Height());
      window = dialog = d;
      client = d;
      break;
    }
  }
  window->setProperty("cltView", QVariant::fromValue<quintptr>(reinterpret_cast<quintptr>(this)));
  window->installEventFilter(this);
  client->setFont(ToQFont(f.Font()));
  if (f.HasColor() && f.FormStyle() != TFormStyle::MDIForm) {
    QPalette pal = client->palette();
    pal.setColor(QPalette::Window, ToQColor(f.Color()));
    client->setPalette(pal);
    client->setAutoFillBackground(true);
  }
  window->setWindowTitle(Q(f.Caption()));

  // Widgets report changes while they are put together (adding the first
  // tab selects it): none of those is the user's, and the syncs below show
  // what the model says.
  ++host_.syncing_;
  for (TControl* c : f.AllControls()) BuildControl(*c);
  --host_.syncing_;
  for (TControl* c : f.AllControls()) Sync(*bindings[c]);
  SyncExtent();
  ApplyTabOrder();
  f.ViewChanged = [this] { SyncWindow(); };
  f.TabOrderChanged = [this] { ApplyTabOrder(); };
}

Qt::WindowFlags QtFormView::WindowFlags() const {
  if (sub) return Qt::SubWindow | IconFlags(form_.BorderIcons());
  Qt::WindowFlags flags = Qt::Window | IconFlags(form_.BorderIcons());
  if (form_.FormStyle() == TFormStyle::StayOnTop) flags |= Qt::WindowStaysOnTopHint;
  return flags;
}

bool QtFormView::DialogKey(char key) {
  // The focused control, as the model names it (the inner editor of a
  // combo box counts as the combo box).
  for (QWidget* w = QApplication::focusWidget(); w && w != window; w = w->parentWidget()) {
    auto it = std::find_if(bindings.begin(), bindings.end(), [w](auto& kv) { return kv.second->widget == w; });
    if (it != bindings.end()) {
      form_.ActiveControl = const_cast<TControl*>(it->first);
      break;
    }
  }
  bool pressed = false;
  User(nullptr, [this, key, &pressed] { pressed = form_.DialogKey(key); });
  return pressed;
}

void QtFormView::ApplyTabOrder() {
  if (!modelAlive) return;
  // Within each parent the focus visits its windowed controls in their tab
  // order; containers keep their own place.
  std::vector<TWinControl*> parents{&form_};
  for (TControl* c : form_.AllControls())
    if (auto* wc = dynamic_cast<TWinControl*>(c)) parents.push_back(wc);
  for (TWinControl* p : parents) {
    // Creation order is the widgets' own order already.
    const std::vector<TControl*> order = p->TabList();
    std::vector<TControl*> created;
    for (TControl* c : p->Children())
      if (c->Windowed()) created.push_back(c);
    if (order == created) continue;
    QWidget* prev = nullptr;
    for (TControl* c : order) {
      if (dynamic_cast<TWinControl*>(c)) continue;
      auto it = bindings.find(c);
      if (it == bindings.end()) continue;
      QWidget* w = it->second->widget;
      if (prev) QWidget::setTabOrder(prev, w);
      prev = w;
    }
  }
}

void QtFormView::SyncWindow() {
  if (!modelAlive) return;
  if (sub) {
    // The MDI area keeps one maximised child and restores it when another
    // child changes: bring every child to its own state again.
    host_.SyncMdiChildren();
    return;
  }
  SyncState();
}

// The frame's title: its caption, with the maximised child's caption in
// brackets. The MDI area composes it from the frame title it saw when the
// child was maximised, so a caption set meanwhile (a save under a new name)
// would be lost: the frame's own caption is put back whenever the title
// changes.
void QtFormView::SyncFrameTitle() {
  QString want = Q(form_.Caption());
  QMdiSubWindow* shown = host_.MaximisedChild();
  if (shown && !shown->windowTitle().isEmpty()) want += " - [" + shown->windowTitle() + "]";
  if (window->windowTitle() != want) window->setWindowTitle(want);
}

// The designed place is relative to the frame's client area. A form
// placed at (0, 0) has none: the system centres it over the frame.
void QtFormView::PlaceFirstTime() {
  if (placed || !dialog) return;
  placed = true;
  QWidget* frameClient = host_.main_ ? host_.main_->centralWidget() : nullptr;
  if (!frameClient || (form_.Left() == 0 && form_.Top() == 0)) return;
  dialog->move(frameClient->mapToGlobal(QPoint(form_.Left(), form_.Top())));
}

void QtFormView::SyncState() {
  ++host_.syncing_;
  if (window != host_.main_) {
    // A new set of title-bar buttons re-creates the window frame, which
    // hides it; the state below shows it again. MDI children keep the
    // area's own frame while they have all three buttons.
    const Qt::WindowFlags want = WindowFlags();
    if (want != appliedFlags && (dialog || !(form_.BorderIcons() == TBorderIcons{}))) {
      window->setWindowFlags(want);
      appliedFlags = want;
    }
  }
  if (window == host_.main_) {
    SyncFrameTitle();
  } else {
    QString title = Q(form_.Caption());
    if (window->windowTitle() != title) {
      window->setWindowTitle(title);
      if (sub) host_.RetitleFrame();
    }
  }
  if (!form_.Visible()) {
    if (!window->isHidden()) window->hide();
  } else if (!(form_.InModal() && !modalRunning)) {
    if (window->isHidden()) PlaceFirstTime();
    switch (form_.WindowState()) {
      case TWindowState::Maximized:
        if (!window->isMaximized() || window->isHidden()) window->showMaximized();
        break;
      case TWindowState::Minimized:
        if (!window->isMinimized() || window->isHidden()) window->showMinimized();
        break;
      case TWindowState::Normal:
        if (window->isMaximized() || window->isMinimized())
          window->showNormal();
        else if (window->isHidden())
          window->show();
        break;
    }
  }
  --host_.syncing_;
}

namespace {
bool IsUserInput(QEvent::Type t) {
  switch (t) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
      return true;
    default:
      return false;
  }
}
}  // namespace

bool QtFormView::eventFilter(QObject* o, QEvent* e) {
  if (!modelAlive) return false;
  if (sub && (o == sub || o == sub->systemMenu()) && IsUserInput(e->type())) {
    // What follows from this event is the user's doing, until the event
    // loop runs again.
    host_.UserWorksOn(sub);
    if (o != window) return false;
  }
  if (o == window) {
    switch (e->type()) {
      case QEvent::WindowTitleChange:
        if (window == host_.main_) SyncFrameTitle();
        break;
      case QEvent::Close:
        if (dialog) return false;  // FormDialog handles it
        e->ignore();
        if (sub) {
          // An MDI child is minimised on close, as the platform does.
          User(nullptr, [this] {
            if (form_.OnClose) form_.OnClose();
            form_.SetWindowState(TWindowState::Minimized);
          });
        } else {
          User(nullptr, [this] { form_.Close(); });
        }
        return true;
      case QEvent::WindowActivate:
        if (dialog) User(nullptr, [this] { form_.Activate(); });
        break;
      case QEvent::WindowDeactivate:
        if (dialog) User(nullptr, [this] { form_.Deactivate(); });
        break;
      default: break;
    }
    return false;
  }
  auto it = byObject.find(o);
  if (it == byObject.end()) return false;
  Binding* b = it->second;
  if (e->type() == QEvent::KeyPress) {
    auto* edit = dynamic_cast<TEdit*>(b->control);
    auto* le = qobject_cast<QLineEdit*>(b->widget);
    if (!edit || !le || !edit->OnKeyPress || host_.syncing_ > 0 || keyReplay_) return false;
    auto typed = KeyCharOf(*static_cast<QKeyEvent*>(e));
    if (!typed) return false;
    char key = *typed;
    QPointer<QLineEdit> alive(le);
    const bool ok = host_.Guard([edit, &key] { edit->UserKeyPress(key); });
    if (!alive || !modelAlive) return true;
    Sync(*b);
    if (host_.UserGesture())
      host_.ReconcileMdiLater();
    else
      host_.ReconcileMdi();
    // A failed handler ends the key's handling, as does a swallowed key.
    if (!ok || key == 0) return true;
    if (key != *typed) {
      // The handler put another character in its place.
      if (static_cast<unsigned char>(key) >= 32 && key != 127) {
        if (!le->isReadOnly()) le->insert(QString(QChar(key)));
        return true;
      }
      QKeyEvent replaced(QEvent::KeyPress, key == 13 ? Qt::Key_Return : key == 8 ? Qt::Key_Backspace : 0,
                         static_cast<QKeyEvent*>(e)->modifiers(), QString(QChar(key)));
      keyReplay_ = true;
      QCoreApplication::sendEvent(le, &replaced);
      keyReplay_ = false;
      return true;
    }
    return false;
  }
  if (e->type() == QEvent::FocusOut) {
    if (auto* edit = dynamic_cast<TEdit*>(b->control)) User(b, [edit] { edit->UserExit(); });
  } else if (e->type() == QEvent::Resize || e->type() == QEvent::Show) {
    if (auto* sb = dynamic_cast<TScrollBox*>(b->control)) {
      auto* area = static_cast<QScrollArea*>(b->widget);
      QSize vp = area->viewport()->size();
      if (host_.syncing_ == 0 || o == area->viewport()) {
        if (vp.width() != sb->ClientWidth() || vp.height() != sb->ClientHeight())
          host_.Guard([sb, vp] { sb->SetClientExtent(vp.width(), vp.height()); });
        else
          Sync(*b);
      }
    }
  }
  return false;
}

// Wheel events of all windows go to their form's OnMouseWheel first. The
// same application-wide filter sees the presses on the buttons a maximised
// child puts in the frame's menu bar.
class WheelFilter : public QObject {
 public:
  explicit WheelFilter(QtWindowHost& h) : host_(h) {}

 protected:
  // Where every scroll box of the form stands (horizontal, vertical).
  static std::map<TScrollBox*, std::pair<int, int>> ScrollPositions(const QtFormView& view) {
    std::map<TScrollBox*, std::pair<int, int>> at;
    for (auto& [c, b] : view.bindings)
      if (auto* sb = dynamic_cast<TScrollBox*>(b->control))
        at[sb] = {sb->HorzScrollBar().Position, sb->VertScrollBar().Position};
    return at;
  }
  bool eventFilter(QObject* o, QEvent* e) override {
    auto* w = qobject_cast<QWidget*>(o);
    if (!w) return false;
    if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonRelease ||
        e->type() == QEvent::MouseButtonDblClick) {
      // The minimise, restore and close buttons and the system menu of a
      // maximised child sit in the frame's menu bar: the child they change
      // is the one the user works on.
      QMenuBar* bar = host_.main_ ? host_.main_->menuBar() : nullptr;
      if (bar)
        for (Qt::Corner corner : {Qt::TopLeftCorner, Qt::TopRightCorner})
          if (QWidget* c = bar->cornerWidget(corner); c && (w == c || c->isAncestorOf(w))) host_.UserOnMenuBar();
      return false;
    }
    if (e->type() != QEvent::Wheel) return false;
    auto* we = static_cast<QWheelEvent*>(e);
    // A wheel event the receiver ignores is passed on to its parents, and a
    // scroll area hands it to its scroll bar: it arrives here again and is
    // answered as the first time.
    if (we == last_ && we->timestamp() == lastTime_) return lastHandled_;
    last_ = we;
    lastTime_ = we->timestamp();
    lastHandled_ = false;
    QtFormView* view = nullptr;
    for (QWidget* p = w; p && !view; p = p->parentWidget()) {
      QVariant v = p->property("cltView");
      if (v.isValid()) view = reinterpret_cast<QtFormView*>(v.value<quintptr>());
    }
    if (!view || !view->modelAlive || !view->form_.OnMouseWheel) return false;
    TShiftState s = ShiftOf(we->modifiers(), we->buttons());
    int delta = we->angleDelta().y();
    QPoint g = we->globalPosition().toPoint();
    bool handled = false;
    const auto before = ScrollPositions(*view);
    host_.Guard([&] { view->form_.OnMouseWheel(s, delta, g.x(), g.y(), handled); });
    // An unhandled wheel goes on to the control under the pointer (a grid
    // scrolls its rows), except into a scroll box the handler has just
    // moved: one notch never scrolls a box twice.
    if (!handled && view->modelAlive) {
      const auto after = ScrollPositions(*view);
      for (QWidget* p = w; p && !handled && p != view->window; p = p->parentWidget()) {
        auto it = view->byObject.find(p);
        if (it == view->byObject.end()) continue;
        auto* sb = dynamic_cast<TScrollBox*>(it->second->control);
        handled = sb && before.count(sb) && before.at(sb) != after.at(sb);
      }
    }
    lastHandled_ = handled;
    return handled;
  }

 private:
  QtWindowHost& host_;
  const QWheelEvent* last_ = nullptr;
  quint64 lastTime_ = 0;
  bool lastHandled_ = false;
};

QtWindowHost::QtWindowHost(Dialogs& dialogs) : dialogs_(dialogs) {
  InstallFontSubstitutions();
  wheel_ = std::make_unique<WheelFilter>(*this);
  qApp->installEventFilter(wheel_.get());
}

QtWindowHost::~QtWindowHost() {
  closing_ = true;
  if (qApp) qApp->removeEventFilter(wheel_.get());
  // Children before the frame that holds them.
  for (auto& [f, v] : views_)
    if (v->window != main_) v.reset();
  views_.clear();
  deadViews_.clear();
  ++syncing_;
  delete main_;
  --syncing_;
  if (auto* d = dynamic_cast<QtDialogs*>(&dialogs_)) d->SetParentWidget(nullptr);
}

void QtWindowHost::AddForm(TForm& form) {
  if (views_.count(&form)) return;
  auto v = std::make_unique<QtFormView>(*this, form);
  QtFormView* vp = v.get();
  views_[&form] = std::move(v);
  form.SetHost(this);
  vp->Build();
  vp->SyncWindow();
}

void QtWindowHost::FormDestroyed(TForm& form) {
  auto it = views_.find(&form);
  if (it == views_.end()) return;
  it->second->modelAlive = false;
  it->second->Detach();
  if (activeChild_ == &form) activeChild_ = nullptr;
  if (it->second->window == main_) {
    // Keep the frame until the host goes; its children may still be shown.
    ++syncing_;
    main_->hide();
    --syncing_;
    deadViews_.push_back(std::move(it->second));
  }
  views_.erase(it);
}

QtFormView* QtWindowHost::ViewOf(const TForm& form) const {
  auto it = views_.find(&form);
  return it == views_.end() ? nullptr : it->second.get();
}

int QtWindowHost::RunModal(TForm& form) {
  QtFormView* v = ViewOf(form);
  if (!v || !v->dialog) return form.ModalResult == mrNone ? mrCancel : form.ModalResult;
  // A result set before the run starts (by OnShow, say) ends it at once:
  // nothing would end the event loop otherwise.
  if (form.ModalResult != mrNone) return form.ModalResult;
  v->modalRunning = true;
  v->PlaceFirstTime();
  v->dialog->setWindowModality(Qt::ApplicationModal);
  v->dialog->exec();
  v->modalRunning = false;
  v->dialog->setWindowModality(Qt::NonModal);
  return form.ModalResult == mrNone ? mrCancel : form.ModalResult;
}

namespace {
// The state a sub-window shows, in the form's terms; nullopt when hidden.
std::optional<TWindowState> ShownState(const QWidget* w) {
  if (w->isHidden()) return std::nullopt;
  if (w->isMinimized()) return TWindowState::Minimized;
  if (w->isMaximized()) return TWindowState::Maximized;
  return TWindowState::Normal;
}
}  // namespace

bool QtWindowHost::MdiInStep() const {
  for (auto& [f, v] : views_) {
    if (!v->sub || !v->modelAlive) continue;
    auto shown = ShownState(v->sub);
    if (!f->Visible()) {
      if (shown) return false;
    } else if (!(f->InModal() && !v->modalRunning) && shown != f->WindowState()) {
      return false;
    }
  }
  return true;
}

void QtWindowHost::UserWorksOn(QMdiSubWindow* sub) {
  if (gestureSub_ == sub) return;
  gestureSub_ = sub;
  QPointer<QMdiSubWindow> s = sub;
  QTimer::singleShot(0, mdi_, [this, s] {
    if (gestureSub_ == s.data()) gestureSub_ = nullptr;
  });
}

void QtWindowHost::UserOnMenuBar() {
  if (menuBarButtons_) return;
  menuBarButtons_ = true;
  QTimer::singleShot(0, mdi_, [this] { menuBarButtons_ = false; });
}

QMdiSubWindow* QtWindowHost::MaximisedChild() const {
  if (!mdi_) return nullptr;
  // The area's current child stays current while another application or a
  // tool window has the focus.
  QMdiSubWindow* front = mdi_->currentSubWindow();
  return front && front->isVisible() && front->isMaximized() ? front : nullptr;
}

void QtWindowHost::ReconcileMdi() {
  if (!mdi_ || closing_ || syncing_ > 0 || MdiInStep()) return;
  SyncMdiChildren();
}

void QtWindowHost::ReconcileMdiLater() {
  if (reconcilePosted_ || !mdi_) return;
  reconcilePosted_ = true;
  QTimer::singleShot(0, mdi_, [this] {
    reconcilePosted_ = false;
    ReconcileMdi();
  });
}

void QtWindowHost::SyncMdiChildren() {
  if (!mdi_) return;
  // The area activates every child it shows; only the outcome is reported.
  QMdiSubWindow* before = mdi_->activeSubWindow();
  ++holdActivation_;
  // Hidden and minimised first, maximised last. The area may restore or
  // re-maximise a child while it changes another, so go round again until
  // every child shows its form's state (a few rounds at most).
  for (int round = 0; round < 4; ++round) {
    for (int pass = 0; pass < 3; ++pass)
      for (auto& [f, v] : views_) {
        if (!v->sub || !v->modelAlive) continue;
        int rank = !f->Visible() || f->WindowState() == TWindowState::Minimized ? 0
                   : f->WindowState() == TWindowState::Normal                  ? 1
                                                                                : 2;
        if (rank == pass) v->SyncState();
      }
    if (MdiInStep()) break;
  }
  // The child that was active stays so while it is open; otherwise an open
  // child takes over, the maximised one first.
  auto open = [](QMdiSubWindow* s) { return s && s->isVisible() && !s->isMinimized(); };
  QMdiSubWindow* want = open(before) ? before : nullptr;
  if (!want && !open(mdi_->activeSubWindow())) {
    for (QMdiSubWindow* s : mdi_->subWindowList(QMdiArea::StackingOrder))
      if (open(s) && (!want || s->isMaximized())) want = s;
  }
  if (want && mdi_->activeSubWindow() != want) mdi_->setActiveSubWindow(want);
  --holdActivation_;
  if (holdActivation_ == 0) OnSubWindowActivated(mdi_->activeSubWindow());
  RetitleFrame();
}

void QtWindowHost::FormChanged(TForm& form) {
  if (QtFormView* v = ViewOf(form)) v->SyncWindow();
}

void QtWindowHost::BringToFront(TForm& form) {
  QtFormView* v = ViewOf(form);
  if (!v || !form.Visible()) return;
  ++syncing_;
  if (v->sub && mdi_) {
    mdi_->setActiveSubWindow(v->sub);
    v->sub->raise();
  } else {
    v->window->raise();
    v->window->activateWindow();
  }
  --syncing_;
}

void QtWindowHost::Close(TForm& form) {
  if (QtFormView* v = ViewOf(form); v && v->window == main_) QCoreApplication::quit();
}

void QtWindowHost::RetitleFrame() {
  if (closing_ || !main_) return;
  for (auto& [f, v] : views_)
    if (v->window == main_ && v->modelAlive) v->SyncFrameTitle();
}

void QtWindowHost::OnSubWindowActivated(QWidget* s) {
  if (closing_ || holdActivation_ > 0) return;
  RetitleFrame();
  TForm* now = nullptr;
  for (auto& [f, v] : views_)
    if (v->sub && v->sub == s) now = const_cast<TForm*>(f);
  if (now == activeChild_) return;
  TForm* before = activeChild_;
  activeChild_ = now;
  if (s)
    for (QWidget* w : s->findChildren<QWidget*>())
      if (auto* box = dynamic_cast<PaintBoxWidget*>(w)) box->Expose();
  if (before) Guard([before] { before->Deactivate(); });
  if (now) Guard([now] { now->Activate(); });
}

bool QtWindowHost::Guard(const std::function<void()>& fn) {
  bool ok = true;
  try {
    fn();
  } catch (const std::exception& e) {
    ok = false;
    dialogs_.MessageBox(UserMessageOf(e), {}, MsgButtons::Ok);
  } catch (...) {
    ok = false;
    dialogs_.MessageBox("予期しないエラーが発生しました。", {}, MsgButtons::Ok);
  }
  // A button or a Close may have set a modal result: end that modal run.
  for (auto& [f, v] : views_)
    if (v->modalRunning && v->dialog && f->ModalResult != mrNone && v->dialog->isVisible())
      v->dialog->done(f->ModalResult);
  return ok;
}

int QtWindowHost::Exec() { return QApplication::exec(); }

QMainWindow* QtWindowHost::MainWindow() const { return main_; }
QMdiArea* QtWindowHost::MdiArea() const { return mdi_; }

QWidget* QtWindowHost::WidgetFor(const TControl& control) const {
  if (auto* f = dynamic_cast<const TForm*>(&control)) return WindowFor(*f);
  for (auto& [f, v] : views_) {
    auto it = v->bindings.find(&control);
    if (it != v->bindings.end()) return it->second->widget;
  }
  return nullptr;
}

QWidget* QtWindowHost::WindowFor(const TForm& form) const {
  QtFormView* v = ViewOf(form);
  return v ? v->window : nullptr;
}

QAction* QtWindowHost::ActionFor(const TMenuItem& item) const {
  for (auto& [f, v] : views_) {
    auto it = v->actions.find(&item);
    if (it != v->actions.end()) return it->second;
  }
  return nullptr;
}

}  // namespace clt
