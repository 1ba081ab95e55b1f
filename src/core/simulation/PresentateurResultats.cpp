/*
 * Keeps one replaceable results handler in a function-local static, built on first use, and passes
 * each table to it when one is installed.
 */
#include "core/simulation/PresentateurResultats.h"

#include <utility>

namespace {

PresentateurResultats& presentateur() {
    static PresentateurResultats instance;
    return instance;
}

} // namespace

PresentateurResultats SetPresentateurResultats(PresentateurResultats nouveau) {
    return std::exchange(presentateur(), std::move(nouveau));
}

bool PresenterResultats(const std::vector<std::string>& titres, const matrice& table) {
    const PresentateurResultats& p = presentateur();
    return p ? p(titres, table) : false;
}
