#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace zo {

class ArenaSurface;

// The arena background: a plain colour or one of four textures, and the
// default kept in the settings file "Zo.ini" beside the program (in the
// user's configuration folder when the program folder is read-only).
class BackgroundSettings {
  public:
    static inline const QString kFileName = QStringLiteral("Zo.ini");

    // Colour values are 0x00BBGGRR.
    static QColor colourOf(int32_t value);
    static int32_t valueOf(const QColor& colour);

    // The sixteen squares of the colour window, row by row.
    static const std::array<QColor, 16>& squares();

    // Texture 1..4 (drawn here); a null image for any other number.
    static QImage texture(int number);

    // The stored default: 1..4 is a texture, any other integer a colour.
    // Nothing when the file is missing, empty or its first field is no number.
    static std::optional<int32_t> readDefault(const QString& path);
    // The same reading of the file's bytes.
    static std::optional<int32_t> parseDefault(const QByteArray& bytes);
    // Puts a stored default on the surface: texture 1..4 (which also becomes
    // the texture number), any other value as a colour.
    static void apply(int32_t value, ArenaSurface& surface, int16_t& textureNumber);
    // Writes the pending choice as the file's one line (an empty line when no
    // choice was made). False when the file could not be written.
    static bool writeDefault(const QString& path, std::optional<int32_t> choice);
};

}  // namespace zo
