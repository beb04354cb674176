#pragma once

#include <QString>
#include <cstdint>

#include "zo/Types.h"

namespace zo::serving {

enum class Kind {
    Food,    // gives energy; an 8-bit bite counter; three pictures
    Poison,  // takes energy; a 16-bit bite counter; one picture
};

// An object that sits still and changes the energy of every creature within
// reach by one bite per cycle. When the last bite of a serving is taken it
// jumps to a random place of the arena with a fresh serving.
class Serving {
  public:
    Serving(Kind kind, QString name);

    Kind kind() const { return kind_; }

    QString name;
    int16_t mouseX = 0;
    int16_t mouseY = 0;
    int16_t energy = 40;  // given or taken per bite; not saved

    int16_t bitesPerServing() const { return bitesPerServing_; }
    void setBitesPerServing(int16_t v) { bitesPerServing_ = v; }
    int16_t bitesLeft() const { return bitesLeft_; }
    void setBitesLeft(int16_t v);  // the food keeps the low 8 bits
    // The "Morsi" setting: a new serving size that also refills the current one.
    void setMorsi(uint8_t v);

    // The food's picture: 0 whole, 1 partly eaten, 2 mostly eaten.
    int picture() const { return picture_; }

    // Through the loop's positions grid when it is published for nomlet.
    void Esegui(NomletCollection& nomlet);
    // The same step by a plain scan of every creature.
    void scan(NomletCollection& nomlet);

    // 1 MouseY, 2 MouseX, 3 bites left (8-bit for the food), 4 bites per
    // serving, 5 display name.
    void Gsave(StateArray& out) const;
    void Gload(const StateArray& in);

  private:
    bool food() const { return kind_ == Kind::Food; }
    void bite(_NomClass& creature);
    void jump(const NomletCollection& nomlet);

    Kind kind_;
    int16_t bitesPerServing_;
    int16_t bitesLeft_;
    int picture_ = 0;
};

}  // namespace zo::serving
