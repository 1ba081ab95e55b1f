/*
 * Stores the installed presenter in a static local and forwards tables to it; the exchange hands
 * back the previous one, which a caller can reinstall.
 */
#include "core/simulation/PresentationResultats.h"

#include "core/numeric/Matrice.h"

#include <utility>

namespace {

ResultatsHandler& handler() {
    static ResultatsHandler h;
    return h;
}

} // namespace

ResultatsHandler SetResultatsHandler(ResultatsHandler nouveau) {
    return std::exchange(handler(), std::move(nouveau));
}

bool PresenterResultats(const std::vector<std::string>& titres, const matrice& valeurs) {
    return handler() ? handler()(titres, valeurs) : false;
}
