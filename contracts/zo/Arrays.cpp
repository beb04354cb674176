/*
 * Implements the bounds-checked arrays shared with plug-ins. Every indexed access checks its
 * indexes and throws zo::OutOfRange, naming the array and the bad indexes. StateArray wraps a
 * fixed array of 13 values, while ImageArray and DnaArray each keep one flat vector laid out row
 * by row or cell by cell.
 */
#include "zo/Arrays.h"

#include <algorithm>
#include <string>

#include "zo/Failure.h"

namespace {
// The message joins both indexes, so a DnaArray call with field 9 and cell 4 reads "DnaArray index
// out of range: 9,4"; callers with one index get ",0" appended.
[[noreturn]] void outOfRange(const char* what, int a, int b = 0) {
    throw zo::OutOfRange(std::string(what) + " index out of range: " + std::to_string(a) + "," +
                         std::to_string(b));
}
}  // namespace

VARIANT& StateArray::operator[](int i) {
    if (i < kLower || i > kUpper) outOfRange("StateArray", i);
    return v_[static_cast<size_t>(i)];
}

const VARIANT& StateArray::operator[](int i) const {
    if (i < kLower || i > kUpper) outOfRange("StateArray", i);
    return v_[static_cast<size_t>(i)];
}

// Starts at 1, so element 0 keeps whatever it held.
void StateArray::resetForSave() {
    for (int i = 1; i <= kUpper; ++i) v_[static_cast<size_t>(i)] = VARIANT(int16_t(0));
}

// A negative upperRow is clamped to 0, so there is always at least one row; ImageArray(2) holds 3
// rows, which is 9 values.
ImageArray::ImageArray(int upperRow) : rows_(std::max(0, upperRow) + 1) {
    v_.resize(static_cast<size_t>(rows_) * 3);
}

VARIANT& ImageArray::operator()(int row, int column) {
    if (row < 0 || row >= rows_ || column < 0 || column > 2) outOfRange("ImageArray", row, column);
    return v_[static_cast<size_t>(row) * 3 + static_cast<size_t>(column)];
}

const VARIANT& ImageArray::operator()(int row, int column) const {
    // Casts away const only to reuse the checked lookup, which reads and never writes.
    return const_cast<ImageArray*>(this)->operator()(row, column);
}

// Clamping upper to at least lower minus 1 keeps the size from going negative; DnaArray(5, 2)
// becomes cells 5..4, which is no cells.
DnaArray::DnaArray(int lowerCell, int upperCell)
    : lower_(lowerCell), upper_(std::max(upperCell, lowerCell - 1)) {
    v_.assign(static_cast<size_t>(upper_ - lower_ + 1) * kFields, 0);
}

void DnaArray::check(int field, int cell) const {
    if (field < 0 || field >= kFields || cell < lower_ || cell > upper_)
        outOfRange("DnaArray", field, cell);
}

int16_t& DnaArray::operator()(int field, int cell) {
    check(field, cell);
    // With lower 1, field 3 of cell 2 sits at (2-1)*9+3 = 12.
    return v_[static_cast<size_t>(cell - lower_) * kFields + static_cast<size_t>(field)];
}

int16_t DnaArray::operator()(int field, int cell) const {
    check(field, cell);
    return v_[static_cast<size_t>(cell - lower_) * kFields + static_cast<size_t>(field)];
}

int16_t* DnaArray::cell(int c) {
    // Field 0 is always valid, so this checks only the cell.
    check(0, c);
    return &v_[static_cast<size_t>(c - lower_) * kFields];
}

const int16_t* DnaArray::cell(int c) const {
    check(0, c);
    return &v_[static_cast<size_t>(c - lower_) * kFields];
}

void DnaArray::fill(int16_t value) {
    std::fill(v_.begin(), v_.end(), value);
}
