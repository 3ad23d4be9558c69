// The stones' vector form: a shaded metal ball drawn for any size. tools/make_resources writes the
// 32-pixel pictures built into the program from it; the board draws it anew for a screen whose
// device pixels are smaller. Needs only Qt Gui.
#pragma once

#include <QColor>
#include <QImage>

namespace zorvik {

struct MetalColours {
    QColor highlight;  // the specular spot
    QColor light;      // the lit side
    QColor body;       // the middle tone
    QColor shade;      // the side away from the light
    QColor rim;        // the very edge
    QColor bounce;     // light reflected back from the board onto the lower right
};

// Black's stone is gold, white's silver.
MetalColours goldMetal();
MetalColours silverMetal();

// A ball filling a square of diameter pixels, corners transparent, with a dark ring of the given
// width in pixels at its edge.
QImage stonePicture(const MetalColours& colours, int diameter, qreal ringWidth);

// The ring of the 32-pixel stone, in its pixels; a larger picture of the same stone scales it.
constexpr qreal STONE_RING_WIDTH = 0.6;

}  // namespace zorvik
