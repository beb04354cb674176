/*
 * Builds a fixed-size tool window with a 4×4 grid of colour squares and four texture pictures, all
 * plain labels. The window filters mouse presses on those labels and tells them apart by the
 * zoSquare or zoTexture property set at build time. A colour choice and a texture choice share
 * pending_, so the later one wins. Each choice is applied at once through a signal, and save
 * writes pending_ as the default and closes the window.
 */
#include "ColorWindow.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "SmallWindows.h"
#include "app/core/Twips.h"
#include "app/persistence/BackgroundSettings.h"

namespace zo {

namespace {
constexpr int twips(int t) {
    return twipsToPixels(t);
}
}  // namespace

ColorWindow::ColorWindow(const QString& settingsPath, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint), settingsPath_(settingsPath) {
    setObjectName(QStringLiteral("Color"));
    setWindowTitle(tr("Colore di sfondo."));
    setFixedSize(twips(5460), twips(2190));

    auto* caption = new QLabel(tr("Colore :"), this);
    caption->move(8, 4);
    const auto& colours = BackgroundSettings::squares();
    for (int i = 0; i < 16; ++i) {
        auto* square = new QLabel(this);
        square->setObjectName(QStringLiteral("colore%1").arg(i));
        square->setFrameStyle(QFrame::Box | QFrame::Plain);
        square->setAutoFillBackground(true);
        QPalette pal = square->palette();
        pal.setColor(QPalette::Window, colours[i]);
        square->setPalette(pal);
        // Four squares per row at a 24-pixel pitch; square 5, for example, lands in column 1, row
        // 1, at (32, 46).
        square->setGeometry(8 + (i % 4) * 24, 22 + (i / 4) * 24, twips(330), twips(330));
        // The eventFilter reads this index to know which square was pressed.
        square->setProperty("zoSquare", i);
        square->installEventFilter(this);
    }
    auto* salva = new QPushButton(tr("Salva"), this);
    salva->setToolTip(tr("Salva come default"));
    salva->setGeometry(8, 22 + 4 * 24 + 4, 94, 22);
    connect(salva, &QPushButton::clicked, this, &ColorWindow::save);

    auto* frame = new QGroupBox(tr("Texture"), this);
    frame->setGeometry(116, 4, width() - 124, height() - 12);
    // Texture 2 top left, 3 top right, 1 bottom left, 4 bottom right.
    const int order[] = {2, 3, 1, 4};
    // Fits a 2×2 grid inside the group box: 30 pixels of width and 34 of height are left for the
    // margins, the title and the gaps.
    const int side = std::min((frame->width() - 30) / 2, (frame->height() - 34) / 2);
    // Centres the two columns and their 10-pixel gap horizontally in the frame.
    const int left = (frame->width() - 2 * side - 10) / 2;
    for (int k = 0; k < 4; ++k) {
        auto* picture = new QLabel(frame);
        picture->setObjectName(QStringLiteral("texture%1").arg(order[k]));
        picture->setPixmap(QPixmap::fromImage(BackgroundSettings::texture(order[k]).scaled(
            side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
        // k runs row by row over order, so k = 3 (texture 4) is column 1, row 1.
        picture->setGeometry(left + (k % 2) * (side + 10), 20 + (k / 2) * (side + 6), side, side);
        picture->setProperty("zoTexture", order[k]);
        picture->installEventFilter(this);
    }
    // Every choice applies at once; "Salva" alone stores the default, so it
    // is no default button.
    closeWithKeys(this);
}

bool ColorWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        const QVariant square = watched->property("zoSquare");
        if (square.isValid()) {
            chooseColour(square.toInt());
            // Returning true consumes the press, so the label never sees it.
            return true;
        }
        const QVariant texture = watched->property("zoTexture");
        if (texture.isValid()) {
            chooseTexture(texture.toInt());
            return true;
        }
    }
    // Every other event, and any object without either property, goes on to the default handling.
    return QWidget::eventFilter(watched, event);
}

void ColorWindow::chooseColour(int square) {
    // Indices outside the grid are ignored and leave pending_ unchanged.
    if (square < 0 || square > 15) return;
    const QColor colour = BackgroundSettings::squares()[square];
    // A colour is stored as the settings value of that colour, while a texture is stored as its
    // number.
    pending_ = BackgroundSettings::valueOf(colour);
    emit colourChosen(colour);
}

void ColorWindow::chooseTexture(int number) {
    if (number < 1 || number > 4) return;
    pending_ = number;
    emit textureChosen(number);
}

void ColorWindow::save() {
    // Writes whichever choice came last; nothing chosen means pending_ is still empty.
    BackgroundSettings::writeDefault(settingsPath_, pending_);
    close();
}

}  // namespace zo
