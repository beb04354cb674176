#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QGuiApplication>
#include <QStringList>
#include <memory>

#include "app/core/SimulationState.h"
#include "app/host/PluginCatalogue.h"
#include "app/persistence/WorldFile.h"
#include "zo/Dialogs.h"

namespace filetest {

// One item per line, each line ended by CR LF, in Latin-1 (so "£" is 0xA3).
inline QByteArray lines(const QStringList& items) {
    QByteArray out;
    for (const QString& item : items) out += item.toLatin1() + "\r\n";
    return out;
}

inline QStringList zeros(int n) {
    QStringList z;
    for (int i = 0; i < n; ++i) z << QStringLiteral(" 0 ");
    return z;
}

// A simulation written by hand: two laws, an object, a sense and two
// creatures (cells 0..0 and 0..1). Anna's stored cell state is 1.
inline QStringList world() {
    return QStringList{"TT/", "Prova con due leggi",
                       // arena block
                       "$$", " 7140 ", " 6170 ", " 459 ", " 394 ", " 12632064 ", " 0 ", " 2 ",
                       " 60 ",
                       // laws, objects, senses: each with twelve values
                       "%", "Legge Alfa", " 7 ", "alfa"} +
           zeros(10) + QStringList{"%", "Legge Beta", "-3 ", "beta"} + zeros(10) +
           QStringList{QString(QChar(0xA3)), "FilePietra", " 100 ", " 50 ", "Pietra  [1]", " 9 "} +
           zeros(8) + QStringList{"$", "FileOcchio", " 2.5 ", "Occhio  [1]"} + zeros(10) +
           QStringList{"GG",
                       // Anna: energy, x, y, x step, y step, cells, name, picture
                       " 31000 ", " 50 ", " 60 ", " 1 ", "-1 ", " 0 ", "Anna", " 3 ", "DNA", " 8 ",
                       " 21845 ", " 0 ", " 0 ", " 0 ", " 0 ", " 0 ", " 4 ", " 1 ",
                       // Bruno
                       "-500 ", " 10 ", " 20 ", " 0 ", " 0 ", " 1 ", "Bruno", " 13 ", "DNA", " 12 ",
                       " 1 ", " 300 ", " 1 ", " 0 ", "-1 ", " 1 ", " 7 ", " 0 ", " 8 ", "-32768 ",
                       " 2 ", " 0 ", " 1 ", " 0 ", " 1 ", " 9 ", " 0 "};
}

// The 1-based line of the n-th (1-based) occurrence of an item.
inline int lineOf(const QStringList& items, const QString& item, int n = 1) {
    int seen = 0;
    for (int i = 0; i < items.size(); ++i)
        if (items[i] == item && ++seen == n) return i + 1;
    return 0;
}

inline void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) f.write(bytes);
}

inline QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The settings a plug-in saves now.
template <typename Saver>
StateArray savedBy(Saver save) {
    StateArray s;
    s.resetForSave();
    save(s);
    return s;
}

// The population agrees with itself: every entry holds a creature, and its
// name leads back to that entry.
inline ::testing::AssertionResult populationAgrees(const zo::SimulationState& s) {
    for (int i = 1; i <= s.creatures.count(); ++i) {
        const auto& c = s.creatures.item(i);
        if (!c) return ::testing::AssertionFailure() << "entry " << i << " is empty";
        if (s.creatures.indexOf(c->name()) != i)
            return ::testing::AssertionFailure()
                   << "entry " << i << ": its name leads to " << s.creatures.indexOf(c->name());
    }
    return ::testing::AssertionSuccess();
}

}  // namespace filetest
