/*
 * Keeps a list widget's rows and row height in step with its list model; the syncs rely on the
 * delegate that NewListWidget installs.
 */
#include "platform/qt/QtControlWidgets.h"

namespace clt {

void SyncItemHeight(const TListBox& lb, QListWidget* l) {
  // Only valid for lists made by NewListWidget; any other delegate breaks this cast.
  auto* d = static_cast<ItemHeightDelegate*>(l->itemDelegate());
  if (d->height == lb.ItemHeight()) return;
  d->height = lb.ItemHeight();
  if (l->count() > 0) emit d->sizeHintChanged(l->model()->index(0, 0));
}

QListWidget* NewListWidget(QWidget* parent) {
  auto* l = new ListWidget(parent);
  l->setItemDelegate(new ItemHeightDelegate(l));
  return l;
}

void SyncItems(const TListBox& lb, QListWidget* l) {
  QStringList want;
  for (auto& s : lb.Items()) want << Q(s);
  bool same = l->count() == want.size();
  for (int i = 0; same && i < want.size(); ++i) same = l->item(i)->text() == want[i];
  // Rebuilt only when the texts differ, so matching texts keep their rows and selection.
  if (!same) {
    l->clear();
    l->addItems(want);
  }
  SyncItemHeight(lb, l);
}

}  // namespace clt
