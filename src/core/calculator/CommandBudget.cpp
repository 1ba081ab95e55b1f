/*
 * Stops a long command on steps, time or the user's request, and keeps the first two limits in
 * process-wide settings. A command creates one CCommandBudget, reports each evaluation's cost to
 * Spend, and calls Continue after each unit of work. Whichever check fails records its reason in
 * m_arret, which later calls to Continue and Message read.
 */
#include "core/calculator/CommandBudget.h"

#include "core/calculator/ScriptMessages.h"
#include "core/app/Progress.h"

#include <algorithm>
#include <utility>

namespace {

// A local static is built on first use, so settings may be read during the start-up of other
// static objects.
CommandLimits& limits() {
    static CommandLimits current;
    return current;
}

CommandInterruptPoll& interruptPoll() {
    static CommandInterruptPoll poll;
    return poll;
}

} // namespace

std::string CompteFait(int n, const std::string& singulier, const std::string& pluriel) {
    return std::to_string(n) + " " + (n > 1 ? pluriel : singulier);
}

CommandLimits SetCommandLimits(const CommandLimits& newLimits) {
    return std::exchange(limits(), newLimits);
}

CommandLimits GetCommandLimits() {
    return limits();
}

CommandInterruptPoll SetCommandInterruptPoll(CommandInterruptPoll poll) {
    return std::exchange(interruptPoll(), std::move(poll));
}

// The total is raised to at least 1 and the steps to at least 0; Spend relies on the latter, as
// its clamp needs an upper bound that is not below 0.
CCommandBudget::CCommandBudget(int total, const CommandLimits& commandLimits)
    : m_total(std::max(total, 1)), m_stepsLeft(std::max<std::int64_t>(commandLimits.steps, 0)),
      m_deadline(Clock::now() + commandLimits.time), m_progressEvery(commandLimits.progressEvery),
      m_nextReport(Clock::now() + m_progressEvery) {}

CCommandBudget::~CCommandBudget() {
    if (m_progressShown) ShowProgress(-1, m_total);
}

void CCommandBudget::Spend(std::int64_t steps) {
    // A negative cost counts as 0 and an excessive one takes what is left, so the remainder stays
    // at 0 or above.
    m_stepsLeft -= std::clamp<std::int64_t>(steps, 0, m_stepsLeft);
    if (m_stepsLeft <= 0) m_arret = Arret::etapes;
}

bool CCommandBudget::Continue(int done) {
    if (Stopped()) return false;
    const Clock::time_point now = Clock::now();
    if (now >= m_deadline) {
        m_arret = Arret::duree;
        return false;
    }
    // The clock is checked on each call, but progress and the poll wait for the interval: with 150
    // ms, a command done in 100 ms shows nothing.
    if (now < m_nextReport) return true;
    m_nextReport = now + m_progressEvery;
    // A run inside a study's computation: the study shows the progress, in its own units.
    if (m_progressShown || !ProgressHeld()) {
        ShowProgress(std::clamp(done, 0, m_total), m_total);
        m_progressShown = true;
    }
    if (const CommandInterruptPoll& poll = interruptPoll(); poll && poll()) {
        m_arret = Arret::utilisateur;
        return false;
    }
    return true;
}

std::string CCommandBudget::Message(const std::string& fait) const {
    std::string raison;
    switch (m_arret) {
    case Arret::etapes:
        raison = kMsgTropDEtapes;
        break;
    case Arret::duree:
        raison = kMsgDureeDepassee;
        break;
    case Arret::utilisateur:
        raison = kMsgArretUtilisateur;
        break;
    case Arret::aucun:
        return fait;
    }
    return fait.empty() ? raison : raison + " (" + fait + ")";
}
