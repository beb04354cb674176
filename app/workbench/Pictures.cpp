/*
 * Draws the workbench's pictures in code: toolbar icons chosen by name, the application icon from
 * bundled PNG files, and a speckled backdrop. toolImage paints a named picture on a 17-unit grid
 * scaled to the requested size. toolIcon puts two such images, at 21 and 42 device pixels, into
 * one icon, so it stays sharp at device pixel ratios 1 and 2. backdrop looks random but is
 * deterministic: the same width, height and seed always give the same image.
 */
#include "Pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <cmath>

// The icon's pictures live in the workbench library's resources.
static void initIconResources() {
    // Q_INIT_RESOURCE cannot be used inside a namespace, hence this file-level helper, which
    // appIcon calls.
    Q_INIT_RESOURCE(icons);
}

namespace zo::pictures {

QIcon appIcon() {
    initIconResources();
    QIcon icon;
    // Each size is added from its own file, so QIcon can pick the nearest one for the size it is
    // asked for.
    for (int size : {16, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/zo2-%1.png").arg(size), QSize(size, size));
    return icon;
}

namespace {

const QColor kInk(40, 44, 52);
const QColor kPaper(246, 246, 240);

// A sheet whose top-right corner is cut off from (11,2) to (14,5); the cut corner is then filled
// as a triangle in the fold colour.
void page(QPainter& p, const QColor& fold) {
    QPainterPath path;
    path.moveTo(4, 2);
    path.lineTo(11, 2);
    path.lineTo(14, 5);
    path.lineTo(14, 15);
    path.lineTo(4, 15);
    path.closeSubpath();
    p.setBrush(kPaper);
    p.setPen(QPen(kInk, 0.9));
    p.drawPath(path);
    p.setBrush(fold);
    p.drawPolygon(QPolygonF({QPointF(11, 2), QPointF(11, 5), QPointF(14, 5)}));
}

// A round body of radius r with two white eyes of radius 0.28 r, set 0.35 r left and right of the
// centre and 0.25 r above it. With r = 2.6, each eye has a radius of about 0.73.
void creature(QPainter& p, QPointF c, double r, const QColor& body) {
    p.setPen(QPen(kInk, 0.8));
    p.setBrush(body);
    p.drawEllipse(c, r, r);
    p.setBrush(Qt::white);
    p.drawEllipse(c + QPointF(-r * 0.35, -r * 0.25), r * 0.28, r * 0.28);
    p.drawEllipse(c + QPointF(r * 0.35, -r * 0.25), r * 0.28, r * 0.28);
}

// A name that matches no branch draws nothing, so toolImage returns a fully transparent image.
void draw(QPainter& p, const QString& name) {
    // Everything is drawn on a 17 x 17 grid.
    if (name == QLatin1String("nuova")) {
        page(p, QColor(200, 220, 255));
        creature(p, QPointF(9, 10.5), 2.6, QColor(90, 200, 110));
    } else if (name == QLatin1String("apri")) {
        p.setPen(QPen(kInk, 0.9));
        p.setBrush(QColor(232, 196, 96));
        p.drawRect(QRectF(2, 5, 12, 9));
        p.setBrush(QColor(250, 220, 120));
        p.drawPolygon(QPolygonF({QPointF(4, 8), QPointF(16, 8), QPointF(14, 14), QPointF(2, 14)}));
    } else if (name == QLatin1String("salva")) {
        p.setPen(QPen(kInk, 0.9));
        p.setBrush(QColor(70, 110, 190));
        p.drawRoundedRect(QRectF(2.5, 2.5, 12, 12), 1.5, 1.5);
        p.setBrush(kPaper);
        p.drawRect(QRectF(5, 2.5, 7, 4.5));
        p.setBrush(QColor(200, 205, 215));
        p.drawRect(QRectF(5, 9.5, 7, 5));
    } else if (name == QLatin1String("avvia") || name == QLatin1String("avvia2")) {
        p.setPen(QPen(kInk, 0.9));
        // "avvia2" is the same triangle as "avvia", in a paler green.
        p.setBrush(name == QLatin1String("avvia") ? QColor(60, 180, 80) : QColor(170, 240, 150));
        p.drawPolygon(QPolygonF({QPointF(5, 3), QPointF(14, 8.5), QPointF(5, 14)}));
    } else if (name == QLatin1String("unciclo")) {
        // Play up to a bar: one cycle, then the world waits.
        p.setPen(QPen(kInk, 0.9));
        p.setBrush(QColor(60, 180, 80));
        p.drawPolygon(QPolygonF({QPointF(3, 3.5), QPointF(10.5, 8.5), QPointF(3, 13.5)}));
        p.setBrush(QColor(230, 160, 40));
        p.drawRect(QRectF(11.5, 3.5, 2.5, 10));
    } else if (name == QLatin1String("pausa")) {
        p.setPen(QPen(kInk, 0.9));
        p.setBrush(QColor(230, 160, 40));
        p.drawRect(QRectF(4.5, 3.5, 3, 10));
        p.drawRect(QRectF(9.5, 3.5, 3, 10));
    } else if (name == QLatin1String("leggi")) {
        p.setPen(QPen(kInk, 1.0));
        p.drawLine(QPointF(8.5, 3), QPointF(8.5, 14));
        p.drawLine(QPointF(3, 5), QPointF(14, 5));
        p.drawLine(QPointF(5, 14), QPointF(12, 14));
        p.setBrush(QColor(220, 180, 70));
        // Qt counts these angles in sixteenths of a degree: the chord starts at 180 degrees and
        // spans 180 more, so it fills the lower half of each circle.
        p.drawChord(QRectF(1.5, 6, 5, 5), 180 * 16, 180 * 16);
        p.drawChord(QRectF(10.5, 6, 5, 5), 180 * 16, 180 * 16);
    } else if (name == QLatin1String("sensi")) {
        p.setPen(QPen(kInk, 0.9));
        p.setBrush(kPaper);
        p.drawEllipse(QPointF(8.5, 8.5), 6.5, 4);
        p.setBrush(QColor(60, 120, 200));
        p.drawEllipse(QPointF(8.5, 8.5), 3, 3);
        p.setBrush(kInk);
        p.drawEllipse(QPointF(8.5, 8.5), 1.2, 1.2);
    } else if (name == QLatin1String("oggetti")) {
        p.setPen(QPen(kInk, 0.8));
        p.setBrush(QColor(220, 60, 60));
        p.drawEllipse(QPointF(6, 10), 3.5, 3.5);
        p.setBrush(QColor(240, 200, 60));
        p.drawRect(QRectF(9, 3, 5.5, 5.5));
        p.setBrush(QColor(120, 120, 130));
        p.drawRect(QRectF(10, 11, 5, 3));
    } else if (name == QLatin1String("rete")) {
        // Five nodes: the centre, n[2], is linked to the four corners, with one extra link from
        // n[0] to n[3]. The nodes are drawn after the lines, so their circles cover the line ends.
        const QPointF n[] = {{3, 4}, {3, 13}, {8.5, 8.5}, {14, 4}, {14, 13}};
        p.setPen(QPen(QColor(90, 90, 110), 0.8));
        for (int i : {0, 1, 3, 4}) p.drawLine(n[i], n[2]);
        p.drawLine(n[0], n[3]);
        p.setPen(QPen(kInk, 0.8));
        p.setBrush(QColor(90, 160, 230));
        for (const auto& c : n) p.drawEllipse(c, 1.8, 1.8);
    } else if (name == QLatin1String("tracer")) {
        p.setPen(QPen(kInk, 0.9));
        p.setBrush(kPaper);
        p.drawRect(QRectF(2, 2.5, 13, 12));
        p.setPen(QPen(QColor(200, 50, 50), 1.2));
        p.drawPolyline(QPolygonF(
            {QPointF(3, 12), QPointF(6, 9), QPointF(8.5, 10.5), QPointF(11, 6), QPointF(14, 4.5)}));
    } else if (name == QLatin1String("commenti")) {
        p.setPen(QPen(kInk, 0.9));
        p.setBrush(QColor(255, 250, 200));
        QPainterPath path;
        path.addRoundedRect(QRectF(2, 2.5, 13, 9), 2, 2);
        path.moveTo(5, 11.5);
        path.lineTo(4.5, 15);
        path.lineTo(8.5, 11.5);
        // simplified() merges the tail into the bubble, so no outline is drawn where the two meet.
        p.drawPath(path.simplified());
        p.setPen(QPen(QColor(120, 120, 120), 0.8));
        for (double y : {5.0, 7.0, 9.0}) p.drawLine(QPointF(4.5, y), QPointF(12.5, y));
    } else if (name.startsWith(QLatin1String("best"))) {
        // The state is read from the end of the name: "best_on" is drawn lit, "best_off" grey.
        const bool on = name.endsWith(QLatin1String("on"));
        QPolygonF star;
        // Ten points alternate between radius 7 (even i) and 2.8 (odd i), 36 degrees apart,
        // starting straight up: i = 0 gives (8.5, 2), the top tip.
        for (int i = 0; i < 10; ++i) {
            const double r = (i % 2) ? 2.8 : 7;
            const double a = -M_PI / 2 + i * M_PI / 5;
            star << QPointF(8.5 + r * std::cos(a), 9 + r * std::sin(a));
        }
        p.setPen(QPen(kInk, 0.9));
        p.setBrush(on ? QColor(250, 210, 40) : QColor(170, 170, 170));
        p.drawPolygon(star);
    } else if (name.startsWith(QLatin1String("grafica"))) {
        const bool on = name.endsWith(QLatin1String("on"));
        p.setPen(QPen(kInk, 0.9));
        p.setBrush(on ? QColor(120, 200, 250) : QColor(90, 90, 90));
        p.drawRoundedRect(QRectF(1.5, 3, 14, 9.5), 1.5, 1.5);
        p.drawLine(QPointF(8.5, 12.5), QPointF(8.5, 14.5));
        p.drawLine(QPointF(5, 14.5), QPointF(12, 14.5));
        if (on) {
            creature(p, QPointF(6, 7.5), 1.8, QColor(90, 200, 110));
            creature(p, QPointF(11, 8), 1.8, QColor(230, 120, 90));
        } else {
            p.setPen(QPen(QColor(220, 50, 50), 1.4));
            p.drawLine(QPointF(3, 4), QPointF(14, 12));
        }
    } else if (name.startsWith(QLatin1String("registra"))) {
        // A camera; its light is red while recording.
        const bool on = name.endsWith(QLatin1String("on"));
        p.setPen(QPen(kInk, 0.9));
        p.setBrush(QColor(110, 115, 130));
        p.drawRoundedRect(QRectF(1.5, 5, 10, 8), 1.5, 1.5);
        p.drawPolygon(QPolygonF(
            {QPointF(11.5, 8), QPointF(15.5, 5.5), QPointF(15.5, 12.5), QPointF(11.5, 10)}));
        p.setBrush(on ? QColor(230, 30, 40) : QColor(120, 40, 44));
        p.drawEllipse(QPointF(6.5, 9), 2.3, 2.3);
    } else if (name == QLatin1String("help")) {
        p.setPen(QPen(kInk, 0.9));
        p.setBrush(QColor(70, 130, 220));
        p.drawEllipse(QPointF(8.5, 8.5), 7, 7);
        // The question mark is drawn as text, so its exact shape depends on which font is found at
        // run time.
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPixelSize(11);
        f.setBold(true);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(QRectF(0, 0, 17, 17), Qt::AlignCenter, QStringLiteral("?"));
    }
}

}  // namespace

QImage toolImage(const QString& name, int size) {
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    // Starts transparent, so only the drawn shapes show on the toolbar.
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The scale maps the 17-unit grid onto size pixels: about 1.235 for 21, about 2.47 for 42.
    p.scale(size / 17.0, size / 17.0);
    draw(p, name);
    return img;
}

QIcon toolIcon(const QString& name) {
    QIcon icon;
    for (int size : {21, 42}) {
        QPixmap pix = QPixmap::fromImage(toolImage(name, size));
        // Ratios 1.0 and 2.0 give both pixmaps the same logical size of 21, so the 42-pixel one is
        // used on high-density screens.
        pix.setDevicePixelRatio(size / 21.0);
        icon.addPixmap(pix);
    }
    return icon;
}

QImage backdrop(int width, int height, int seed) {
    QImage img(width, height, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient g(0, 0, width, height);
    g.setColorAt(0, QColor(72, 74, 84));
    g.setColorAt(1, QColor(52, 54, 60));
    p.fillRect(img.rect(), g);
    p.setRenderHint(QPainter::Antialiasing);
    // Faint cells and their links, as a nod to what lives in the arena.
    uint32_t h = 2166136261u ^ static_cast<uint32_t>(seed);
    // The state h starts from seed mixed with a fixed constant. Each call advances h by one
    // multiply-and-add step and returns its bits above the lowest eight, modulo range. A range of
    // 0 or less is treated as 1, which always yields 0.
    auto next = [&h](int range) {
        h = h * 1664525u + 1013904223u;
        return static_cast<int>((h >> 8) % static_cast<uint32_t>(range > 0 ? range : 1));
    };
    // About one cell per 9000 pixels, never fewer than six: 640 x 480 gives 34, and 100 x 100
    // gives 6.
    const int count = std::max(6, width * height / 9000);
    // The first point only starts the chain of links; it gets no cell of its own.
    QPointF last(next(width), next(height));
    for (int i = 0; i < count; ++i) {
        QPointF c(next(width), next(height));
        p.setPen(QPen(QColor(255, 255, 255, 14), 1));
        p.drawLine(last, c);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 20));
        // The two radii are drawn separately, each from 3 to 7 pixels, so cells can be oval.
        p.drawEllipse(c, 3 + next(5), 3 + next(5));
        last = c;
    }
    return img;
}

}  // namespace zo::pictures
