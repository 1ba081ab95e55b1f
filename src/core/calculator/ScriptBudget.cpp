/*
 * Charges steps to a run and throws ErrorMessage once they are overspent.
 */
#include "core/calculator/ScriptBudget.h"

#include "core/calculator/ErrorMessage.h"
#include "core/calculator/ScriptMessages.h"

void ScriptBudget::Charge(std::int64_t steps) {
    if (!TryCharge(steps)) throw ErrorMessage(kMsgTropDEtapes);
}
