/*
 * Reads and checks the counts typed into the population dialogs, creates creatures with random
 * networks, and inspects their sense cells. A text must start with a number, which is rounded half
 * to even and range-checked. Any refusal is reported through showMessage and changes nothing.
 * seedPopulation replaces every creature and restarts the lineage record, while insertCreatures
 * appends creatures and syncs the record with Origin::Inserted.
 */
#include "Population.h"

#include <QRegularExpression>
#include <functional>

#include "creature/NomClass.h"
#include "zo/Arrays.h"
#include "zo/CarryOn.h"
#include "zo/Dialogs.h"
#include "zo/Numeric.h"
#include "zo/Random.h"

namespace zo::population {

namespace {

// Both bounds are inclusive.
bool within(double v, int low, int high) {
    return v >= low && v <= high;
}

void refuse(const QString& text) {
    showMessage(text, kTitle, Buttons::Ok);
}

// A new creature of the arena's size and DefaultNcelle cells, with its random
// network; 'key' is its unique name.
std::shared_ptr<NomClass> makeCreature(SimulationState& s, int16_t w, int16_t h,
                                       const std::function<QString()>& key) {
    auto c = std::make_shared<NomClass>();
    c->setArenaX_Ext(w);
    c->setArenaY_Ext(h);
    // The key is drawn before the creature is added, so its clash check sees only the creatures
    // made before it.
    const QString name = key();
    c->setName(name);
    s.creatures.add(c);
    c->setNcelle(s.DefaultNcelle);
    c->CreaNuovo(s.SensiCollection);
    return c;
}

// A text that does not start with a number is refused, not read as 0.
std::optional<double> typedCount(const QString& text) {
    // Accepts optional leading whitespace and a sign, then a digit or a dot followed by a digit.
    // So "12abc" and " -.5" pass, while "abc" and "." are refused.
    static const QRegularExpression number(QStringLiteral("^\\s*[+-]?(\\d|\\.\\d)"));
    if (!number.match(text).hasMatch()) return std::nullopt;
    return typedNumber(text);
}

// A missing value fails the range test, so an unreadable text is refused like one out of range.
bool within(const std::optional<double>& v, int low, int high) {
    return v && within(*v, low, high);
}

}  // namespace

// Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
double typedNumber(const QString& text) {
    return roundHalfEven(leadingNumber(text));
}

std::optional<NewPopulation> readNewPopulation(const QString& countText,
                                               const QString& ncelleText) {
    // The count is checked first, so a bad count is reported even when the cell entry is also bad.
    const std::optional<double> count = typedCount(countText);
    const std::optional<double> ncelle = typedCount(ncelleText);
    if (!within(count, 0, kMaxCount)) {
        refuse(kCountRefused);
        return std::nullopt;
    }
    if (!within(ncelle, 0, kMaxNcelle)) {
        refuse(kCellsRefused);
        return std::nullopt;
    }
    return NewPopulation{static_cast<int>(*count), static_cast<int>(*ncelle)};
}

// The arena size is read before the population is cleared. Each name is an integer text drawn
// again while it is taken. The lineage restarts only after every creature exists, and a count of 0
// leaves the population empty.
void seedPopulation(SimulationState& s, const NewPopulation& p) {
    const int16_t w = toInt16(s.arena.width());
    const int16_t h = toInt16(s.arena.height());
    s.creatures.clear();
    s.DefaultNcelle = static_cast<int16_t>(p.ncelle);
    reseedFromClock();
    for (int b = 1; b <= p.count; ++b) {
        auto drawName = [&] {
            QString name;
            do {
                name = QString::number(static_cast<int>(intFloor(draw() * 300000.0)));
            } while (s.creatures.contains(name));
            return name;
        };
        makeCreature(s, w, h, drawName);
    }
    s.lineage.restart(s.creatures.collection());
}

int insertCreatures(SimulationState& s) {
    reseedFromClock();
    const std::optional<QString> answer = askText(kInsertPrompt, kInsertTitle);
    if (!answer) return 0;
    return insertCreatures(s, *answer);
}

// An empty answer and an answer of 0 insert nothing without a message. The population limit counts
// the creatures already present, so 32700 existing plus 100 is refused.
int insertCreatures(SimulationState& s, const QString& answer) {
    if (answer.isEmpty()) return 0;
    const std::optional<double> typed = typedCount(answer);
    if (!within(typed, 0, kMaxCount)) {
        refuse(kInsertRefused);
        return 0;
    }
    const double k = *typed;
    if (k == 0) return 0;
    if (s.creatures.count() + k > kMaxPopulation) {
        refuse(kTooMany);
        return 0;
    }
    // The cell count may have come from a file.
    if (!within(s.DefaultNcelle, 0, kMaxNcelle)) {
        refuse(kCellsRefused);
        return 0;
    }
    const int16_t w = toInt16(s.arena.width());
    const int16_t h = toInt16(s.arena.height());
    const int count = static_cast<int>(k);
    for (int j = 1; j <= count; ++j) {
        auto nextFreeName = [&] {
            // A clash moves the name on by one until it is free.
            QString name = numberText(static_cast<float>(draw() * 30000.0));
            while (s.creatures.contains(name))
                name = numberText(static_cast<float>(leadingNumber(name) + 1.0));
            return name;
        };
        makeCreature(s, w, h, nextFreeName)->setEnergia(-20000);
    }
    // The sync runs once, after all new creatures are in, and tags them as Inserted.
    s.lineage.sync(s.creatures.collection(), Origin::Inserted);
    return count;
}

// Ncelle is the last cell index, so cells 0..last are copied out. A negative index counts none. A
// cell counts when its value in row 0 is at least kFirstSenseKind.
int senseCells(_NomClass& c) {
    const int last = c.Ncelle();
    if (last < 0) return 0;
    DnaArray dna(0, last);
    c.TakeDna(dna);
    int n = 0;
    for (int m = 0; m <= last; ++m) n += dna(0, m) >= kFirstSenseKind;
    return n;
}

// It stops at the first creature with a sense cell. A null creature, or one whose copy fails
// inside carryOn, leaves has false and counts as having none.
bool lacksSenseCells(const SimulationState& state) {
    if (state.creatures.isEmpty()) return false;
    for (const auto& c : state.creatures) {
        // A network that cannot be copied out counts no sense cell.
        bool has = false;
        carryOn("sense cells", [&] { has = c && senseCells(*c) > 0; });
        if (has) return false;
    }
    return true;
}

}  // namespace zo::population
