/*
 * Keeps a retained QImage for a model paint box: the model's canvas draws into it, and paintEvent
 * copies it to the screen. The constructor hooks the model's view callbacks, and Detach unhooks
 * them. Prepare makes the image on demand and, while dirty_, runs the model's Repaint through
 * host_.Guard. Hiding drops the image and sets dirty_, so the next paint redraws everything from
 * the model. Mouse events reach the model only while attached, and they make the image first.
 */
#include "platform/qt/QtPaintBox.h"

#include <algorithm>
#include <QMouseEvent>
#include <QPainter>

#include "platform/qt/QtModelTerms.h"
#include "platform/qt/QtPlatform.h"

namespace clt {

PaintBoxWidget::PaintBoxWidget(QtWindowHost& host, TPaintBox& box, QWidget* parent)
    : QWidget(parent), host_(host), box_(box) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
  box_.AttachCanvas(&canvas_);
  box_.ViewUpdate = [this] { update(); };
  // Clears the image to the box colour and clears dirty_, so the model's own repaint stands and
  // Prepare does not run Repaint again. The drawing between begin and end goes in one batch.
  box_.ViewBeginPaint = [this] {
    if (image_.isNull()) return;  // drawn at its first paint
    dirty_ = false;
    image_.fill(ToQColor(box_.Color()));
    canvas_.BeginBatch();
  };
  box_.ViewEndPaint = [this] { canvas_.EndBatch(); };
}

void PaintBoxWidget::Detach(bool modelAlive) {
  // When the model is gone, its callbacks are left untouched. detached_ is set either way, which
  // stops Prepare and ToModel from calling into the model.
  if (modelAlive && !detached_) {
    box_.AttachCanvas(nullptr);
    box_.ViewUpdate = nullptr;
    box_.ViewBeginPaint = nullptr;
    box_.ViewEndPaint = nullptr;
  }
  detached_ = true;
}

void PaintBoxWidget::EnsureImage() {
  // A box without an image gets none here. The size is at least 1, so a box 0 wide gets an image 1
  // pixel wide.
  if (!image_.isNull() && image_.size() != QSize(std::max(1, box_.Width()), std::max(1, box_.Height()))) {
    MakeImage();
    update();
  }
}

void PaintBoxWidget::MakeImage() {
  // The canvas lets go of the old image before it is replaced.
  canvas_.SetImage(nullptr);
  image_ = QImage(std::max(1, box_.Width()), std::max(1, box_.Height()), QImage::Format_RGB32);
  image_.setDotsPerMeterX(3780);  // 96 dpi: font points as on screen
  image_.setDotsPerMeterY(3780);
  image_.fill(ToQColor(box_.Color()));
  canvas_.SetImage(&image_);
  dirty_ = true;
}

void PaintBoxWidget::DropImage() {
  canvas_.SetImage(nullptr);
  image_ = QImage();
  dirty_ = true;
}

void PaintBoxWidget::hideEvent(QHideEvent*) { DropImage(); }

// Shown again (a restored frame may not be exposed anew): draw the image.
void PaintBoxWidget::showEvent(QShowEvent*) { update(); }

void PaintBoxWidget::Expose() {
  dirty_ = true;
  update();
}

void PaintBoxWidget::Prepare() {
  if (image_.isNull()) MakeImage();
  if (dirty_ && !detached_) {
    dirty_ = false;
    host_.Guard([this] { box_.Repaint(); });
  }
}

void PaintBoxWidget::paintEvent(QPaintEvent*) {
  // A minimised frame still counts its widgets visible and delivers a paint
  // left pending as it went: off screen, no image is made.
  if (window()->isMinimized()) return;
  Prepare();
  QPainter p(this);
  p.drawImage(0, 0, image_);
}

void PaintBoxWidget::ToModel(QMouseEvent* e, const std::function<void(TShiftState, int, int)>& handler) {
  if (detached_) return;
  if (image_.isNull()) {
    Prepare();  // the model may draw on it now
    update();
  }
  const TShiftState s = ShiftOf(e->modifiers(), e->buttons());
  const QPoint pt = e->position().toPoint();
  host_.Guard([&] { handler(s, pt.x(), pt.y()); });
}

void PaintBoxWidget::mousePressEvent(QMouseEvent* e) {
  // Only the left, right and middle buttons reach the model; other buttons are ignored. Moves
  // always pass.
  if (auto b = ButtonOf(e->button()))
    ToModel(e, [&](TShiftState s, int x, int y) {
      if (box_.OnMouseDown) box_.OnMouseDown(*b, s, x, y);
    });
}

void PaintBoxWidget::mouseMoveEvent(QMouseEvent* e) {
  ToModel(e, [&](TShiftState s, int x, int y) {
    if (box_.OnMouseMove) box_.OnMouseMove(s, x, y);
  });
}

void PaintBoxWidget::mouseReleaseEvent(QMouseEvent* e) {
  if (auto b = ButtonOf(e->button()))
    ToModel(e, [&](TShiftState s, int x, int y) {
      if (box_.OnMouseUp) box_.OnMouseUp(*b, s, x, y);
    });
}

}  // namespace clt
