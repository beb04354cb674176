/*
 * Turns the bytes of a world file into a queue of records and problems that a caller drains
 * through next(), without touching a world. The constructor first checks the file's head with
 * foreignText, and a file that looks like something else is never read. next() either calls pass()
 * for one top-level item or, while a creature section still expects records, calls
 * creatureRecord(). Each step pushes zero or more records into pending_. fail() adds a
 * WorldProblem, resets the creature counter and, in a simulation, sets ended_. resumeAfterName
 * lets a caller rewind to just past a plug-in's name after applying that plug-in failed.
 */
#include "WorldParser.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>

#include "app/core/Twips.h"
#include "zo/Arrays.h"
#include "zo/Numeric.h"
#include "zo/Variant.h"

namespace zo {

// Maps a captured exception to a translated message by rethrowing it and catching by type, most
// specific first: end of items, overflow, type mismatch, then any std::exception with its what()
// text elided. Anything else falls through to the generic message.
QString WorldParser::reasonOf(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const EndOfItems&) {
        return QCoreApplication::translate("Message", "il file finisce dentro un record");
    } catch (const Overflow&) {
        return QCoreApplication::translate("Message", "un valore è fuori intervallo");
    } catch (const TypeMismatch&) {
        return QCoreApplication::translate("Message", "un valore non è un numero");
    } catch (const std::exception& e) {
        return QCoreApplication::translate("Message", "errore di lettura (%1)")
            .arg(elided(QString::fromLocal8Bit(e.what())));
    } catch (...) {
    }
    return QCoreApplication::translate("Message", "errore di lettura");
}

namespace {

// Converts a width or height read from the file to twips. NaN and infinities give 0; any other
// value is rounded with roundHalfEven and clamped to 0..kMaxArenaPixels·kTwipsPerPixel, so -5
// gives 0 and an overlarge value gives the maximum.
int boundedTwips(double v) {
    if (!std::isfinite(v)) return 0;
    return static_cast<int>(
        std::clamp(roundHalfEven(v), 0.0, double(kMaxArenaPixels * kTwipsPerPixel)));
}

// A size read from a file, in pixels, kept within what the arena can hold.
int boundedPixels(double v) {
    // Same steps in pixels: with kMaxArenaPixels at 4096, 5000.0 gives 4096, -1.0 gives 0 and NaN
    // gives 0.
    if (!std::isfinite(v)) return 0;
    return static_cast<int>(std::clamp(roundHalfEven(v), 0.0, double(kMaxArenaPixels)));
}

}  // namespace

// The reader starts empty and receives the bytes only when the head, at most the first kHeadBytes,
// passes foreignText. Otherwise ended_ is set, so next() returns nothing at once and foreign()
// holds the message.
WorldParser::WorldParser(QByteArray bytes, WorldFileKind kind, PluginNames names,
                         const QString& fileName)
    : r_(QByteArray()), kind_(kind), names_(std::move(names)) {
    foreign_ = foreignText(bytes.left(kHeadBytes), kind, fileName);
    if (foreign_.isEmpty())
        r_ = ItemReader(std::move(bytes));
    else
        ended_ = true;
}

void WorldParser::resumeAfterName(const PluginRecord& record) {
    // The record ended its pass: what was found after it is read again.
    pending_.clear();
    // ended_ is cleared because the failure that led here may have ended a simulation. Reading
    // continues from afterName, so the plug-in's settings reach pass() as ordinary items and are
    // passed over unless one equals a tag.
    ended_ = false;
    r_.resume(record.afterName);
}

// Builds a problem for a mark the caller kept, such as a record's named or end mark, taking that
// item's text from the reader; it is never flagged as a missing library.
WorldProblem WorldParser::problemAt(ItemMark at, const QString& reason) const {
    return WorldProblem{false, at, r_.itemAt(at), reason};
}

// Records a problem at the reader's current mark and last item. Setting creature_ to 0 leaves any
// creature section, so items after a failed creature reach pass() as loose items. Returns false so
// a caller can end with return fail(...).
bool WorldParser::fail(const QString& reason, bool missing) {
    pending_.push_back(WorldProblem{missing, r_.mark(), r_.last(), reason});
    creature_ = 0;
    // A simulation stops at its first failure; a missing library asks first.
    if (kind_ == WorldFileKind::Simulation && !missing) ended_ = true;
    return false;
}

bool WorldParser::failed(const std::exception_ptr& failure) {
    return fail(reasonOf(failure));
}

std::optional<WorldRecord> WorldParser::next() {
    // Each round reads one creature record, notices the end, or makes one pass over a top-level
    // item, and the loop stops as soon as something is queued. Records are therefore handed out
    // one at a time in file order, and after ended_ the queue is still drained before nothing is
    // returned.
    while (pending_.empty() && !ended_) {
        if (inSection())
            creatureRecord();
        else if (r_.atEnd())
            ended_ = true;
        else
            pass();
    }
    if (pending_.empty()) return std::nullopt;
    WorldRecord record = std::move(pending_.front());
    pending_.pop_front();
    return record;
}

// One item and the tests made on it, in the order of the reading rule; an
// item that is no tag is passed over.
void WorldParser::pass() {
    try {
        QString t = r_.next();
        // Only a simulation has a header: the item after its tag is taken whole as the comment,
        // and the item after that is tested as a tag in turn.
        if (kind_ == WorldFileKind::Simulation && t == kTagHeader) {
            pending_.push_back(CommentRecord{r_.next()});
            t = r_.next();
        }
        // A failed arena block ends the pass. After a whole one, t becomes the reader's last item,
        // so the tests below are made on it rather than on the arena tag.
        if (t == kTagArena) {
            if (!arenaBlock()) return;
            t = r_.last();
        }
        // The tags are distinct, so at most one of these tests matches. The creatures tag is
        // ignored in a universe.
        if (t == kTagLaw) lawRecord();
        if (t == kTagObject) pluginRecord(PluginRecordKind::Object);
        if (t == kTagSense) pluginRecord(PluginRecordKind::Sense);
        if (kind_ != WorldFileKind::Universe && t == kTagCreatures) creatureSection();
    } catch (...) {
        // Any exception from a read, including running out of items right after a tag, becomes a
        // problem at the last item read.
        failed(std::current_exception());
    }
}

// The two outer sizes are read first; if either fails, no arena record is queued at all. The
// second group fills the optional fields in order, so a failure leaves every later field empty
// while the record is still queued ahead of its problem. Example: a file that ends right after the
// colour yields sizes, surface (in a universe) and colour, then an end-of-file problem.
bool WorldParser::arenaBlock() {
    ArenaRecord a;
    try {
        const double outerW = leadingNumber(r_.next());
        const double outerH = leadingNumber(r_.next());
        a.outerWidthTwips = boundedTwips(outerW);
        a.outerHeightTwips = boundedTwips(outerH);
    } catch (...) {
        return failed(std::current_exception());
    }
    // What was read before a failure is applied all the same.
    try {
        const double surfaceW = leadingNumber(r_.next());
        const double surfaceH = leadingNumber(r_.next());
        // The surface size is read in every kind but kept only for a universe.
        if (kind_ == WorldFileKind::Universe)
            a.surface = std::array<int, 2>{boundedPixels(surfaceW), boundedPixels(surfaceH)};
        a.colour = colourField(r_.next());
        a.pictureChoice = pictureChoiceField(r_.next());
        a.texture = toInt16(*a.pictureChoice);
        const QString count = r_.next();
        // Only outside a universe is the count kept as announced_, which sets how many creature
        // records the creatures tag will read; its text is stored in every kind.
        if (kind_ != WorldFileKind::Universe) announced_ = field16(count);
        a.countText = count;
        a.cellsText = r_.next();
        a.cells = field16(*a.cellsText);
    } catch (...) {
        pending_.push_back(std::move(a));
        return failed(std::current_exception());
    }
    pending_.push_back(std::move(a));
    return true;
}

// An unknown law is reported by name with no record. Only its name has been consumed, so its
// settings follow as loose items. A known law reads StateArray::kUpper settings; if they run out,
// the law is queued without state ahead of the problem.
void WorldParser::lawRecord() {
    LawRecord law;
    law.name = r_.next();
    if (!names_.hasLaw(law.name)) {
        fail(QCoreApplication::translate("Message", "la legge \"%1\" non è tra quelle disponibili")
                 .arg(elided(law.name)));
        return;
    }
    QStringList state;
    state.reserve(StateArray::kUpper);
    try {
        for (int i = 0; i < StateArray::kUpper; ++i) state.append(r_.next());
    } catch (...) {
        // The law joins the world before its settings are read.
        pending_.push_back(std::move(law));
        failed(std::current_exception());
        return;
    }
    law.state = std::move(state);
    law.end = r_.mark();
    pending_.push_back(std::move(law));
}

// An unknown object or sense queues only a missing-library problem, which does not end a
// simulation, and its settings are met later as loose items. A known one stores named, the mark of
// its name, and afterName, the place resumeAfterName returns to, before reading its settings. A
// record cut short stays not whole and is followed by its problem.
void WorldParser::pluginRecord(PluginRecordKind kind) {
    PluginRecord p;
    p.kind = kind;
    p.name = r_.next();
    const bool known =
        kind == PluginRecordKind::Object ? names_.hasObject(p.name) : names_.hasSense(p.name);
    if (!known) {
        fail(QString(), true);
        return;
    }
    p.named = r_.mark();
    p.afterName = r_.place();
    p.state.reserve(StateArray::kUpper);
    try {
        for (int i = 0; i < StateArray::kUpper; ++i) p.state.append(r_.next());
    } catch (...) {
        // Its instance is created before its settings are read.
        pending_.push_back(std::move(p));
        failed(std::current_exception());
        return;
    }
    p.whole = true;
    p.end = r_.mark();
    pending_.push_back(std::move(p));
}

// The section marker is queued first, even when the count is negative. creature_ counts from 1 up
// to announced_: with 3 announced, records 1, 2 and 3 are read, and creature_ returns to 0 after
// the third. Names are checked for duplicates only within one section.
void WorldParser::creatureSection() {
    pending_.push_back(CreatureSection{});
    creatureNames_.clear();
    if (announced_ < 0) {
        fail(QCoreApplication::translate("Message", "il numero di creature (%1) è negativo")
                 .arg(announced_));
        return;
    }
    // A world saved without creatures ends right after its tag.
    creature_ = announced_ > 0 && !r_.atEnd() ? 1 : 0;
}

void WorldParser::creatureRecord() {
    // Every record begun is handed out, whole or not: the world creates a
    // creature for each, as the record starts.
    CreatureRecord c;
    try {
        c.energia = r_.nextField16();
        c.xpos = r_.nextField16();
        c.ypos = r_.nextField16();
        c.xstep = r_.nextField16();
        c.ystep = r_.nextField16();
        c.ncelle = r_.nextField16();
        c.name = r_.next();
        const ItemReader::Mark named = r_.mark();
        c.picture = leadingNumber(r_.next());
        (void)::VARIANT(c.picture).toInt16();  // BmpNum takes it as 16 bits
        // Names are compared case-folded, so "Alfa" and "ALFA" clash; an empty name never clashes.
        const QString folded = c.name.toCaseFolded();
        if (!c.name.isEmpty() && creatureNames_.contains(folded)) {
            r_.restoreLast(named);  // the failure is the name, not the picture after it
            const QString reason =
                QCoreApplication::translate("Message", "il nome \"%1\" è già di un'altra creatura")
                    .arg(elided(c.name));
            pending_.push_back(std::move(c));
            fail(reason);
            return;
        }
        r_.skip();  // "DNA"
        // ncelle counts cells from 0, so a record holds ncelle + 1 genome rows. 1000 is the
        // largest value accepted, giving kGenomeRows rows; 1001 is refused with a message that
        // counts 1002 cells.
        const int ncelle = c.ncelle;
        if (ncelle < 0) {
            pending_.push_back(c);
            fail(QCoreApplication::translate(
                     "Message", "la creatura \"%1\" ha un numero di celle negativo (%2)")
                     .arg(elided(c.name))
                     .arg(ncelle));
            return;
        }
        if (ncelle >= kGenomeRows) {
            pending_.push_back(c);
            fail(QCoreApplication::translate("Message",
                                             "la creatura \"%1\" ha %2 celle, più delle %3 che un "
                                             "record può portare")
                     .arg(elided(c.name))
                     .arg(ncelle + 1)
                     .arg(kGenomeRows));
            return;
        }
        // With ncelle 2 the genome holds 3 rows of DnaArray::kFields values, filled in file order.
        c.genome.resize(static_cast<size_t>(ncelle + 1) * DnaArray::kFields);
        for (int16_t& v : c.genome) v = r_.nextField16();
        // The name is remembered only once the genome is read whole, so a record that failed does
        // not make a later creature's name a duplicate.
        if (!c.name.isEmpty()) creatureNames_.insert(folded);
    } catch (...) {
        // A partly read genome is dropped: an unfinished record carries its fields and name but no
        // genome.
        c.genome.clear();
        pending_.push_back(std::move(c));
        failed(std::current_exception());
        return;
    }
    c.whole = true;
    c.end = r_.mark();
    pending_.push_back(std::move(c));
    // After the announced number of records creature_ returns to 0, and pass() takes over again.
    creature_ = creature_ < announced_ ? creature_ + 1 : 0;
}

QString WorldParser::foreignText(const QByteArray& head, WorldFileKind kind,
                                 const QString& fileName) {
    const bool universe = kind == WorldFileKind::Universe;
    // The subject goes into whole sentences, which a translation may order.
    const QString subject =
        fileName.isEmpty() ? QCoreApplication::translate("Message", "Il file")
                           : QCoreApplication::translate("Message", "Il file %1").arg(fileName);
    auto seems = [&](const QString& what) {
        return (universe
                    ? QCoreApplication::translate("Message", "%1 non è un universo: sembra %2.")
                    : QCoreApplication::translate("Message",
                                                  "%1 non è una simulazione: sembra %2."))
            .arg(subject, what);
    };

    // Any control byte other than tab, CR or LF marks the head as binary. Only then are the
    // signatures in pictures tested against its start.
    static const char* const pictures[] = {"\x89PNG", "\xFF\xD8\xFF", "GIF8", "BM"};
    bool binary = false;
    for (const char ch : head) {
        const auto u = static_cast<unsigned char>(ch);
        if (u < 0x20 && u != '\t' && u != '\r' && u != '\n') {
            binary = true;
            break;
        }
    }
    if (binary)
        for (const char* magic : pictures)
            if (head.startsWith(magic))
                return seems(QCoreApplication::translate("Message", "un'immagine"));

    // The head is cut at kHeadBytes, so its last item may be partial, and running out of items
    // just ends the scan. At most 4000 non-blank items are examined.
    ItemReader items(head);
    QString first;
    bool numbersOnly = true;
    bool tagged = false;
    bool creatures = false;
    int seen = 0;
    try {
        while (!items.atEnd() && seen < 4000) {
            const QString t = items.next();
            if (t.trimmed().isEmpty()) continue;
            if (++seen == 1) first = t;
            if (t == kTagHeader || t == kTagArena || t == kTagCreatures) tagged = true;
            if (t == kTagCreatures) creatures = true;
            if (numbersOnly && !parseNumber(t)) numbersOnly = false;
            // Settled: a world, unless a simulation's head is a universe's.
            if (tagged && (universe || first != kTagArena || creatures)) break;
        }
    } catch (const EndOfItems&) {
    }
    // Read as a simulation, a head whose first item is the arena tag and whose scanned items hold
    // no creatures tag is said to seem a universe. Read as a universe, any tag is enough.
    if (tagged) {
        if (!universe && first == kTagArena && !creatures)
            return seems(QCoreApplication::translate("Message", "un universo"));
        // A stray control character in a comment or a name does not make a
        // world binary.
        return QString();
    }
    // Tags take precedence over the binary test, so only an untagged binary head is reported as
    // not text.
    if (binary)
        return (universe ? QCoreApplication::translate(
                               "Message", "%1 non è un universo: non è un file di testo.")
                         : QCoreApplication::translate(
                               "Message", "%1 non è una simulazione: non è un file di testo."))
            .arg(subject);
    // The empty check comes before the numbers test, because numbersOnly is still true when
    // nothing was seen.
    if (seen == 0) return QCoreApplication::translate("Message", "%1 è vuoto.").arg(subject);
    if (numbersOnly) return seems(QCoreApplication::translate("Message", "un file DNA"));
    return (universe ? QCoreApplication::translate("Message", "%1 non è un universo.")
                     : QCoreApplication::translate("Message", "%1 non è una simulazione."))
        .arg(subject);
}

}  // namespace zo
