#pragma once

#include <QString>
#include <cstdint>

#include "zo/Export.h"
#include "zo/Types.h"

class _NomClass;

// The sense cells of one creature that one call covers, in the order of
// their cells, and the creature as the call finds it.
struct CelleSensoRapide {
    int Count;  // cells in this call, at least one
    // Each cell's parameter word; a word the sense changes is kept in its cell.
    int16_t* Switch;
    // Each cell: on entry the exclusive-or of its inputs, on return its next state.
    uint8_t* Risultato;
    _NomClass& Creatura;  // the creature whose cells these are
    // Its name and position, read when the call starts, without a call into
    // the creature. The name is a reference valid during this call only.
    const QString& Nome;
    int16_t Xpos;
    int16_t Ypos;
    NomletCollection& Nomlet;
    OggettiCollection& Oggetti;
};

// An optional interface for senses, beside _EstensioneSensi: a sense whose
// class derives from both is called through it on the network step's fast
// path. The host looks for it with dynamic_cast on the _EstensioneSensi it
// creates; a sense without it is called cell by cell through Esegui as
// always, and a sense with it must keep Esegui working too: hosts, tools and
// tests that do not know this interface call nothing else.
//
// What the host does with it:
//  - it calls EseguiCelle with one or more cells of one creature, in cell
//    order, and the effects must be exactly those of calling Esegui for each
//    of them in turn (Switch and Risultato as that call's, Name the creature);
//  - a sense that promises kLasciaInattive is not called for cells whose
//    Risultato is 0 on entry: their next state is 0;
//  - cells of the same sense that follow one another in the step, with no
//    call of another sense between them, come in one call;
//  - when every sense of the world implements this interface, promises
//    kNonFallisce, and no two senses are of the same class or touch the same
//    part of the world (kLegge* / kScrive* below) unless both only read it,
//    the host calls each sense once per creature with all of its cells that
//    are called, one sense after the other. The order of a sense's own calls
//    is kept, and the other senses could not tell the difference.
//
// What the sense may assume, and must keep to, during a fast call:
//  - the creature's network is not changed by it (no CreaClone, CreaNuovo,
//    Mutazioni or setNcelle on the creature whose cells these are);
//  - what the creature's accessors return is what was last stored through
//    them, and nothing but the sense itself changes the creature during the
//    call: a sense may keep a value it read (its steps, its energy) and
//    store it back once, before it returns;
//  - the arrays belong to the host and hold only during the call; the
//    creature is not handed over as an owning reference: a sense that must
//    keep one uses Esegui instead.
// Promesse is read again before every cycle, so it may follow the settings.
// The interface is known by its type: a change to it would be a new
// interface beside this one, and this one would stay as it is.
class ZO_SENSI_EXPORT _EstensioneSensiRapida {
  public:
    virtual ~_EstensioneSensiRapida();

    // A cell whose Risultato is 0 on entry changes nothing, Risultato
    // included.
    static constexpr uint32_t kLasciaInattive = 1u << 0;
    // With the present settings no call fails, as long as what the sense
    // reads is changed only by the senses that declare they write it.
    static constexpr uint32_t kNonFallisce = 1u << 1;
    // The parts of the world a sense's calls read and write: the creatures'
    // steps (Xstep, Ystep), their energies, everything else of the
    // creatures (positions, names, pictures, ...), the objects. What belongs
    // to the sense alone, or to its library, is no part of them.
    static constexpr uint32_t kLeggePassi = 1u << 8;
    static constexpr uint32_t kLeggeEnergie = 1u << 9;
    static constexpr uint32_t kLeggeCreature = 1u << 10;
    static constexpr uint32_t kLeggeOggetti = 1u << 11;
    static constexpr uint32_t kScrivePassi = 1u << 16;
    static constexpr uint32_t kScriveEnergie = 1u << 17;
    static constexpr uint32_t kScriveCreature = 1u << 18;
    static constexpr uint32_t kScriveOggetti = 1u << 19;

    virtual uint32_t Promesse() const = 0;
    virtual void EseguiCelle(CelleSensoRapide& Celle) = 0;
};
