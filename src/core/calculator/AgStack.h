#pragma once

#include <cassert>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

// Stack of the script interpreter, kept in blocks so that a push never moves the elements already there
// (references into the stack stay valid while it grows). Copies share one body until a change is made
// through one of them.
template <class T> class AgStack {
public:
    static constexpr std::size_t kBlockSize = 64;

    explicit AgStack(std::size_t blockSize = kBlockSize) : m_body(std::make_shared<Body>()) {
        m_body->blockSize = blockSize;
    }

    std::size_t Size() const {
        const std::size_t blocks = m_body->blocks.size();
        return blocks == 0 ? 0 : (blocks - 1) * m_body->blockSize + m_body->blocks.back().size();
    }
    bool Empty() const { return Size() == 0; }
    std::size_t BlockSize() const { return m_body->blockSize; }
    std::size_t FullBlockCount() const { return m_body->blocks.empty() ? 0 : m_body->blocks.size() - 1; }
    std::size_t CurrentBlockCount() const {
        return m_body->blocks.empty() ? 0 : m_body->blocks.back().size();
    }

    const T& At(std::size_t i) const {
        assert(i < Size());
        return m_body->blocks[i / m_body->blockSize][i % m_body->blockSize];
    }
    T& At(std::size_t i) {
        MakePrivate();
        assert(i < Size());
        return m_body->blocks[i / m_body->blockSize][i % m_body->blockSize];
    }
    const T& Top() const { return At(Size() - 1); }

    void Push(const T& value) {
        T copy(value); // the value may live in this very stack
        MakePrivate();
        auto& blocks = m_body->blocks;
        if (blocks.empty() || blocks.back().size() == m_body->blockSize) {
            blocks.emplace_back();
            blocks.back().reserve(m_body->blockSize);
        }
        blocks.back().push_back(std::move(copy));
    }

    T Pop() {
        MakePrivate();
        auto& blocks = m_body->blocks;
        assert(!blocks.empty() && !blocks.back().empty());
        T value = std::move(blocks.back().back());
        blocks.back().pop_back();
        // An emptied block is freed at once and the last full block becomes the current one again.
        if (blocks.back().empty() && blocks.size() > 1) blocks.pop_back();
        return value;
    }

    void Clear() {
        MakePrivate();
        m_body->blocks.clear();
    }

    bool SharesBodyWith(const AgStack& other) const { return m_body == other.m_body; }

private:
    struct Body {
        std::vector<std::vector<T>> blocks; // all full but the last, which is the current block
        std::size_t blockSize = kBlockSize;
    };

    void MakePrivate() {
        if (m_body.use_count() == 1) return;
        auto copy = std::make_shared<Body>();
        copy->blockSize = m_body->blockSize;
        copy->blocks.reserve(m_body->blocks.size());
        for (const auto& block : m_body->blocks) {
            copy->blocks.emplace_back();
            copy->blocks.back().reserve(m_body->blockSize);
            copy->blocks.back().insert(copy->blocks.back().end(), block.begin(), block.end());
        }
        m_body = std::move(copy);
    }

    std::shared_ptr<Body> m_body;
};
