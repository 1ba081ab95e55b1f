#pragma once

#include <cstdint>

// Work allowed to one script run. Every token read costs a step, and so does every 64 characters read;
// operations that build or copy large values (strings, vectors, printed texts) pay for their size.
class ScriptBudget {
public:
    explicit ScriptBudget(std::int64_t steps) : m_remaining(steps) {}

    // Raises ErrorMessage when the budget is spent.
    void Charge(std::int64_t steps);
    // Same, without raising: false when the budget is spent.
    bool TryCharge(std::int64_t steps) {
        m_remaining -= steps;
        return m_remaining >= 0;
    }
    std::int64_t Remaining() const { return m_remaining; }

    // Bytes of text or elements of a vector that cost one step.
    static constexpr std::int64_t kBytesPerStep = 16;

private:
    std::int64_t m_remaining;
};

// Charges a run's budget when there is one (operations used outside a run pass none).
inline void ChargeSteps(ScriptBudget* budget, std::int64_t steps) {
    if (budget) budget->Charge(steps);
}
