#pragma once

#include "core/app/TypesEtude.h"
#include "gui/studies/common/DLOGCacheEtude.h"

// "Données à cacher en mode élève" of the cell and of the intensity-potential study: buttons only, the study
// keeps its code.
class CDLOGCachePile : public CDLOGCacheBoutons {
    Q_OBJECT
public:
    explicit CDLOGCachePile(QWidget* parent = nullptr) : CDLOGCacheBoutons(kTypePile, parent) {}
};

class CDLOGCacheCinRedox : public CDLOGCacheBoutons {
    Q_OBJECT
public:
    explicit CDLOGCacheCinRedox(QWidget* parent = nullptr) : CDLOGCacheBoutons(kTypeCinRedox, parent) {}
};
