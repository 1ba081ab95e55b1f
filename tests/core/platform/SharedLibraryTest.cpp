/*
 * Loads libraries at run time and checks both outcomes of Load. A test ties null function pointers
 * to symbol names with Bind, passes that table to SharedLibrary, then calls Load; the pointers may
 * be called only once it has returned true. After a failure, Error names the library or function
 * at fault and ends with the consequence given to the constructor.
 */
#include "core/platform/SharedLibrary.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

} // namespace

TEST(SharedLibrary, ResolvesEveryFunctionIntoItsTypedPointer) {
    double (*cosinus)(double) = nullptr;
    double (*puissance)(double, double) = nullptr;
    SharedLibrary library("libm.so.6", "les calculs ne peuvent pas être faits",
                          {SharedLibrary::Bind("cos", cosinus), SharedLibrary::Bind("pow", puissance)});
    ASSERT_TRUE(library.Load()) << library.Error();
    EXPECT_TRUE(library.Error().empty());
    ASSERT_NE(cosinus, nullptr);
    ASSERT_NE(puissance, nullptr);
    // Both results are exact in a double, so plain equality is enough, and they would differ if
    // the two pointers were swapped.
    EXPECT_EQ(cosinus(0.0), 1.0);
    EXPECT_EQ(puissance(2.0, 10.0), 1024.0);
    EXPECT_TRUE(library.Load());
}

TEST(SharedLibrary, FailureNamesTheLibraryOrTheFunctionAndStays) {
    struct Case {
        const char* name;
        const char* soname;
        std::vector<const char*> functions;
        const char* named; // what the message must name
    };
    const Case cases[] = {
        {"library missing",
         "libmolvaria-absente.so.7",
         {"cos"},
         "« libmolvaria-absente.so.7 » est introuvable"},
        {"one function missing after a found one",
         "libm.so.6",
         {"cos", "molvaria_absente"},
         "« libm.so.6 » ne fournit pas la fonction « molvaria_absente »"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The vector gets its full size before Bind sees its elements; growing it later would move
        // the slots the table refers to.
        std::vector<double (*)(double)> slots(c.functions.size(), nullptr);
        std::vector<SharedLibrary::Function> table;
        for (std::size_t i = 0; i < slots.size(); ++i)
            table.push_back(SharedLibrary::Bind(c.functions[i], slots[i]));
        SharedLibrary library(c.soname, "rien ne peut être fait", table);
        EXPECT_FALSE(library.Load());
        EXPECT_TRUE(Contains(library.Error(), c.named)) << library.Error();
        EXPECT_TRUE(Contains(library.Error(), " : rien ne peut être fait.")) << library.Error();
        // Asked again, it answers the same at once.
        const std::string first = library.Error();
        EXPECT_FALSE(library.Load());
        EXPECT_EQ(library.Error(), first);
    }
}
