/*
 * Builds a kind's collection descriptor from its model class and two row functions. Each lambda
 * that needs the model takes a plain CSimulation and recovers the class with dynamic_cast before
 * calling typed code. The ajouter and modifier hooks stay empty, which selects the common add and
 * modify unless the caller fills them.
 */
#pragma once

#include "core/collections/Collection.h"
#include "core/collections/CollectionEtudes.h"
#include "core/simulation/Simulation.h"

#include <memory>
#include <string>

// Most kinds differ only in their model class and row functions; one template keeps their descriptors alike.
template <class Modele>
CollectionEtude descripteur(int code, const char* legende, void (*ecrire)(const Modele&, CDaoRecordset&),
                            bool (*lire)(Modele&, const CDaoRecordset&)) {
    CollectionEtude e;
    e.code = code;
    e.legende = legende;
    e.creer = [] { return std::make_unique<Modele>(); };
    e.affecter = [](CSimulation& cible, const CSimulation& source) {
        auto* c = dynamic_cast<Modele*>(&cible);
        const auto* s = dynamic_cast<const Modele*>(&source);
        // Both casts are checked before the assignment, so a mismatch leaves cible untouched.
        if (!c || !s) return false;
        *c = *s;
        return true;
    };
    e.getNom = [](const CSimulation& s) { return s.GetNom(); };
    e.setNom = [](CSimulation& s, const std::string& nom) { s.SetNom(nom); };
    // The function pointer is captured by value because the descriptor outlives this call.
    e.ecrireLigne = [ecrire](const CSimulation& s, CDaoRecordset& r) {
        if (const auto* m = dynamic_cast<const Modele*>(&s))
            ecrire(*m, r);
        else
            WriteCommonRow(s, r);
    };
    e.lireLigne = [lire](CSimulation& s, const CDaoRecordset& r) {
        if (auto* m = dynamic_cast<Modele*>(&s)) return lire(*m, r);
        ReadCommonRow(s, r);
        return true;
    };
    return e;
}
