// A DNA file of any content imported into a creature: the import takes it
// whole or leaves the creature as it was. A creature that took it steps and
// mutates, then exports a file that another creature of its size imports to
// the same genome.

#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "EstensioniSensi.h"
#include "FuzzSupport.h"
#include "app/persistence/DnaFile.h"
#include "creature/NomClass.h"
#include "zo/Random.h"

namespace {

// The genome without the cells' states (column 8), which a clone clears.
std::vector<int16_t> genome(NomClass& c) {
    DnaArray dna(0, std::max<int>(c.Ncelle(), 0));
    c.TakeDna(dna);
    std::vector<int16_t> out;
    for (int m = 0; m <= c.Ncelle(); ++m)
        for (int l = 0; l < 8; ++l) out.push_back(dna(l, m));
    return out;
}

std::shared_ptr<NomClass> creature(int16_t ncelle, SensiCollection& sensi) {
    auto c = std::make_shared<NomClass>();
    c->setName(QStringLiteral("c"));
    c->setArenaX_Ext(200);
    c->setArenaY_Ext(150);
    c->setNcelle(ncelle);
    c->CreaNuovo(sensi);
    return c;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QTemporaryDir dir;
    static const QString in = dir.filePath(QStringLiteral("in.dna"));
    static const QString out = dir.filePath(QStringLiteral("out.dna"));
    const uint64_t seed = zo::fuzz::seedOf(data, size);
    zo::Random::instance().setSeed(seed);
    {
        QFile f(in);
        if (!f.open(QIODevice::WriteOnly) || f.write(zo::fuzz::bytesOf(data, size)) != qint64(size))
            zo::fuzz::finding("cannot write the input file", in);
    }

    SensiCollection sensi;
    sensi.Add(std::make_shared<EstensioneSensi>());
    sensi.Add(std::make_shared<EstensioneSensi>());
    OggettiCollection oggetti;
    NomletCollection nomlet;
    static const int16_t sizes[] = {0, 7, 60, 899};
    auto a = creature(sizes[seed % 4], sensi);
    nomlet.Add(a, a->name());
    const auto before = genome(*a);

    if (!zo::DnaFile::importFrom(in, *a)) {
        if (genome(*a) != before) zo::fuzz::finding("a refused import changed the creature");
        return 0;
    }
    for (int i = 0; i < 3; ++i) a->Esegui(sensi, nomlet, oggetti);
    a->setMutaValue(2);
    a->Mutazioni(sensi);

    if (!zo::DnaFile::exportTo(out, *a)) zo::fuzz::finding("cannot export", out);
    auto b = creature(a->Ncelle(), sensi);
    if (!zo::DnaFile::importFrom(out, *b)) zo::fuzz::finding("an exported genome is refused");
    if (genome(*b) != genome(*a)) zo::fuzz::finding("an exported genome comes back changed");
    return 0;
}
