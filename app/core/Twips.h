#pragma once

namespace zo {

// Window sizes and positions are stored in twips, 15 to a pixel.
constexpr int kTwipsPerPixel = 15;
// The arena window is this many pixels larger than its surface, each way.
constexpr int kSurfaceMargin = 17;

constexpr int twipsToPixels(int twips) {
    return twips / kTwipsPerPixel;
}
constexpr int pixelsToTwips(int pixels) {
    return pixels * kTwipsPerPixel;
}

}  // namespace zo
