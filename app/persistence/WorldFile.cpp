#include "WorldFile.h"

#include <QCoreApplication>
#include <QSaveFile>
#include <algorithm>
#include <cmath>
#include <exception>

#include "BackgroundSettings.h"
#include "EstensioniLeggi.h"
#include "EstensioniOggetti.h"
#include "EstensioniSensi.h"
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

const QString kTagHeader = QStringLiteral("TT/");
const QString kTagArena = QStringLiteral("$$");
const QString kTagLaw = QStringLiteral("%");
const QString kTagObject = QString(QChar(0xA3));
const QString kTagSense = QStringLiteral("$");
const QString kTagCreatures = QStringLiteral("GG");
const QString kTagDna = QStringLiteral("DNA");

// A failure of the read with its reason for the user.
class ReadFailure : public Failure {
  public:
    explicit ReadFailure(const QString& reason) : Failure(reason.toStdString()), reason_(reason) {}
    const QString& reason() const { return reason_; }

  private:
    QString reason_;
};

QString reasonOf(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const ReadFailure& f) {
        return f.reason();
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

int32_t colourValue(const QColor& c) {
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}

QColor colourOf(int32_t v) {
    const auto u = static_cast<uint32_t>(v);
    return QColor(static_cast<int>(u & 0xFF), static_cast<int>((u >> 8) & 0xFF),
                  static_cast<int>((u >> 16) & 0xFF));
}

// A size read from a file, in pixels, kept within what the arena can hold.
int boundedPixels(double v) {
    if (!std::isfinite(v)) return 0;
    return static_cast<int>(std::clamp(roundHalfEven(v), 0.0, double(kMaxArenaPixels)));
}

QString lineBreaksAsCrLf(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return text;
}

void writeState(ItemWriter& w, const StateArray& state) {
    for (int i = 1; i <= StateArray::kUpper; ++i) w.value(state[i]);
}

// One plug-in record. A plug-in that cannot name itself has no record (it
// could not be found again); one that fails to save is stored with what it
// wrote before failing.
template <typename Name, typename Save>
void pluginRecord(ItemWriter& w, StateArray& state, const QString& tag, Name name, Save save) {
    QString named;
    if (!carryOn("naming a plug-in to save", [&] { named = name(); })) return;
    w.text(tag);
    w.text(named);
    state.resetForSave();
    carryOn("saving a plug-in", save);
    writeState(w, state);
}

}  // namespace

ArenaFrame::~ArenaFrame() = default;

HeadlessArenaFrame::HeadlessArenaFrame(SimulationState& state) : s_(state) {}

QSize HeadlessArenaFrame::outerSize() const {
    if (outer_) return *outer_;
    return QSize((s_.arena.width() + kSurfaceMargin) * kTwipsPerPixel,
                 (s_.arena.height() + kSurfaceMargin) * kTwipsPerPixel);
}

void HeadlessArenaFrame::setOuterSize(int widthTwips, int heightTwips) {
    outer_ = QSize(widthTwips, heightTwips);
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
        qsizetype rows = 0;
        for (const auto& c : s.creatures)
            if (c) rows += std::clamp<int>(c->Ncelle() + 1, 0, kGenomeRows) + 1;
        w.reserve(rows * 9 * 8 + 4096);
        w.text(kTagHeader);
        w.text(lineBreaksAsCrLf(s.CommentText));
    }
    w.text(kTagArena);
    const QSize outer = frame.outerSize();
    w.number(static_cast<qint64>(outer.width()));
    w.number(static_cast<qint64>(outer.height()));
    w.number(static_cast<qint64>(s.arena.width()));
    w.number(static_cast<qint64>(s.arena.height()));
    w.number(static_cast<qint64>(colourValue(s.arena.backgroundColour())));
    // The texture number only while a texture shows: a colour chosen after
    // it is what the arena looks like.
    w.number(static_cast<qint64>(s.arena.backgroundPicture().isNull() ? 0 : s.BackgroundTexture));
    const int count = s.creatures.count();
    w.number(static_cast<qint64>(count == 0 ? 80 : count));
    w.number(static_cast<qint64>(s.DefaultNcelle == 0 ? 70 : s.DefaultNcelle));

    // One state array for every plug-in, reset before each.
    StateArray state;
    for (const auto& law : s.LeggiCollection)
        if (law)
            pluginRecord(
                w, state, kTagLaw, [&] { return law->Nome(); }, [&] { law->GSave(state); });
    for (const auto& object : s.OggettiCollection)
        if (object)
            pluginRecord(
                w, state, kTagObject, [&] { return object->DllName(); },
                [&] { object->Gsave(state); });
    for (const auto& sense : s.SensiCollection)
        if (sense)
            pluginRecord(
                w, state, kTagSense, [&] { return sense->DllName(); },
                [&] { sense->Gsave(state); });
    if (!simulation) return w.bytes();

    w.text(kTagCreatures);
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
            if (c->Ncelle() == ncelle) {
                c->TakeDna(buffer);
            } else {
                wide = DnaArray(0, c->Ncelle());
                c->TakeDna(wide);
                genome = &wide;
            }
        });
        for (int m = 0; m <= ncelle; ++m) {
            const int16_t* row = genome->cell(m);
            for (int l = 0; l < DnaArray::kFields; ++l) w.number(static_cast<qint64>(row[l]));
        }
    }
    return w.bytes();
}

bool saveWhole(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

// ---- reading --------------------------------------------------------------

WorldReader::WorldReader(SimulationState& state, PluginCatalogue& catalogue, ArenaFrame& frame,
                         WorldFileKind kind)
    : s_(state), catalogue_(catalogue), frame_(frame), kind_(kind) {}

QString WorldReader::missingLibraryText(WorldFileKind kind, const QString& name) {
    if (kind == WorldFileKind::Universe)
        return QCoreApplication::translate("Message", "Non si dispone della DLL: %1")
            .arg(elided(name));
    return QCoreApplication::translate("Message",
                                       "Non si dispone della DLL: %1\r\n\r\nCercarla in %2")
        .arg(elided(name), kSiteAddress);
}

QString WorldReader::missingLibraryTitle(WorldFileKind kind) {
    return kind == WorldFileKind::Universe
               ? QCoreApplication::translate("Message", "Errore di caricamento...")
               : QCoreApplication::translate("Message", "Plug IN");
}

QString WorldReader::outsideArenaText(const QString& objectName) {
    return QCoreApplication::translate("Message", "L'oggetto %1 ha coordinate esterne all'arena")
        .arg(elided(objectName));
}

QString WorldReader::foreignText(const QByteArray& head, WorldFileKind kind,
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
    if (tagged) {
        if (!universe && first == kTagArena && !creatures)
            return seems(QCoreApplication::translate("Message", "un universo"));
        // A stray control character in a comment or a name does not make a
        // world binary.
        return QString();
    }
    if (binary)
        return (universe ? QCoreApplication::translate(
                               "Message", "%1 non è un universo: non è un file di testo.")
                         : QCoreApplication::translate(
                               "Message", "%1 non è una simulazione: non è un file di testo."))
            .arg(subject);
    if (seen == 0) return QCoreApplication::translate("Message", "%1 è vuoto.").arg(subject);
    if (numbersOnly) return seems(QCoreApplication::translate("Message", "un file DNA"));
    return (universe ? QCoreApplication::translate("Message", "%1 non è un universo.")
                     : QCoreApplication::translate("Message", "%1 non è una simulazione."))
        .arg(subject);
}

QString WorldReader::stoppedText(const ReadResult& result) {
    if (result.foreign) return result.reason;
    return QCoreApplication::translate(
               "Message",
               "La lettura del file si è fermata alla riga %1 (\"%2\"): %3.\r\n"
               "Il mondo contiene ciò che era stato letto fino a quel punto.")
        .arg(result.line)
        .arg(elided(result.item), result.reason);
}

ReadResult WorldReader::read(const QByteArray& bytes) {
    ItemReader reader(bytes);
    r_ = &reader;
    whole_ = -1;
    // Without an arena block the creature section reads as many as there were.
    announced_ = static_cast<int16_t>(s_.creatures.count());
    ReadResult result;
    result.reason = foreignText(bytes.left(kHeadBytes), kind_);
    if (!result.reason.isEmpty()) {
        result.status = ReadResult::Status::Stopped;
        result.foreign = true;
        agree();
        return result;
    }
    const bool asks = kind_ != WorldFileKind::Simulation;
    while (!reader.atEnd()) {
        try {
            QString t = reader.next();
            if (kind_ == WorldFileKind::Simulation && t == kTagHeader) {
                s_.CommentText = reader.next();
                emit s_.commentReplaced(s_.CommentText);
                t = reader.next();
            }
            if (t == kTagArena) {
                arenaBlock();
                t = reader.last();
            }
            if (t == kTagLaw) lawRecord();
            if (t == kTagObject) pluginRecord<_EstensioneOggetti>(PluginKind::Object);
            if (t == kTagSense) pluginRecord<_EstensioneSensi>(PluginKind::Sense);
            if (kind_ != WorldFileKind::Universe && t == kTagCreatures) creatureSection();
        } catch (const Missing& m) {
            if (showMessage(missingLibraryText(kind_, m.name), missingLibraryTitle(kind_),
                            Buttons::OkCancel) == Answer::Cancel) {
                result.status = ReadResult::Status::Cancelled;
                break;
            }
        } catch (...) {
            if (asks) {
                if (showMessage(missingLibraryText(kind_, reader.last()),
                                missingLibraryTitle(kind_), Buttons::OkCancel) == Answer::Cancel) {
                    result.status = ReadResult::Status::Cancelled;
                    break;
                }
                continue;
            }
            result.status = ReadResult::Status::Stopped;
            result.line = reader.lastLine();
            result.item = reader.last();
            result.reason = reasonOf(std::current_exception());
            break;
        }
    }
    agree();
    r_ = nullptr;
    // What was read shows at once, drawn as the loop draws it: a universe
    // enters no loop.
    drawWorld(s_, s_.arena);
    frame_.surfaceChanged();
    return result;
}

void WorldReader::arenaBlock() {
    ItemReader& r = *r_;
    const double outerW = leadingNumber(r.next());
    const double outerH = leadingNumber(r.next());
    const auto twips = [](double v) {
        if (!std::isfinite(v)) return 0;
        return static_cast<int>(
            std::clamp(roundHalfEven(v), 0.0, double(kMaxArenaPixels * kTwipsPerPixel)));
    };
    frame_.setOuterSize(twips(outerW), twips(outerH));
    const double surfaceW = leadingNumber(r.next());
    const double surfaceH = leadingNumber(r.next());
    if (kind_ == WorldFileKind::Universe)
        frame_.setSurfaceSize(boundedPixels(surfaceW), boundedPixels(surfaceH));
    s_.arena.setBackgroundColour(colourOf(colourField(r.next())));
    const double choice = pictureChoiceField(r.next());
    if (choice == 1 || choice == 2 || choice == 3 || choice == 4)
        s_.arena.setBackgroundPicture(frame_.texture(static_cast<int>(choice)));
    else
        s_.arena.setBackgroundPicture(QImage());
    s_.BackgroundTexture = toInt16(choice);
    frame_.surfaceChanged();

    const QString count = r.next();
    if (kind_ != WorldFileKind::Universe) announced_ = field16(count);
    frame_.prefillCount(count);
    const QString cells = r.next();
    frame_.prefillCells(cells);
    s_.DefaultNcelle = field16(cells);
}

void WorldReader::readState(StateArray& state) {
    for (int i = 1; i <= StateArray::kUpper; ++i) state[i] = ::VARIANT(r_->next());
}

void WorldReader::lawRecord() {
    const QString name = r_->next();
    if (!s_.LeggiDisponibili.containsKey(name))
        throw ReadFailure(
            QCoreApplication::translate("Message", "la legge \"%1\" non è tra quelle disponibili")
                .arg(elided(name)));
    auto law = s_.LeggiDisponibili.Item(name);
    s_.LeggiCollection.Add(law);
    StateArray state;
    readState(state);
    try {
        law->GLoad(state);
    } catch (...) {
        throw ReadFailure(QCoreApplication::translate(
                              "Message", "la legge \"%1\" non accetta le impostazioni lette")
                              .arg(elided(name)));
    }
}

namespace {
QString dllNameOf(const _EstensioneOggetti& o) {
    return o.DllName();
}
QString dllNameOf(const _EstensioneSensi& o) {
    return o.DllName();
}
std::shared_ptr<_EstensioneOggetti> made(const PluginInstance& p, _EstensioneOggetti*) {
    return p.object;
}
std::shared_ptr<_EstensioneSensi> made(const PluginInstance& p, _EstensioneSensi*) {
    return p.sense;
}
}  // namespace

template <typename Instance>
void WorldReader::pluginRecord(PluginKind kind) {
    const QString name = r_->next();
    const auto& available = [&]() -> const Collection<Instance>& {
        if constexpr (std::is_same_v<Instance, _EstensioneOggetti>)
            return s_.OggettiDisponibili;
        else
            return s_.SensiDisponibili;
    }();
    bool found = false;
    for (const auto& entry : available) {
        if (entry && dllNameOf(*entry) == name) {
            found = true;
            break;
        }
    }
    if (!found) throw Missing{name};

    // Only a catalogued library is created: the name is looked up, never
    // turned into a path.
    auto instance = made(catalogue_.create(kind, name), static_cast<Instance*>(nullptr));
    if (!instance)
        throw ReadFailure(
            QCoreApplication::translate("Message", "il plug-in \"%1\" non si lascia creare")
                .arg(elided(name)));
    StateArray state;
    readState(state);
    try {
        instance->Gload(state);
    } catch (...) {
        throw ReadFailure(QCoreApplication::translate(
                              "Message", "il plug-in \"%1\" non accetta le impostazioni lette")
                              .arg(elided(name)));
    }
    if constexpr (std::is_same_v<Instance, _EstensioneOggetti>) {
        if (instance->MouseX() > s_.arena.width() || instance->MouseY() > s_.arena.height())
            showMessage(outsideArenaText(instance->Name()), kOutsideArenaTitle, Buttons::Ok);
        s_.OggettiCollection.Add(instance);
    } else {
        s_.SensiCollection.Add(instance);
    }
}

void WorldReader::creatureSection() {
    ItemReader& r = *r_;
    s_.creatures.clear();
    whole_ = 0;
    const int count = announced_;
    if (count < 0)
        throw ReadFailure(
            QCoreApplication::translate("Message", "il numero di creature (%1) è negativo")
                .arg(count));
    DnaArray buffer(0, kGenomeRows - 1);
    const int16_t width = static_cast<int16_t>(s_.arena.width());
    const int16_t height = static_cast<int16_t>(s_.arena.height());
    for (int i = 1; i <= count; ++i) {
        // A world saved without creatures ends right after its tag.
        if (i == 1 && r.atEnd()) break;
        auto c = std::make_shared<NomClass>();
        const int16_t energia = r.nextField16();
        c->setEnergia(energia);
        c->setXpos(r.nextField16());
        c->setYpos(r.nextField16());
        c->setXstep(r.nextField16());
        c->setYstep(r.nextField16());
        c->setNcelle(r.nextField16());
        c->setName(r.next());
        const ItemReader::Mark named = r.mark();
        c->setBmpNum(::VARIANT(leadingNumber(r.next())));
        c->setArenaX_Ext(width);
        c->setArenaY_Ext(height);
        c->ReLoadBMP();
        if (s_.creatures.contains(c->name())) {
            r.restoreLast(named);  // the failure is the name, not the picture after it
            throw ReadFailure(
                QCoreApplication::translate("Message", "il nome \"%1\" è già di un'altra creatura")
                    .arg(elided(c->name())));
        }
        // Taken in before its genome: a creature cut short there is dropped
        // when the read ends.
        s_.creatures.add(c);
        r.skip();  // "DNA"
        const int ncelle = c->Ncelle();
        if (ncelle < 0)
            throw ReadFailure(
                QCoreApplication::translate(
                    "Message", "la creatura \"%1\" ha un numero di celle negativo (%2)")
                    .arg(elided(c->name()))
                    .arg(ncelle));
        if (ncelle >= kGenomeRows)
            throw ReadFailure(
                QCoreApplication::translate("Message",
                                            "la creatura \"%1\" ha %2 celle, più delle %3 che un "
                                            "record può portare")
                    .arg(elided(c->name()))
                    .arg(ncelle + 1)
                    .arg(kGenomeRows));
        // Rows 0..ncelle are read whole before the clone copies them.
        for (int m = 0; m <= ncelle; ++m) {
            int16_t* row = buffer.cell(m);
            for (int l = 0; l < DnaArray::kFields; ++l) row[l] = r.nextField16();
        }
        c->CreaClone(buffer);
        // The clone varies the energy; the file's value is the creature's.
        c->setEnergia(energia);
        whole_ = i;
    }
}

void WorldReader::agree() {
    const int whole = std::max(whole_, 0);
    // A universe brings no creatures.
    if (kind_ == WorldFileKind::Universe) {
        s_.creatures.clear();
        return;
    }
    while (s_.creatures.count() > whole) s_.creatures.remove(s_.creatures.count());
}

}  // namespace zo
