/*
 * Computes what the network view shows for one creature from its DNA, then paints it. of() reads
 * row 7 of each cell as its grid place, rows 3 to 6 as its inputs, row 8 as its state and rows 0
 * and 1 to tell a sense cell; gridPoint() turns a place into pixels. paint() draws the lines first
 * and then the 10 x 10 pictures built once by cellPicture(), so the cells cover the line ends.
 */
#include "NetworkPicture.h"

#include <QPainter>
#include <cmath>

#include "zo/NomClassInterface.h"
#include "zo/Numeric.h"

namespace zo {

NetworkPicture::Point NetworkPicture::gridPoint(int posto, int w, int h) {
    // Place p is row p / 30 and column p - 30 * row on a 30 x 30 grid inset 20 pixels: place 65 on
    // 209 x 192 is row 2, column 5, x = 169 / 30 * 5 + 20 = 48.17, so 48, and y = 152 / 30 * 2 +
    // 20 = 30.13, so 30.
    const int row = static_cast<int>(std::floor(posto / 30.0));
    const int column = posto - 30 * row;
    const float x = static_cast<float>(w - 40) / 30.0f * static_cast<float>(column) + 20.0f;
    const float y = static_cast<float>(h - 40) / 30.0f * static_cast<float>(row) + 20.0f;
    return {static_cast<int>(roundHalfEven(x)), static_cast<int>(roundHalfEven(y))};
}

NetworkPicture NetworkPicture::of(_NomClass& creature, int senseCount, int w, int h) {
    NetworkPicture pic;
    const int n = creature.Ncelle();
    pic.ncelle = n;
    pic.energia = creature.Energia();
    // A negative cell count gives a picture with counts only and no lines or cells.
    if (n < 0) return pic;
    // Inputs may name cells above the network; those read as zeros here.
    DnaArray dna(0, std::max(n, 2000));
    creature.TakeDna(dna);
    auto point = [&](int cell) {
        // A cell outside the array, negative or above upperCell, gets place 0, the point (20, 20).
        const int posto = cell >= 0 && cell <= dna.upperCell() ? dna(7, cell) : 0;
        return gridPoint(posto, w, h);
    };
    for (int c = 0; c <= n; ++c) {
        const Point from = point(c);
        for (int f = 3; f <= 6; ++f) {
            const int k = dna(f, c);
            // Rows 3 to 6 hold up to four inputs; a negative entry is no input and is not counted
            // as a synapse.
            if (k < 0) continue;
            ++pic.synapses;
            pic.lines.push_back({from, point(k)});
        }
    }
    for (int c = 0; c <= n; ++c) {
        const int stato = dna(8, c);
        // Only states 0 and 1 are drawn and counted; any other value skips the cell.
        if (stato != 0 && stato != 1) continue;
        const Point at = point(c);
        const bool on = stato == 1;
        pic.marks.push_back({at, on ? CellKind::Active : CellKind::Inactive});
        (on ? pic.active : pic.inactive) += 1;
        // The same test the tracer uses for sense cells; the second mark is drawn over the cell's
        // own mark.
        if (dna(0, c) >= 10 && dna(1, c) <= senseCount) {
            pic.marks.push_back({at, on ? CellKind::ActiveSense : CellKind::InactiveSense});
            ++pic.senseConnected;
        }
    }
    return pic;
}

namespace {
// A shaded disc on black corners, from the rim colour to the centre colour.
QImage disc(QColor rim, QColor centre, QColor core) {
    QImage img(10, 10, QImage::Format_RGB32);
    img.fill(Qt::black);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) {
            const double dx = x - 4.5, dy = y - 4.5;
            // Distance from the centre (4.5, 4.5) as a fraction of 4.9 pixels; pixels beyond it
            // keep the black fill.
            const double r = std::sqrt(dx * dx + dy * dy) / 4.9;
            if (r > 1.0) continue;
            QColor c = r < 0.35 ? core : centre;
            // Inside 0.35 the core colour is used unblended; beyond it the colour moves linearly
            // to the rim, so at r = 0.675, t = 0.5 and the colour is halfway.
            const double t = r < 0.35 ? 0.0 : (r - 0.35) / 0.65;
            img.setPixel(x, y,
                         qRgb(static_cast<int>(c.red() + (rim.red() - c.red()) * t),
                              static_cast<int>(c.green() + (rim.green() - c.green()) * t),
                              static_cast<int>(c.blue() + (rim.blue() - c.blue()) * t)));
        }
    return img;
}
}  // namespace

const QImage& NetworkPicture::cellPicture(CellKind kind) {
    // Indexed by CellKind's enumerators in declaration order; the sense pictures differ from the
    // plain ones only by a lighter core.
    static const QImage pictures[4] = {
        disc(QColor(0, 0, 132), QColor(47, 47, 255), QColor(47, 47, 255)),
        disc(QColor(0, 102, 0), QColor(0, 210, 0), QColor(0, 210, 0)),
        disc(QColor(0, 0, 132), QColor(47, 47, 255), QColor(168, 168, 255)),
        disc(QColor(0, 102, 0), QColor(0, 210, 0), QColor(255, 255, 255)),
    };
    return pictures[static_cast<int>(kind)];
}

void NetworkPicture::paint(QImage& surface) const {
    surface.fill(Qt::black);
    QPainter p(&surface);
    p.setPen(QColor(80, 80, 85));
    for (const Line& l : lines) p.drawLine(l.from.x, l.from.y, l.to.x, l.to.y);
    // The 5-pixel offset centres the 10 x 10 picture on the cell's point.
    for (const Mark& m : marks) p.drawImage(m.at.x - 5, m.at.y - 5, cellPicture(m.kind));
}

}  // namespace zo
