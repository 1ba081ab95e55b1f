#pragma once

#include "core/app/TypesEtude.h"
#include "gui/studies/common/DLOGCacheEtude.h"

// "Données à cacher en mode élève" of the spectrophotometry study: buttons only, the study keeps its code.
class CDLOGCacheSpectro : public CDLOGCacheBoutons {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 416;
    static constexpr int kHelpContext = 40400;
    explicit CDLOGCacheSpectro(QWidget* parent = nullptr) : CDLOGCacheBoutons(kTypeSpectro, parent) {}
};
