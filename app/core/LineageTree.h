#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "Lineage.h"

namespace zo {

// The ancestry of the living along their first parents, with every ancestor
// that only passes a line on left out: its nodes are the living (leaves) and
// the ancestors where lines part. A living creature that is also an ancestor
// of living ones is an inner node with a leaf of its own at length 0. When
// the living descend from more than one individual without parents, an
// unnamed root at the earliest of their births joins them.
struct LineageTree {
    struct Node {
        uint64_t id = 0;  // 0: the joining root
        QString name;     // leaves: the creature's name
        int64_t cycle = 0;
        int parent = -1;
        std::vector<int> children;
        bool isLeaf() const { return children.empty(); }
    };
    std::vector<Node> nodes;
    int root = -1;  // -1 without living creatures
    int lines = 0;  // the individuals without parents the living descend from

    bool isEmpty() const { return root < 0; }
    // The most recent common ancestor of the living; 0 when there is none.
    uint64_t mrca() const { return root >= 0 ? nodes[static_cast<size_t>(root)].id : 0; }
};

LineageTree buildTree(const Lineage& lineage);

// Newick: leaves named after their creatures (quoted when needed), inner
// nodes unnamed, branch lengths in cycles, children in the order of their
// numbers after a node's own leaf. Empty without living creatures.
QString newick(const LineageTree& tree);

// The figures the statistics and the tracer show.
struct LineageFigures {
    int distinctGenomes = 0;
    double meanDistance = 0;  // mean Hamming distance over all pairs
    int founderLines = 0;
    int64_t mrcaAge = -1;  // cycles since the common ancestor's birth; -1 without one
};

// The creatures' networks as they are now; above kExactPairs creatures the
// distance is the mean over an even spread of that many.
constexpr int kExactPairs = 255;
LineageFigures lineageFigures(const Lineage& lineage, const NomletCollection& creatures);

// The number of differing words, a missing word counting as one.
int hamming(const std::vector<int16_t>& a, const std::vector<int16_t>& b);
int distinctGenomes(const std::vector<std::vector<int16_t>>& genomes);
double meanDistance(const std::vector<std::vector<int16_t>>& genomes);

}  // namespace zo
