#pragma once

#include "gui/studies/common/DLOGCacheEtude.h"

// "Données à cacher en mode élève" of the equilibrium study and of the several-equilibria study: buttons
// only, the study keeps its code.
class CDLOGCacheEquilibre : public CDLOGCacheBoutons {
    Q_OBJECT
public:
    explicit CDLOGCacheEquilibre(QWidget* parent = nullptr) : CDLOGCacheBoutons(30, parent) {}
};

class CDLOGCacheEquilibres : public CDLOGCacheBoutons {
    Q_OBJECT
public:
    explicit CDLOGCacheEquilibres(QWidget* parent = nullptr) : CDLOGCacheBoutons(31, parent) {}
};
