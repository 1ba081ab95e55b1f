#include "core/document/DocumentTestSupport.h"
#include "core/document/MolvariaDoc.h"
#include "core/drawing/Action.h"
#include "core/drawing/DrawOleObj.h"
#include "core/platform/Archive.h"
#include "RecordingGraphics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Stands for the gui's decoder: bytes starting with "IMG" are a picture of 96 × 48 pixels at 96 dpi.
class FakeImages : public CImagesIncorporees {
public:
    bool Info(const OctetsIncorpores& o, ImageInfo& info) override {
        if (!isImage(o)) return false;
        info.width = 96;
        info.height = 48;
        return true;
    }
    bool Dessiner(Graphics&, const OctetsIncorpores& o, const RectF& dest) override {
        if (!isImage(o)) return false;
        drawn.push_back(dest);
        return true;
    }
    static bool isImage(const OctetsIncorpores& o) {
        return o.octets.size() >= 3 && std::memcmp(o.octets.data(), "IMG", 3) == 0;
    }
    std::vector<RectF> drawn;
};

struct ImagesScope {
    explicit ImagesScope(CImagesIncorporees* images) { SetImagesIncorporees(images); }
    ~ImagesScope() { SetImagesIncorporees(nullptr); }
};

Bytes bytesOf(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

// An object showing a new item of the document.
CDrawOleObj* insert(CMolvariaDoc& doc, const std::string& storage, const std::string& file, const Bytes& bytes) {
    EXPECT_TRUE(doc.AddEmbeddedItem({storage, bytes}));
    auto objet = std::make_unique<CDrawOleObj>(CRect(10, 200, 10, 200), 3);
    objet->SetItem(std::make_unique<CDrawCntrItem>(storage, file, nullptr));
    return static_cast<CDrawOleObj*>(doc.AddObject(std::move(objet)));
}

Bytes contentsOf(const CDrawOleObj& objet) {
    const auto octets = objet.GetItem()->GetOctets();
    return octets ? octets->octets : Bytes{};
}

class DrawOleObj : public ::testing::Test {
protected:
    doctest::ProfileScope profile;
    CMolvariaDoc doc;
};

} // namespace

TEST_F(DrawOleObj, DocumentRoundTripNamesTheItemAndKeepsItsBytesInTheDocument) {
    CDrawOleObj* objet = insert(doc, "Objet 1", "courbe.png", bytesOf("IMG-data"));
    objet->m_extent = CSize(2540, 1270);
    const doctest::Bytes stored = ArchiveBytes(doc);

    // The record after the drawing object's: extent, class tag, version, names, place 0, and no bytes.
    CArchive record;
    objet->Serialize(record);
    const Bytes& r = record.Buffer();
    CArchive base;
    objet->CDrawObj::Serialize(base);
    std::size_t at = base.Buffer().size();
    std::int32_t cx = 0, cy = 0;
    std::memcpy(&cx, &r[at], 4);
    std::memcpy(&cy, &r[at + 4], 4);
    EXPECT_EQ(cx, 2540);
    EXPECT_EQ(cy, 1270);
    CArchive item(std::span<const std::uint8_t>(r.data() + at + 8, r.size() - at - 8));
    std::uint16_t tag = 0, schema = 0, length = 0;
    item >> tag >> schema >> length;
    EXPECT_EQ(tag, CArchive::kNewClassTag);
    EXPECT_EQ(schema, 0);
    std::string classe(length, '\0');
    item.Read(classe.data(), length);
    EXPECT_EQ(classe, "CDrawCntrItem");
    std::uint32_t version = 0;
    std::int32_t place = -1;
    item >> version;
    EXPECT_EQ(version, 1u);
    EXPECT_EQ(item.ReadString(), "Objet 1");
    EXPECT_EQ(item.ReadString(), "courbe.png");
    item >> place;
    EXPECT_EQ(place, CDrawCntrItem::kPlaceDocument);
    EXPECT_EQ(item.BytesLeft(), 0u);

    CMolvariaDoc other;
    CArchive in{std::span<const std::uint8_t>(stored)};
    other.Serialize(in);
    ASSERT_EQ(other.GetObjects().size(), 1u);
    const auto* lu = dynamic_cast<const CDrawOleObj*>(other.GetObjects()[0].get());
    ASSERT_NE(lu, nullptr);
    EXPECT_EQ(lu->m_extent, CSize(2540, 1270));
    EXPECT_EQ(lu->m_ownerGraphId, 3);
    EXPECT_EQ(lu->GetItem()->GetNomFichier(), "courbe.png");
    EXPECT_EQ(lu->GetItem()->GetOwner(), lu);
    EXPECT_EQ(contentsOf(*lu), bytesOf("IMG-data"));
    EXPECT_EQ(ArchiveBytes(other), stored);
}

TEST_F(DrawOleObj, SavedCompoundFileKeepsTheBytesInTheItemsStorage) {
    doctest::TempFolder folder;
    insert(doc, "Objet 1", "notes.txt", bytesOf("plain text"));
    ASSERT_TRUE(doc.OnSaveDocument(folder.Path("a.mvr")));
    CMolvariaDoc other;
    ASSERT_TRUE(other.OnOpenDocument(folder.Path("a.mvr")));
    ASSERT_EQ(other.GetObjects().size(), 1u);
    EXPECT_EQ(contentsOf(static_cast<const CDrawOleObj&>(*other.GetObjects()[0])), bytesOf("plain text"));
}

TEST_F(DrawOleObj, ClipboardCarriesTheBytesToAnotherDocument) {
    CDrawOleObj* objet = insert(doc, "Objet 1", "photo.jpg", bytesOf("IMG-photo"));
    const Bytes clip = EcrireObjetsCollage({objet});

    // The other document already uses the name for other bytes: the pasted item takes a free one at save.
    CMolvariaDoc other;
    ASSERT_TRUE(other.AddEmbeddedItem({"Objet 1", bytesOf("something else")}));
    auto lus = LireObjetsCollage(clip);
    ASSERT_EQ(lus.size(), 1u);
    auto* colle = static_cast<CDrawOleObj*>(other.AddObject(std::move(lus[0])));
    EXPECT_EQ(contentsOf(*colle), bytesOf("IMG-photo"));
    ArchiveBytes(other);
    EXPECT_EQ(colle->GetItem()->GetNomStockage(), "Objet 2");
    ASSERT_EQ(other.GetEmbeddedItems().size(), 2u);
    EXPECT_EQ(other.GetEmbeddedItems()[0].bytes, bytesOf("something else"));
    EXPECT_EQ(other.GetEmbeddedItems()[1].bytes, bytesOf("IMG-photo"));
}

TEST_F(DrawOleObj, DamagedItemRecordsAreRefused) {
    CDrawOleObj* objet = insert(doc, "Objet 1", "a.bin", bytesOf("0123456789"));
    Bytes clip = EcrireObjetsCollage({objet});
    // The objects alone, without the graphs' part that follows them (from its marker "MVGR").
    const Bytes marque = bytesOf("MVGR");
    clip.resize(static_cast<std::size_t>(std::search(clip.begin(), clip.end(), marque.begin(), marque.end()) - clip.begin()));
    ASSERT_EQ(LireObjetsCollage(clip).size(), 1u);
    struct Case {
        const char* name;
        std::function<void(Bytes&)> damage;
    };
    const Case cases[] = {
        {"cut in the bytes", [](Bytes& b) { b.resize(b.size() - 4); }},
        {"length beyond the archive", [](Bytes& b) { b[b.size() - 14] = 0xFF; }},
        {"unknown place", [](Bytes& b) { b[b.size() - 18] = 7; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes damaged = clip;
        c.damage(damaged);
        EXPECT_THROW(LireObjetsCollage(damaged), CArchiveException);
    }
}

TEST_F(DrawOleObj, UpdateExtentSizesThenRescalesWithoutDividingByZero) {
    struct Case {
        const char* name;
        CRect position;
        CSize old, next;
        bool changed;
        CRect expected;
    };
    // Reference: first size = extent × 10 / 254 down from the top-left; rescale = size × new / old.
    const Case cases[] = {
        {"first size 2540 x 2540", {10, 200, 10, 200}, {0, 0}, {2540, 2540}, true, {10, 200, 110, 100}},
        {"doubled", {10, 200, 110, 100}, {2540, 2540}, {5080, 1270}, true, {10, 200, 210, 150}},
        {"unchanged", {10, 200, 110, 100}, {2540, 2540}, {2540, 2540}, false, {10, 200, 110, 100}},
        {"not positive", {10, 200, 110, 100}, {2540, 2540}, {0, 2540}, false, {10, 200, 110, 100}},
        {"old width 0", {10, 200, 10, 100}, {0, 2540}, {1270, 5080}, true, {10, 200, 60, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CDrawOleObj objet(c.position, -1);
        objet.m_extent = c.old;
        EXPECT_EQ(objet.UpdateExtent(c.next), c.changed);
        EXPECT_EQ(objet.m_position, c.expected);
        EXPECT_EQ(objet.m_extent, c.changed ? c.next : c.old);
    }
}

TEST_F(DrawOleObj, ItemExtentIsThePicturesSizeOrTheIcons) {
    FakeImages images;
    ImagesScope scope(&images);
    CDrawOleObj* image = insert(doc, "Objet 1", "a.png", bytesOf("IMG"));
    CDrawOleObj* autre = insert(doc, "Objet 2", "a.txt", bytesOf("txt"));
    // 96 px at 96 dpi is one inch, 2540 HIMETRIC, 100 page units.
    EXPECT_EQ(image->GetEtendueItem(), CSize(2540, 1270));
    EXPECT_TRUE(image->UpdateExtent());
    EXPECT_EQ(image->m_position, CRect(10, 200, 110, 150));
    EXPECT_EQ(autre->GetEtendueItem(), CDrawOleObj::kEtendueIcone);
    EXPECT_TRUE(image->IsImage());
    EXPECT_FALSE(autre->IsImage());
}

TEST_F(DrawOleObj, CloneCopiesTheBytesAndTheDocumentsItemGoesWithItsLastObject) {
    CDrawOleObj* objet = insert(doc, "Objet 1", "a.png", bytesOf("IMG-1"));
    objet->m_extent = CSize(100, 100);
    auto copie = objet->Clone();
    auto* clone = static_cast<CDrawOleObj*>(copie.get());
    EXPECT_EQ(clone->m_position, objet->m_position);
    EXPECT_EQ(clone->m_ownerGraphId, 3);
    EXPECT_EQ(clone->m_extent, CSize(100, 100));
    EXPECT_EQ(contentsOf(*clone), bytesOf("IMG-1"));
    EXPECT_NE(clone->GetItem()->GetOctets(), objet->GetItem()->GetOctets());
    doc.AddObject(std::move(copie));

    doc.RemoveObject(objet).reset();
    EXPECT_EQ(doc.GetEmbeddedItems().size(), 1u) << "the clone still shows it";
    doc.RemoveObject(clone).reset();
    EXPECT_TRUE(doc.GetEmbeddedItems().empty());
}

TEST_F(DrawOleObj, DrawsThePictureOrAnIconWithTheFileNameAndTheBorderOption) {
    FakeImages images;
    ImagesScope scope(&images);
    CDrawOleObj* image = insert(doc, "Objet 1", "a.png", bytesOf("IMG"));
    image->m_position = CRect(0, 100, 200, 0);
    CDrawOleObj* fichier = insert(doc, "Objet 2", "rapport.pdf", bytesOf("%PDF"));
    fichier->m_position = CRect(0, 100, 200, 0);

    RecordingGraphics g;
    image->Draw(g);
    ASSERT_EQ(images.drawn.size(), 1u);
    EXPECT_EQ(images.drawn[0], (RectF{0, 0, 200, 100}));
    EXPECT_TRUE(g.Of("text").empty());
    EXPECT_EQ(g.Of("draw rectangle").size(), 1u) << "the border";

    RecordingGraphics icone;
    CDrawOleObj::SetBordureObjets(false);
    fichier->Draw(icone);
    CDrawOleObj::SetBordureObjets(true);
    EXPECT_EQ(images.drawn.size(), 1u);
    ASSERT_EQ(icone.Of("text").size(), 1u);
    EXPECT_EQ(icone.Of("text")[0]->text, "rapport.pdf");
    EXPECT_TRUE(icone.Of("text")[0]->mirrored);
    EXPECT_TRUE(icone.Of("draw rectangle").empty());
}
