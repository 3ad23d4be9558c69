#include "view/stone_picture.h"

#include <QPainter>
#include <QRadialGradient>

namespace zorvik {

namespace {
// Painted large and scaled down with area averaging: a smoother rim than painting at the size.
constexpr int OVERSAMPLE = 8;
}  // namespace

MetalColours goldMetal() {
    return {QColor(255, 252, 225), QColor(255, 226, 120), QColor(222, 164, 30),
            QColor(150, 96, 8),    QColor(92, 54, 0),     QColor(255, 200, 80, 110)};
}

MetalColours silverMetal() {
    return {QColor(255, 255, 255), QColor(246, 248, 252), QColor(196, 202, 212),
            QColor(120, 126, 138), QColor(70, 74, 84),    QColor(225, 232, 245, 120)};
}

QImage stonePicture(const MetalColours& c, int diameter, qreal ringWidth) {
    const int size = diameter * OVERSAMPLE;
    const QPointF centre(size / 2.0, size / 2.0);
    const qreal radius = size / 2.0;

    QImage big(size, size, QImage::Format_ARGB32_Premultiplied);
    big.fill(Qt::transparent);
    QPainter painter(&big);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);

    // Body: the light comes from the upper left, so the gradient's focus sits there.
    QRadialGradient body(centre, radius, centre + QPointF(-radius * 0.38, -radius * 0.42));
    body.setColorAt(0.00, c.light);
    body.setColorAt(0.45, c.body);
    body.setColorAt(0.85, c.shade);
    body.setColorAt(1.00, c.rim);
    painter.setBrush(body);
    painter.drawEllipse(centre, radius, radius);

    // Light thrown back from the board brightens the lower right rim a little, which rounds the ball.
    QRadialGradient bounce(centre + QPointF(radius * 0.45, radius * 0.5), radius * 0.7);
    QColor bounceClear = c.bounce;
    bounceClear.setAlpha(0);
    bounce.setColorAt(0.0, c.bounce);
    bounce.setColorAt(1.0, bounceClear);
    painter.setBrush(bounce);
    painter.drawEllipse(centre, radius * 0.96, radius * 0.96);

    // Specular highlight: a soft oval spot, then a small hot core.
    const QPointF spot = centre + QPointF(-radius * 0.36, -radius * 0.40);
    QRadialGradient glow(spot, radius * 0.42);
    QColor glowClear = c.highlight;
    glowClear.setAlpha(0);
    glow.setColorAt(0.0, c.highlight);
    glow.setColorAt(0.35, QColor(c.highlight.red(), c.highlight.green(), c.highlight.blue(), 170));
    glow.setColorAt(1.0, glowClear);
    painter.setBrush(glow);
    painter.drawEllipse(spot, radius * 0.42, radius * 0.36);
    QRadialGradient core(spot, radius * 0.12);
    core.setColorAt(0.0, QColor(255, 255, 255, 245));
    core.setColorAt(1.0, QColor(255, 255, 255, 0));
    painter.setBrush(core);
    painter.drawEllipse(spot, radius * 0.12, radius * 0.10);

    // A thin dark ring keeps the edge crisp against a light board.
    QPen ring(QColor(c.rim.red() / 2, c.rim.green() / 2, c.rim.blue() / 2, 200));
    ring.setWidthF(OVERSAMPLE * ringWidth);
    painter.setPen(ring);
    painter.setBrush(Qt::NoBrush);
    const qreal inset = ring.widthF() / 2;
    painter.drawEllipse(centre, radius - inset, radius - inset);
    painter.end();

    return big.scaled(diameter, diameter, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_ARGB32);
}

}  // namespace zorvik
