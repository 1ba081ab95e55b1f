/*
 * Checks the containers under the script interpreter: string, stack, array, read-only view of a
 * stack, and two name maps. Several of them share one body between copies until one copy is
 * changed, so the tests follow the same path: copy, change one side, then read both. The others
 * pin down figures that depend on the internal layout, such as capacities, block counts and hash
 * values, and will fail if a growth rule or block size is altered.
 */
#include "core/calculator/AgArray.h"
#include "core/calculator/AgContents.h"
#include "core/calculator/AgIndexedNameMap.h"
#include "core/calculator/AgMapBase.h"
#include "core/calculator/AgStack.h"
#include "core/calculator/AgString.h"

#include <gtest/gtest.h>
#include <string>

TEST(AgString, CapacityGrowth) {
    // Growth rules: pushing doubles a full capacity; appending takes the smallest power of two above
    // the new length; a string made from a text has that text's length as capacity.
    AgString empty;
    EXPECT_EQ(empty.Capacity(), 16u);
    // A new string announces room for 16 characters yet has a null text pointer, so code reading
    // Text() must allow for null.
    EXPECT_EQ(empty.Text(), nullptr);

    AgString appended;
    appended.Append("abcdefghijklmnopqrst"); // 20 characters
    EXPECT_EQ(appended.Capacity(), 32u);
    EXPECT_EQ(appended.View(), "abcdefghijklmnopqrst");

    AgString pushed = AgString::WithCapacity(16);
    for (char c = 'a'; c < 'a' + 16; ++c)
        pushed.PushChar(c);
    // Pushing grows the string only when it is already full, so the 16th character still fits in
    // 16.
    EXPECT_EQ(pushed.Capacity(), 16u);
    pushed.PushChar('q'); // the 17th
    EXPECT_EQ(pushed.Capacity(), 32u);
    EXPECT_EQ(pushed.Length(), 17u);

    EXPECT_EQ(AgString("hello").Capacity(), 5u);
    AgString exact("hello");
    exact.Append("!"); // length 6 >= capacity 5: next power of two above 6
    EXPECT_EQ(exact.Capacity(), 8u);

    AgString unchanged("x");
    // Appending nothing must return before the growth test: length 1 >= capacity 1 would otherwise
    // raise the capacity to 2.
    unchanged.Append("");
    EXPECT_EQ(unchanged.Capacity(), 1u);
}

TEST(AgString, CopiesShareUntilChanged) {
    AgString a("abc");
    AgString b = a;
    EXPECT_TRUE(a.SharesBodyWith(b));
    // The write gives b its own body first; without that, a would read "aBc" as well.
    b.SetAt(1, 'B');
    EXPECT_EQ(a.View(), "abc");
    EXPECT_EQ(b.View(), "aBc");
    AgString c = a;
    c.Append("d");
    EXPECT_EQ(a.View(), "abc");
    EXPECT_EQ(c.View(), "abcd");
}

TEST(AgString, AppendsItself) {
    AgString s("abcdefgh");
    // The view points into the string's own buffer, and 16 characters do not fit in a capacity of
    // 8. The old buffer must therefore stay alive until its characters have been copied.
    s.Append(s.View());
    EXPECT_EQ(s.View(), "abcdefghabcdefgh");
}

TEST(AgString, KeepsZeroBytes) {
    AgString s;
    // The explicit length matters: built from the bare literal, the view would stop at the first
    // zero byte and hold only "a".
    s.Append(std::string_view("a\0b", 3));
    EXPECT_EQ(s.Length(), 3u);
    EXPECT_EQ(s.View(), std::string_view("a\0b", 3));
}

TEST(AgStack, SecondBlockStartsAtTheSixtyFifthElement) {
    AgStack<int> stack;
    for (int i = 0; i < 64; ++i)
        stack.Push(i);
    // A block that has just been filled still counts as the current one; it becomes a full block
    // only when the next push opens another.
    EXPECT_EQ(stack.FullBlockCount(), 0u);
    EXPECT_EQ(stack.CurrentBlockCount(), 64u);
    const int* firstBlock = &stack.At(0);

    stack.Push(64);
    EXPECT_EQ(stack.Size(), 65u);
    EXPECT_EQ(stack.FullBlockCount(), 1u);
    EXPECT_EQ(stack.CurrentBlockCount(), 1u);
    EXPECT_EQ(stack.At(64), 64);
    EXPECT_EQ(&stack.At(0), firstBlock); // growing moved nothing

    EXPECT_EQ(stack.Pop(), 64);
    EXPECT_EQ(stack.Size(), 64u);
    // Popping the only element of the second block makes the first one current again, with its 64
    // elements, rather than leaving an empty block on top.
    EXPECT_EQ(stack.FullBlockCount(), 0u);
    EXPECT_EQ(stack.CurrentBlockCount(), 64u);
    for (int i = 63; i >= 0; --i)
        EXPECT_EQ(stack.Pop(), i);
    EXPECT_TRUE(stack.Empty());
}

TEST(AgStack, CopiesShareUntilChanged) {
    AgStack<std::string> a;
    for (int i = 0; i < 100; ++i)
        a.Push(std::to_string(i));
    AgStack<std::string> b = a;
    EXPECT_TRUE(a.SharesBodyWith(b));
    // With 100 elements the stack spans two blocks, 64 + 36, and index 70 lies in the second, so
    // separating the copies has to cover more than the first block.
    b.At(70) = "changed";
    b.Push("more");
    EXPECT_EQ(a.At(70), "70");
    EXPECT_EQ(a.Size(), 100u);
    EXPECT_EQ(b.At(70), "changed");
    EXPECT_EQ(b.Size(), 101u);
    EXPECT_EQ(b.At(99), "99");
}

TEST(AgArray, CopiesShareUntilChanged) {
    AgArray<int> a(3);
    a.At(0) = 1;
    AgArray<int> b = a;
    EXPECT_TRUE(b.Shared());
    b.At(0) = 2;
    EXPECT_EQ(a.At(0), 1);
    EXPECT_EQ(b.At(0), 2);
    EXPECT_EQ(AgArray<int>(0).Size(), 0u);
}

TEST(AgContents, ViewKeepsTheStackItSaw) {
    AgStack<AgString> names;
    names.Push("x");
    names.Push("y");
    const AgContents<AgString> view(names);
    names.Push("z");
    // Both kinds of change are tried after the view is made: a push, which would alter its size,
    // and an overwrite, which would alter its first element.
    names.At(0) = "w";
    ASSERT_EQ(view.Size(), 2u);
    EXPECT_EQ(view.At(0).View(), "x");
    EXPECT_EQ(view.At(1).View(), "y");
}

TEST(AgMapBase, HashOfNames) {
    struct Case {
        // The last name is written as two adjacent literals because a hex escape takes every hex
        // digit that follows, and "a" is one.
        const char* name;
        // The last step depends on one byte only, so a hash lies between 0 and 4095 and has at
        // most 256 different values.
        int hash;
    };
    // Reference: the hash rule worked by hand, h = (((h + c) AND 255) x 257) >> 4 from h = 0.
    const Case cases[] = {
        {"", 0},
        {"a", 1558},    // 97 x 257 = 24929, >> 4
        {"ab", 1927},   // (1558 + 98) AND 255 = 120; 120 x 257 = 30840, >> 4
        {"\xE9", 3742}, // byte 233 (-23 as a signed byte): 233 x 257 = 59881, >> 4
        {"\xE9"
         "a",
         4095}, // (3742 + 97) AND 255 = 255; 255 x 257 = 65535, >> 4
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AgHash(c.name), c.hash);
    }
}

// With at most 256 hash values for 3000 names, at least 12 names must share one, so the hash alone
// cannot tell names apart.
TEST(AgMapBase, FindsEveryNameAmongMany) {
    AgMapBase map;
    for (int i = 0; i < 3000; ++i)
        map.FindOrInsert(AgString("n" + std::to_string(i))) = i;
    EXPECT_EQ(map.Size(), 3000u);
    EXPECT_EQ(map.RootCount(), 3000);
    for (int i = 0; i < 3000; i += 7) {
        const int* value = map.Find("n" + std::to_string(i));
        // An absent name gives a null pointer, hence the ASSERT before the value is read.
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(*value, i);
    }
    EXPECT_EQ(map.Find("n3000"), nullptr);
    EXPECT_EQ(map.Find("N1"), nullptr);
    int& fresh = map.FindOrInsert(AgString("fresh"));
    // A name inserted without a value starts at 0, so a caller cannot tell it from one stored with
    // 0.
    EXPECT_EQ(fresh, 0);
}

TEST(AgIndexedNameMap, IndexesInOrderOfFirstAppearance) {
    AgIndexedNameMap names;
    EXPECT_EQ(names.LookupOrAdd("b"), 0);
    EXPECT_EQ(names.LookupOrAdd("a"), 1);
    EXPECT_EQ(names.LookupOrAdd("b"), 0);
    ASSERT_EQ(names.Size(), 2u);
    EXPECT_EQ(names.NameAt(0).View(), "b");
    EXPECT_EQ(names.NameAt(1).View(), "a");
    // Names differ by case.
    EXPECT_EQ(names.LookupOrAdd("A"), 2);
    EXPECT_EQ(names.Find("B"), -1);
}

TEST(AgIndexedNameMap, RepeatedNameKeepsItsFirstPlace) {
    AgStack<AgString> list;
    for (const char* n : {"x", "y", "x", "z"})
        list.Push(n);
    // Braces keep this a variable; with parentheses the line would declare a function.
    const AgIndexedNameMap fields{AgContents<AgString>(list)};
    ASSERT_EQ(fields.Size(), 3u);
    EXPECT_EQ(fields.Find("x"), 0);
    EXPECT_EQ(fields.Find("y"), 1);
    // The second "x" uses up no index, so "z" gets 2 although it is fourth in the list.
    EXPECT_EQ(fields.Find("z"), 2);
}

TEST(AgIndexedNameMap, CopyAddsWithoutChangingTheOriginal) {
    AgIndexedNameMap a;
    a.LookupOrAdd("x");
    AgIndexedNameMap b = a;
    EXPECT_TRUE(a.SharesBodyWith(b));
    // The copy goes on numbering from the names it shares, so "y" gets 1, while the original keeps
    // its single name.
    EXPECT_EQ(b.LookupOrAdd("y"), 1);
    EXPECT_EQ(a.Size(), 1u);
    EXPECT_EQ(a.Find("y"), -1);
    EXPECT_EQ(b.Find("x"), 0);
}
