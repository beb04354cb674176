#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "zo/Picture.h"

namespace zo {

// The arena's drawing surface, in pixels: what is drawn stays until the
// surface is cleared, which repaints its background (a colour, with a picture
// tiled over it when one is set). The arena window shows it; a run without a
// window draws on it all the same.
class ArenaSurface {
  public:
    // The surface's colour until a background is chosen.
    static const QColor kDefaultBackground;

    explicit ArenaSurface(int width = 0, int height = 0);
    ~ArenaSurface();
    ArenaSurface(const ArenaSurface&) = delete;
    ArenaSurface& operator=(const ArenaSurface&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    // Negative sizes count as 0. What was drawn is kept where it still fits;
    // the new part shows the background.
    void resize(int width, int height);

    QColor backgroundColour() const { return colour_; }
    const QImage& backgroundPicture() const { return tile_; }
    // Both repaint the whole surface with the new background.
    void setBackgroundColour(const QColor& colour);
    // A null image removes the picture.
    void setBackgroundPicture(const QImage& picture);

    void clear();
    // Top-left corner at (x, y). Real coordinates are rounded (halves to
    // even); a null picture or a position that is no pixel fails.
    void drawPicture(double x, double y, const Picture& picture);
    void drawPicture(int x, int y, const Picture& picture);
    void drawPicture(int x, int y, const QImage& picture);
    void line(int x1, int y1, int x2, int y2, const QColor& colour);
    // An outline of the given radius around (cx, cy).
    void circle(int cx, int cy, int radius, const QColor& colour);
    // The filled box between two corners, both included.
    void fillBox(int x1, int y1, int x2, int y2, const QColor& colour);
    void setPixel(int x, int y, const QColor& colour);
    // The colour at (x, y); invalid outside the surface.
    QColor pixel(int x, int y) const;

    // The picture as drawn so far.
    const QImage& image() const;
    // Counts every change, so a view knows when to repaint.
    uint64_t revision() const { return revision_; }

  private:
    // How drawPicture puts a picture down: copied, blended pixel by pixel
    // exactly as the painter's source-over would, or through the painter.
    enum class Placing { Copy, Blend, Painter };
    static Placing placingOf(const QImage& picture);
    // A picture drawn lately, by cache key: the same key, the same pixels.
    struct KnownPicture {
        qint64 key = 0;
        Placing how = Placing::Painter;
        int width = 0, height = 0;
        qsizetype line = 0;
        const uchar* bits = nullptr;
    };
    struct Box {
        int x, y, w, h;
    };

    QPainter* painter();
    void endPainting() const;
    // The pictures are built when first needed, so a size or background read
    // from a file costs nothing until something is drawn or shown.
    void materialize() const;
    void paintBackground() const;
    // Notes a box that drawing may have changed, so the next clear repaints
    // only what was drawn instead of copying the whole background.
    void touch(int x, int y, int w, int h);
    bool restoreTouched();
    const KnownPicture& known(const QImage& picture);
    void place(int x, int y, const KnownPicture& picture);

    int width_ = 0;
    int height_ = 0;
    QColor colour_ = kDefaultBackground;
    QImage tile_;
    mutable QImage background_;  // the background at the surface's size, copied by clear()
    mutable bool backgroundStale_ = true;
    mutable QImage image_;
    mutable bool blank_ = true;  // image_ is only the background, not yet copied
    // Drawing goes through one painter kept open between calls; reading the
    // picture closes it.
    mutable std::unique_ptr<QPainter> painter_;
    uint64_t revision_ = 0;

    // The boxes drawn since the last clear. They hold while image_ is the
    // very copy made by that clear (its serial) of this very background.
    mutable std::vector<Box> touched_;
    mutable int64_t touchedArea_ = 0;
    mutable bool touchedAll_ = true;
    mutable qint64 touchedImage_ = 0;
    mutable qint64 touchedBackground_ = 0;

    std::array<KnownPicture, 32> known_{};
    size_t nextKnown_ = 0;
};

}  // namespace zo
