/*
 * Builds a tree of the living creatures' first-parent ancestry from a Lineage, writes it as Newick
 * text, and derives population figures from it and from the creatures' genomes. buildTree climbs
 * from each living creature through first parents and fills Builder's child sets until it meets an
 * ancestor already walked or an individual without a known parent. Builder::subtree then turns
 * those sets into index-linked nodes, skipping ancestors that only pass a line on. newick renders
 * the tree through the recursive write, and lineageFigures combines the genome counts with the
 * tree's root and the lineage clock.
 */
#include "LineageTree.h"

#include <algorithm>
#include <set>
#include <unordered_map>

#include "zo/NomClassInterface.h"

namespace zo {

namespace {

// A name with no whitespace and none of the special characters is returned as it is. Any other
// name is wrapped in single quotes with its own quotes doubled: "a b" gives 'a b', and it's gives
// 'it''s'. An empty name is quoted too, giving ''.
QString newickName(const QString& name) {
    static const QString special = QStringLiteral("()[]':;,");
    bool plain = !name.isEmpty();
    for (const QChar c : name) plain = plain && !c.isSpace() && !special.contains(c);
    if (plain) return name;
    QString quoted = name;
    quoted.replace(u'\'', QStringLiteral("''"));
    return u'\'' + quoted + u'\'';
}

// children maps a parent id to its children on living lines. The ordered set makes subtree visit
// them by ascending id. livingNames holds exactly the living ids, and its presence is what marks a
// node as alive.
struct Builder {
    const Lineage& lineage;
    LineageTree& tree;
    std::unordered_map<uint64_t, std::set<uint64_t>> children;
    std::unordered_map<uint64_t, QString> livingNames;

    // Appends the node, links it into its parent's child list by index, and returns its index. A
    // parent of -1 makes a root.
    int make(uint64_t id, const QString& name, int64_t cycle, int parent) {
        LineageTree::Node n;
        n.id = id;
        n.name = name;
        n.cycle = cycle;
        n.parent = parent;
        tree.nodes.push_back(std::move(n));
        const int k = static_cast<int>(tree.nodes.size()) - 1;
        if (parent >= 0) tree.nodes[static_cast<size_t>(parent)].children.push_back(k);
        return k;
    }

    // The subtree of individual 'id', hung under 'parent'.
    int subtree(uint64_t id, int parent) {
        // Example: living A and B are children of P, and P is the only child of Q, which has no
        // parent. Q is not alive and has one child, so the loop moves on to P. P has two children,
        // so it becomes an inner node with A and B as its leaves. A living creature that has
        // children gets an inner node, then its own leaf at the same cycle, which gives branch
        // length 0.
        for (;;) {
            const auto kids = children.find(id);
            const size_t count = kids == children.end() ? 0 : kids->second.size();
            const auto name = livingNames.find(id);
            const bool alive = name != livingNames.end();
            if (!alive && count == 1) {
                id = *kids->second.begin();  // a line passing through
                continue;
            }
            const int64_t cycle = lineage.node(id)->cycle;
            if (count == 0) return make(id, alive ? name->second : QString(), cycle, parent);
            const int k = make(id, QString(), cycle, parent);
            if (alive) make(id, name->second, cycle, k);
            for (const uint64_t c : kids->second) subtree(c, k);
            return k;
        }
    }
};

// An inner node is written as its children in parentheses, separated by commas, and a leaf as its
// quoted name. Every node except the root gets ":" and its cycle minus its parent's cycle.
void write(const LineageTree& t, int k, QString& out) {
    const LineageTree::Node& n = t.nodes[static_cast<size_t>(k)];
    if (!n.isLeaf()) {
        out += u'(';
        for (size_t i = 0; i < n.children.size(); ++i) {
            if (i) out += u',';
            write(t, n.children[i], out);
        }
        out += u')';
    } else {
        out += newickName(n.name);
    }
    if (n.parent >= 0)
        out += u':' + QString::number(n.cycle - t.nodes[static_cast<size_t>(n.parent)].cycle);
}

}  // namespace

// lines counts the roots found. When there are several roots, a node with id 0 joins them at the
// earliest of their cycles. Because of that id, mrca() reports no common ancestor.
LineageTree buildTree(const Lineage& lineage) {
    LineageTree tree;
    Builder b{lineage, tree, {}, {}};
    std::set<uint64_t> roots;
    for (const Lineage::Living& l : lineage.living()) {
        b.livingNames.emplace(l.id, l.creature->name());
        uint64_t id = l.id;
        for (;;) {
            const LineageNode* n = lineage.node(id);
            const uint64_t p = n ? n->parents[0] : 0;
            if (p == 0 || !lineage.node(p)) {
                roots.insert(id);
                break;
            }
            // The check must come before the insert. When the parent already had children, the
            // chain above it was recorded by an earlier walk, so climbing again would only repeat
            // it.
            const bool seen = b.children.count(p) != 0;
            b.children[p].insert(id);
            if (seen) break;
            id = p;
        }
    }
    tree.lines = static_cast<int>(roots.size());
    if (roots.empty()) return tree;
    if (roots.size() == 1) {
        tree.root = b.subtree(*roots.begin(), -1);
        return tree;
    }
    int64_t earliest = lineage.node(*roots.begin())->cycle;
    for (const uint64_t r : roots) earliest = std::min(earliest, lineage.node(r)->cycle);
    tree.root = b.make(0, QString(), earliest, -1);
    for (const uint64_t r : roots) b.subtree(r, tree.root);
    return tree;
}

// Example: P born at cycle 10, with leaves A at 13 and B at 15, gives (A:3,B:5); with no length on
// the root.
QString newick(const LineageTree& tree) {
    if (tree.isEmpty()) return {};
    QString out;
    write(tree, tree.root, out);
    return out + u';';
}

// Each position beyond the shorter vector counts as one difference: {1,2,3} against {1,5} gives 1
// + 1 = 2.
int hamming(const std::vector<int16_t>& a, const std::vector<int16_t>& b) {
    const size_t common = std::min(a.size(), b.size());
    int d = static_cast<int>(std::max(a.size(), b.size()) - common);
    for (size_t i = 0; i < common; ++i) d += a[i] != b[i];
    return d;
}

// Sorts pointers so the genomes are not copied, using lexicographic vector order. It counts each
// entry that differs from the one before it, so {1,2},{1,2},{3} gives 2 and an empty input gives
// 0.
int distinctGenomes(const std::vector<std::vector<int16_t>>& genomes) {
    std::vector<const std::vector<int16_t>*> sorted;
    sorted.reserve(genomes.size());
    for (const auto& g : genomes) sorted.push_back(&g);
    std::sort(sorted.begin(), sorted.end(), [](auto* x, auto* y) { return *x < *y; });
    int n = 0;
    for (size_t i = 0; i < sorted.size(); ++i) n += i == 0 || *sorted[i] != *sorted[i - 1];
    return n;
}

// With at most kExactPairs genomes, all of them are used. Above that, the indices k*n/kExactPairs
// are taken: for n = 510 this is 0, 2, …, 508. The result is the mean Hamming distance over every
// pair of those chosen, and fewer than two genomes give 0.
double meanDistance(const std::vector<std::vector<int16_t>>& genomes) {
    const size_t n = genomes.size();
    if (n < 2) return 0;
    std::vector<size_t> chosen;
    if (n <= static_cast<size_t>(kExactPairs)) {
        for (size_t i = 0; i < n; ++i) chosen.push_back(i);
    } else {
        for (size_t k = 0; k < static_cast<size_t>(kExactPairs); ++k)
            chosen.push_back(k * n / kExactPairs);
    }
    double sum = 0;
    for (size_t i = 0; i < chosen.size(); ++i)
        for (size_t j = i + 1; j < chosen.size(); ++j)
            sum += hamming(genomes[chosen[i]], genomes[chosen[j]]);
    // chosen holds at least two entries here, so pairs is never 0. For 255 chosen genomes it is
    // 32385.
    const double pairs = chosen.size() * (chosen.size() - 1) / 2.0;
    return sum / pairs;
}

// Null creatures are skipped. mrcaAge stays -1 when the root is the joining node or its individual
// is not found.
LineageFigures lineageFigures(const Lineage& lineage, const NomletCollection& creatures) {
    LineageFigures f;
    std::vector<std::vector<int16_t>> genomes;
    genomes.reserve(static_cast<size_t>(creatures.Count()));
    for (const auto& c : creatures)
        if (c) genomes.push_back(genomeOf(*c));
    f.distinctGenomes = distinctGenomes(genomes);
    f.meanDistance = meanDistance(genomes);
    const LineageTree tree = buildTree(lineage);
    f.founderLines = tree.lines;
    if (const uint64_t m = tree.mrca(); m != 0)
        if (const LineageNode* n = lineage.node(m)) f.mrcaAge = lineage.clock() - n->cycle;
    return f;
}

}  // namespace zo
