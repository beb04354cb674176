/*
 * Writes a world as text items and reads one back. writeWorld emits an optional header and
 * comment, then an arena record, then one record per law, object and sense plug-in. A simulation
 * adds a creature section of fixed-form creature records with their genomes. saveWhole puts those
 * bytes on disk in one step. WorldLoader::open reads the file, lets WorldParser judge its kind
 * before the world is touched, empties the world, and then build applies each parsed record to
 * SimulationState in order. A failing record either asks the user whether to go on or stops the
 * read.
 */
#include "WorldFile.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <cmath>
#include <exception>

#include "BackgroundSettings.h"
#include "EstensioniLeggi.h"
#include "EstensioniOggetti.h"
#include "EstensioniSensi.h"
#include "FileReading.h"
#include "LineageFile.h"
#include "TextItems.h"
#include "app/core/ProductInfo.h"
#include "app/core/Twips.h"
#include "app/core/WorldDrawing.h"
#include "creature/NomClass.h"
#include "zo/CarryOn.h"
#include "zo/Dialogs.h"
#include "zo/Numeric.h"

namespace zo {

namespace {

// Written before each creature's genome rows.
const QString kTagDna = QStringLiteral("DNA");

// Packs red into the low byte, green into the next and blue into the third: red 255, green 0, blue
// 128 gives 0x8000FF. colourOf undoes it and ignores the top byte.
int32_t colourValue(const QColor& c) {
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}

QColor colourOf(int32_t v) {
    const auto u = static_cast<uint32_t>(v);
    return QColor(static_cast<int>(u & 0xFF), static_cast<int>((u >> 8) & 0xFF),
                  static_cast<int>((u >> 16) & 0xFF));
}

// The order matters. CR LF pairs become LF first, or the next step would turn each pair into two
// breaks. Then lone CRs become LF, and finally every LF becomes CR LF. "a\rb\nc\r\nd" comes out as
// "a\r\nb\r\nc\r\nd".
QString lineBreaksAsCrLf(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return text;
}

void writeState(ItemWriter& w, const StateArray& state) {
    // Slots 1 to kUpper, one item each, so every plug-in record carries the same number of setting
    // items whatever the plug-in stored.
    for (int i = 1; i <= StateArray::kUpper; ++i) w.value(state[i]);
}

// One plug-in record. A plug-in that cannot name itself has no record (it
// could not be found again); one that fails to save is stored with what it
// wrote before failing.
template <typename Name, typename Save>
void writePluginRecord(ItemWriter& w, StateArray& state, const QString& tag, Name name, Save save) {
    QString named;
    // Naming comes first so that a failure here leaves nothing written, not even the tag.
    if (!carryOn("naming a plug-in to save", [&] { named = name(); })) return;
    w.text(tag);
    w.text(named);
    // The reset keeps the previous plug-in's values out of this record, since one array serves
    // them all.
    state.resetForSave();
    carryOn("saving a plug-in", save);
    writeState(w, state);
}

}  // namespace

ArenaFrame::~ArenaFrame() = default;

HeadlessArenaFrame::HeadlessArenaFrame(SimulationState& state) : s_(state) {}

QSize HeadlessArenaFrame::outerSize() const {
    if (outer_) return *outer_;
    // Until setOuterSize is called, the outer size is worked out from the surface plus the margin,
    // in twips.
    return QSize((s_.arena.width() + kSurfaceMargin) * kTwipsPerPixel,
                 (s_.arena.height() + kSurfaceMargin) * kTwipsPerPixel);
}

void HeadlessArenaFrame::setOuterSize(int widthTwips, int heightTwips) {
    outer_ = QSize(widthTwips, heightTwips);
    // Integer division drops a part pixel, and an outer size smaller than the margin gives an
    // empty surface rather than a negative one.
    s_.resizeArena(std::max(0, widthTwips / kTwipsPerPixel - kSurfaceMargin),
                   std::max(0, heightTwips / kTwipsPerPixel - kSurfaceMargin));
}

void HeadlessArenaFrame::setSurfaceSize(int width, int height) {
    s_.resizeArena(width, height);
}

// The same textures as the workbench, so pictures made without a window match.
QImage HeadlessArenaFrame::texture(int number) const {
    return BackgroundSettings::texture(number);
}

// ---- writing --------------------------------------------------------------

QByteArray writeWorld(SimulationState& s, const ArenaFrame& frame, WorldFileKind kind) {
    ItemWriter w;
    const bool simulation = kind != WorldFileKind::Universe;
    if (simulation) {
        // Only the buffer's starting capacity depends on this estimate; the bytes written are the
        // same without it.
        qsizetype rows = 0;
        for (const auto& c : s.creatures)
            if (c) rows += std::clamp<int>(c->Ncelle() + 1, 0, kGenomeRows) + 1;
        w.reserve(rows * 9 * 8 + 4096);
        w.text(kTagHeader);
        // Normalised to CR LF, a comment with line breaks is quoted by text(), so it reads back as
        // one item.
        w.text(lineBreaksAsCrLf(s.CommentText));
    }
    w.text(kTagArena);
    const QSize outer = frame.outerSize();
    w.number(static_cast<qint64>(outer.width()));
    w.number(static_cast<qint64>(outer.height()));
    w.number(static_cast<qint64>(s.arena.width()));
    w.number(static_cast<qint64>(s.arena.height()));
    // The arena record is, in order: outer width and height in twips, surface width and height in
    // pixels, colour, texture, creature count and cell count.
    w.number(static_cast<qint64>(colourValue(s.arena.backgroundColour())));
    // The texture number only while a texture shows: a colour chosen after
    // it is what the arena looks like.
    w.number(static_cast<qint64>(s.arena.backgroundPicture().isNull() ? 0 : s.BackgroundTexture));
    const int count = s.creatures.count();
    // An empty population is written as 80 and a zero default as 70; when read back, these texts
    // fill the creatures and cells fields through prefillCount and prefillCells.
    w.number(static_cast<qint64>(count == 0 ? 80 : count));
    w.number(static_cast<qint64>(s.DefaultNcelle == 0 ? 70 : s.DefaultNcelle));

    // One state array for every plug-in, reset before each.
    StateArray state;
    // Laws, then objects, then senses, each skipping empty slots.
    for (const auto& law : s.LeggiCollection)
        if (law)
            writePluginRecord(
                w, state, kTagLaw, [&] { return law->Nome(); }, [&] { law->GSave(state); });
    for (const auto& object : s.OggettiCollection)
        if (object)
            writePluginRecord(
                w, state, kTagObject, [&] { return object->DllName(); },
                [&] { object->Gsave(state); });
    for (const auto& sense : s.SensiCollection)
        if (sense)
            writePluginRecord(
                w, state, kTagSense, [&] { return sense->DllName(); },
                [&] { sense->Gsave(state); });
    // A universe ends after its plug-ins: no header, no creatures.
    if (!simulation) return w.bytes();

    w.text(kTagCreatures);
    // The buffer has rows 0 to kGenomeRows-1, and ncelle is capped at kGenomeRows-1, so rows 0 to
    // ncelle always fit.
    DnaArray buffer(0, kGenomeRows - 1);
    DnaArray wide;
    for (const auto& c : s.creatures) {
        if (!c) continue;
        // A creature of more cells than the record carries keeps its first
        // rows; the record says so in its cell count.
        const int ncelle = std::min<int>(c->Ncelle(), kGenomeRows - 1);
        w.number(static_cast<qint64>(c->Energia()));
        w.number(static_cast<qint64>(c->Xpos()));
        w.number(static_cast<qint64>(c->Ypos()));
        w.number(static_cast<qint64>(c->Xstep()));
        w.number(static_cast<qint64>(c->Ystep()));
        w.number(static_cast<qint64>(ncelle));
        w.text(c->name());
        const ::VARIANT picture = c->BmpNum();
        if (picture.isEmpty())
            w.empty();
        else
            w.value(picture);
        w.text(kTagDna);
        // Only the rows written below need clearing; the whole buffer is
        // 36 KB, far more than a small creature's genome.
        for (int m = 0; m <= ncelle; ++m) std::fill_n(buffer.cell(m), DnaArray::kFields, 0);
        const DnaArray* genome = &buffer;
        // A genome that cannot be taken is stored as zeros.
        carryOn("saving a genome", [&] {
            // A creature that fits is copied straight into the buffer. A larger one fills wide,
            // sized to its whole genome, and only its first ncelle+1 rows are written.
            if (c->Ncelle() == ncelle) {
                c->TakeDna(buffer);
            } else {
                wide = DnaArray(0, c->Ncelle());
                c->TakeDna(wide);
                genome = &wide;
            }
        });
        // Each row is written as kFields number items, so a record holds (ncelle+1) × kFields
        // genome items.
        for (int m = 0; m <= ncelle; ++m) {
            const int16_t* row = genome->cell(m);
            for (int l = 0; l < DnaArray::kFields; ++l) w.number(static_cast<qint64>(row[l]));
        }
    }
    return w.bytes();
}

bool saveWhole(const QString& path, const QByteArray& bytes) {
    // QSaveFile writes elsewhere and replaces the file only on commit. An open failure, a short
    // write or a failed commit returns false, and the old file is left in place.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

// ---- reading --------------------------------------------------------------

WorldLoader::WorldLoader(SimulationState& state, PluginCatalogue& catalogue, ArenaFrame& frame)
    : s_(state), catalogue_(catalogue), frame_(frame) {}

QString WorldLoader::missingLibraryText(WorldFileKind kind, const QString& name) {
    // For universes the message leaves out the line that points to kSiteAddress.
    if (kind == WorldFileKind::Universe)
        return QCoreApplication::translate("Message", "Non si dispone della DLL: %1")
            .arg(elided(name));
    return QCoreApplication::translate("Message",
                                       "Non si dispone della DLL: %1\r\n\r\nCercarla in %2")
        .arg(elided(name), kSiteAddress);
}

QString WorldLoader::missingLibraryTitle(WorldFileKind kind) {
    return kind == WorldFileKind::Universe
               ? QCoreApplication::translate("Message", "Errore di caricamento...")
               : QCoreApplication::translate("Message", "Plug IN");
}

QString WorldLoader::outsideArenaText(const QString& objectName) {
    return QCoreApplication::translate("Message", "L'oggetto %1 ha coordinate esterne all'arena")
        .arg(elided(objectName));
}

QString WorldLoader::stoppedText(const ReadResult& result) {
    // A foreign file's reason is already the whole message, so it gets no line or item.
    if (result.foreign) return result.reason;
    return QCoreApplication::translate(
               "Message",
               "La lettura del file si è fermata alla riga %1 (\"%2\"): %3.\r\n"
               "Il mondo contiene ciò che era stato letto fino a quel punto.")
        .arg(result.line)
        .arg(elided(result.item), result.reason);
}

PluginNames WorldLoader::availableNames(const SimulationState& s) {
    PluginNames names;
    // Laws are keyed 1 to Count. An object or sense whose DllName throws is left out through
    // carryOn, and the loop goes on with the rest.
    for (int i = 1; i <= s.LeggiDisponibili.Count(); ++i) names.addLaw(s.LeggiDisponibili.keyAt(i));
    // A plug-in that cannot name its library cannot be found by a file.
    for (const auto& o : s.OggettiDisponibili)
        if (o) carryOn("naming an available object", [&] { names.addObject(o->DllName()); });
    for (const auto& sense : s.SensiDisponibili)
        if (sense) carryOn("naming an available sense", [&] { names.addSense(sense->DllName()); });
    return names;
}

WorldLoader::Outcome WorldLoader::open(const QString& path, const Request& request) {
    LoopHold hold;
    QString problem;
    const std::optional<QByteArray> bytes = FileReading::readWhole(path, &problem);
    if (!bytes) {
        showMessage(problem, kProblemTitle, Buttons::Ok);
        return Outcome::NotOpened;
    }
    // The file's kind is judged here once, before anything of the world changes.
    WorldParser parser(*bytes, request.kind, availableNames(s_),
                       request.nameTheFile ? QFileInfo(path).fileName() : QString());
    if (!parser.foreign().isEmpty()) {
        showMessage(parser.foreign(), kProblemTitle, Buttons::Ok);
        return Outcome::NotAWorld;
    }
    // accepted runs while the old world still stands, just before it is emptied.
    if (request.accepted) request.accepted();
    s_.clearsub();
    frame_.surfaceChanged();
    const ReadResult result = build(parser, request.kind);
    if (result.status == ReadResult::Status::Stopped)
        showMessage(stoppedText(result), kStoppedTitle, Buttons::Ok);
    // Only a simulation read whole can continue the record it was saved with.
    if (request.kind == WorldFileKind::Simulation &&
        result.status == ReadResult::Status::Complete) {
        // A damaged lineage file only gets a message; the world read stays.
        if (lineagefile::load(path, s_) == lineagefile::Outcome::Damaged)
            showMessage(lineagefile::damagedText(path), lineagefile::kTitle, Buttons::Ok);
    } else {
        // A stopped or cancelled read, a universe or an example starts the lineage afresh from
        // whatever creatures are present.
        s_.lineage.restart(s_.creatures.collection());
    }
    frame_.surfaceChanged();
    switch (result.status) {
        case ReadResult::Status::Complete:
            return Outcome::Loaded;
        case ReadResult::Status::Stopped:
            return Outcome::Stopped;
        case ReadResult::Status::Cancelled:
            break;
    }
    // After Cancel, the callback replaces the emptying. Otherwise the world is cleared, the cycle
    // count reset and the arena wiped.
    if (request.cancelled) {
        request.cancelled();
    } else {  // as "Nuovo universo" leaves it
        s_.clearsub();
        s_.Cicli = 0;
        s_.arena.clear();
    }
    return Outcome::Cancelled;
}

ReadResult WorldLoader::read(const QByteArray& bytes, WorldFileKind kind) {
    WorldParser parser(bytes, kind, availableNames(s_));
    return build(parser, kind);
}

ReadResult WorldLoader::build(WorldParser& parser, WorldFileKind kind) {
    ReadResult result;
    bool section = false;
    // The check repeats here for read(), whose parser has not been checked by open.
    if (!parser.foreign().isEmpty()) {
        result.status = ReadResult::Status::Stopped;
        result.foreign = true;
        result.reason = parser.foreign();
        s_.creatures.clear();
        return result;
    }
    // Records come in file order, and each is applied before the next is parsed, so a later record
    // sees the arena and plug-ins set by earlier ones.
    while (const auto record = parser.next()) {
        std::optional<WorldProblem> problem;
        const PluginRecord* notCreated = nullptr;
        if (const auto* comment = std::get_if<CommentRecord>(&*record)) {
            s_.CommentText = comment->text;
            emit s_.commentReplaced(s_.CommentText);
        } else if (const auto* arena = std::get_if<ArenaRecord>(&*record)) {
            apply(*arena);
        } else if (const auto* law = std::get_if<LawRecord>(&*record)) {
            problem = apply(parser, *law);
        } else if (const auto* plugin = std::get_if<PluginRecord>(&*record)) {
            bool created = true;
            problem = apply(parser, *plugin, created);
            if (!created) notCreated = plugin;
        } else if (std::holds_alternative<CreatureSection>(*record)) {
            // The section clears any creatures first; only creatures added after it remain.
            s_.creatures.clear();
            section = true;
        } else if (const auto* creature = std::get_if<CreatureRecord>(&*record)) {
            problem = apply(parser, *creature);
        } else {
            problem = std::get<WorldProblem>(*record);
        }
        if (!problem) continue;
        if (problem->missingLibrary || kind != WorldFileKind::Simulation) {
            // Universes and examples have always answered every failure with
            // the missing-library message, naming the last item read, even
            // when no library is missing.
            if (showMessage(missingLibraryText(kind, problem->item), missingLibraryTitle(kind),
                            Buttons::OkCancel) == Answer::Cancel) {
                result.status = ReadResult::Status::Cancelled;
                break;
            }
            // OK reads on with the next item: after a plug-in that could not
            // be created, its settings.
            if (notCreated) parser.resumeAfterName(*notCreated);
            continue;
        }
        // In a simulation, any failure other than a missing library ends the read here. Records
        // applied before it stay, and the line, item and reason go into the result.
        result.status = ReadResult::Status::Stopped;
        result.line = parser.lineOf(*problem);
        result.item = problem->item;
        result.reason = problem->reason;
        break;
    }
    // Only the creatures of a section read whole stay; a universe brings none.
    if (!section) s_.creatures.clear();
    // What was read shows at once, drawn as the loop draws it: a universe
    // enters no loop.
    drawWorld(s_, s_.arena);
    frame_.surfaceChanged();
    return result;
}

void WorldLoader::apply(const ArenaRecord& a) {
    // Each later field is applied only if every earlier one was present, so a record cut short
    // keeps its leading settings and drops the rest.
    frame_.setOuterSize(a.outerWidthTwips, a.outerHeightTwips);
    if (a.surface) frame_.setSurfaceSize((*a.surface)[0], (*a.surface)[1]);
    if (!a.colour) return;
    s_.arena.setBackgroundColour(colourOf(*a.colour));
    if (!a.pictureChoice) return;
    const double choice = *a.pictureChoice;
    // Only the whole numbers 1 to 4 pick a texture; 0 or any other value, such as 2.5, removes the
    // background picture.
    if (choice == 1 || choice == 2 || choice == 3 || choice == 4)
        s_.arena.setBackgroundPicture(frame_.texture(static_cast<int>(choice)));
    else
        s_.arena.setBackgroundPicture(QImage());
    if (!a.texture) return;
    s_.BackgroundTexture = *a.texture;
    frame_.surfaceChanged();
    if (!a.countText) return;
    frame_.prefillCount(*a.countText);
    if (!a.cellsText) return;
    frame_.prefillCells(*a.cellsText);
    // The default cell count is taken only after its text has been prefilled.
    if (a.cells) s_.DefaultNcelle = *a.cells;
}

namespace {
StateArray stateOf(const QStringList& items) {
    StateArray state;
    // Item i goes to slot i+1 as a text value. Items past kUpper are ignored, and slots with no
    // item keep the array's default.
    for (int i = 0; i < items.size() && i < StateArray::kUpper; ++i)
        state[i + 1] = ::VARIANT(items[i]);
    return state;
}
}  // namespace

std::optional<WorldProblem> WorldLoader::apply(const WorldParser& parser, const LawRecord& l) {
    // The available instance itself joins the world, before its settings.
    auto law = s_.LeggiDisponibili.Item(l.name);
    s_.LeggiCollection.Add(law);
    // A record without settings is accepted as it stands.
    if (!l.state) return std::nullopt;
    StateArray state = stateOf(*l.state);
    try {
        law->GLoad(state);
    } catch (...) {
        return parser.problemAt(
            l.end, QCoreApplication::translate("Message",
                                               "la legge \"%1\" non accetta le impostazioni lette")
                       .arg(elided(l.name)));
    }
    return std::nullopt;
}

std::optional<WorldProblem> WorldLoader::apply(const WorldParser& parser, const PluginRecord& p,
                                               bool& created) {
    const bool object = p.kind == PluginRecordKind::Object;
    // Only a catalogued library is created: the name is looked up, never
    // turned into a path.
    PluginInstance made;
    try {
        made = catalogue_.create(object ? PluginKind::Object : PluginKind::Sense, p.name);
    } catch (...) {
        created = false;
        // The problem is placed at the name item, so the message quotes the plug-in's name.
        return parser.problemAt(p.named, WorldParser::reasonOf(std::current_exception()));
    }
    if (object ? !made.object : !made.sense) {
        created = false;
        return parser.problemAt(p.named, QCoreApplication::translate(
                                             "Message", "il plug-in \"%1\" non si lascia creare")
                                             .arg(elided(p.name)));
    }
    // Such an instance is created but joins no collection.
    if (!p.whole) return std::nullopt;  // the file ended in its settings
    StateArray state = stateOf(p.state);
    try {
        if (object)
            made.object->Gload(state);
        else
            made.sense->Gload(state);
    } catch (...) {
        return parser.problemAt(
            p.end, QCoreApplication::translate(
                       "Message", "il plug-in \"%1\" non accetta le impostazioni lette")
                       .arg(elided(p.name)));
    }
    if (!object) {
        s_.SensiCollection.Add(made.sense);
        return std::nullopt;
    }
    try {
        const auto& o = made.object;
        // A position equal to the width or height still counts as inside. An object outside the
        // arena only gets a warning and is still added.
        if (o->MouseX() > s_.arena.width() || o->MouseY() > s_.arena.height())
            showMessage(outsideArenaText(o->Name()), kOutsideArenaTitle, Buttons::Ok);
    } catch (...) {
        // If its accessors throw, the object is not added.
        return parser.problemAt(p.end, WorldParser::reasonOf(std::current_exception()));
    }
    s_.OggettiCollection.Add(made.object);
    return std::nullopt;
}

std::optional<WorldProblem> WorldLoader::apply(const WorldParser& parser, const CreatureRecord& r) {
    // Made as its record begins, whole or not: a new creature takes a draw
    // of the generator, so what runs after a damaged file stays the same.
    auto c = std::make_shared<NomClass>();
    if (!r.whole) return std::nullopt;
    c->setEnergia(r.energia);
    c->setXpos(r.xpos);
    c->setYpos(r.ypos);
    c->setXstep(r.xstep);
    c->setYstep(r.ystep);
    c->setNcelle(r.ncelle);
    c->setName(r.name);
    c->setBmpNum(::VARIANT(r.picture));
    // The arena size is set before ReLoadBMP and CreaClone.
    c->setArenaX_Ext(static_cast<int16_t>(s_.arena.width()));
    c->setArenaY_Ext(static_cast<int16_t>(s_.arena.height()));
    c->ReLoadBMP();
    DnaArray genome(0, r.ncelle);
    // r.genome is flat: row m begins at m × kFields, so with kFields 9, row 2 would start at index
    // 18.
    for (int m = 0; m <= r.ncelle; ++m)
        std::copy_n(r.genome.data() + static_cast<size_t>(m) * DnaArray::kFields, DnaArray::kFields,
                    genome.cell(m));
    try {
        c->CreaClone(genome);
    } catch (...) {
        // A creature whose clone fails is not added to the population.
        return parser.problemAt(r.end, WorldParser::reasonOf(std::current_exception()));
    }
    // The clone varies the energy; the file's value is the creature's.
    c->setEnergia(r.energia);
    s_.creatures.add(c);
    return std::nullopt;
}

}  // namespace zo
