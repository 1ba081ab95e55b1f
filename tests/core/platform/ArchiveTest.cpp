#include "core/platform/Archive.h"
#include "core/platform/ArchiveBytes.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

class CTestPoint : public CObject {
    DECLARE_SERIAL(CTestPoint)
public:
    std::int32_t x = 0;
    void Serialize(CArchive& ar) override {
        if (ar.IsStoring())
            ar << x;
        else
            ar >> x;
    }
};
IMPLEMENT_SERIAL(CTestPoint, CObject, 1)

class CTestShape : public CObject {
    DECLARE_SERIAL(CTestShape)
public:
    std::unique_ptr<CObject> child;
    void Serialize(CArchive& ar) override {
        if (ar.IsStoring())
            ar.WriteObject(child.get());
        else
            child = ar.ReadObject();
    }
};
IMPLEMENT_SERIAL(CTestShape, CObject, 0)

Bytes bytesOf(std::initializer_list<int> list) {
    Bytes b;
    for (int v : list)
        b.push_back(static_cast<std::uint8_t>(v));
    return b;
}

Bytes prefixOf(const Bytes& b, std::size_t n) {
    return Bytes(b.begin(), b.begin() + static_cast<long>(n));
}

TEST(Archive, NumbersAreLittleEndian) {
    CArchive ar;
    ar << std::int32_t{-2} << std::uint16_t{0x1234} << std::uint8_t{7} << 1.5;
    EXPECT_EQ(ar.Buffer(), bytesOf({0xFE, 0xFF, 0xFF, 0xFF, 0x34, 0x12, 0x07, 0, 0, 0, 0, 0, 0, 0xF8, 0x3F}));
}

TEST(Archive, TextLengthPrefixes) {
    struct Case {
        std::size_t length;
        Bytes prefix;
    };
    const Case cases[] = {
        {0, bytesOf({0x00})},
        {254, bytesOf({0xFE})},
        {255, bytesOf({0xFF, 0xFF, 0x00})},
        {65533, bytesOf({0xFF, 0xFD, 0xFF})},
        {65534, bytesOf({0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00})},
        {65535, bytesOf({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        const std::string text(c.length, 'a');
        CArchive out;
        out << text;
        const Bytes& b = out.Buffer();
        ASSERT_EQ(b.size(), c.prefix.size() + c.length);
        EXPECT_EQ(prefixOf(b, c.prefix.size()), c.prefix);
        CArchive in(b);
        EXPECT_EQ(in.ReadString(), text);
        EXPECT_EQ(in.BytesLeft(), 0u);
    }
}

TEST(Archive, TextsAreWindows1252) {
    CArchive out;
    out << std::string("é€œ→");
    EXPECT_EQ(out.Buffer(), bytesOf({4, 0xE9, 0x80, 0x9C, '?'}));
    CArchive in(out.Buffer());
    EXPECT_EQ(in.ReadString(), "é€œ?");
}

TEST(Archive, CountEscape) {
    struct Case {
        std::uint32_t count;
        Bytes bytes;
    };
    const Case cases[] = {
        {0, bytesOf({0, 0})},
        {0xFFFE, bytesOf({0xFE, 0xFF})},
        {0xFFFF, bytesOf({0xFF, 0xFF, 0xFF, 0xFF, 0, 0})},
        {0x12345, bytesOf({0xFF, 0xFF, 0x45, 0x23, 0x01, 0})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        CArchive out;
        out.WriteCount(c.count);
        EXPECT_EQ(out.Buffer(), c.bytes);
        Bytes withItems(c.bytes.size() + c.count, 0);
        std::copy(c.bytes.begin(), c.bytes.end(), withItems.begin());
        CArchive in(withItems);
        EXPECT_EQ(in.ReadCount(), c.count);
    }
}

TEST(Archive, CountLargerThanDataIsRefused) {
    const Bytes b = bytesOf({0x05, 0x00, 1, 2, 3});
    CArchive in(b);
    EXPECT_THROW(in.ReadCount(), CArchiveException);
}

TEST(Archive, ObjectTagsNumberClassesAndObjectsTogether) {
    CTestPoint p1, p2;
    p1.x = 1;
    p2.x = 2;
    CArchive out;
    out.WriteObject(&p1); // class index 1, object index 2
    out.WriteObject(&p2); // object index 3
    out.WriteObject(nullptr);
    out.WriteObject(&p1); // back reference to index 2
    const Bytes expected =
        bytesOf({0xFF, 0xFF, 0x01, 0x00, 0x0A, 0x00, 'C',  'T', 'e', 's', 't', 'P',  'o',  'i',  'n',
                 't',  1,    0,    0,    0,    0x01, 0x80, 2,   0,   0,   0,   0x00, 0x00, 0x02, 0x00});
    EXPECT_EQ(out.Buffer(), expected);

    CArchive in(prefixOf(expected, expected.size() - 2));
    auto a = in.ReadObjectAs<CTestPoint>();
    auto b = in.ReadObjectAs<CTestPoint>();
    EXPECT_EQ(in.ReadObject(), nullptr);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->x, 1);
    EXPECT_EQ(b->x, 2);
    EXPECT_EQ(in.GetObjectSchema(), 0xFFFFu);
}

// Objects held by value are written without their addresses being remembered, in the same bytes and with the
// same numbering: a later shared object and its back reference keep their indexes.
TEST(Archive, UnsharedObjectsTakeTheirIndexesAsSharedOnesDo) {
    std::vector<CTestPoint> points(3);
    for (int i = 0; i < 3; ++i)
        points[static_cast<std::size_t>(i)].x = i + 1;
    CTestShape partage;
    CArchive attendu, ecrit;
    for (const auto& p : points) {
        attendu.WriteObject(&p);
        ecrit.WriteUnsharedObject(p);
    }
    for (CArchive* ar : {&attendu, &ecrit}) {
        ar->WriteObject(&partage);
        ar->WriteObject(&partage);
    }
    EXPECT_EQ(ecrit.Buffer(), attendu.Buffer());
}

TEST(Archive, ClassIndexAboveBigTagUsesFourBytes) {
    // 0x7FFF objects of one class push the class of the next new class past 0x7FFE.
    std::vector<CTestPoint> points(0x7FFF);
    CArchive out;
    for (auto& p : points)
        out.WriteObject(&p); // indexes 1 (class) and 2..0x8000
    CTestShape first, second;
    out.WriteObject(&first);  // new class CTestShape: index 0x8001, object 0x8002
    out.WriteObject(&second); // class back reference above 0x7FFE
    const Bytes& b = out.Buffer();
    const Bytes tail = Bytes(b.end() - 8, b.end());
    // second: 0x7FFF, 0x80000000 | 0x8001, then its null child.
    EXPECT_EQ(tail, bytesOf({0xFF, 0x7F, 0x01, 0x80, 0x00, 0x80, 0x00, 0x00}));

    CArchive in(b);
    for (std::size_t i = 0; i < points.size(); ++i)
        ASSERT_NE(in.ReadObject(), nullptr);
    EXPECT_NE(in.ReadObjectAs<CTestShape>(), nullptr);
    EXPECT_NE(in.ReadObjectAs<CTestShape>(), nullptr);
    EXPECT_EQ(in.BytesLeft(), 0u);
}

TEST(Archive, NestedObjectsRoundTrip) {
    CTestShape shape;
    auto point = std::make_unique<CTestPoint>();
    point->x = 42;
    shape.child = std::move(point);
    CArchive out;
    out.WriteObject(&shape);
    CArchive in(out.Buffer());
    auto read = in.ReadObjectAs<CTestShape>();
    ASSERT_TRUE(read && read->child);
    ASSERT_TRUE(read->child->IsKindOf(RUNTIME_CLASS(CTestPoint)));
    EXPECT_EQ(static_cast<CTestPoint*>(read->child.get())->x, 42);
}

TEST(Archive, BadInputIsRefused) {
    const Bytes unknownClass = bytesOf({0xFF, 0xFF, 0x01, 0x00, 0x04, 0x00, 'C', 'X', 'y', 'z'});
    const Bytes wrongSchema = bytesOf(
        {0xFF, 0xFF, 0x07, 0x00, 0x0A, 0x00, 'C', 'T', 'e', 's', 't', 'P', 'o', 'i', 'n', 't', 1, 0, 0, 0});
    const Bytes badClassIndex = bytesOf({0x05, 0x80});
    const Bytes objectBackReference =
        bytesOf({0xFF, 0xFF, 0x01, 0x00, 0x0A, 0x00, 'C', 'T', 'e', 's',  't',
                 'P',  'o',  'i',  'n',  't',  1,    0,   0,   0,   0x02, 0x00});
    const Bytes lyingText = bytesOf({0xFF, 0x00, 0x10, 'a'});
    const Bytes truncatedObject = bytesOf({0xFF, 0xFF, 0x01, 0x00, 0x0A, 0x00, 'C', 'T', 'e', 's', 't', 'P'});
    const Bytes longName = [] {
        Bytes b = bytesOf({0xFF, 0xFF, 0x01, 0x00, 0x50, 0x00});
        b.resize(b.size() + 0x50, 'A');
        return b;
    }();
    struct Case {
        const char* name;
        const Bytes* bytes;
        CArchiveException::Cause cause;
        int objects;
    };
    const Case cases[] = {
        {"unknown class", &unknownClass, CArchiveException::Cause::badClass, 1},
        {"wrong schema", &wrongSchema, CArchiveException::Cause::badSchema, 1},
        {"class index never defined", &badClassIndex, CArchiveException::Cause::badIndex, 1},
        {"object back reference", &objectBackReference, CArchiveException::Cause::badIndex, 2},
        {"text longer than data", &lyingText, CArchiveException::Cause::endOfFile, 0},
        {"truncated object", &truncatedObject, CArchiveException::Cause::endOfFile, 1},
        {"class name too long", &longName, CArchiveException::Cause::badClass, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CArchive in(*c.bytes);
        try {
            if (c.objects == 0) in.ReadString();
            for (int i = 0; i < c.objects; ++i)
                in.ReadObject();
            ADD_FAILURE() << "no exception";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.m_cause, c.cause);
        }
    }
}

TEST(Archive, RequestedClassIsEnforced) {
    CTestPoint p;
    CArchive out;
    out.WriteObject(&p);
    CArchive in(out.Buffer());
    EXPECT_THROW(in.ReadObjectAs<CTestShape>(), CArchiveException);
}

TEST(Archive, EveryTruncationOfAValidArchiveFailsCleanly) {
    CTestShape shape;
    auto point = std::make_unique<CTestPoint>();
    point->x = 3;
    shape.child = std::move(point);
    CArchive out;
    out.WriteObject(&shape);
    out << std::string("fin");
    const Bytes& b = out.Buffer();
    for (std::size_t cut = 0; cut < b.size(); ++cut) {
        const Bytes part = prefixOf(b, cut);
        CArchive in(part);
        EXPECT_THROW(
            {
                in.ReadObject();
                in.ReadString();
            },
            CArchiveException)
            << cut;
    }
}

// Storing moves the count, as a Serialize that settles something on the way out would.
struct CompteStockages {
    std::int32_t valeur = 7;
    std::int32_t stockages = 0;
    void Serialize(CArchive& ar) {
        ar << valeur;
        ++stockages;
    }
};

// A const object's bytes come from a copy, which leaves it as it was; a modifiable one is stored itself, and
// several writers share one archive's numbering.
TEST(ArchiveBytes, ConstObjectStoredThroughACopy) {
    const CompteStockages fige;
    EXPECT_EQ(ArchiveBytes(fige), bytesOf({7, 0, 0, 0}));
    EXPECT_EQ(fige.stockages, 0);
    CompteStockages modifiable;
    EXPECT_EQ(ArchiveBytes(modifiable), ArchiveBytes(fige));
    EXPECT_EQ(modifiable.stockages, 1);

    CTestPoint point;
    point.x = 3;
    const Bytes deux = ArchiveBytes([&point](CArchive& ar) {
        ar.WriteObject(&point);
        ar.WriteObject(&point);
    });
    EXPECT_EQ(Bytes(deux.end() - 2, deux.end()), bytesOf({2, 0})) << "the second write refers to the first";
}

} // namespace
