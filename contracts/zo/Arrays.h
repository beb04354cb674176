#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "zo/Export.h"
#include "zo/Variant.h"

// A plug-in's saved settings: 13 values, indexes 0..12. Elements 1..12 are
// stored and restored; element 0 is neither.
class ZO_SHARED_EXPORT StateArray {
  public:
    static constexpr int kLower = 0;
    static constexpr int kUpper = 12;

    VARIANT& operator[](int i);
    const VARIANT& operator[](int i) const;

    // What the host does before asking a plug-in to save: 1..12 become the 16-bit 0.
    void resetForSave();

  private:
    std::array<VARIANT, 13> v_{};
};

// Pictures a sense hands to the host: rows 0..N, columns 0..2. Row k holds a
// picture in column 0 and the x and y of its top-left corner in columns 1, 2.
class ZO_SHARED_EXPORT ImageArray {
  public:
    explicit ImageArray(int upperRow = 0);
    int upperRow() const { return rows_ - 1; }
    VARIANT& operator()(int row, int column);
    const VARIANT& operator()(int row, int column) const;

  private:
    int rows_;
    std::vector<VARIANT> v_;
};

// A genome outside a creature: fields 0..8 by cells lower..upper, the nine
// fields of one cell adjacent. It carries its bounds: every access is checked.
class ZO_SHARED_EXPORT DnaArray {
  public:
    static constexpr int kFields = 9;

    DnaArray() : DnaArray(0, -1) {}
    // Cells lowerCell..upperCell (empty when upper < lower).
    DnaArray(int lowerCell, int upperCell);

    int lowerCell() const { return lower_; }
    int upperCell() const { return upper_; }
    bool coversCells(int first, int last) const { return first >= lower_ && last <= upper_; }

    int16_t& operator()(int field, int cell);
    int16_t operator()(int field, int cell) const;

    // Fields 0..8 of one cell, after a bounds check of the cell.
    int16_t* cell(int cell);
    const int16_t* cell(int cell) const;

    void fill(int16_t value);

  private:
    void check(int field, int cell) const;
    int lower_;
    int upper_;
    std::vector<int16_t> v_;
};
