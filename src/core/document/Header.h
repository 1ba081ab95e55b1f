#pragma once

#include "core/platform/Object.h"

// The first two items of a document file: the product word and the number 130. Reading skips both, so a
// file is recognised by the rest of its contents, not by its header.
class CHeader : public CObject {
    DECLARE_SERIAL(CHeader)
public:
    static constexpr const char* kProduit = "Molvaria";
    static constexpr int kNumero = 130;

    void Serialize(CArchive& ar) override;
};
