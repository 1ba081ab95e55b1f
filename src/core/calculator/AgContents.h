#pragma once

#include "core/calculator/AgStack.h"

#include <cstddef>

// Read-only view of a container of the interpreter.
template <class T> class AgContainerContents {
public:
    virtual ~AgContainerContents() = default;
    virtual std::size_t Size() const = 0;
    virtual const T& At(std::size_t i) const = 0;
};

// View over a block stack; it holds a reference on the stack's body, so later changes made through
// the stack itself do not show here.
template <class T> class AgContents : public AgContainerContents<T> {
public:
    explicit AgContents(const AgStack<T>& stack) : m_stack(stack) {}
    std::size_t Size() const override { return m_stack.Size(); }
    const T& At(std::size_t i) const override { return m_stack.At(i); }

private:
    const AgStack<T> m_stack;
};
