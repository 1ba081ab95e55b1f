#pragma once

#include "core/drawing/DrawObj.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

class CDrawOleObj;

// Embedded items. The documents of the original kept objects of other programs here; on this system an
// embedded item is the bytes of a file that the user inserted or dropped, kept by the document among its
// embedded items under a storage name. It shows as its picture when the bytes are an image the gui can read,
// else as an icon with the file's name. Nothing in the bytes is ever opened, activated or run.

// The bytes of an item with a key of their own, so that the gui can keep each decoded picture once.
struct OctetsIncorpores {
    std::vector<std::uint8_t> octets;
    std::uint64_t cle = 0;
    static std::shared_ptr<const OctetsIncorpores> Faire(std::vector<std::uint8_t> octets);
};

// What the gui knows of pictures held in bytes (core decodes none). Installed once by the gui; without it
// every item shows as an icon.
class CImagesIncorporees {
public:
    virtual ~CImagesIncorporees() = default;
    // Size in pixels and resolution; false when the bytes are not a picture it can read.
    virtual bool Info(const OctetsIncorpores& octets, ImageInfo& info) = 0;
    // Draws the picture stretched over dest (page units, y up); false when it cannot.
    virtual bool Dessiner(Graphics& graphics, const OctetsIncorpores& octets, const RectF& dest) = 0;

protected:
    CImagesIncorporees() = default;
};
// Not owned; null removes it.
void SetImagesIncorporees(CImagesIncorporees* images);
CImagesIncorporees* GetImagesIncorporees();

// The item of an embedded object: which of the document's embedded items it shows, and the file's name.
//
// Record (after the class tag "CDrawCntrItem", schema 0), all integers little-endian:
//   int32   version, 1
//   string  storage name of the document's embedded item
//   string  name of the inserted file, without its folder (shown under the icon)
//   int32   place of the bytes: 0 they are the document's embedded item of that name;
//           1 a uint32 length and the bytes follow here (the clipboard, which may reach another document,
//           and items whose document does not hold them)
// A document save writes place 0 and first gives the document the bytes it lacks; a length beyond what is
// left in the archive or beyond kMaxOctets is refused.
class CDrawCntrItem : public CObject {
    DECLARE_SERIAL(CDrawCntrItem)
public:
    static constexpr std::uint32_t kVersion = 1;
    static constexpr std::uint32_t kMaxOctets = 64u << 20;
    static constexpr int kPlaceDocument = 0;
    static constexpr int kPlaceArchive = 1;

    CDrawCntrItem() = default;
    CDrawCntrItem(std::string nomStockage, std::string nomFichier, std::shared_ptr<const OctetsIncorpores> octets);
    ~CDrawCntrItem() override = default;

    void Serialize(CArchive& ar) override;

    const std::string& GetNomStockage() const { return m_nomStockage; }
    const std::string& GetNomFichier() const { return m_nomFichier; }
    // Its own bytes, else those of the owner's document's item of its name; null when neither has them.
    std::shared_ptr<const OctetsIncorpores> GetOctets() const;
    CDrawOleObj* GetOwner() const { return m_owner; }
    void SetOwner(CDrawOleObj* owner) { m_owner = owner; }
    // The owner's document holds the bytes under the item's name afterwards; a name its document gives to
    // other bytes makes the item take a free one.
    void EnregistrerDansDocument();
    // An item of the same name and file carrying a copy of the bytes.
    std::unique_ptr<CDrawCntrItem> Clone() const;

    // While one lives, items are written with their bytes (the private clipboard format).
    class OctetsEnLigne {
    public:
        OctetsEnLigne();
        ~OctetsEnLigne();
        OctetsEnLigne(const OctetsEnLigne&) = delete;
        OctetsEnLigne& operator=(const OctetsEnLigne&) = delete;
    };

private:
    CDrawOleObj* m_owner = nullptr;
    std::string m_nomStockage;
    std::string m_nomFichier;
    mutable std::shared_ptr<const OctetsIncorpores> m_octets;
};

// The drawing object of an embedded item.
//
// Record: the drawing object's, then the item's extent as one raw block of 8 bytes (cx then cy, HIMETRIC),
// then the item as an object reference (the null reference for none).
class CDrawOleObj : public CDrawObj {
    DECLARE_SERIAL(CDrawOleObj)
public:
    // The size an item that is not a picture gets: 1.5 × 1 inch.
    static constexpr CSize kEtendueIcone{3810, 2540};

    CDrawOleObj() = default;
    CDrawOleObj(const CRect& position, int ownerGraphId);
    // The document's item goes with its last object (not while the document is cleared).
    ~CDrawOleObj() override;

    // Draws the picture, or the icon and the file's name; then the border when the objects' border is on
    // and the drawing is not for a printer.
    void Draw(Graphics& graphics) override;
    // The same place, ids and extent, with a copy of the item and its bytes.
    std::unique_ptr<CDrawObj> Clone() const override;
    void Serialize(CArchive& ar) override;

    void SetItem(std::unique_ptr<CDrawCntrItem> item);
    CDrawCntrItem* GetItem() const { return m_oleItem.get(); }
    // The item's extent in HIMETRIC: the picture's size at its resolution, kEtendueIcone for other bytes;
    // (0, 0) without bytes.
    CSize GetEtendueItem() const;
    // Fits the object to an extent: the first extent gives the size (hanging from the top-left corner), a
    // later one rescales it, axis by axis; an axis whose old extent is 0 takes the first-size rule. False when
    // the extent is not positive or unchanged.
    bool UpdateExtent(CSize etendue);
    // With the item's own extent.
    bool UpdateExtent() { return UpdateExtent(GetEtendueItem()); }
    bool IsImage() const;

    // The program-wide objects' border, on at start.
    static bool GetBordureObjets();
    static void SetBordureObjets(bool on);

    CSize m_extent;

private:
    void dessinerIcone(Graphics& graphics, const RectF& r) const;
    std::unique_ptr<CDrawCntrItem> m_oleItem;
};

// The first storage name "Objet n" that the document does not use.
std::string NomStockageLibre(const CDrawDocument& document);
