/*
 * Keeps the arena's picture as a QImage that is built only when first needed, as a copy of a
 * background image filled with a colour and tiled with an optional picture. Drawing calls first
 * build the image, then draw either through one QPainter that stays open between calls or, for
 * 32-bit pictures, by writing pixels directly. Each call records with touch() the box it may have
 * changed. clear() copies back from the background only those boxes while the image is still the
 * same copy of the same background; otherwise it marks the surface blank, so the next use copies
 * the whole background. Reading through image() or pixel() closes the painter first, and every
 * change raises revision_.
 */
#include "ArenaSurface.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "zo/Failure.h"
#include "zo/Numeric.h"

namespace zo {

const QColor ArenaSurface::kDefaultBackground(240, 240, 240);

namespace {
// Whole coordinates pass unchanged only within half the int range on either side, and throw
// Overflow outside it.
int pixelCoordinate(int v) {
    if (v < std::numeric_limits<int>::min() / 2 || v > std::numeric_limits<int>::max() / 2)
        throw Overflow("no pixel at " + std::to_string(static_cast<double>(v)));
    return v;
}
int pixelCoordinate(double v) {
    // Halves go to even before the bounds check, so 2.5 becomes 2 and 3.5 becomes 4, while NaN and
    // infinities fail the isfinite test.
    const double r = roundHalfEven(v);
    if (!std::isfinite(r) || r < std::numeric_limits<int>::min() / 2 ||
        r > std::numeric_limits<int>::max() / 2)
        throw Overflow("no pixel at " + std::to_string(v));
    return static_cast<int>(r);
}
}  // namespace

ArenaSurface::ArenaSurface(int width, int height) {
    resize(width, height);
}

ArenaSurface::~ArenaSurface() {
    endPainting();
}

void ArenaSurface::resize(int width, int height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    // An unchanged size returns early, keeping the drawing and the revision as they are.
    if (width == width_ && height == height_) return;
    endPainting();
    // Only an image that was drawn on is carried over, because a blank surface holds nothing but
    // its background.
    const QImage old = blank_ ? QImage() : image_;
    width_ = width;
    height_ = height;
    backgroundStale_ = true;
    blank_ = true;
    image_ = QImage();
    if (!old.isNull()) {
        // The fresh image is the background at the new size. The old drawing goes over it at the
        // top-left in Source mode, so its pixels replace rather than blend, and whatever lies
        // outside it keeps the background.
        materialize();
        if (!image_.isNull()) {
            QPainter p(&image_);
            p.setCompositionMode(QPainter::CompositionMode_Source);
            p.drawImage(0, 0, old);
        }
        // The boxes no longer describe what differs from the background, so the next clear copies
        // all of it.
        touchedAll_ = true;
    }
    ++revision_;
}

void ArenaSurface::materialize() const {
    if (backgroundStale_) paintBackground();
    if (!blank_) return;
    blank_ = false;
    // A copy of its own: later clears repaint only the boxes drawn on it.
    image_ = background_.copy();
    touched_.clear();
    touchedArea_ = 0;
    // A zero-sized surface has no image, and touchedAll_ then makes touch() a no-op.
    touchedAll_ = image_.isNull();
    // Only the upper 32 bits, the serial, are kept for the image because they survive drawing on
    // it. The background's whole key is kept because the background must not change at all.
    touchedImage_ = image_.cacheKey() >> 32;
    touchedBackground_ = background_.cacheKey();
}

void ArenaSurface::paintBackground() const {
    backgroundStale_ = false;
    // The background is built at least 1x1 so filling and tiling run on a valid image; for a zero
    // size it is dropped again below.
    background_ = QImage(std::max(width_, 1), std::max(height_, 1), QImage::Format_RGB32);
    background_.fill(colour_);
    if (!tile_.isNull()) {
        QPainter p(&background_);
        // Tiles start at the top-left, and the last row and column are cut off by the image's
        // edge.
        for (int y = 0; y < height_; y += tile_.height())
            for (int x = 0; x < width_; x += tile_.width()) p.drawImage(x, y, tile_);
    }
    if (width_ == 0 || height_ == 0) background_ = QImage();
}

void ArenaSurface::setBackgroundColour(const QColor& colour) {
    colour_ = colour;
    backgroundStale_ = true;
    clear();
}

void ArenaSurface::setBackgroundPicture(const QImage& picture) {
    tile_ = picture;
    backgroundStale_ = true;
    clear();
}

void ArenaSurface::clear() {
    endPainting();
    ++revision_;
    // The cheap restore needs a drawn image, a current background and boxes that still hold. In
    // every other case the surface goes blank, and the next materialize() copies the whole
    // background.
    if (!blank_ && !backgroundStale_ && restoreTouched()) return;
    blank_ = true;
}

namespace {

// Copies n pixels of one row; the rows of small pictures are copied by a
// few moves instead of a call.
inline void copyRow(uint32_t* to, const uint32_t* from, int n) {
    if (n >= 4 && n <= 8) {
        // Two copies of four that overlap in the middle.
        std::memcpy(to, from, 16);
        // For n = 6 the two copies cover pixels 0–3 and 2–5.
        std::memcpy(to + n - 4, from + n - 4, 16);
    } else if (n < 4) {
        for (int k = 0; k < n; ++k) to[k] = from[k];
    } else {
        std::memcpy(to, from, size_t(n) * 4);
    }
}

}  // namespace

void ArenaSurface::touch(int x, int y, int w, int h) {
    if (touchedAll_) return;
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    // The sums are made in 64 bits, so x + w cannot overflow before the box is clipped to the
    // surface.
    const int x1 = std::min(int64_t{x} + w, int64_t{width_});
    const int y1 = std::min(int64_t{y} + h, int64_t{height_});
    if (x0 >= x1 || y0 >= y1) return;
    // Past this, copying the whole background costs no more.
    constexpr size_t kMostBoxes = 4096;
    // Overlapping boxes are counted twice, so the area can exceed the surface's before the boxes
    // actually cover it; that case also falls back to a whole copy.
    touchedArea_ += int64_t{x1 - x0} * (y1 - y0);
    if (touched_.size() >= kMostBoxes || touchedArea_ > int64_t{width_} * height_) {
        touchedAll_ = true;
        touched_.clear();
        return;
    }
    touched_.push_back({x0, y0, x1 - x0, y1 - y0});
}

bool ArenaSurface::restoreTouched() {
    // Anything else that replaced either picture (a resize, a new background,
    // a copy held elsewhere) makes the boxes meaningless.
    if (touchedAll_ || image_.isNull() || !image_.isDetached() ||
        (image_.cacheKey() >> 32) != touchedImage_ ||
        background_.cacheKey() != touchedBackground_ || image_.size() != background_.size() ||
        image_.format() != background_.format() ||
        image_.bytesPerLine() != background_.bytesPerLine())
        return false;
    // Size, format and stride match at this point, so one byte offset addresses the same pixel in
    // both images, at 4 bytes per pixel.
    const qsizetype line = image_.bytesPerLine();
    const uchar* from = background_.constBits();
    uchar* to = image_.bits();
    for (const Box& box : touched_) {
        const qsizetype offset = qsizetype{box.x} * 4;
        for (int y = box.y; y < box.y + box.h; ++y)
            copyRow(reinterpret_cast<uint32_t*>(to + y * line + offset),
                    reinterpret_cast<const uint32_t*>(from + y * line + offset), box.w);
    }
    touched_.clear();
    touchedArea_ = 0;
    return true;
}

QPainter* ArenaSurface::painter() {
    materialize();
    // A zero-sized surface yields no painter, and every caller checks for null.
    if (image_.isNull()) return nullptr;
    if (!painter_) {
        // Detach from the background before painting on it.
        image_.detach();
        painter_ = std::make_unique<QPainter>(&image_);
    }
    // The revision rises on each request because the caller draws right after it.
    ++revision_;
    return painter_.get();
}

void ArenaSurface::endPainting() const {
    painter_.reset();
}

void ArenaSurface::drawPicture(double x, double y, const Picture& picture) {
    if (!picture) throw Failure("no picture to draw");
    // Rounding and bounds come first; the whole-pixel overload then does the drawing.
    drawPicture(pixelCoordinate(x), pixelCoordinate(y), *picture);
}

void ArenaSurface::drawPicture(int x, int y, const Picture& picture) {
    // Whole numbers are their own rounding; only the bounds apply.
    if (!picture) throw Failure("no picture to draw");
    drawPicture(pixelCoordinate(x), pixelCoordinate(y), *picture);
}

namespace {

// Qt's exact product of an 8-bit channel and an alpha, as its blending
// rounds it.
inline uint32_t byteMul(uint32_t c, uint32_t a) {
    const uint32_t t = c * a;
    // For example, byteMul(200, 128) = (25600 + 100 + 128) >> 8 = 100, and byteMul(255, r) = r for
    // every r.
    return (t + (t >> 8) + 0x80) >> 8;
}

// Source-over of a valid premultiplied pixel, channel by channel: no channel
// of such a pixel exceeds its alpha, so no sum carries into the next.
inline uint32_t sourceOver(uint32_t s, uint32_t d) {
    // On an RGB32 destination the alpha byte is 255, so the result's alpha is s_a + byteMul(255,
    // 255 − s_a) = 255 and the surface stays opaque.
    const uint32_t rest = 255 - (s >> 24);
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8)
        out |= (((s >> shift) & 0xff) + byteMul((d >> shift) & 0xff, rest)) << shift;
    return out;
}

}  // namespace

ArenaSurface::Placing ArenaSurface::placingOf(const QImage& picture) {
    const QImage::Format f = picture.format();
    // RGB32 pixels always read as alpha 255, so such pictures end up as Copy.
    if (f != QImage::Format_RGB32 && f != QImage::Format_ARGB32 &&
        f != QImage::Format_ARGB32_Premultiplied)
        return Placing::Painter;
    bool opaque = true;
    for (int y = 0; y < picture.height(); ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            const uint32_t p = row[x];
            const uint32_t a = p >> 24;
            if (a == 255) continue;
            opaque = false;
            // Only premultiplied pixels blend here; a channel above its
            // alpha is no valid premultiplied pixel.
            if (f != QImage::Format_ARGB32_Premultiplied || (p & 0xff) > a ||
                ((p >> 8) & 0xff) > a || ((p >> 16) & 0xff) > a)
                return Placing::Painter;
        }
    }
    return opaque ? Placing::Copy : Placing::Blend;
}

const ArenaSurface::KnownPicture& ArenaSurface::known(const QImage& picture) {
    const qint64 key = picture.cacheKey();
    for (const KnownPicture& k : known_)
        if (k.key == key) return k;
    // All 32 slots are overwritten in turn, oldest first. Since placingOf() scans every pixel, a
    // picture drawn again costs only the key lookup.
    KnownPicture& slot = known_[nextKnown_];
    nextKnown_ = (nextKnown_ + 1) % known_.size();
    slot = {key,
            placingOf(picture),
            picture.width(),
            picture.height(),
            picture.bytesPerLine(),
            picture.constBits()};
    return slot;
}

void ArenaSurface::place(int x, int y, const KnownPicture& picture) {
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    // The picture is clipped to the surface; drawPicture has already returned when nothing
    // overlaps, so n is at least 1.
    const int x1 = std::min(x + picture.width, width_), y1 = std::min(y + picture.height, height_);
    const int n = x1 - x0;
    // Painter and direct writes land on the same pixels in call order; bits()
    // detaches from any other holder as the painter would.
    uchar* bits = image_.bits();
    const qsizetype line = image_.bytesPerLine();
    for (int ty = y0; ty < y1; ++ty) {
        const auto* from =
            reinterpret_cast<const uint32_t*>(picture.bits + (ty - y) * picture.line) + (x0 - x);
        auto* to = reinterpret_cast<uint32_t*>(bits + ty * line) + x0;
        if (picture.how == Placing::Copy) {
            copyRow(to, from, n);
            continue;
        }
        // Opaque pixels are copied, and zero pixels are skipped, because a valid premultiplied
        // pixel of alpha 0 is all zero and changes nothing.
        for (int k = 0; k < n; ++k) {
            const uint32_t s = from[k];
            if (s >= 0xff000000u)
                to[k] = s;
            else if (s != 0)
                to[k] = sourceOver(s, to[k]);
        }
    }
}

void ArenaSurface::drawPicture(int x, int y, const QImage& picture) {
    // A null picture has no key of its own: 0.
    const KnownPicture& k = known(picture);
    if (k.key == 0) throw Failure("no picture to draw");
    // A picture wholly off the surface costs nothing, not even building the image.
    if (x >= width_ || y >= height_ || x + k.width <= 0 || y + k.height <= 0) return;
    materialize();
    if (image_.isNull()) return;
    // Direct writes are made only onto RGB32, the format the background is built in.
    if (k.how == Placing::Painter || image_.format() != QImage::Format_RGB32) {
        if (QPainter* p = painter()) p->drawImage(x, y, picture);
    } else {
        place(x, y, k);
        // place() bypasses painter(), so the revision is raised here.
        ++revision_;
    }
    // The unclipped box is passed on, and touch() clips it.
    touch(x, y, k.width, k.height);
}

void ArenaSurface::line(int x1, int y1, int x2, int y2, const QColor& colour) {
    if (QPainter* p = painter()) {
        p->setPen(colour);
        p->drawLine(x1, y1, x2, y2);
        // A one-pixel pen stays within a pixel of the ends' box.
        const QRect ends = QRect(QPoint(x1, y1), QPoint(x2, y2)).normalized();
        // For example, a line from (0,0) to (10,5) gives an 11x6 box and touches (−2,−2) with size
        // 15x10.
        touch(ends.x() - 2, ends.y() - 2, ends.width() + 4, ends.height() + 4);
    }
}

void ArenaSurface::circle(int cx, int cy, int radius, const QColor& colour) {
    if (radius < 0) return;
    if (QPainter* p = painter()) {
        p->setPen(colour);
        p->setBrush(Qt::NoBrush);
        p->drawEllipse(QPoint(cx, cy), radius, radius);
        // For example, radius 3 at cx = 10 touches x from 5 across 11 pixels, that is 5..15, one
        // pixel past the pen on each side.
        touch(cx - radius - 2, cy - radius - 2, 2 * radius + 5, 2 * radius + 5);
    }
}

void ArenaSurface::fillBox(int x1, int y1, int x2, int y2, const QColor& colour) {
    if (QPainter* p = painter()) {
        const QRect box(QPoint(std::min(x1, x2), std::min(y1, y2)),
                        QPoint(std::max(x1, x2), std::max(y1, y2)));
        p->fillRect(box, colour);
        // A box from corners (2,2) and (4,4) is 3x3, and it is touched as 5x5 from (1,1).
        touch(box.x() - 1, box.y() - 1, box.width() + 2, box.height() + 2);
    }
}

void ArenaSurface::setPixel(int x, int y, const QColor& colour) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    endPainting();
    materialize();
    image_.setPixelColor(x, y, colour);
    ++revision_;
    touch(x, y, 1, 1);
}

QColor ArenaSurface::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return QColor();
    // image() closes any open painter, so the read sees everything drawn so far.
    return image().pixelColor(x, y);
}

const QImage& ArenaSurface::image() const {
    endPainting();
    materialize();
    return image_;
}

}  // namespace zo
