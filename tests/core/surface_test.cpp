#include <gtest/gtest.h>

#include <QPainter>
#include <cstring>
#include <random>

#include "app/core/ArenaSurface.h"
#include "tests/support/CoreTestApp.h"

namespace {

// The surface drawn the plain way: the whole background copied on every
// clear, every mark through a painter of its own.
struct PlainSurface {
    QColor colour = zo::ArenaSurface::kDefaultBackground;
    QImage image;

    QImage background(int w, int h) const {
        QImage b(w, h, QImage::Format_RGB32);
        b.fill(colour);
        return b;
    }
    void resize(int w, int h) {
        QImage old = image;
        image = background(w, h);
        QPainter p(&image);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(0, 0, old);
    }
    void clear() { image = background(image.width(), image.height()); }
    void picture(int x, int y, const QImage& picture) { QPainter(&image).drawImage(x, y, picture); }
    void circle(int cx, int cy, int r, const QColor& c) {
        QPainter p(&image);
        p.setPen(c);
        p.drawEllipse(QPoint(cx, cy), r, r);
    }
    void line(int x1, int y1, int x2, int y2, const QColor& c) {
        QPainter p(&image);
        p.setPen(c);
        p.drawLine(x1, y1, x2, y2);
    }
    void fillBox(int x1, int y1, int x2, int y2, const QColor& c) {
        QPainter(&image).fillRect(QRect(QPoint(std::min(x1, x2), std::min(y1, y2)),
                                        QPoint(std::max(x1, x2), std::max(y1, y2))),
                                  c);
    }
    void setPixel(int x, int y, const QColor& c) {
        if (QRect(0, 0, image.width(), image.height()).contains(x, y)) image.setPixelColor(x, y, c);
    }
};

// The first row that differs, -1 when every byte of every pixel is equal.
int firstDifference(const QImage& a, const QImage& b) {
    if (a.size() != b.size() || a.format() != b.format()) return -2;
    for (int y = 0; y < a.height(); ++y)
        if (std::memcmp(a.constScanLine(y), b.constScanLine(y), size_t(a.width()) * 4) != 0)
            return y;
    return -1;
}

// A disc with soft edges, as the objects' pictures have: every alpha from 0 to 255.
QImage softDisc(int size, QImage::Format format, const QColor& colour) {
    QImage img(size, size, format);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(QRectF(0.5, 0.5, size - 1.0, size - 1.0));
    return img;
}

// The pictures of every way a picture can be placed: opaque ones copied,
// premultiplied ones with partial alpha blended, and those only the painter
// draws (straight alpha, other formats, an opaque format with stray alpha).
std::vector<QImage> pictures() {
    std::vector<QImage> out;
    QImage beetle(7, 7, QImage::Format_RGB32);
    beetle.fill(qRgb(0, 0, 0));
    for (int k = 0; k < 7; ++k) beetle.setPixel(k, k, qRgb(200, 30, 40));
    out.push_back(beetle);
    out.push_back(softDisc(20, QImage::Format_ARGB32_Premultiplied, QColor(214, 150, 70)));
    out.push_back(softDisc(17, QImage::Format_ARGB32_Premultiplied, QColor(20, 90, 200, 128)));
    out.push_back(softDisc(11, QImage::Format_ARGB32, QColor(0, 200, 0, 200)));
    out.push_back(softDisc(9, QImage::Format_ARGB32, QColor(0, 200, 0))
                      .convertToFormat(QImage::Format_RGB888));
    QImage opaque(5, 8, QImage::Format_ARGB32_Premultiplied);
    opaque.fill(QColor(10, 20, 30));
    out.push_back(opaque);
    QImage stray = beetle.copy();
    reinterpret_cast<uint32_t*>(stray.bits())[3] = 0x12345678;
    out.push_back(stray);
    return out;
}

}  // namespace

// Random marks over many cycles, some past the edges, with the things that
// replace the picture under the surface in between (a copy held elsewhere, a
// resize, a new background): after every mark the surface shows exactly what
// plain drawing shows.
TEST(ArenaSurfaceDrawing, EveryMarkLeavesThePixelsOfPlainDrawing) {
    const std::vector<QImage> marks = pictures();
    for (unsigned seed = 1; seed <= 12; ++seed) {
        std::mt19937 rng(seed);
        auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
        int w = pick(20, 90), h = pick(20, 70);
        zo::ArenaSurface surface(w, h);
        PlainSurface plain;
        plain.resize(w, h);
        QImage held;
        for (int cycle = 0; cycle < 40; ++cycle) {
            const int event = pick(0, 11);
            switch (event) {
                case 0:
                    held = surface.image();  // as a recording keeps a frame
                    break;
                case 1:
                    held = QImage();
                    break;
                case 2:
                    w = pick(10, 90), h = pick(10, 70);
                    surface.resize(w, h);
                    plain.resize(w, h);
                    break;
                case 3:
                    plain.colour = QColor(pick(0, 255), pick(0, 255), pick(0, 255));
                    surface.setBackgroundColour(plain.colour);
                    plain.clear();
                    break;
                default:
                    break;
            }
            ASSERT_EQ(firstDifference(surface.image(), plain.image), -1)
                << "seed " << seed << " cycle " << cycle << " event " << event;
            surface.clear();
            plain.clear();
            // Now and then so many marks that copying the whole background is
            // the cheaper way back.
            const int count = pick(0, 9) == 0 ? 300 : pick(0, 25);
            for (int m = 0; m < count; ++m) {
                const int x = pick(-25, w + 5), y = pick(-25, h + 5);
                const int x2 = pick(-25, w + 25), y2 = pick(-25, h + 25);
                const QColor colour(pick(0, 255), pick(0, 255), pick(0, 255));
                const int kind = pick(0, 9);
                if (kind <= 5) {
                    const QImage& picture = marks[size_t(pick(0, int(marks.size()) - 1))];
                    surface.drawPicture(x, y, picture);
                    plain.picture(x, y, picture);
                } else if (kind == 6) {
                    const int r = pick(0, 8);
                    surface.circle(x, y, r, colour);
                    plain.circle(x, y, r, colour);
                } else if (kind == 7) {
                    surface.line(x, y, x2, y2, colour);
                    plain.line(x, y, x2, y2, colour);
                } else if (kind == 8) {
                    const int dx = pick(-6, 6), dy = pick(-6, 6);
                    surface.fillBox(x, y, x + dx, y + dy, colour);
                    plain.fillBox(x, y, x + dx, y + dy, colour);
                } else {
                    surface.setPixel(x, y, colour);
                    plain.setPixel(x, y, colour);
                }
                // Reading the picture closes the surface's painter: with odd
                // seeds marks are read one by one, with even ones the painter
                // stays open across the whole cycle.
                if (seed % 2 == 1) {
                    ASSERT_EQ(firstDifference(surface.image(), plain.image), -1)
                        << "seed " << seed << " cycle " << cycle << " mark " << m;
                }
            }
        }
    }
}
