#pragma once

#include "core/app/TypesEtude.h"
#include "gui/studies/common/DLOGCacheEtude.h"

// "Données à cacher en mode élève" of a calorimetry: buttons only, the study keeps its code.
class CDLOGCacheCalorimetrie : public CDLOGCacheBoutons {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 408;
    explicit CDLOGCacheCalorimetrie(QWidget* parent = nullptr) : CDLOGCacheBoutons(kTypeCalorimetrie, parent) {}
};
