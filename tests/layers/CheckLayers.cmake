# Checks the includes of src/core against the layer table src/core/LAYERS.md: a folder includes only its own
# files and those of folders on lower floors, and every folder of src/core has a line in the table. Then the
# gui: the core headers a header of src/gui reaches, directly or through other gui headers, sit on its
# folder's floor or lower, and every folder of src/gui has a line.
#   cmake -DSOURCE_DIR=<repository> -P CheckLayers.cmake               checks the tree
#   cmake -DSOURCE_DIR=<repository> -DSELF_TEST=ON -P CheckLayers.cmake   plants a wrong include and a folder
#                                                                       without a line (in the core and in
#                                                                       the gui), and passes only when the
#                                                                       check reports each of them
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/LayerRules.cmake)

if(NOT SOURCE_DIR)
    message(FATAL_ERROR "SOURCE_DIR is not set")
endif()
set(core "${SOURCE_DIR}/src/core")
set(table "${core}/LAYERS.md")

# The floors: "| 3 | `app` | ..." gives floor_app = 3, "| 6 | `gui/calculator` | ..." guifloor_calculator = 6.
file(STRINGS "${table}" rows REGEX "^\\|[ \t]*[0-9]+[ \t]*\\|[ \t]*`[^`]+`")
set(tableFolders "")
set(guiTableFolders "")
foreach(row IN LISTS rows)
    string(REGEX MATCH "^\\|[ \t]*([0-9]+)[ \t]*\\|[ \t]*`([^`]+)`" _ "${row}")
    set(rowFloor ${CMAKE_MATCH_1})
    set(rowFolder ${CMAKE_MATCH_2})
    if(rowFolder MATCHES "^gui/(.+)$")
        set(guifloor_${CMAKE_MATCH_1} ${rowFloor})
        list(APPEND guiTableFolders ${CMAKE_MATCH_1})
    else()
        set(floor_${rowFolder} ${rowFloor})
        list(APPEND tableFolders ${rowFolder})
    endif()
endforeach()
if(NOT tableFolders)
    message(FATAL_ERROR "${table}: no layer line found")
endif()



subfolders("${core}" folders)

# One record per include of another core folder: "file|line|included path"; the line is found when reported.
set(records "")
file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}" "${core}/*.h" "${core}/*.cpp")
foreach(source IN LISTS sources)
    file(STRINGS "${SOURCE_DIR}/${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"core/")
    foreach(include IN LISTS includes)
        string(REGEX MATCH "\"(core/[^\"]+)\"" _ "${include}")
        list(APPEND records "${source}|?|${CMAKE_MATCH_1}")
    endforeach()
endforeach()

if(SELF_TEST)
    # A copy of the tree's lists with one include that runs back up and one folder without a line.
    list(APPEND records "src/core/numeric/Matrice.cpp|2|core/document/MolvariaDoc.h")
    list(APPEND folders "dossier_sans_ligne")
endif()


set(errors "")
compare_table(core folders tableFolders floor_ "" src/core/LAYERS.md)

check_include_records(core records)

# The gui. Each header's own includes of core and gui headers ("gui/ui/ADTable.h" as it is included), then
# what it reaches: every core header it includes, directly or through the gui headers it includes, with the
# first step that leads there.
set(gui "${SOURCE_DIR}/src/gui")
subfolders("${gui}" guiFolders)

file(GLOB_RECURSE guiHeaders RELATIVE "${SOURCE_DIR}/src" "${gui}/*.h")
foreach(header IN LISTS guiHeaders)
    file(STRINGS "${SOURCE_DIR}/src/${header}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"(core|gui)/")
    set(direct_${header} "")
    foreach(include IN LISTS includes)
        string(REGEX MATCH "\"((core|gui)/[^\"]+)\"" _ "${include}")
        list(APPEND direct_${header} "${CMAKE_MATCH_1}")
    endforeach()
endforeach()

if(SELF_TEST)
    # A header that includes the document, one that reaches the drawing layer through a widget header, and a
    # folder without a line.
    list(APPEND guiHeaders gui/ui/Relais.h gui/species/Plante.h)
    set(direct_gui/ui/Relais.h "core/drawing/DrawObj.h")
    set(direct_gui/species/Plante.h "core/document/MolvariaDoc.h" "gui/ui/Relais.h")
    list(APPEND guiFolders "dossier_sans_ligne")
endif()

foreach(header IN LISTS guiHeaders)
    set(reached_${header} "")
    set(steps_${header} "")
    foreach(path IN LISTS direct_${header})
        if(path MATCHES "^core/")
            list(APPEND reached_${header} "${path}")
            list(APPEND steps_${header} "${path}")
        endif()
    endforeach()
endforeach()
set(changed TRUE)
while(changed)
    set(changed FALSE)
    foreach(header IN LISTS guiHeaders)
        foreach(step IN LISTS direct_${header})
            if(NOT step MATCHES "^gui/" OR NOT DEFINED reached_${step})
                continue()
            endif()
            foreach(path IN LISTS reached_${step})
                if(NOT path IN_LIST reached_${header})
                    list(APPEND reached_${header} "${path}")
                    list(APPEND steps_${header} "${step}")
                    set(changed TRUE)
                endif()
            endforeach()
        endforeach()
    endforeach()
endwhile()

compare_table(gui guiFolders guiTableFolders guifloor_ "gui/" src/core/LAYERS.md)

# Every page derives from gui/app/PageView.h, which gives it the document's observer interface; that header
# includes nothing, so a page on any floor may reach it.
set(pageInterface "core/drawing/DocObserver.h")
foreach(header IN LISTS guiHeaders)
    string(REGEX MATCH "^gui/([^/]+)/" _ "${header}")
    set(from ${CMAKE_MATCH_1})
    if(NOT from OR NOT DEFINED guifloor_${from})
        continue()
    endif()
    list(LENGTH reached_${header} count)
    foreach(i RANGE ${count})
        if(i EQUAL count)
            break()
        endif()
        list(GET reached_${header} ${i} path)
        list(GET steps_${header} ${i} step)
        string(REGEX MATCH "^core/([^/]+)/" _ "${path}")
        set(to ${CMAKE_MATCH_1})
        if(path STREQUAL pageInterface OR NOT DEFINED floor_${to} OR NOT floor_${to} GREATER guifloor_${from})
            continue()
        endif()
        line_of("src/${header}" "${step}" line)
        set(message "src/${header}:${line}: gui/${from} (floor ${guifloor_${from}}) reaches \"${path}\" (${to}, floor ${floor_${to}})")
        if(NOT step STREQUAL path)
            string(APPEND message " through \"${step}\"")
        endif()
        list(APPEND errors "${message}")
    endforeach()
endforeach()

if(SELF_TEST)
    set(expected
        "src/core/dossier_sans_ligne: folder without a line in src/core/LAYERS.md"
        "src/core/numeric/Matrice.cpp:2: numeric -> document: \"core/document/MolvariaDoc.h\": numeric (floor ${floor_numeric}) includes document (floor ${floor_document})"
        "src/gui/dossier_sans_ligne: folder without a line in src/core/LAYERS.md"
        "src/gui/species/Plante.h:?: gui/species (floor ${guifloor_species}) reaches \"core/document/MolvariaDoc.h\" (document, floor ${floor_document})"
        "src/gui/species/Plante.h:?: gui/species (floor ${guifloor_species}) reaches \"core/drawing/DrawObj.h\" (drawing, floor ${floor_drawing}) through \"gui/ui/Relais.h\"")
    expect_planted_faults("layer check" expected)
    return()
endif()

if(errors)
    list(JOIN errors "\n" text)
    message(FATAL_ERROR "Includes that break the layers of src/core and src/gui (see src/core/LAYERS.md):\n${text}")
endif()
list(LENGTH records count)
list(LENGTH guiHeaders guiCount)
message(STATUS "${count} includes of src/core and the core headers reached by ${guiCount} gui headers follow the layers")
