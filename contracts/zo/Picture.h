#pragma once

#include <QImage>
#include <memory>

namespace zo {

// A picture crosses the interfaces as a shared, immutable image. Two pictures
// are "the same picture" when they are the same object, not equal pixels.
using Picture = std::shared_ptr<const QImage>;

inline Picture makePicture(QImage image) {
    return std::make_shared<const QImage>(std::move(image));
}

}  // namespace zo
