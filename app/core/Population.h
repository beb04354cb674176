#pragma once

#include <QCoreApplication>
#include <QString>
#include <optional>

#include "SimulationState.h"

namespace zo {

// Creating a population from nothing and adding creatures to it. Any entry
// they refuse is reported through the user-dialog service; the dialogs that
// collect the numbers only pass the typed texts on.
namespace population {

inline const QString kTitle = QStringLiteral(QT_TRANSLATE_NOOP("Message", "Attenzione"));
inline const QString kCountRefused = QStringLiteral(
    QT_TRANSLATE_NOOP("Message", "Il numero di creature deve essere compreso tra 0 e 255."));
inline const QString kCellsRefused = QStringLiteral(QT_TRANSLATE_NOOP(
    "Message", "Il numero di celle di calcolo deve essere compreso tra 0 e 899."));
inline const QString kInsertRefused = QStringLiteral(QT_TRANSLATE_NOOP(
    "Message", "Il numero di creature da inserire deve essere compreso tra 0 e 255."));
inline const QString kTooMany = QStringLiteral(
    QT_TRANSLATE_NOOP("Message", "La simulazione non può contenere più di 32767 creature."));
inline const QString kInsertPrompt =
    QStringLiteral(QT_TRANSLATE_NOOP("Message", "Numero di creature:"));
inline const QString kInsertTitle =
    QStringLiteral(QT_TRANSLATE_NOOP("Message", "Inserisci unità..."));

constexpr int kMaxCount = 255;  // creatures of a new population, and of one insertion
constexpr int kMaxNcelle = 899;
constexpr int kMaxPopulation = 32767;

// A typed number: the leading number of the text, rounded half to even; 0
// when the text does not start with one.
double typedNumber(const QString& text);

struct NewPopulation {
    int count = 0;
    int ncelle = 0;
};

// Reads the new-simulation dialog's two entries. A count outside 0..255 or a
// cell index outside 0..899 is reported and gives nothing.
std::optional<NewPopulation> readNewPopulation(const QString& countText, const QString& ncelleText);

// Replaces the population by new creatures with random networks near the
// arena's centre, each with cells 0..ncelle. The plug-ins stay.
void seedPopulation(SimulationState& state, const NewPopulation& p);

// "Inserisci Creature": reseeds the generator, asks how many, and inserts
// them. Returns the number inserted.
int insertCreatures(SimulationState& state);

// Inserts as many creatures as the answer says, appended to the population
// with -20000 energy. A count outside 0..255, a population that would pass
// 32767, or a cell index outside 0..899 is reported and inserts nothing.
int insertCreatures(SimulationState& state, const QString& answer);

// Cell kinds from 10 up hand their inputs to a sense.
constexpr int16_t kFirstSenseKind = 10;
// The creature's cells of the sense kind, among cells 0..Ncelle.
int senseCells(_NomClass& creature);
// Whether no creature of the population has a sense cell (false without
// creatures): a sense inserted now is driven by nobody.
bool lacksSenseCells(const SimulationState& state);

}  // namespace population
}  // namespace zo
