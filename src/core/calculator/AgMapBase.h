#pragma once

#include "core/calculator/AgString.h"

#include <cstdint>
#include <string_view>
#include <vector>

// Hash of a name, seed 0: lies in 0..4095.
int AgHash(std::string_view name, int seed = 0);

// Exact-match map from a name to an int: a binary tree whose path is chosen by the name's hash and a
// random byte stored in each node, so that no order of keys is needed. Nodes live in one pool, so copying
// and destroying never recurse, whatever the tree's shape.
class AgMapBase {
public:
    // The value cell of the name, or null.
    const int* Find(std::string_view name) const;
    int* Find(std::string_view name);
    // The value cell of the name; a new one holds 0.
    int& FindOrInsert(const AgString& name);

    std::size_t Size() const { return m_nodes.size(); }
    // Subtree size recorded in the root (for tests of the tree's bookkeeping).
    int RootCount() const { return m_nodes.empty() ? 0 : m_nodes[0].count; }

private:
    struct Node {
        AgString key;
        int value = 0;
        int left = -1;
        int right = -1;
        int count = 1;
        std::uint8_t random = 0;
    };

    int FindNode(std::string_view name) const;

    std::vector<Node> m_nodes; // m_nodes[0] is the root
};
