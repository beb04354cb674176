/*
 * Writes and reads the lineage side file laid out in the header. write turns the Lineage's
 * individuals and living creatures into lines. parse checks every line strictly through a Reader
 * cursor and keeps the first problem it meets. load joins the parsed record to the world just
 * read; whenever the file is absent, damaged or belongs to other creatures, it falls back to a
 * restarted lineage founded on the present creatures. save first syncs the lineage with the
 * creatures, then writes through saveWhole.
 */
#include "LineageFile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QUrl>

#include "FileReading.h"
#include "WorldFile.h"
#include "zo/Arrays.h"
#include "zo/Dialogs.h"

namespace zo::lineagefile {

namespace {

const QByteArray kMagic = "ZO2 lineage 1";
// A genome has at most 2001 cells; a record more individuals than any
// world can have made in a very long run is taken as damage.
constexpr qsizetype kMaxWords = 2001 * DnaArray::kFields;
constexpr uint64_t kMaxNodes = 50'000'000;
// Ceiling on a picture's PNG bytes after base64 decoding.
constexpr qsizetype kMaxPicture = 64 * 1024;

// Percent-encoding escapes spaces, so a name or law never splits into extra tokens when a line is
// cut at spaces; the '=' marks the token as text.
QByteArray text(const QString& s) {
    return '=' + s.toUtf8().toPercentEncoding();
}

// A token without the leading '=' is refused, which turns a misplaced field into a parse error.
std::optional<QString> untext(const QByteArray& token) {
    if (!token.startsWith('=')) return std::nullopt;
    return QString::fromUtf8(QByteArray::fromPercentEncoding(token.mid(1)));
}

// Always 16 digits, zero-padded, which parse relies on by accepting only 16-character hashes.
QByteArray hex(uint64_t v) {
    return QByteArray::number(static_cast<qulonglong>(v), 16).rightJustified(16, '0');
}

// A cursor over the file's lines. next takes one line and checks its tag and, unless tokens is
// negative, its exact token count. fail keeps only the first reason, so the message names the
// earliest problem.
struct Reader {
    QList<QByteArray> lines;
    qsizetype at = 0;
    QString problem;

    std::optional<QList<QByteArray>> next(const char* tag, qsizetype tokens) {
        if (at >= lines.size()) return fail(QStringLiteral("the file ends early"));
        QList<QByteArray> t = lines[at++].split(' ');
        if (t.value(0) != tag || (tokens >= 0 && t.size() != tokens))
            return fail(QStringLiteral("line %1 is not a '%2' line").arg(at).arg(tag));
        return t;
    }
    std::nullopt_t fail(const QString& why) {
        if (problem.isEmpty()) problem = why;
        return std::nullopt;
    }
};

std::optional<int64_t> integer(const QByteArray& s) {
    bool ok = false;
    const qlonglong v = s.toLongLong(&ok, 10);
    return ok ? std::optional<int64_t>(v) : std::nullopt;
}

// Refuses a leading sign, so only unsigned digits, or hex digits with base 16, pass.
std::optional<uint64_t> natural(const QByteArray& s, int base = 10) {
    bool ok = false;
    const qulonglong v = s.toULongLong(&ok, base);
    return ok && !s.startsWith('+') && !s.startsWith('-') ? std::optional<uint64_t>(v)
                                                          : std::nullopt;
}

}  // namespace

// completeBaseName drops only the last suffix: "runs/a.b.zos" gives "runs/a.b.lineage".
QString sidePath(const QString& worldPath) {
    const QFileInfo f(worldPath);
    return f.dir().filePath(f.completeBaseName() + QStringLiteral(".lineage"));
}

QByteArray write(const Lineage& lineage) {
    QByteArray out;
    const auto line = [&](const QByteArray& l) { out += l + "\r\n"; };
    line(kMagic);
    line("clock " + QByteArray::number(static_cast<qlonglong>(lineage.clock())));
    line("next " + QByteArray::number(static_cast<qulonglong>(lineage.nextId())));
    line("nodes " + QByteArray::number(static_cast<qulonglong>(lineage.nodes().size())));
    for (const auto& [id, n] : lineage.nodes()) {
        line("i " + QByteArray::number(static_cast<qulonglong>(id)) + ' ' +
             QByteArray::number(static_cast<qulonglong>(n.parents[0])) + ' ' +
             QByteArray::number(static_cast<qulonglong>(n.parents[1])) + ' ' +
             QByteArray::number(static_cast<qlonglong>(n.cycle)) + ' ' +
             QByteArray::number(static_cast<int>(n.origin)) + ' ' + (n.mutated ? "1 " : "0 ") +
             hex(n.genomeHash) + ' ' + text(n.law) + ' ' + text(n.name));
        QByteArray g = "g";
        g.reserve(static_cast<qsizetype>(n.genome.size()) * 4 + 1);
        for (const int16_t w : n.genome) g += ' ' + QByteArray::number(w);
        line(g);
        // A node with no picture, or whose PNG encoding fails, gets no p line; parse treats that
        // line as optional.
        if (n.picture && !n.picture->isNull()) {
            QByteArray png;
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            if (n.picture->save(&buffer, "PNG")) line("p " + png.toBase64());
        }
    }
    // Listed in the order lineage.living() gives; load matches them to the creatures by position.
    const std::vector<Lineage::Living> living = lineage.living();
    line("living " + QByteArray::number(static_cast<qulonglong>(living.size())));
    for (const Lineage::Living& l : living)
        line("l " + QByteArray::number(static_cast<qulonglong>(l.id)) + ' ' +
             hex(genomeHash(genomeOf(*l.creature))) + ' ' + text(l.creature->name()));
    line("end");
    return out;
}

std::optional<Parsed> parse(const QByteArray& bytes, QString* problem) {
    Reader r;
    QByteArray body = bytes;
    // CR LF and bare LF line ends are both accepted; the empty piece after the final line end is
    // dropped, so the end check counts only real lines.
    body.replace("\r\n", "\n");
    r.lines = body.split('\n');
    if (!r.lines.isEmpty() && r.lines.back().isEmpty()) r.lines.removeLast();
    Parsed p;
    const auto done = [&](std::nullopt_t) -> std::optional<Parsed> {
        if (problem) *problem = r.problem;
        return std::nullopt;
    };
    if (r.lines.value(0) != kMagic) return done(r.fail(QStringLiteral("not a lineage file")));
    r.at = 1;
    auto clock = r.next("clock", 2);
    if (!clock) return done(std::nullopt);
    auto nextLine = r.next("next", 2);
    if (!nextLine) return done(std::nullopt);
    auto count = r.next("nodes", 2);
    if (!count) return done(std::nullopt);
    const auto c = integer((*clock)[1]);
    const auto n = natural((*nextLine)[1]);
    const auto k = natural((*count)[1]);
    // Ids run from 1 to next-1 and strictly rise, so K individuals need next above K: next 5
    // allows at most 4.
    if (!c || *c < 0 || !n || *n == 0 || !k || *k > kMaxNodes || *k >= *n)
        return done(r.fail(QStringLiteral("the counts are out of range")));
    p.clock = *c;
    p.next = *n;
    // Bounded by the lines there are, before anything is reserved.
    if (static_cast<qsizetype>(*k) > r.lines.size())
        return done(r.fail(QStringLiteral("the file ends early")));
    p.nodes.reserve(*k);
    // Starts at 0, so the first id must be at least 1 and each later one larger than the one
    // before.
    uint64_t previous = 0;
    for (uint64_t j = 0; j < *k; ++j) {
        auto t = r.next("i", 10);
        if (!t) return done(std::nullopt);
        LineageNode node;
        const auto id = natural((*t)[1]), a = natural((*t)[2]), b = natural((*t)[3]);
        const auto cycle = integer((*t)[4]);
        const auto origin = natural((*t)[5]), mutated = natural((*t)[6]);
        const auto hash = (*t)[7].size() == 16 ? natural((*t)[7], 16) : std::nullopt;
        const auto law = untext((*t)[8]), name = untext((*t)[9]);
        // Besides parsing, each individual needs an origin of 0..3, a flag of 0 or 1, a cycle
        // within 0..clock and an id below next.
        if (!id || !a || !b || !cycle || !origin || !mutated || !hash || !law || !name ||
            *id <= previous || *id >= p.next || *origin > 3 || *mutated > 1 || *cycle < 0 ||
            *cycle > p.clock)
            return done(r.fail(QStringLiteral("individual line %1 is wrong").arg(r.at)));
        previous = *id;
        node.id = *id;
        node.parents[0] = *a;
        node.parents[1] = *b;
        node.cycle = *cycle;
        node.origin = static_cast<Origin>(*origin);
        node.mutated = *mutated == 1;
        node.genomeHash = *hash;
        node.law = *law;
        node.name = *name;
        auto g = r.next("g", -1);
        if (!g) return done(std::nullopt);
        // The word count is checked before any word is converted; each word must then fit in 16
        // signed bits.
        if (g->size() - 1 > kMaxWords)
            return done(r.fail(QStringLiteral("genome line %1 is too long").arg(r.at)));
        for (qsizetype w = 1; w < g->size(); ++w) {
            const auto v = integer((*g)[w]);
            if (!v || *v < -32768 || *v > 32767)
                return done(r.fail(QStringLiteral("genome line %1 is wrong").arg(r.at)));
            node.genome.push_back(static_cast<int16_t>(*v));
        }
        // The recomputed hash must equal the stored one, so a changed word is caught even when it
        // parses.
        if (genomeHash(node.genome) != node.genomeHash)
            return done(r.fail(QStringLiteral("genome line %1 does not match its hash").arg(r.at)));
        // Only a line starting with "p " is taken as the picture; otherwise the cursor stays for
        // the next record.
        if (r.at < r.lines.size() && r.lines[r.at].startsWith("p ")) {
            const QByteArray png = QByteArray::fromBase64(r.lines[r.at++].mid(2));
            QImage image;
            if (png.size() > kMaxPicture || !image.loadFromData(png, "PNG"))
                return done(r.fail(QStringLiteral("picture line %1 is wrong").arg(r.at)));
            node.picture = makePicture(std::move(image));
        }
        p.nodes.push_back(std::move(node));
    }
    auto livingCount = r.next("living", 2);
    if (!livingCount) return done(std::nullopt);
    const auto l = natural((*livingCount)[1]);
    // Bounded by the file's line count, as the node count was.
    if (!l || static_cast<qsizetype>(*l) > r.lines.size())
        return done(r.fail(QStringLiteral("the count of the living is wrong")));
    for (uint64_t j = 0; j < *l; ++j) {
        auto t = r.next("l", 4);
        if (!t) return done(std::nullopt);
        const auto id = natural((*t)[1]);
        const auto hash = (*t)[2].size() == 16 ? natural((*t)[2], 16) : std::nullopt;
        const auto name = untext((*t)[3]);
        if (!id || !hash || !name)
            return done(r.fail(QStringLiteral("living line %1 is wrong").arg(r.at)));
        p.living.push_back({*id, *hash, *name});
    }
    if (!r.next("end", 1)) return done(std::nullopt);
    if (r.at != r.lines.size()) return done(r.fail(QStringLiteral("lines after the end")));
    return p;
}

Outcome load(const QString& worldPath, SimulationState& s) {
    const NomletCollection& creatures = s.creatures.collection();
    const QString path = sidePath(worldPath);
    // A missing side file is not damage: the lineage restarts from the present creatures and the
    // result is Fresh.
    if (!QFileInfo::exists(path)) {
        s.lineage.restart(creatures);
        return Outcome::Fresh;
    }
    const std::optional<QByteArray> bytes = FileReading::readWhole(path);
    // An unreadable file and an unparsable one both count as damaged.
    std::optional<Parsed> p = bytes ? parse(*bytes) : std::nullopt;
    if (!p) {
        s.lineage.restart(creatures);
        return Outcome::Damaged;
    }
    // Another world's record, or this one's from before it changed.
    bool fits = static_cast<int>(p->living.size()) == creatures.Count();
    // Creature i (1-based) is compared with living entry i-1 by name and network hash; a mismatch
    // in count, name or hash gives a fresh lineage, not Damaged.
    for (int i = 1; fits && i <= creatures.Count(); ++i) {
        const auto& c = creatures.Item(i);
        const Parsed::Living& l = p->living[static_cast<size_t>(i - 1)];
        fits = c && c->name() == l.name && genomeHash(genomeOf(*c)) == l.hash;
    }
    if (!fits) {
        s.lineage.restart(creatures);
        return Outcome::Fresh;
    }
    // The living entries' ids are passed in creature order.
    std::vector<uint64_t> ids;
    for (const Parsed::Living& l : p->living) ids.push_back(l.id);
    // A record that parses but that assign rejects is reported as Damaged.
    if (!s.lineage.assign(std::move(p->nodes), ids, creatures, p->clock, p->next)) {
        s.lineage.restart(creatures);
        return Outcome::Damaged;
    }
    return Outcome::Loaded;
}

bool save(const QString& worldPath, SimulationState& s) {
    // Anything that came or went since the last cycle is in the file too.
    s.lineage.sync(s.creatures.collection(), Origin::Inserted);
    return saveWhole(sidePath(worldPath), write(s.lineage));
}

// Names only the side file's file name, not its folder.
QString damagedText(const QString& worldPath) {
    return shownText(kDamaged).arg(QFileInfo(sidePath(worldPath)).fileName());
}

}  // namespace zo::lineagefile
