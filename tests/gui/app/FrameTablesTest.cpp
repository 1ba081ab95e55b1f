/*
 * Checks the constant tables behind the side bars against each other, without building a frame:
 * button commands against the frame's command list, then study pages against the simulation bar. A
 * page's sideBarPage counts from 1 while the spans index from 0, hence the subtraction before each
 * lookup.
 */
#include "gui/shell/FrameTables.h"

#include "gui/app/CommandIds.h"
#include "gui/app/PageTable.h"

#include <gtest/gtest.h>
#include <set>
#include <vector>

namespace {

// The graph bar comes in through GrapheSideBarPages, once per mode, because SideBarPages gives an
// empty span for it.
std::vector<std::span<const SideBarPage>> everyBar() {
    return {SideBarPages(ID_OUTLOOK_MODULE), SideBarPages(ID_OUTLOOK_SIMULATION),
            SideBarPages(ID_OUTLOOK_OUTILS), SideBarPages(ID_OUTLOOK_3D),
            GrapheSideBarPages(true),        GrapheSideBarPages(false)};
}

// A button whose command the frame does not make is shown but does nothing.
TEST(FrameTables, EverySideBarButtonRunsACommandOfTheFrame) {
    std::set<int> commandes;
    // insert().second is false for an id already in the set, so duplicates show up while it is
    // being filled.
    for (const CommandText& c : FrameCommandTexts())
        EXPECT_TRUE(commandes.insert(c.id).second) << "command " << c.id << " has two texts";
    for (std::span<const SideBarPage> bar : everyBar()) {
        ASSERT_FALSE(bar.empty());
        for (const SideBarPage& page : bar) {
            SCOPED_TRACE(page.title);
            EXPECT_FALSE(page.buttons.empty());
            for (const SideBarButton& b : page.buttons)
                EXPECT_TRUE(commandes.count(b.command)) << b.text;
        }
    }
    EXPECT_TRUE(SideBarPages(ID_OUTLOOK_GRAPHE).empty()) << "the graph bar follows the page's mode";
}

// Showing a study turns the simulation bar to the page the page table names: its button must be there.
TEST(FrameTables, EveryStudyPageHasItsButtonOnItsSideBarPage) {
    const std::span<const SideBarPage> simulation = SideBarPages(ID_OUTLOOK_SIMULATION);
    for (const PageInfo& info : AllPages()) {
        if (info.module != Module::simulation || info.command == 0) continue;
        SCOPED_TRACE(info.name);
        // Both bounds are ASSERTs because sideBarPage - 1 indexes the span below.
        ASSERT_GE(info.sideBarPage, 1);
        ASSERT_LE(static_cast<std::size_t>(info.sideBarPage), simulation.size());
        int trouves = 0;
        for (const SideBarPage& page : simulation)
            for (const SideBarButton& b : page.buttons)
                if (b.command == info.command) {
                    ++trouves;
                    EXPECT_STREQ(page.title,
                                 simulation[static_cast<std::size_t>(info.sideBarPage - 1)].title);
                }
        // Exactly one: a missing button and a duplicated one both fail.
        EXPECT_EQ(trouves, 1);
    }
}

} // namespace
