#pragma once

#include <span>

// The main frame's tables: the texts of its commands, the pages and buttons of its side bars and the graph
// page's toolbar buttons. A page that joins a side bar gets its button here.

struct CommandText {
    int id;
    const char* text;
    const char* prompt; // status-bar prompt, then "\n" and the tooltip
};

// The frame's commands; the pages add their own.
std::span<const CommandText> FrameCommandTexts();

struct SideBarButton {
    int image; // picture :/images/<image>.svg
    const char* text;
    int command;
};

struct SideBarPage {
    const char* title;
    std::span<const SideBarButton> buttons;
};

// The pages of a side bar (ID_OUTLOOK_MODULE, ID_OUTLOOK_SIMULATION, ID_OUTLOOK_OUTILS, ID_OUTLOOK_3D), in
// their order; none for another id. The graph side bar changes with the graph page's mode.
std::span<const SideBarPage> SideBarPages(int barId);
std::span<const SideBarPage> GrapheSideBarPages(bool grapheMode);

// The graph page's buttons around its graph-choice box, with the side bar's pictures; an id of 0 is a
// separator, the first one before the box and the others after it.
struct BoutonGraphe {
    int id;
    int image;
    const char* bulle;
};

std::span<const BoutonGraphe> GrapheToolBarButtons();
