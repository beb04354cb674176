/*
 * Supplies poison's single picture and its traits, each built once on first use. The shared pizza
 * painter draws a pizza in spoiled colours and a dark cross is painted over it. The Traits record
 * marks the object as Poison and gives its library name, id, two name strings, the "AntiEnerg"
 * label and the picture source.
 */
#include "Veleno.h"

#include <QPainter>

#include "plugins/objects/common/PizzaPainter.h"

namespace talbrino_veleno {

const std::vector<zo::Picture>& pictures() {
    static const std::vector<zo::Picture> made = [] {
        // A spoiled pizza: sickly green with purple mould and a dark cross.
        const zo::serving::PizzaColours bad{QColor(120, 110, 60), QColor(110, 160, 60),
                                            QColor(150, 70, 170), QColor(60, 30, 70)};
        // The vector holds only this one picture, whereas food holds three.
        QImage img = zo::serving::paintPizza(20, 18, bad);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        // A 2-pixel round-capped pen. The lines from (7,6) to (13,12) and from (13,6) to (7,12)
        // cross at (10,9).
        p.setPen(QPen(QColor(30, 20, 30), 2.0, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(7, 6), QPointF(13, 12));
        p.drawLine(QPointF(13, 6), QPointF(7, 12));
        // The painter must end before the image is moved into the picture, since it is still
        // painting on that image.
        p.end();
        return std::vector<zo::Picture>{zo::makePicture(std::move(img))};
    }();
    return made;
}

const zo::serving::Traits& traits() {
    static const zo::serving::Traits t{zo::serving::Kind::Poison,
                                       QStringLiteral("Talbrino_Veleno"),
                                       kId,
                                       QStringLiteral("Talbrino PizZa Cattiva 1.0"),
                                       QStringLiteral("Talbrino Pizza Cattiva 1.0"),
                                       QStringLiteral("AntiEnerg"),
                                       &pictures};
    return t;
}

}  // namespace talbrino_veleno
