#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

// One budget for a whole command that evaluates user code many times (Plot, Solve, curve formulas):
// the steps of every evaluation are added up and the wall time counted from the start, so that a slow
// formula over many points stops in seconds rather than after a per-point allowance multiplied by the
// points. While it runs, the command's progress is shown and the user may stop it.
struct CommandLimits {
    static constexpr std::int64_t kDefaultSteps = 200'000'000;
    static constexpr std::chrono::milliseconds kDefaultTime{20'000};
    std::int64_t steps = kDefaultSteps;
    std::chrono::milliseconds time = kDefaultTime;
    // Quick commands show no progress; longer ones refresh it, and ask whether to stop, this often.
    std::chrono::milliseconds progressEvery{150};
};

// The limits given to every command started from now on; returns those it replaces.
CommandLimits SetCommandLimits(const CommandLimits& limits);
CommandLimits GetCommandLimits();

// Asked now and then while a command runs (the gui lets the interface breathe there and answers whether
// Esc was pressed); true stops the command. Returns the poll it replaces.
using CommandInterruptPoll = std::function<bool()>;
CommandInterruptPoll SetCommandInterruptPoll(CommandInterruptPoll poll);

// "1 point calculé", "0 point calculé", "12 points calculés": what a stopped command did.
std::string CompteFait(int n, const std::string& singulier, const std::string& pluriel);

class CCommandBudget {
public:
    enum class Arret { aucun, etapes, duree, utilisateur };

    // total: the units of work the command plans (points, rows), for the progress shown.
    explicit CCommandBudget(int total, const CommandLimits& limits = GetCommandLimits());
    ~CCommandBudget(); // ends the progress shown
    CCommandBudget(const CCommandBudget&) = delete;
    CCommandBudget& operator=(const CCommandBudget&) = delete;

    // Steps the next evaluation may spend (never more than the command has left).
    std::int64_t StepsLeft() const { return m_stepsLeft; }
    void Spend(std::int64_t steps);
    // An evaluation ran out of steps: the command stops on the step budget.
    void StepsExhausted() { m_arret = Arret::etapes; }

    // Called after each unit of work: shows progress, checks the time and asks whether the user stopped
    // the command. False when the command must stop; Reason() then says why.
    bool Continue(int done);
    Arret Reason() const { return m_arret; }
    bool Stopped() const { return m_arret != Arret::aucun; }

    // "Calcul interrompu : <reason> (<what was done>)".
    std::string Message(const std::string& fait) const;

private:
    using Clock = std::chrono::steady_clock;
    int m_total;
    std::int64_t m_stepsLeft;
    Clock::time_point m_deadline;
    std::chrono::milliseconds m_progressEvery;
    Clock::time_point m_nextReport;
    bool m_progressShown = false;
    Arret m_arret = Arret::aucun;
};
