#include "SmallWindows.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>

#include "BackgroundSettings.h"
#include "Language.h"
#include "Pictures.h"
#include "Twips.h"
#include "zo/Dialogs.h"

namespace zo {

namespace {
constexpr int twips(int t) {
    return twipsToPixels(t);
}

void setBackdrop(QWidget* w, int seed) {
    QPalette pal = w->palette();
    pal.setBrush(QPalette::Window, QBrush(pictures::backdrop(w->width(), w->height(), seed)));
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}

QLabel* textLine(QWidget* parent, const QString& text, double points, bool bold, int y) {
    auto* label = new QLabel(text, parent);
    QFont f(QStringLiteral("Verdana"));
    f.setPointSizeF(points);
    f.setBold(bold);
    label->setFont(f);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, pal.color(QPalette::HighlightedText));
    label->setPalette(pal);
    label->move(12, y);
    label->adjustSize();
    return label;
}

QPushButton* okButton(QWidget* w) {
    auto* ok = new QPushButton(QStringLiteral("OK"), w);
    ok->setGeometry(w->width() - 84, w->height() - 34, 72, 24);
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, w, &QWidget::close);
    closeWithKeys(w, ok);
    return ok;
}

UrlOpener& opener() {
    static UrlOpener current = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    return current;
}
}  // namespace

void closeWithKeys(QWidget* window, QAbstractButton* defaultButton) {
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), window);
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(escape, &QShortcut::activated, window, [window] {
        // Inside the main window the frame goes too, and the window with it.
        if (auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
            frame->close();
        else
            window->close();
    });
    if (!defaultButton) return;
    for (int key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto* enter = new QShortcut(QKeySequence(key), window);
        enter->setContext(Qt::WidgetWithChildrenShortcut);
        QObject::connect(enter, &QShortcut::activated, defaultButton, &QAbstractButton::click);
    }
}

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
        square->setGeometry(8 + (i % 4) * 24, 22 + (i / 4) * 24, twips(330), twips(330));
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
    const int side = std::min((frame->width() - 30) / 2, (frame->height() - 34) / 2);
    const int left = (frame->width() - 2 * side - 10) / 2;
    for (int k = 0; k < 4; ++k) {
        auto* picture = new QLabel(frame);
        picture->setObjectName(QStringLiteral("texture%1").arg(order[k]));
        picture->setPixmap(QPixmap::fromImage(BackgroundSettings::texture(order[k]).scaled(
            side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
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
            return true;
        }
        const QVariant texture = watched->property("zoTexture");
        if (texture.isValid()) {
            chooseTexture(texture.toInt());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ColorWindow::chooseColour(int square) {
    if (square < 0 || square > 15) return;
    const QColor colour = BackgroundSettings::squares()[square];
    pending_ = BackgroundSettings::valueOf(colour);
    emit colourChosen(colour);
}

void ColorWindow::chooseTexture(int number) {
    if (number < 1 || number > 4) return;
    pending_ = number;
    emit textureChosen(number);
}

void ColorWindow::save() {
    BackgroundSettings::writeDefault(settingsPath_, pending_);
    close();
}

CommentsWindow::CommentsWindow(std::function<QString()> read,
                               std::function<void(const QString&)> write, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint),
      read_(std::move(read)),
      write_(std::move(write)) {
    setObjectName(QStringLiteral("Commenti"));
    setWindowTitle(tr("Editor testo."));
    setFixedSize(twips(5790), twips(3240));
    setBackdrop(this, 3);
    editor_ = new QPlainTextEdit(this);
    editor_->setGeometry(twips(45), twips(45), twips(5685), twips(3135));
    editor_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont f(QStringLiteral("Verdana"));
    f.setPointSizeF(8.25);
    editor_->setFont(f);
    QPalette pal = editor_->palette();
    pal.setColor(QPalette::Base, QColor(190, 191, 201));
    pal.setColor(QPalette::Text, Qt::black);
    editor_->setPalette(pal);
    connect(editor_, &QPlainTextEdit::textChanged, this, [this] {
        if (!loading_) write_(editor_->toPlainText());
    });
    reload();
}

void CommentsWindow::reload() {
    loading_ = true;
    editor_->setPlainText(read_());
    loading_ = false;
}

QWidget* createAboutWindow(QWidget* parent) {
    auto* w = new QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    w->setObjectName(QStringLiteral("About"));
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->setWindowTitle(QStringLiteral("About ZO2 1.2"));
    w->setFixedSize(twips(3930), twips(2295));
    setBackdrop(w, 1);
    textLine(w, QStringLiteral("ZO2 World Simulator 1.2"), 9.75, true, 12);
    auto* line = new QFrame(w);
    line->setFrameShape(QFrame::HLine);
    line->setGeometry(12, 38, w->width() - 24, 2);
    textLine(
        w, QCoreApplication::translate("SmallWindows", "Realizzato dal gruppo di sviluppo di ZO2"),
        8.25, false, 48);
    textLine(w,
             QCoreApplication::translate("SmallWindows", "Guida: menu Help → Come iniziare? (F1)"),
             8.25, false, 68);
    okButton(w);
    return w;
}

QWidget* createNewsWindow(QWidget* parent) {
    auto* w = new QWidget(parent, Qt::Tool);
    w->setObjectName(QStringLiteral("News"));
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->setWindowTitle(QStringLiteral("ZO2 Release 1.2    05-05-2001"));
    w->setFixedSize(twips(5250), twips(2805));
    setBackdrop(w, 2);
    textLine(w, QStringLiteral("ZO2 Orvita Life Simulator Release 1.2"), 9.75, true, 10);
    const char* items[] = {
        "+ Evolution Tracer 1.0",
        QT_TRANSLATE_NOOP("SmallWindows", "+ Editor di commenti"),
        QT_TRANSLATE_NOOP("SmallWindows", "+ VMn con informazioni statistiche"),
        QT_TRANSLATE_NOOP("SmallWindows", "+ Rete di neuroni dinamica (cresce)"),
        QT_TRANSLATE_NOOP("SmallWindows", "+ Novità nei gestori sensi/oggetti/leggi"),
        QT_TRANSLATE_NOOP("SmallWindows", "+ Nuove macchine"),
        "+ Bug Fixed? ;)"};
    int y = 36;
    for (const char* item : items) {
        textLine(w, QCoreApplication::translate("SmallWindows", item), 8.25, false, y);
        y += 17;
    }
    okButton(w);
    return w;
}

void setUrlOpener(UrlOpener o) {
    opener() = std::move(o);
}

bool openHelp(const QString& programDir) {
    // The guide in the interface's language, else the Italian one.
    QString path = programDir + u'/' + language::helpFileName();
    if (!QFileInfo(path).isFile()) path = programDir + QStringLiteral("/help.html");
    if (QFileInfo(path).isFile() && showDocument(path)) return true;
    showMessage(QCoreApplication::translate("Message", "Inpossibile trovare il file della guida."),
                QCoreApplication::translate("Message", "Help non trovato!"));
    return false;
}

void openSite() {
    opener()(QUrl(kSiteAddress));
}

}  // namespace zo
