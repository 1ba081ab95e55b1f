#pragma once

#include <span>

// The pages of the main frame. A page's id is the id of its form; a study page also has the study code
// that the document saves as the page shown last.
enum class Module : int { simulation = 0, graphe2D = 1, graphe3D = 2, outils = 3 };

inline constexpr int PAGE_ACCUEIL = 130;
inline constexpr int PAGE_GRAPHE = 326;
inline constexpr int PAGE_GRAPHE3D = 169;
inline constexpr int PAGE_TABLEUR = 327;
inline constexpr int PAGE_CALCULATEUR = 357;
inline constexpr int PAGE_CLASSIFICATION = 375;

inline constexpr int kNoStudyCode = -1;

struct PageInfo {
    int pageId;
    int studyCode;    // kNoStudyCode for the pages outside the simulation module
    const char* name; // shown in the status bar's name pane
    Module module;
    int sideBarPage; // 1-based page of the simulation side bar; 0 outside the simulation module
    int command;     // the menu and side-bar command that shows the page; 0 for none
    const char* className;
};

std::span<const PageInfo> AllPages();
// Null when no page has that id or code.
const PageInfo* FindPageById(int pageId);
const PageInfo* FindPageByStudyCode(int studyCode);
const PageInfo* FindPageByCommand(int command);
