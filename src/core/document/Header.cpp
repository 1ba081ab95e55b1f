/*
 * Puts the product word and number at the head of the archive; reading takes both out again,
 * unchecked.
 */
#include "core/document/Header.h"

#include "core/platform/Archive.h"

#include <cstdint>
#include <string>

IMPLEMENT_SERIAL(CHeader, CObject, 1)

void CHeader::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << kProduit << std::int32_t{kNumero};
    } else {
        std::string produit;
        std::int32_t numero = 0;
        ar >> produit >> numero;
    }
}
