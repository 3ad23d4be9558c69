#include "view/canvas.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace zorvik {

Canvas::Canvas(const QString& name, QSize size, QWidget* parent) : QWidget(parent) {
    setObjectName(name);
    setFixedSize(size);
    setMouseTracking(true);
    picture_ = QImage(size, QImage::Format_RGB32);
    clear();
}

void Canvas::setBackgroundPicture(const QImage& picture) {
    backgroundPicture_ = picture;
    clear();
}

void Canvas::paintBackground(QImage& image, qreal ratio) const {
    image.fill(backgroundColour_);
    if (backgroundPicture_.isNull()) return;
    QPainter painter(&image);
    if (ratio == 1) {
        painter.drawImage(0, 0, backgroundPicture_);
        return;
    }
    // The board picture has no finer pixels to show: it is enlarged smoothly.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(QPointF(0, 0), QSizeF(backgroundPicture_.size())), backgroundPicture_);
}

void Canvas::clear() {
    steps_.clear();
    paintBackground(picture_, 1);
    sharp_ = QImage();
    sharpRatio_ = 0;
    update();
}

void Canvas::takeGeometryOf(const Canvas& other) {
    setFixedSize(other.size());
    backgroundColour_ = other.backgroundColour_;
    picture_ = QImage(other.size(), QImage::Format_RGB32);
    clear();
}

void Canvas::draw(Step step) {
    {
        QPainter painter(&picture_);
        step(painter, 1);
    }
    if (!sharp_.isNull()) {
        QPainter painter(&sharp_);
        step(painter, sharpRatio_);
    }
    steps_.push_back(std::move(step));
    update();
}

const QImage& Canvas::pictureAt(qreal ratio) {
    if (ratio == 1) return picture_;
    if (ratio != sharpRatio_ || sharp_.isNull()) {
        const QSize pixels(static_cast<int>(std::ceil(picture_.width() * ratio)),
                           static_cast<int>(std::ceil(picture_.height() * ratio)));
        sharp_ = QImage(pixels, QImage::Format_RGB32);
        sharp_.setDevicePixelRatio(ratio);
        sharpRatio_ = ratio;
        paintBackground(sharp_, ratio);
        QPainter painter(&sharp_);
        for (const Step& step : steps_) {
            painter.save();
            step(painter, ratio);
            painter.restore();
        }
    }
    return sharp_;
}

void Canvas::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(QPointF(0, 0), pictureAt(devicePixelRatioF()));
}

void Canvas::mouseMoveEvent(QMouseEvent* event) {
    Q_EMIT mouseMovedTo(event->position().toPoint());
}

void Canvas::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) Q_EMIT leftButtonReleased(event->position().toPoint());
}

}  // namespace zorvik
