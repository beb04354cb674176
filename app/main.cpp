#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QTimer>

#include "QtDialogs.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ZO2"));
    QApplication::setApplicationVersion(QStringLiteral("1.2"));

    QMainWindow main;
    main.setObjectName(QStringLiteral("Principale"));
    main.setWindowTitle(QStringLiteral("ZO2 1.2 Orvia Life Simulator"));
    auto* area = new QMdiArea(&main);
    area->setBackground(QColor(66, 66, 66));
    main.setCentralWidget(area);
    main.showMaximized();
    zo::setDialogs(std::make_shared<zo::QtDialogs>(&main));

    // Used by the end-to-end test: quit by itself after this many milliseconds.
    const QByteArray quitAfter = qgetenv("ZO2_QUIT_AFTER_MS");
    if (!quitAfter.isEmpty()) QTimer::singleShot(quitAfter.toInt(), &app, &QApplication::quit);
    return app.exec();
}
