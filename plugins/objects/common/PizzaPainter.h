#pragma once

#include <QColor>
#include <QImage>

namespace zo::serving {

// Draws a round pizza seen from above on a transparent picture. 'left' is
// the part of the pizza still there, in sixteenths of a turn, as a wedge
// opening from the top.
struct PizzaColours {
    QColor crust, sauce, cheese, topping;
};
QImage paintPizza(int width, int height, const PizzaColours& colours, int left = 16);

}  // namespace zo::serving
