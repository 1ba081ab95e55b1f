/*
 * Keeps drawing objects whose content is the bytes of an inserted file and shows them as a picture
 * or an icon. A CDrawOleObj owns one CDrawCntrItem, which points back to it and reaches the
 * document's embedded items through it; the bytes are looked up there by storage name on first
 * need and then held. Decoding is left to whatever is set in g_images, shared by the whole program
 * like the border flag and the count of inline writers. An item needs its owner, and the owner its
 * document, before bytes kept in the document can be found.
 */
#include "core/drawing/DrawOleObj.h"

#include "core/drawing/DrawDocument.h"
#include "core/platform/Archive.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdlib>

IMPLEMENT_SERIAL(CDrawCntrItem, CObject, 0)
IMPLEMENT_SERIAL(CDrawOleObj, CDrawObj, 0)

namespace {

CImagesIncorporees* g_images = nullptr;
bool g_bordure = true;
// A count and not a flag, so guards may nest: with two alive, the end of one leaves 1 and items
// are still written with their bytes.
int g_octetsEnLigne = 0;

// The match is exact, case included, and the pointer leads into the document's own list, so it
// must not be kept across a change of that list.
const CompoundItem* trouverItem(const CDrawDocument& document, const std::string& nom) {
    for (const CompoundItem& item : document.GetEmbeddedItems())
        if (item.name == nom) return &item;
    return nullptr;
}

// The HIMETRIC length of n pixels at a resolution, 0 for a resolution that makes no sense.
int himetric(int pixels, double dpi) {
    // Written as a negation so that NaN also takes the 96 dpi default.
    if (!(dpi > 0)) dpi = 96;
    const double v = pixels / dpi * 2540.0;
    // The range is tested before the cast, which is undefined for a double that an int cannot
    // hold. 1 pixel at 3000 dpi is 0.85, hence 0, and GetEtendueItem then takes the icon's extent.
    return v >= 1 && v < 1e9 ? static_cast<int>(v) : 0;
}

// a × b / c in 64 bits, truncated toward zero like the class library's multiply-divide.
int mulDiv(long long a, long long b, long long c) {
    // c must not be 0: UpdateExtent passes 254 or an old extent it has found positive.
    const long long v = a * b / c;
    return static_cast<int>(std::clamp<long long>(v, -1000000000LL, 1000000000LL));
}

} // namespace

std::shared_ptr<const OctetsIncorpores> OctetsIncorpores::Faire(std::vector<std::uint8_t> octets) {
    static std::atomic<std::uint64_t> prochaine{1};
    auto made = std::make_shared<OctetsIncorpores>();
    made->octets = std::move(octets);
    // Keys start at 1, so 0 stays the mark of a block not made here. Equal bytes passed twice get
    // two keys and count as two pictures.
    made->cle = prochaine++;
    return made;
}

void SetImagesIncorporees(CImagesIncorporees* images) {
    g_images = images;
}

CImagesIncorporees* GetImagesIncorporees() {
    return g_images;
}

// Tries 1, 2, 3 and so on, which fills gaps: beside "Objet 1" and "OBJET 3" the answer is "Objet
// 2", since case is ignored. The name is not reserved; a second call before the item is added
// returns the same one.
std::string NomStockageLibre(const CDrawDocument& document) {
    for (int n = 1;; ++n) {
        std::string nom = "Objet " + std::to_string(n);
        const auto& items = document.GetEmbeddedItems();
        const bool pris = std::any_of(items.begin(), items.end(), [&](const CompoundItem& item) {
            return std::equal(item.name.begin(), item.name.end(), nom.begin(), nom.end(),
                              [](unsigned char a, unsigned char b) { return std::tolower(a) == std::tolower(b); });
        });
        if (!pris) return nom;
    }
}

// ---------------------------------------------------------------------------------------------------------

CDrawCntrItem::CDrawCntrItem(std::string nomStockage, std::string nomFichier,
                             std::shared_ptr<const OctetsIncorpores> octets)
    : m_nomStockage(std::move(nomStockage)), m_nomFichier(std::move(nomFichier)), m_octets(std::move(octets)) {}

CDrawCntrItem::OctetsEnLigne::OctetsEnLigne() {
    ++g_octetsEnLigne;
}

CDrawCntrItem::OctetsEnLigne::~OctetsEnLigne() {
    --g_octetsEnLigne;
}

// The first successful lookup is kept in m_octets, and from then on the item no longer follows the
// document's entry. A failed lookup is not kept, so a later call tries again once owner and
// document are known.
std::shared_ptr<const OctetsIncorpores> CDrawCntrItem::GetOctets() const {
    if (m_octets) return m_octets;
    if (!m_owner || !m_owner->m_document) return nullptr;
    // A copy: the document's list may move its items while this one lives.
    if (const CompoundItem* item = trouverItem(*m_owner->m_document, m_nomStockage))
        m_octets = OctetsIncorpores::Faire(item->bytes);
    return m_octets;
}

void CDrawCntrItem::EnregistrerDansDocument() {
    if (!m_owner || !m_owner->m_document) return;
    CDrawDocument& document = *m_owner->m_document;
    const CompoundItem* item = trouverItem(document, m_nomStockage);
    if (item && !m_octets) return; // its bytes are the document's
    const auto octets = GetOctets();
    // No bytes stay in the archive: an empty item added here would grow the document at every store.
    if (!octets || octets->octets.empty()) return;
    if (item && item->bytes == octets->octets) return;
    // Reached with the name held by other bytes, or free. If it is held, or the document refuses
    // it, the item is renamed: a second "Objet 1" with different bytes becomes, say, "Objet 2".
    // Callers must therefore read the name after this call, not before.
    if (item || !document.AddEmbeddedItem({m_nomStockage, octets->octets})) {
        m_nomStockage = NomStockageLibre(document);
        document.AddEmbeddedItem({m_nomStockage, octets->octets});
    }
}

// The bytes are fetched even when only the document holds them, so the copy does not depend on
// that document. It has no owner until SetItem gives it one.
std::unique_ptr<CDrawCntrItem> CDrawCntrItem::Clone() const {
    const auto octets = GetOctets();
    return std::make_unique<CDrawCntrItem>(m_nomStockage, m_nomFichier,
                                           octets ? OctetsIncorpores::Faire(octets->octets) : nullptr);
}

void CDrawCntrItem::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        bool dansDocument = false;
        // Must come before the name is written, because registering the bytes may change it. With
        // an inline guard alive the document is left untouched.
        if (g_octetsEnLigne == 0 && m_owner && m_owner->m_document) {
            EnregistrerDansDocument();
            // Only an item holding these very bytes stands for them.
            const CompoundItem* item = trouverItem(*m_owner->m_document, m_nomStockage);
            dansDocument = item && (!m_octets || item->bytes == m_octets->octets);
        }
        ar << kVersion << m_nomStockage << m_nomFichier;
        if (dansDocument) {
            ar << std::int32_t{kPlaceDocument};
        } else {
            const auto octets = GetOctets();
            // An item whose bytes cannot be found is still written, with length 0.
            const std::uint32_t n = octets ? static_cast<std::uint32_t>(octets->octets.size()) : 0;
            ar << std::int32_t{kPlaceArchive} << n;
            if (n > 0) ar.Write(octets->octets.data(), n);
        }
        return;
    }
    std::uint32_t version = 0;
    std::int32_t place = 0;
    ar >> version >> m_nomStockage >> m_nomFichier >> place;
    // With place 0 nothing more is read: the bytes are looked up by name later, once the item has
    // an owner.
    if (place == kPlaceArchive) {
        std::uint32_t n = 0;
        ar >> n;
        // Checked before the vector is sized, since a damaged 32-bit count could ask for almost 4
        // GB.
        if (n > ar.BytesLeft() || n > kMaxOctets) ar.Fail(CArchiveException::Cause::badLength, "élément incorporé");
        std::vector<std::uint8_t> octets(n);
        if (n > 0) ar.Read(octets.data(), n);
        m_octets = OctetsIncorpores::Faire(std::move(octets));
    } else if (place != kPlaceDocument) {
        ar.Fail(CArchiveException::Cause::generic, "élément incorporé");
    }
}

// ---------------------------------------------------------------------------------------------------------

CDrawOleObj::CDrawOleObj(const CRect& position, int ownerGraphId) : CDrawObj(position, ownerGraphId) {}

// Entries are shared by name, so the other objects are searched for the same storage name before
// the entry is removed. The search is linear in the document's objects, and an object without item
// or document skips it.
CDrawOleObj::~CDrawOleObj() {
    if (!m_oleItem || !m_document || m_document->IsClearing()) return;
    const std::string& nom = m_oleItem->GetNomStockage();
    for (const auto& objet : m_document->GetObjects()) {
        const auto* autre = dynamic_cast<const CDrawOleObj*>(objet.get());
        if (autre && autre != this && autre->m_oleItem && autre->m_oleItem->GetNomStockage() == nom) return;
    }
    m_document->RemoveEmbeddedItem(nom);
}

// The former item is destroyed here, so pointers obtained from GetItem end with it.
void CDrawOleObj::SetItem(std::unique_ptr<CDrawCntrItem> item) {
    m_oleItem = std::move(item);
    if (m_oleItem) m_oleItem->SetOwner(this);
}

bool CDrawOleObj::GetBordureObjets() {
    return g_bordure;
}

void CDrawOleObj::SetBordureObjets(bool on) {
    g_bordure = on;
}

bool CDrawOleObj::IsImage() const {
    const auto octets = m_oleItem ? m_oleItem->GetOctets() : nullptr;
    ImageInfo info;
    return octets && g_images && g_images->Info(*octets, info) && info.width > 0 && info.height > 0;
}

// 192 × 96 pixels at 96 dpi give 5080 × 2540. If either axis comes out as 0 the whole size is
// replaced, never one axis alone.
CSize CDrawOleObj::GetEtendueItem() const {
    const auto octets = m_oleItem ? m_oleItem->GetOctets() : nullptr;
    if (!octets) return {};
    ImageInfo info;
    if (g_images && g_images->Info(*octets, info)) {
        const CSize etendue(himetric(info.width, info.dpiX), himetric(info.height, info.dpiY));
        if (etendue.cx > 0 && etendue.cy > 0) return etendue;
    }
    return kEtendueIcone;
}

// A first extent of 3810 × 2540 makes a box of 150 × 100 units, the bottom lying below the top
// because y grows upward. Later extents scale the signed differences, which keeps the orientation
// and any stretching by the user: a width of 150 becomes 300 when cx goes from 3810 to 7620.
// m_extent is replaced last, as both axes read the old value.
bool CDrawOleObj::UpdateExtent(CSize etendue) {
    if (etendue.cx <= 0 || etendue.cy <= 0 || etendue == m_extent) return false;
    CRect r = m_position;
    // An axis without a known extent has nothing to scale from: it takes its first size.
    if (m_extent.cx <= 0)
        r.right = r.left + mulDiv(etendue.cx, 10, 254);
    else
        r.right = r.left + mulDiv(r.right - r.left, etendue.cx, m_extent.cx);
    if (m_extent.cy <= 0)
        r.bottom = r.top - mulDiv(etendue.cy, 10, 254);
    else
        r.bottom = r.top + mulDiv(r.bottom - r.top, etendue.cy, m_extent.cy);
    m_extent = etendue;
    m_position = r;
    Repaint();
    return true;
}

void CDrawOleObj::Draw(Graphics& graphics) {
    if (!m_oleItem) return;
    // The position may run either way on each axis, so the rectangle is built from the smaller
    // coordinates and absolute sizes.
    const double x = std::min(m_position.left, m_position.right);
    const double y = std::min(m_position.top, m_position.bottom);
    const RectF r{x, y, static_cast<double>(std::abs(m_position.right - m_position.left)),
                  static_cast<double>(std::abs(m_position.top - m_position.bottom))};
    const auto octets = m_oleItem->GetOctets();
    // Missing bytes, no decoder and a failed decoding all end in the icon.
    const bool image = octets && g_images && g_images->Dessiner(graphics, *octets, r);
    if (!image) dessinerIcone(graphics, r);
    if (g_bordure && !graphics.IsPrinter()) graphics.DrawRectangle(PenDesc{}, r);
}

void CDrawOleObj::dessinerIcone(Graphics& graphics, const RectF& r) const {
    graphics.FillRectangle(BrushDesc::Solid(MakeARGB(255, 255, 255, 255)), r);
    // A sheet with a folded corner, 30 × 40 units, in the upper part of the box.
    const double w = std::min(30.0, r.width * 0.6);
    const double h = std::min(40.0, r.height * 0.5);
    const double cx = r.x + r.width / 2;
    // Bottom() is the edge of greatest y, the upper one on the page. A box 150 × 100 at y 0 gives
    // a sheet 30 × 40 with its top at 85 and a fold of 10.
    const double top = r.Bottom() - std::max(4.0, (r.height - h) / 4);
    const double pli = std::min(w, h) / 3;
    const PointF feuille[] = {{cx - w / 2, top},     {cx + w / 2 - pli, top}, {cx + w / 2, top - pli},
                              {cx + w / 2, top - h}, {cx - w / 2, top - h}};
    graphics.FillPolygon(BrushDesc::Solid(MakeARGB(255, 240, 244, 250)), feuille, FillMode::alternate);
    PenDesc pen;
    pen.color = MakeARGB(255, 70, 90, 120);
    graphics.DrawPolygon(pen, feuille);
    const PointF coin[] = {{cx + w / 2 - pli, top}, {cx + w / 2 - pli, top - pli}, {cx + w / 2, top - pli}};
    graphics.DrawLines(pen, coin);

    const std::string& nom = m_oleItem->GetNomFichier();
    if (nom.empty()) return;
    // The name under the sheet, upright under the mirror.
    const double bas = top - h - 2;
    // The y is negated because the scale by −1 below flips it back. In the same box bas is 43, so
    // the text starts at −43 with height 41 and covers 43 down to 2 on the page.
    RectF texte{r.x + 2, -bas, std::max(0.0, r.width - 4), std::max(0.0, bas - r.y - 2)};
    TextFormat format;
    format.horizontal = TextAlign::center;
    format.wrap = true;
    format.clip = true;
    format.trimming = TextFormat::Trimming::ellipsisCharacter;
    FontDesc font;
    font.size = 11;
    graphics.Save();
    graphics.ScaleTransform(1, -1);
    graphics.DrawTextInRect(nom, font, BrushDesc::Solid(MakeARGB(255, 0, 0, 0)), texte, format);
    graphics.Restore();
}

std::unique_ptr<CDrawObj> CDrawOleObj::Clone() const {
    auto copie = std::make_unique<CDrawOleObj>(m_position, m_ownerGraphId);
    copie->m_page = m_page;
    copie->m_extent = m_extent;
    // Through SetItem, so that the copied item points to the copy and not to this object.
    if (m_oleItem) copie->SetItem(m_oleItem->Clone());
    return copie;
}

void CDrawOleObj::Serialize(CArchive& ar) {
    CDrawObj::Serialize(ar);
    if (ar.IsStoring()) {
        ar << std::int32_t{m_extent.cx} << std::int32_t{m_extent.cy};
        ar.WriteObject(m_oleItem.get());
        return;
    }
    std::int32_t cx = 0, cy = 0;
    ar >> cx >> cy;
    m_extent = CSize(cx, cy);
    // The owner is set only now, after the item has been read; a null item is accepted and leaves
    // the object empty.
    SetItem(ar.ReadObjectAs<CDrawCntrItem>());
}
