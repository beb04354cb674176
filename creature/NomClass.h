#pragma once

#include <QString>
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <typeinfo>
#include <vector>

#include "zo/Export.h"
#include "zo/NearGrid.h"
#include "zo/NomClassInterface.h"

class SenseRoster;
struct WideNet;

// One cell of the network; the nine fields in genome order.
struct CellRecord {
    int16_t Tipo = 0;
    int16_t Tabella = 0;
    int16_t Switch = 0;
    int16_t Ingresso1 = 0;
    int16_t Ingresso2 = 0;
    int16_t Ingresso3 = 0;
    int16_t Ingresso4 = 0;
    int16_t Posto = 0;
    int16_t Stato = 0;
};
static_assert(sizeof(CellRecord) == 9 * sizeof(int16_t));

// The creature: its public properties and its private network of logic cells.
class ZO_CREATURE_EXPORT NomClass : public _NomClass,
                                    public std::enable_shared_from_this<NomClass> {
  public:
    static constexpr int kFirstCell = -1;  // the ground cell
    static constexpr int kLastCell = 2000;
    static constexpr int kPlaces = 900;  // the 30 x 30 grid
    static constexpr int kMaxNcelle = kPlaces - 1;
    static constexpr int16_t kLogicCell = 8;
    static constexpr int16_t kSenseCell = 12;

    NomClass();
    // A detached copy of every property, the network and its states; it
    // draws nothing from the shared generator.
    NomClass(const NomClass& other);
    NomClass& operator=(const NomClass&) = delete;
    ~NomClass() override;

    // Makes this creature exactly what `other` is, name and picture
    // included, as when an edit is undone. Its identity stays.
    void copyFrom(const NomClass& other);

    QString name() const override { return name_; }
    // A new name is counted as a move: a grid's names no longer hold.
    void setName(const QString& v) override {
        if (v == name_) return;
        name_ = v;
        moved();
    }
    int16_t ID() const override { return id_; }
    // The creature when it is of exactly this kind, told apart without a
    // cast's search; nullptr for any other, a kind made from this one included.
    static NomClass* exactly(_NomClass& c) {
        return typeid(c) == typeid(NomClass) ? static_cast<NomClass*>(&c) : nullptr;
    }
    static const NomClass* exactly(const _NomClass& c) {
        return typeid(c) == typeid(NomClass) ? static_cast<const NomClass*>(&c) : nullptr;
    }
    // Where a creature of exactly this kind keeps its name, for the loop's
    // grid; nullptr for any other kind, whose name() may say otherwise.
    static const QString* nameInPlace(const _NomClass& c) {
        const NomClass* n = exactly(c);
        return n ? &n->name_ : nullptr;
    }
    void setID(int16_t v) override { id_ = v; }
    int16_t Xpos() const override { return xpos_; }
    // A move is counted in the world's count: its grid no longer holds.
    void setXpos(int16_t v) override {
        xpos_ = v;
        moved();
    }
    int16_t Ypos() const override { return ypos_; }
    void setYpos(int16_t v) override {
        ypos_ = v;
        moved();
    }
    int16_t Energia() const override { return energia_; }
    void setEnergia(int16_t v) override { energia_ = v; }
    int16_t MutaValue() const override { return mutaValue_; }
    void setMutaValue(int16_t v) override { mutaValue_ = v; }
    int16_t Xstep() const override { return xstep_; }
    void setXstep(int16_t v) override { xstep_ = v; }
    int16_t Ystep() const override { return ystep_; }
    void setYstep(int16_t v) override { ystep_ = v; }
    int16_t Ncelle() const override { return ncelle_; }
    void setNcelle(int16_t v) override {
        ncelle_ = v;
        dirty_ = true;
    }
    int16_t ArenaX_Ext() const override { return arenaX_; }
    void setArenaX_Ext(int16_t v) override { arenaX_ = v; }
    int16_t ArenaY_Ext() const override { return arenaY_; }
    void setArenaY_Ext(int16_t v) override { arenaY_ = v; }
    zo::Picture BmpImage() const override { return bmpImage_; }
    void setBmpImage(zo::Picture v) override { bmpImage_ = std::move(v); }
    int16_t kcon() const override { return kcon_; }
    void setkcon(int16_t v) override { kcon_ = v; }
    VARIANT BmpNum() const override;
    void setBmpNum(const VARIANT& v) override;

    void ChangeBmp() override;
    void ReLoadBMP() override;
    void CreaClone(DnaArray& Rna) override;
    void CreaNuovo(SensiCollection& Sensi) override;
    void Esegui(SensiCollection& Sensi, NomletCollection& Nomlet,
                OggettiCollection& Oggetti) override;
    void Mutazioni(SensiCollection& Sensi) override;
    void TakeDna(DnaArray& Tdna) override;

    // The step as Esegui takes it, with the senses looked up once by the
    // caller for a whole pass of steps: roster describes Sensi as it is.
    void Esegui(const SenseRoster& roster, NomletCollection& Nomlet, OggettiCollection& Oggetti);
    // The roster index of the sense whose call failed in the last step; -1
    // when none did.
    int failedSense() const { return failedSense_; }

    // Where this creature counts its moves from now on; none (nullptr) for
    // a creature in no world. A copy counts nowhere until it is given one.
    void countMovesIn(std::shared_ptr<zo::MoveCount> moves) { moves_ = std::move(moves); }

    // A copy of cell c (-1..2000), its state included, for the network view.
    CellRecord cell(int c) const;
    // The stored picture number (BmpNum get reports the picture shown instead).
    int16_t storedBmpNum() const { return bmpNum_; }

    // How often the network was made anew (CreaNuovo, CreaClone) and how
    // often a mutation ran on it: the lineage record tells by them that a new
    // individual took an old one's place.
    uint32_t renewals() const { return renewals_; }
    uint32_t mutations() const { return mutations_; }

    // The fourteen stock pictures, 7 x 7, shared by every creature.
    static const std::vector<zo::Picture>& stockPictures();
    static zo::Picture stockPicture(int number);

  private:
    void moved() {
        if (moves_) moves_->moved();
    }

    CellRecord& at(int c) {
        if (c + 1 >= capacity_) grow(c);
        return cells_[static_cast<size_t>(c + 1)];
    }
    // Room for cells up to c (and their states), zero-filled; never shrinks.
    void grow(int c);
    // Cells the step and the genome copies may touch: 0..min(Ncelle, 2000).
    int lastNetworkCell() const;
    void requireNetworkSize(int ncelle) const;

    // The four cell draws shared by creation and mutation.
    void drawKind(CellRecord& c, const SensiCollection& sensi);
    void drawTable(CellRecord& c, const SensiCollection& sensi);
    int16_t drawInput() const;
    // A place not held by any cell of 0..last other than 'self'; the cell keeps
    // its place when every place is taken.
    void drawPlace(CellRecord& c, int last, int self);
    void buildCell(int c, const SensiCollection& sensi, int placesLast);

    QString name_;
    uint32_t renewals_ = 0;
    uint32_t mutations_ = 0;
    int16_t id_ = 22222;
    int16_t xpos_ = 0;
    int16_t ypos_ = 0;
    int16_t energia_ = 0;
    int16_t mutaValue_ = 0;
    int16_t xstep_ = 0;
    int16_t ystep_ = 0;
    int16_t ncelle_ = 0;
    int16_t arenaX_ = 0;
    int16_t arenaY_ = 0;
    zo::Picture bmpImage_;
    int16_t kcon_ = 0;
    int16_t bmpNum_ = 0;
    std::shared_ptr<zo::MoveCount> moves_;

    // The step runs over a compact copy of the network (truth tables widened,
    // inputs as indexes into the states), rebuilt after anything changes the
    // wiring. Its storage never moves, so a sense that changes the creature
    // during a step cannot pull it away from under the loop. The logic cells
    // come first, then the sense cells, each group in cell order: the logic
    // cells read only the states of the previous step, so they run as one
    // loop without a branch on the kind, and the senses are then called in
    // cell order.
    struct Op {
        int32_t table;   // logic cell: the widened truth table; sense cell: Tabella
        uint16_t in[4];  // input cell + 1; inputs outside the table read the ground cell
        uint16_t cell;   // the cell it computes
        // Sense cell: its word when compiled. A word changed by a sense
        // makes the network compile again.
        int16_t sw;
    };
    static_assert(sizeof(Op) == 16);
    void compile();
    template <typename Index>
    void compileWide(int last, const Index& index);
    // Logic ops [from, to), from the states as they are now.
    static void evaluate(const Op* ops, int from, int to, const int16_t* st, int16_t* next);
    // The sense ops first..last, calling their senses in order; the logic
    // ops are those before first.
    void senseCells(const SenseRoster& roster, NomletCollection& nomlet, OggettiCollection& oggetti,
                    int first, int last, int16_t* next);
    // The same when the roster lets each sense take all of its cells at once.
    void groupedSenseCells(const SenseRoster& roster, NomletCollection& nomlet,
                           OggettiCollection& oggetti, bool computed, int16_t* next);
    struct Batch;
    int failedSense_ = -1;
    void callFast(const SenseRoster& roster, Batch& b, NomletCollection& nomlet,
                  OggettiCollection& oggetti, int16_t* next);
    bool dirty_ = true;
    std::unique_ptr<Op[]> ops_;
    // The sense cells again, by their sense (Tabella), each sense's in cell
    // order; each group ends where groups_ says. The step has worked out
    // their inputs by the time it calls the senses.
    struct SenseOp {
        uint16_t cell;
        int16_t sw;
    };
    std::unique_ptr<SenseOp[]> byTable_;
    // Their inputs, for a step that has not worked them out.
    using SenseInputs = std::array<uint16_t, 4>;
    std::unique_ptr<SenseInputs[]> byTableIn_;
    struct Group {
        int32_t table;
        int end;
        int from, to;  // in the step, where its called cells were gathered
    };
    std::vector<Group> groups_;
    // The network again for a step of all its cells at once, when it is
    // small enough and the processor can; wideOn_ when it holds.
    std::unique_ptr<WideNet> wide_;
    bool wideOn_ = false;
    int opsCapacity_ = 0;
    int logicOps_ = 0;
    int compiledLast_ = -1;
    // Counts every write of the states outside a step's own: a sense that
    // rewrites them mid-step is seen, and the cells after it read the new ones.
    uint32_t stateWrites_ = 0;

    // The cell table and the cell states, index c + 1 (the ground cell at 0
    // stays 0). The Stato field of the cell records is not used: states are
    // read from stato_. Both hold only the cells the network has reached, so
    // a small creature stays small; a cell beyond them reads as zero, as one
    // never written does.
    int capacity_ = 0;
    std::unique_ptr<int16_t[]> stato_;
    std::unique_ptr<CellRecord[]> cells_;
};
