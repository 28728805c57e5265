// The widget of each kind of control, and how it follows its control and
// reports the user's changes.
#include <algorithm>
#include <memory>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>

#include "platform/qt/QtCanvas.h"
#include "platform/qt/QtControlWidgets.h"
#include "platform/qt/QtFormView.h"
#include "platform/qt/QtGridTable.h"
#include "platform/qt/QtModelTerms.h"
#include "platform/qt/QtPaintBox.h"
#include "platform/qt/QtRowsTabBar.h"

namespace clt {

// Tab pages, page controls, scroll boxes and panels: widgets that hold others.
bool QtFormView::BuildContainer(TControl& c, Binding* bp, QWidget* parent) {
  // A tab sheet becomes a plain page widget. Only when its parent is a tab widget is the page
  // added as a tab, with a sync that follows caption and visibility, and managedGeometry is left
  // true. Under any other parent it is just reparented, and the flag is cleared.
  if (auto* sheet = dynamic_cast<TTabSheet*>(&c)) {
    auto* tabs = qobject_cast<QTabWidget*>(parent);
    auto* page = new QWidget;
    page->setAutoFillBackground(false);
    bp->widget = bp->container = page;
    bp->managedGeometry = true;
    if (tabs) {
      tabs->addTab(page, Q(sheet->Caption()));
      // The index is looked up on every sync because a tab widget renumbers its tabs as others are
      // added or removed. A page that is no longer among the tabs (index -1) is left alone.
      bp->sync = [sheet, tabs, page] {
        int i = tabs->indexOf(page);
        if (i < 0) return;
        // Here and in every sync below, a setter runs only when the widget differs from the model,
        // so syncing an unchanged control does no widget work.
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
    // currentChanged also fires when sync calls setCurrentIndex. That index already equals
    // ActivePageIndex, so the comparison drops the echo and only a switch made in the widget
    // reaches UserSelectPage.
    QObject::connect(tabs, &QTabWidget::currentChanged, tabs, [this, bp, pc](int i) {
      if (i != pc->ActivePageIndex()) User(bp, [pc, i] { pc->UserSelectPage(i); });
    });
    bp->sync = [pc, tabs] {
      if (tabs->Bar()->MultiLine() != pc->MultiLine()) tabs->Bar()->SetMultiLine(pc->MultiLine());
      int i = pc->ActivePageIndex();
      // An active index of -1 or one beyond the tabs built so far is skipped rather than passed to
      // setCurrentIndex.
      if (i >= 0 && i < tabs->count() && tabs->currentIndex() != i) tabs->setCurrentIndex(i);
    };
    return true;
  }
  if (auto* sb = dynamic_cast<TScrollBox*>(&c)) {
    // The scroll area is the binding's widget, but its content widget is the container that
    // children are built into. With widgetResizable off, the content keeps the extent sync gives
    // it instead of following the viewport.
    auto* area = new QScrollArea(parent);
    auto* content = new QWidget;
    area->setWidgetResizable(false);
    area->setWidget(content);
    bp->widget = area;
    bp->container = content;
    // Both the viewport and the content report their events to this view, and byObject maps either
    // one back to the scroll box's binding.
    area->viewport()->installEventFilter(this);
    content->installEventFilter(this);
    byObject[area->viewport()] = bp;
    byObject[content] = bp;
    // Positions set by sync match the model's Position and are dropped here; only a differing
    // value is reported through User.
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
      // Example: viewport 200x100, content 300x150, bar thickness 16. The content is taller than
      // 100, so vw = 184; it is wider than 200, so vh = 84. The ranges are 0..116 and 0..66. Each
      // test uses the full viewport, and std::max keeps a range at 0 when the content fits.
      area->horizontalScrollBar()->setRange(0, std::max(0, want.width() - vw));
      area->verticalScrollBar()->setRange(0, std::max(0, want.height() - vh));
      // The positions are set after the ranges, so QScrollBar clamps a model position into the new
      // range.
      area->horizontalScrollBar()->setValue(sb->HorzScrollBar().Position);
      area->verticalScrollBar()->setValue(sb->VertScrollBar().Position);
    };
    return true;
  }
  if (auto* panel = dynamic_cast<TPanel*>(&c)) {
    // The frame is given the panel itself, so sync only asks it to repaint.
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
    // Unlike the container kinds, no container is set for the paint box; its sync only calls
    // EnsureImage on the widget.
    auto* w = new PaintBoxWidget(host_, *pb, parent);
    bp->widget = w;
    bp->sync = [w] { w->EnsureImage(); };
    return true;
  }
  return false;
}

namespace {

// The grid's extent, sizes, texts and colours onto its table; only what
// differs is set.
void CopyGrid(const StringGrid& grid, GridTable* t) {
  // Counts are adjusted first so that item() and setItem() below address cells that exist in the
  // table.
  if (t->columnCount() != grid.ColCount()) t->setColumnCount(grid.ColCount());
  if (t->rowCount() != grid.RowCount()) t->setRowCount(grid.RowCount());
  std::vector<int> heights, widths;
  for (int row = 0; row < grid.RowCount(); ++row) heights.push_back(grid.RowHeight(row));
  for (int col = 0; col < grid.ColCount(); ++col) widths.push_back(grid.ColWidth(col));
  // Every row height and column width is collected and handed to SetShape in one call, together
  // with the fixed row and column counts.
  t->SetShape(grid.FixedRows, grid.FixedCols, heights, widths);
  // Default backgrounds are the button face for fixed cells and white elsewhere; a colour set on a
  // cell overrides both.
  const QColor face = ToQColor(colors::clBtnFace), white = ToQColor(colors::clWhite);
  for (int row = 0; row < grid.RowCount(); ++row) {
    for (int col = 0; col < grid.ColCount(); ++col) {
      QTableWidgetItem* it = t->item(row, col);
      if (!it) {
        it = new QTableWidgetItem;
        t->setItem(row, col, it);
      }
      // The grid is addressed (col, row) while the table is addressed (row, col).
      QString text = Q(grid.Cell(col, row));
      if (it->text() != text) it->setText(text);
      const bool fixed = col < grid.FixedCols || row < grid.FixedRows;
      // Example: FixedRows = 1 and FixedCols = 1. Cell col 0, row 3 is fixed and gets the face
      // colour, while col 2, row 2 gets white, unless either has a colour of its own.
      const QColor bg = grid.HasCellColor(col, row) ? ToQColor(grid.CellColor(col, row)) : fixed ? face : white;
      if (it->background().color() != bg) it->setBackground(bg);
    }
  }
}

}  // namespace

// String grids: the bound grid's cells, sizes and colours; its fixed rows
// and columns stay in place when it scrolls.
bool QtFormView::BuildGrid(TControl& c, Binding* bp, QWidget* parent) {
  if (auto* grid = dynamic_cast<TStringGridControl*>(&c)) {
    auto* t = new GridTable(parent);
    bp->widget = t;
    // Results write their grids cell by cell: each change only marks the
    // table stale, and the table copies the whole grid once when it is next
    // painted, used or read.
    grid->DataChanged = [t] { t->MarkStale(); };
    // Sync takes the same lazy path as DataChanged, so the grid is copied at most once per
    // refresh, however many changes came before it.
    bp->sync = [t] { t->MarkStale(); };
    t->SetRefresh([this, grid, t] {
      // A refresh that runs after modelAlive has gone false does nothing, since the grid may no
      // longer exist.
      if (!modelAlive) return;
      // syncing_ is a counter raised for the span of the copy and lowered after it, so nested
      // syncs stay balanced.
      ++host_.syncing_;
      CopyGrid(grid->Grid(), t);
      --host_.syncing_;
    });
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
      // itemChanged fires for any change to an item, including sync's own setCheckState. A toggle
      // is reported only when the widget's state differs from the model's.
      if ((it->checkState() == Qt::Checked) != clb->Checked(i)) User(bp, [clb, i] { clb->UserToggle(i); });
    });
    QObject::connect(l, &QListWidget::currentRowChanged, l, [this, bp, clb](int i) {
      if (i != clb->ItemIndex()) User(bp, [clb, i] { clb->UserSelect(i); });
    });
    bp->sync = [clb, l] {
      SyncItems(*clb, l);
      for (int i = 0; i < l->count(); ++i) {
        QListWidgetItem* it = l->item(i);
        // Every item is made checkable on each sync, because SyncItems may just have added items
        // without the flag.
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        Qt::CheckState st = clb->Checked(i) ? Qt::Checked : Qt::Unchecked;
        // An item that never had a check state holds no CheckStateRole data and shows no box,
        // although checkState() reads as Unchecked. For such an item the state is set even when it
        // already seems to match.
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
      // Example: row 1 is chosen and the user clicks row 3. currentRowChanged(3) runs with a
      // button down, stores 3 and reports the select; the following itemClicked on row 3 matches,
      // resets pressed and returns, so the click is not reported twice. Clicking row 3 again fires
      // no currentRowChanged, so itemClicked finds -1 and reports it. A keyboard move has no
      // button down and leaves pressed at -1.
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
    // activated is emitted only for the user's choice, not for setCurrentIndex, so no comparison
    // with the model is needed here.
    QObject::connect(box, &QComboBox::activated, box, [this, bp, cb](int i) {
      User(bp, [cb, i] { cb->UserSelect(i); });
    });
    // connected remembers which line edit was wired. setEditable can give the box a new line edit,
    // and each new one gets the validator and textEdited connection once.
    auto connected = std::make_shared<QLineEdit*>(nullptr);
    bp->sync = [this, bp, cb, box, connected] {
      bool editable = cb->Style != TComboBoxStyle::DropDownList;
      if (box->isEditable() != editable) box->setEditable(editable);
      if (editable && box->lineEdit() && *connected != box->lineEdit()) {
        *connected = box->lineEdit();
        // With no completer and no inserting, typed text never becomes an item; the items come
        // only from the model's Items().
        box->setCompleter(nullptr);
        box->setInsertPolicy(QComboBox::NoInsert);
        box->lineEdit()->setValidator(new TextEntryValidator(box->lineEdit()));
        QObject::connect(box->lineEdit(), &QLineEdit::textEdited, box, [this, bp, cb](const QString& t) {
          User(bp, [cb, t] { cb->UserType(t.toStdString()); });
        });
      }
      QStringList want;
      for (auto& s : cb->Items()) want << Q(s);
      // Example: model items {"a","b"} against box items {"a","c"} differ at index 1, so the box
      // is cleared and both items are added again.
      bool same = box->count() == want.size();
      for (int i = 0; same && i < want.size(); ++i) same = box->itemText(i) == want[i];
      if (!same) {
        box->clear();
        box->addItems(want);
      }
      // The index is set after any rebuild, since clear() leaves the box with no current item.
      if (box->currentIndex() != cb->ItemIndex()) box->setCurrentIndex(cb->ItemIndex());
      // The edit text is set after the index because setCurrentIndex replaces an editable box's
      // text with the item's text; this order lets the model's Text win.
      if (editable && box->currentText() != Q(cb->Text())) box->setEditText(Q(cb->Text()));
    };
    return true;
  }
  if (auto* edit = dynamic_cast<TEdit*>(&c)) {
    auto* e = new QLineEdit(parent);
    // The event filter and byObject route the edit's events to this binding.
    e->setValidator(new TextEntryValidator(e));
    bp->widget = e;
    e->installEventFilter(this);
    byObject[e] = bp;
    // textEdited is emitted only for edits made in the widget, not for setText, so sync's updates
    // are not reported back.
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
    // textChanged fires on every change to the document. The plain text is read when it fires and
    // captured by value into the call given to User.
    QObject::connect(e, &QPlainTextEdit::textChanged, e, [this, bp, memo, e] {
      std::string text = e->toPlainText().toStdString();
      User(bp, [memo, text] { memo->UserSetText(text); });
    });
    bp->sync = [memo, e] {
      // The widget's text is split into lines and compared with the model's lines; only on a
      // difference is it replaced, with the lines joined by '\n'.
      if (SplitLines(e->toPlainText()) != memo->Lines()) {
        QStringList l;
        for (auto& s : memo->Lines()) l << Q(s);
        e->setPlainText(l.join(QChar('\n')));
      }
      if (e->isReadOnly() != memo->ReadOnly()) {
        e->setReadOnly(memo->ReadOnly());
        // A read-only list of lines (the input check's messages) takes the
        // keys a list takes: the arrows, Page Up and Page Down, Ctrl+Home
        // and Ctrl+End move through it and the view follows.
        if (memo->ReadOnly()) e->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
      }
      // WidgetWidth wraps at the widget's edge; where within a line it breaks follows the
      // word-wrap mode set at construction.
      const auto wrap = memo->WrapsLines() ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap;
      if (e->lineWrapMode() != wrap) e->setLineWrapMode(wrap);
      const TScrollStyle sb = memo->ScrollBars();
      // ssBoth turns on both bars; any other style not named here leaves both always off.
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
    // With autoDefault off, focus does not make a button the default; only the model's Default
    // flag does.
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
    // The speed button is also given a callback into User, so it can report through this binding
    // by itself as well as through clicked.
    auto* x = new SpeedButtonWidget(*speed, [this, bp](const std::function<void()>& fn) { User(bp, fn); },
                                    parent);
    // Checkable, so the model's Down state can be shown as the button's checked state.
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
      // Negative model sizes are clamped to zero.
      QRect r(label->Left(), label->Top(), std::max(0, label->Width()), std::max(0, label->Height()));
      if (!label->AutoSize()) return r;
      // A self-sizing label without wrapping keeps the model's position but takes the widget's
      // preferred size.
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
  // The binding is owned by a unique_ptr moved into bindings at the end. The raw pointer captured
  // by every lambda stays valid because moving the unique_ptr does not move the Binding.
  auto b = std::make_unique<Binding>();
  Binding* bp = b.get();
  bp->control = &c;
  // Children are placed in the container widget of the control's model parent.
  QWidget* parent = ContainerFor(c.Parent());
  // One builder per family of controls; the first that knows the kind builds
  // it (a check-list box before the list box it derives from).
  static constexpr bool (QtFormView::*kBuilders[])(TControl&, Binding*, QWidget*) = {
      &QtFormView::BuildContainer, &QtFormView::BuildPaintBox, &QtFormView::BuildGrid,
      &QtFormView::BuildList,      &QtFormView::BuildTextField, &QtFormView::BuildButton,
      &QtFormView::BuildLabel};
  bool built = false;
  // Every builder leaves bp untouched and returns false when the kind is not its own, so the loop
  // stops at the first builder that built the widget.
  for (auto builder : kBuilders)
    if ((built = (this->*builder)(c, bp, parent))) break;
  if (!built) {
    // A kind this back end does not know: an empty area that still holds
    // its children.
    auto* w = new QWidget(parent);
    bp->widget = bp->container = w;
  }
  // The widget takes the control's Name as its Qt object name.
  bp->widget->setObjectName(Q(c.Name()));
  // From here the model pushes changes and focus requests to this binding through Sync and Focus.
  c.ViewChanged = [this, bp] { Sync(*bp); };
  c.FocusRequested = [this, bp] { Focus(*bp); };
  bindings[&c] = std::move(b);
}

}  // namespace clt
