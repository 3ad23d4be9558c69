// A drawing surface whose picture persists until it is cleared or its background changes.
// The board the user sees, the hidden empty board and the scratch surface for patches are
// all canvases; the visible one also reports mouse movement and left-button releases.
//
// The picture is kept at one image pixel per canvas pixel: it is what files and the printer
// get. A screen with smaller device pixels gets the same drawing done again at its device pixel
// ratio: every step since the last clear is kept and replayed when the ratio changes.
#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>
#include <functional>
#include <vector>

namespace zorvik {

class Canvas : public QWidget {
    Q_OBJECT
public:
    // One drawing step in the canvas's own pixels. The painter draws on a picture of the given
    // device pixel ratio (1 for the picture of the files) and is scaled to it already.
    using Step = std::function<void(QPainter& painter, qreal ratio)>;

    Canvas(const QString& name, QSize size, QWidget* parent);

    // One image pixel per canvas pixel.
    const QImage& picture() const { return picture_; }
    // The same drawing at a device pixel ratio; the picture itself at 1.
    const QImage& pictureAt(qreal ratio);

    // Draws the step on the picture and on the screen's picture, and keeps it until the next clear.
    void draw(Step step);

    void setBackgroundColour(const QColor& colour) { backgroundColour_ = colour; }
    QColor backgroundColour() const { return backgroundColour_; }
    // Repaints the canvas with the new background only; a null picture leaves the plain colour.
    void setBackgroundPicture(const QImage& picture);
    bool hasBackgroundPicture() const { return !backgroundPicture_.isNull(); }
    // Repaints the background; everything drawn is gone.
    void clear();
    // Takes over the size and background colour of another canvas.
    void takeGeometryOf(const Canvas& other);

Q_SIGNALS:
    void mouseMovedTo(QPoint position);
    void leftButtonReleased(QPoint position);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void paintBackground(QImage& image, qreal ratio) const;

    QImage picture_;
    QColor backgroundColour_{192, 192, 192};
    QImage backgroundPicture_;
    std::vector<Step> steps_;  // since the last clear, in order
    QImage sharp_;             // at sharpRatio_; null until a ratio other than 1 is asked for
    qreal sharpRatio_ = 0;
};

}  // namespace zorvik
