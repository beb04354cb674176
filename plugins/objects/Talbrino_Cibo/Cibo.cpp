/*
 * Supplies food's pictures and traits, each built once on first use. The shared pizza painter
 * draws three pictures. A Traits record holds the Food kind, library name, id, two name strings,
 * the "Energia" label and the picture source.
 */
#include "Cibo.h"

#include "plugins/objects/common/PizzaPainter.h"

namespace talbrino_cibo {

const std::vector<zo::Picture>& pictures() {
    static const std::vector<zo::Picture> made = [] {
        const zo::serving::PizzaColours good{QColor(214, 150, 70), QColor(205, 45, 30),
                                             QColor(255, 226, 120), QColor(40, 140, 50)};
        std::vector<zo::Picture> v;
        // The vector follows the order of this list, so the picture at index 0 is painted with 16
        // and the last with 5.
        for (int left : {16, 10, 5})
            v.push_back(zo::makePicture(zo::serving::paintPizza(20, 19, good, left)));
        return v;
    }();
    return made;
}

const zo::serving::Traits& traits() {
    // Built once and returned by reference, so every caller shares the same record.
    static const zo::serving::Traits t{zo::serving::Kind::Food,
                                       QStringLiteral("Talbrino_Cibo"),
                                       kId,
                                       QStringLiteral("Talbrino PizZa Buona 1.0"),
                                       QStringLiteral("Talbrino Pizza Buona 1.0"),
                                       QStringLiteral(QT_TRANSLATE_NOOP("Message", "Energia")),
                                       &pictures};
    return t;
}

}  // namespace talbrino_cibo
