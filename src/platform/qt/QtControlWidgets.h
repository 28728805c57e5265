// The widgets of the simpler controls where Qt's own differ from the
// platform's: speed buttons, labels, panels, lists and what a text field
// takes (back-end internal).
#pragma once

#include <algorithm>
#include <functional>
#include <QFontInfo>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QValidator>
#include <qdrawutil.h>

#include "platform/Controls.h"
#include "platform/TextEntry.h"
#include "platform/qt/QtCanvas.h"
#include "platform/qt/QtModelTerms.h"

namespace clt {

// A speed button reports the mouse press before and the release after its
// click: down, then on release click and up, so a handler of the release
// sees the click's effect.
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

// What a line edit takes: typing, pasting, dropping or an input method's
// text loses every control character but the tab as it is entered, the
// caret staying after what was entered. The edit then reports the text as
// its control takes it (TEdit::UserSetText, TComboBox::UserType).
class TextEntryValidator : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& input, int& pos) const override {
    QString kept;
    kept.reserve(input.size());
    int caret = pos;
    for (int i = 0; i < input.size(); ++i) {
      const QChar c = input[i];
      if (c.unicode() < 0x80 && IsControlButTab(char(c.unicode()))) {
        if (i < pos) --caret;
        continue;
      }
      kept += c;
    }
    if (kept.size() != input.size()) {
      input = kept;
      pos = caret;
    }
    return Acceptable;
  }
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

// Sets a list's row height from the model's item height.
void SyncItemHeight(const TListBox& lb, QListWidget* l);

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

// A list widget of the kind above, with rows of the model's height.
QListWidget* NewListWidget(QWidget* parent);

// Brings the rows of a list or check-list widget in step with the model's
// items, keeping the widget's rows when the texts are the same.
void SyncItems(const TListBox& lb, QListWidget* l);

}  // namespace clt
