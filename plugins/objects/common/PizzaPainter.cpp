/*
 * Paints a pizza into a transparent premultiplied ARGB image. A clip shape, either the full disc
 * or a wedge of 'left' sixteenths, limits what is drawn: a crust disc, a sauce disc inset by two
 * pixels, and cheese and topping dots at fixed fractions of the size. A cut pizza then gets a
 * darker outline drawn without the clip.
 */
#include "PizzaPainter.h"

#include <QPainter>
#include <QPainterPath>

namespace zo::serving {

QImage paintPizza(int width, int height, const PizzaColours& colours, int left) {
    QImage img(width, height, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);

    // The half-pixel inset keeps the antialiased edge inside the image.
    const QRectF whole(0.5, 0.5, width - 1.0, height - 1.0);
    QPainterPath shape;
    if (left >= 16) {
        shape.addEllipse(whole);
    } else {
        shape.moveTo(whole.center());
        // The wedge starts at 90 degrees, the top, and sweeps counterclockwise by left/16 of a
        // turn; for example, left 4 gives a 90-degree quarter.
        shape.arcTo(whole, 90.0, 360.0 * left / 16.0);
        shape.closeSubpath();
    }
    p.setClipPath(shape);

    p.setPen(Qt::NoPen);
    p.setBrush(colours.crust);
    p.drawEllipse(whole);
    p.setBrush(colours.sauce);
    p.drawEllipse(whole.adjusted(2, 2, -2, -2));

    // Cheese and toppings at fixed spots so every serving looks alike.
    static const QPointF cheese[] = {{0.30, 0.35}, {0.62, 0.30}, {0.45, 0.58},
                                     {0.70, 0.62}, {0.32, 0.70}, {0.52, 0.42}};
    static const QPointF toppings[] = {{0.42, 0.26}, {0.70, 0.45}, {0.25, 0.52}, {0.56, 0.72}};
    p.setBrush(colours.cheese);
    for (const QPointF& c : cheese) p.drawEllipse(QPointF(c.x() * width, c.y() * height), 2.2, 2.0);
    p.setBrush(colours.topping);
    for (const QPointF& c : toppings)
        p.drawEllipse(QPointF(c.x() * width, c.y() * height), 1.4, 1.4);

    if (left < 16) {
        // The clip is turned off so the outline along the cut edges is not half hidden by it.
        p.setClipping(false);
        p.setPen(QPen(colours.crust.darker(130), 1.0));
        p.setBrush(Qt::NoBrush);
        p.drawPath(shape);
    }
    return img;
}

}  // namespace zo::serving
