// The settings file beside the program: whatever it holds, reading it gives
// a value or nothing, and a value puts a texture or a colour on the arena.

#include "FuzzSupport.h"
#include "app/core/ArenaSurface.h"
#include "app/persistence/BackgroundSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto value = zo::BackgroundSettings::parseDefault(zo::fuzz::bytesOf(data, size));
    if (!value) return 0;
    zo::ArenaSurface arena(40, 30);
    int16_t texture = 0;
    zo::BackgroundSettings::apply(*value, arena, texture);
    arena.clear();
    if (*value >= 1 && *value <= 4
            ? texture != *value || arena.backgroundPicture().isNull()
            : arena.backgroundColour() != zo::BackgroundSettings::colourOf(*value))
        zo::fuzz::finding("the stored background was not applied:", QString::number(*value));
    return 0;
}
