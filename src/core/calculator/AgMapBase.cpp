/*
 * Stores names in a binary tree steered by hashes rather than by key order. FindNode and
 * FindOrInsert start from AgHash and derive each turn and the next hash from the node's random
 * byte, so both must take exactly the same steps or a stored name would be lost. Nodes refer to
 * each other by pool index, which stays valid when the vector grows.
 */
#include "core/calculator/AgMapBase.h"

namespace {

// The classic never-seeded generator of the C library (values 0 to 32767); our own state, so that no
// other user of rand() changes the trees.
int nextRandom() {
    // Each thread has its own sequence; its first result is 16838.
    thread_local std::uint32_t state = 1;
    state = state * 1103515245u + 12345u;
    return static_cast<int>((state / 65536u) % 32768u);
}

int asSignedByte(int v) {
    return static_cast<std::int8_t>(static_cast<std::uint8_t>(v & 0xFF));
}

// The hash that guides the walk one level further down.
int nextHash(int c, int h) {
    // With c = 5 and h = 1558: 5 + 3116 = 3121, low byte 49, and 49 * 257 >> 4 = 787. A low byte
    // above 127 makes the result negative.
    return (asSignedByte(c + 2 * h) * 257) >> 4;
}

bool goesLeft(int c, int h) {
    return ((c - h) & 0x80) != 0;
}

} // namespace

int AgHash(std::string_view name, int seed) {
    int h = seed;
    for (char ch : name) {
        const int c = static_cast<std::int8_t>(ch);
        // For "a", 97 * 257 >> 4 = 1558; the largest byte, 255, gives 4095.
        h = (((h + c) & 255) * 257) >> 4;
    }
    return h;
}

int AgMapBase::FindNode(std::string_view name) const {
    int h = AgHash(name);
    int node = m_nodes.empty() ? -1 : 0;
    while (node >= 0) {
        const Node& n = m_nodes[node];
        // Names with equal hashes follow the same path, so the full comparison decides.
        if (n.key.View() == name) return node;
        const int c = static_cast<std::int8_t>(n.random);
        node = goesLeft(c, h) ? n.left : n.right;
        h = nextHash(c, h);
    }
    return -1;
}

const int* AgMapBase::Find(std::string_view name) const {
    const int node = FindNode(name);
    return node < 0 ? nullptr : &m_nodes[node].value;
}

int* AgMapBase::Find(std::string_view name) {
    const int node = FindNode(name);
    return node < 0 ? nullptr : &m_nodes[node].value;
}

int& AgMapBase::FindOrInsert(const AgString& name) {
    // The returned reference points into the pool, and a later insertion may move it.
    if (const int found = FindNode(name.View()); found >= 0) return m_nodes[found].value;

    std::vector<int> path;
    int h = AgHash(name.View());
    int parent = -1;
    bool left = false;
    for (int node = m_nodes.empty() ? -1 : 0; node >= 0;) {
        path.push_back(node);
        const Node& n = m_nodes[node];
        const int c = static_cast<std::int8_t>(n.random);
        parent = node;
        left = goesLeft(c, h);
        node = left ? n.left : n.right;
        h = nextHash(c, h);
    }
    Node fresh;
    fresh.key = name;
    // Keeps the high half of the low byte, a value from 0 to 15: 16838 has low byte 198, which
    // gives 12.
    fresh.random = static_cast<std::uint8_t>((nextRandom() & 0xFF) >> 4);
    m_nodes.push_back(std::move(fresh));
    const int created = static_cast<int>(m_nodes.size()) - 1;
    if (parent >= 0) (left ? m_nodes[parent].left : m_nodes[parent].right) = created;
    // Goes from the new node's parent up to the root, since each count needs its children's counts
    // to be current.
    for (auto it = path.rbegin(); it != path.rend(); ++it) {
        Node& n = m_nodes[*it];
        const int l = n.left >= 0 ? m_nodes[n.left].count : 0;
        const int r = n.right >= 0 ? m_nodes[n.right].count : 0;
        n.count = l + r + 1;
    }
    return m_nodes[created].value;
}
