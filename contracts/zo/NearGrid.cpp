#include "zo/NearGrid.h"

#include "zo/NomClassInterface.h"

namespace zo {

void NearGrid::build(const std::vector<int16_t>& xs, const std::vector<int16_t>& ys,
                     int leastCell) {
    xs_ = xs;
    ys_ = ys;
    const size_t n = std::min(xs_.size(), ys_.size());
    xs_.resize(n);
    ys_.resize(n);
    if (n == 0) {
        minX_ = minY_ = 0;
        maxX_ = maxY_ = -1;
        cols_ = 0;
        start_.assign(1, 0);
        members_.clear();
        return;
    }
    const auto [mnx, mxx] = std::minmax_element(xs_.begin(), xs_.end());
    const auto [mny, mxy] = std::minmax_element(ys_.begin(), ys_.end());
    minX_ = *mnx, maxX_ = *mxx, minY_ = *mny, maxY_ = *mxy;
    // Cells grow until the grid has no more cells than a few per point: a
    // build costs about as much as one plain scan of the points.
    const size_t most = std::max<size_t>(64, 8 * n);
    int rows = 0;
    shift_ =
        std::countr_zero(std::bit_ceil(static_cast<unsigned>(std::clamp(leastCell, 1, 1 << 16))));
    for (cell_ = 1 << shift_;; cell_ *= 2, ++shift_) {
        cols_ = (maxX_ - minX_) / cell_ + 1;
        rows = (maxY_ - minY_) / cell_ + 1;
        if (static_cast<size_t>(cols_) * static_cast<size_t>(rows) <= most) break;
    }
    const size_t cells = static_cast<size_t>(cols_) * static_cast<size_t>(rows);
    // A counting sort by cell. The queries' scratch holds each point's cell
    // meanwhile: a grid is built every cycle, and allocates nothing once warm.
    std::vector<uint32_t>& cellOf = found_;
    cellOf.resize(n);
    start_.assign(cells + 1, 0);
    for (size_t i = 0; i < n; ++i) {
        const auto c = static_cast<uint32_t>(((ys_[i] - minY_) >> shift_) * cols_ +
                                             ((xs_[i] - minX_) >> shift_));
        cellOf[i] = c;
        ++start_[c + 1];
    }
    for (size_t c = 0; c < cells; ++c) start_[c + 1] += start_[c];
    members_.resize(n);
    // Each point goes to the end of its cell's run so far; the runs' starts
    // move up by one cell meanwhile and are put back after.
    for (size_t i = 0; i < n; ++i) members_[start_[cellOf[i]]++] = static_cast<uint32_t>(i);
    for (size_t c = cells; c > 0; --c) start_[c] = start_[c - 1];
    start_[0] = 0;
}

namespace {
// The innermost scope open; its grid is what the lookups find.
const CreatureGrid::Scope*& innermost() {
    static const CreatureGrid::Scope* open = nullptr;
    return open;
}
}  // namespace

CreatureGrid::Scope::Scope(CreatureGrid& grid, const NomletCollection& nomlet,
                           const MoveCount& moves)
    : grid_(grid), moves_(moves), movesAtStart_(moves.value()), outer_(innermost()) {
    grid_.build(nomlet);
    innermost() = this;
}

CreatureGrid::Scope::~Scope() {
    innermost() = outer_;
}

void CreatureGrid::build(const NomletCollection& nomlet) {
    of_ = &nomlet;
    read_ = false;
    namesRead_ = false;
    refsRead_ = false;
    static uint64_t builds = 0;
    serial_ = ++builds;
}

void CreatureGrid::readPositions() {
    xs_.clear();
    ys_.clear();
    for (const auto& c : *of_) {
        // An empty entry is placed where nothing looks; a scan would fail on it.
        xs_.push_back(c ? c->Xpos() : int16_t(0));
        ys_.push_back(c ? c->Ypos() : int16_t(0));
    }
    grid_.build(xs_, ys_);
    read_ = true;
}

void CreatureGrid::readNames() const {
    // The vector is kept from build to build; each name shares its creature's text.
    names_.resize(static_cast<size_t>(grid_.size()));
    size_t k = 0;
    for (const auto& c : *of_) {
        if (k == names_.size()) break;
        names_[k++] = c ? c->name() : QString();
    }
    namesRead_ = true;
}

void CreatureGrid::readNameRefs() const {
    // Copying a name counts its block up and down with locked instructions,
    // for every creature of every pass: names are read where they are kept.
    static const QString none;
    const size_t n = static_cast<size_t>(grid_.size());
    refs_.resize(n);
    copies_.clear();
    copies_.reserve(n);  // the pointers into it stay put
    size_t k = 0;
    for (const auto& c : *of_) {
        if (k == n) break;
        const QString* kept = c && nameInPlace_ ? nameInPlace_(*c) : nullptr;
        if (!kept && c) kept = &copies_.emplace_back(c->name());
        refs_[k++] = kept ? kept : &none;
    }
    std::fill(refs_.begin() + static_cast<std::ptrdiff_t>(k), refs_.end(), &none);
    refsRead_ = true;
}

const CreatureGrid* CreatureGrid::publishedFor(const NomletCollection& nomlet) {
    const Scope* open = innermost();
    CreatureGrid* g = open ? open->holding() : nullptr;
    if (!g || g->of_ != &nomlet) return nullptr;
    if (!g->read_) g->readPositions();
    return g->grid_.size() == nomlet.Count() ? g : nullptr;
}

const CreatureGrid* CreatureGrid::published() {
    const Scope* open = innermost();
    return open ? open->holding() : nullptr;
}

}  // namespace zo
