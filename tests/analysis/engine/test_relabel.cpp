// Node renumbering.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>

#include "analysis/engine/feRelabel.h"

using namespace fundara;
using feStringFunc::Matrix;

namespace {

// Builds an element table with one row per pair, filled from row 1: column 1 holds the row number
// as the element label, and columns 2 and 3 hold the two end nodes. Every value is narrowed to
// int16.
Matrix<std::int16_t> Table(const std::vector<std::pair<int, int>>& ends) {
    Matrix<std::int16_t> m(static_cast<std::int32_t>(ends.size()), 3);
    for (std::size_t e = 0; e < ends.size(); ++e) {
        const auto r = static_cast<std::int32_t>(e + 1);
        m(r, 1) = static_cast<std::int16_t>(r);
        m(r, 2) = static_cast<std::int16_t>(ends[e].first);
        m(r, 3) = static_cast<std::int16_t>(ends[e].second);
    }
    return m;
}

}  // namespace

TEST(Relabel, LineInOrderIsLeftAlone) {
    std::vector<std::pair<int, int>> ends;
    // The 299 elements join k to k + 1, so the nodes 1 to 300 already lie in label order.
    // Renumbering is expected to change neither the node list nor any table cell.
    for (int k = 1; k < 300; ++k) ends.emplace_back(k, k + 1);
    auto table = Table(ends);
    const auto before = table;
    std::vector<std::int16_t> nodes(300);
    std::iota(nodes.begin(), nodes.end(), 1);
    const auto nodesBefore = nodes;
    feRelabel::RenumberNodes(table, nodes);
    EXPECT_EQ(nodes, nodesBefore);
    for (std::int32_t r = 1; r <= table.Rows(); ++r)
        for (std::int32_t c = 1; c <= 3; ++c) EXPECT_EQ(table(r, c), before(r, c));
}

// Four nodes in a line labelled 1, 3, 4, 2 from left to right come back labelled in order.
TEST(Relabel, OutOfOrderLineComesBackInLine) {
    auto table = Table({{1, 3}, {3, 4}, {4, 2}});
    // The expected 2 matches the widest gap between an element's end labels (1 to 3, or 4 to 2).
    // The expected 1 after renumbering matches a line labelled in order.
    EXPECT_EQ(feRelabel::BandWidthOf(table), 2);
    std::vector<std::int16_t> nodes = {1, 3, 4, 2};  // node rows from left to right
    feRelabel::RenumberNodes(table, nodes);
    EXPECT_EQ(nodes, (std::vector<std::int16_t>{1, 2, 3, 4}));
    EXPECT_EQ(table(1, 2), 1);
    EXPECT_EQ(table(1, 3), 2);
    EXPECT_EQ(table(2, 2), 2);
    EXPECT_EQ(table(2, 3), 3);
    EXPECT_EQ(table(3, 2), 3);
    EXPECT_EQ(table(3, 3), 4);
    // Only the node columns are rewritten; column 1 keeps each element's own label.
    EXPECT_EQ(table(3, 1), 3);  // element labels stay
    EXPECT_EQ(feRelabel::BandWidthOf(table), 1);
}

// Node rows listed in another order than the labels are rewritten by label.
TEST(Relabel, NodeRowsFollowTheirLabels) {
    auto table = Table({{1, 3}, {3, 4}, {4, 2}});
    // Each entry is an old label, rewritten by the mapping the previous test shows (1→1, 3→2, 4→3,
    // 2→4). So {2, 4, 1, 3} becomes {4, 3, 1, 2}.
    std::vector<std::int16_t> nodes = {2, 4, 1, 3};
    feRelabel::RenumberNodes(table, nodes);
    EXPECT_EQ(nodes, (std::vector<std::int16_t>{4, 3, 1, 2}));
}

// Whatever the mesh, the band width never grows, and the labels stay a permutation.
TEST(Relabel, BandWidthNeverGrows) {
    // A fixed seed makes every trial repeat from run to run, with n from 5 up to 122.
    std::mt19937 rng(11);
    for (int trial = 0; trial < 40; ++trial) {
        const int n = 5 + trial * 3;
        std::vector<int> lab(static_cast<std::size_t>(n));
        std::iota(lab.begin(), lab.end(), 1);
        std::shuffle(lab.begin(), lab.end(), rng);
        std::vector<std::pair<int, int>> ends;
        // A line, a ladder or a grid with shuffled labels.
        const int shape = trial % 3;
        // Sets the row width: the whole line (n), a two-wide ladder, or a four-wide grid.
        const int w = shape == 0 ? n : (shape == 1 ? 2 : 4);
        for (int k = 0; k < n; ++k) {
            // Links node k to its right neighbour unless k ends a row or is the last node. For
            // example, with w = 4 there is no link from k = 3 to k = 4.
            if ((k + 1) % w != 0 && k + 1 < n)
                ends.emplace_back(lab[static_cast<std::size_t>(k)],
                                  lab[static_cast<std::size_t>(k + 1)]);
            // Links node k to the node one row below it, when that node exists.
            if (k + w < n)
                ends.emplace_back(lab[static_cast<std::size_t>(k)],
                                  lab[static_cast<std::size_t>(k + w)]);
        }
        auto table = Table(ends);
        const auto b0 = feRelabel::BandWidthOf(table);
        // Position k holds the old label of node k, so after renumbering it holds that node's new
        // label.
        std::vector<std::int16_t> nodes(lab.begin(), lab.end());
        feRelabel::RenumberNodes(table, nodes);
        EXPECT_LE(feRelabel::BandWidthOf(table), b0) << trial;
        auto sorted = nodes;
        std::sort(sorted.begin(), sorted.end());
        // The sorted new labels must be exactly 1 to n, with none repeated or skipped.
        for (int k = 0; k < n; ++k) EXPECT_EQ(sorted[static_cast<std::size_t>(k)], k + 1) << trial;
        // Every element still joins the same two nodes.
        for (std::size_t e = 0; e < ends.size(); ++e) {
            // Finds where an old label sat; that position in nodes gives its new label, which the
            // element's rewritten end must equal.
            auto pos = [&](int label) {
                return std::find(lab.begin(), lab.end(), label) - lab.begin();
            };
            const auto r = static_cast<std::int32_t>(e + 1);
            EXPECT_EQ(table(r, 2), nodes[static_cast<std::size_t>(pos(ends[e].first))]);
            EXPECT_EQ(table(r, 3), nodes[static_cast<std::size_t>(pos(ends[e].second))]);
        }
    }
}
