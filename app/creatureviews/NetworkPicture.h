#pragma once

#include <QImage>
#include <vector>

#include "zo/Types.h"

class _NomClass;

namespace zo {

// What the network view draws and counts for one creature: computed without
// any window, then painted by the view.
struct NetworkPicture {
    struct Point {
        int x;
        int y;
        bool operator==(const Point&) const = default;
    };
    struct Line {
        Point from;
        Point to;
    };
    enum class CellKind { Inactive, Active, InactiveSense, ActiveSense };
    struct Mark {
        Point at;  // the cell's point; its picture goes at (x - 5, y - 5)
        CellKind kind;
    };

    std::vector<Line> lines;  // in drawing order, under the cells
    std::vector<Mark> marks;  // in drawing order; a sense mark follows its cell's mark
    int inactive = 0;
    int active = 0;
    int senseConnected = 0;
    int synapses = 0;
    int ncelle = 0;
    int energia = 0;

    // The point of grid place p on a surface of w x h pixels (border included).
    static Point gridPoint(int posto, int w, int h);

    static NetworkPicture of(_NomClass& creature, int senseCount, int w, int h);

    // The four 10 x 10 cell pictures.
    static const QImage& cellPicture(CellKind kind);

    // Paints lines and cells on a black surface.
    void paint(QImage& surface) const;
};

}  // namespace zo
