#include "ArenaSurface.h"

#include <cmath>
#include <limits>

#include "zo/Failure.h"
#include "zo/Numeric.h"

namespace zo {

const QColor ArenaSurface::kDefaultBackground(240, 240, 240);

namespace {
int pixelCoordinate(double v) {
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
    if (width == width_ && height == height_) return;
    endPainting();
    const QImage old = blank_ ? QImage() : image_;
    width_ = width;
    height_ = height;
    backgroundStale_ = true;
    blank_ = true;
    image_ = QImage();
    if (!old.isNull()) {
        materialize();
        if (!image_.isNull()) {
            QPainter p(&image_);
            p.setCompositionMode(QPainter::CompositionMode_Source);
            p.drawImage(0, 0, old);
        }
    }
    ++revision_;
}

void ArenaSurface::materialize() const {
    if (backgroundStale_) paintBackground();
    if (blank_) {
        image_ = background_;
        blank_ = false;
    }
}

void ArenaSurface::paintBackground() const {
    backgroundStale_ = false;
    background_ = QImage(std::max(width_, 1), std::max(height_, 1), QImage::Format_RGB32);
    background_.fill(colour_);
    if (!tile_.isNull()) {
        QPainter p(&background_);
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
    blank_ = true;
    ++revision_;
}

QPainter* ArenaSurface::painter() {
    materialize();
    if (image_.isNull()) return nullptr;
    if (!painter_) {
        // Detach from the background before painting on it.
        image_.detach();
        painter_ = std::make_unique<QPainter>(&image_);
    }
    ++revision_;
    return painter_.get();
}

void ArenaSurface::endPainting() const {
    painter_.reset();
}

void ArenaSurface::drawPicture(double x, double y, const Picture& picture) {
    if (!picture) throw Failure("no picture to draw");
    drawPicture(pixelCoordinate(x), pixelCoordinate(y), *picture);
}

void ArenaSurface::drawPicture(int x, int y, const QImage& picture) {
    if (picture.isNull()) throw Failure("no picture to draw");
    if (x >= width_ || y >= height_ || x + picture.width() <= 0 || y + picture.height() <= 0)
        return;
    if (QPainter* p = painter()) p->drawImage(x, y, picture);
}

void ArenaSurface::line(int x1, int y1, int x2, int y2, const QColor& colour) {
    if (QPainter* p = painter()) {
        p->setPen(colour);
        p->drawLine(x1, y1, x2, y2);
    }
}

void ArenaSurface::circle(int cx, int cy, int radius, const QColor& colour) {
    if (radius < 0) return;
    if (QPainter* p = painter()) {
        p->setPen(colour);
        p->setBrush(Qt::NoBrush);
        p->drawEllipse(QPoint(cx, cy), radius, radius);
    }
}

void ArenaSurface::fillBox(int x1, int y1, int x2, int y2, const QColor& colour) {
    if (QPainter* p = painter())
        p->fillRect(QRect(QPoint(std::min(x1, x2), std::min(y1, y2)),
                          QPoint(std::max(x1, x2), std::max(y1, y2))),
                    colour);
}

void ArenaSurface::setPixel(int x, int y, const QColor& colour) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    endPainting();
    materialize();
    image_.setPixelColor(x, y, colour);
    ++revision_;
}

QColor ArenaSurface::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return QColor();
    return image().pixelColor(x, y);
}

const QImage& ArenaSurface::image() const {
    endPainting();
    materialize();
    return image_;
}

}  // namespace zo
