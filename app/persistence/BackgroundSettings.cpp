/*
 * Converts between stored background values and what the arena shows. A value is either a packed
 * colour or a texture number 1 to 4, and the textures are generated here from sines and a
 * coordinate hash. parseDefault reads the first number of the settings file and apply puts it on a
 * surface. writeDefault writes a choice back, replacing the file only once it is complete.
 */
#include "BackgroundSettings.h"

#include <QFile>
#include <QPainter>
#include <QSaveFile>
#include <cmath>

#include "TextItems.h"
#include "app/core/ArenaSurface.h"
#include "zo/Numeric.h"

namespace zo {

// Red sits in the low byte. 0x0000FF gives QColor(255, 0, 0), and the top byte is ignored, so
// negative values still give a colour.
QColor BackgroundSettings::colourOf(int32_t value) {
    const uint32_t v = static_cast<uint32_t>(value);
    return QColor(static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF),
                  static_cast<int>((v >> 16) & 0xFF));
}

// The inverse of colourOf: QColor(255, 128, 0) gives 255 | 128 << 8 = 33023.
int32_t BackgroundSettings::valueOf(const QColor& c) {
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}

const std::array<QColor, 16>& BackgroundSettings::squares() {
    static const std::array<QColor, 16> table = {
        QColor(0, 0, 0),     QColor(128, 128, 128), QColor(0, 255, 0),     QColor(0, 128, 128),
        QColor(64, 64, 64),  QColor(224, 224, 224), QColor(0, 128, 0),     QColor(0, 192, 192),
        QColor(0, 0, 192),   QColor(255, 0, 0),     QColor(255, 255, 0),   QColor(0, 0, 128),
        QColor(128, 0, 128), QColor(255, 128, 128), QColor(255, 255, 255), QColor(128, 128, 0),
    };
    return table;
}

namespace {
// Cheap repeatable noise for the textures.
double noise(int x, int y, int seed) {
    // The same x, y and seed always give the same value. The low 16 bits divided by 65535 keep the
    // result within 0 to 1.
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                 static_cast<uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return ((h ^ (h >> 16)) & 0xFFFF) / 65535.0;
}
}  // namespace

QImage BackgroundSettings::texture(int number) {
    // Only numbers 1 to 4 are textures; any other number gives a null image.
    if (number < 1 || number > 4) return QImage();
    const int size = 128;  // tiles seamlessly
    QImage img(size, size, QImage::Format_RGB32);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const double n = noise(x, y, number);
            // Scales x and y so each sine turns a whole number of times across the 128 pixels.
            const double a = 2 * M_PI / size;
            QRgb c;
            switch (number) {
                case 1: {  // sand
                    const double w = 0.5 + 0.5 * std::sin(a * (x + 2 * y) * 2);
                    c = qRgb(int(190 + 25 * w + 20 * n), int(170 + 20 * w + 18 * n),
                             int(120 + 15 * n));
                    break;
                }
                case 2: {  // moss
                    const double w = 0.5 + 0.5 * std::sin(a * x * 3) * std::cos(a * y * 2);
                    c = qRgb(int(40 + 30 * n), int(80 + 50 * w + 40 * n), int(35 + 20 * n));
                    break;
                }
                case 3: {  // deep water
                    const double w = 0.5 + 0.5 * std::sin(a * (y * 3 + 8 * std::sin(a * x)));
                    c = qRgb(int(10 + 15 * n), int(40 + 40 * w + 15 * n),
                             int(90 + 60 * w + 20 * n));
                    break;
                }
                default: {  // stone
                    // Mortar rows are the first two of every 32 lines. Vertical joints come every
                    // 64 pixels, shifted by 32 on alternate bands: at y = 40 the band is 1, so
                    // joints fall at x = 32, 33, 96 and 97.
                    const bool joint = (y % 32) < 2 || ((x + (y / 32 % 2) * 32) % 64) < 2;
                    const int g = joint ? 70 : int(130 + 40 * n);
                    c = qRgb(g, g, g + 8);
                    break;
                }
            }
            img.setPixel(x, y, c);
        }
    return img;
}

std::optional<int32_t> BackgroundSettings::readDefault(const QString& path) {
    QFile file(path);
    // A file that cannot be opened gives nothing.
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    // The first field is all that counts; a huge file is not read whole.
    return parseDefault(file.read(4096));
}

std::optional<int32_t> BackgroundSettings::parseDefault(const QByteArray& bytes) {
    ItemReader reader(bytes);
    if (reader.atEnd()) return std::nullopt;
    auto value = parseNumber(reader.next());
    // Anything but a number in the first field gives nothing.
    if (!value) return std::nullopt;
    try {
        // toInt32 throws for a value that does not fit in 32 bits, and that too gives nothing.
        return toInt32(*value);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

void BackgroundSettings::apply(int32_t value, ArenaSurface& surface, int16_t& textureNumber) {
    // Values 1 to 4 always mean textures, even though they are also valid colour values. The
    // texture number changes only in this branch.
    if (value >= 1 && value <= 4) {
        surface.setBackgroundPicture(texture(value));
        textureNumber = static_cast<int16_t>(value);
    } else {
        surface.setBackgroundColour(colourOf(value));
    }
}

bool BackgroundSettings::writeDefault(const QString& path, std::optional<int32_t> choice) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    // With no choice, the line is just the line ending.
    QByteArray line = choice ? QByteArray::number(*choice) : QByteArray();
    line += "\r\n";
    file.write(line);
    // QSaveFile replaces the old file only on a successful commit.
    return file.commit();
}

}  // namespace zo
