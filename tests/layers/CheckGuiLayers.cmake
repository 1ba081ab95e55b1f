# Checks the includes of src/gui against the layer table src/gui/LAYERS.md: a folder includes only its own
# files and those of folders on lower floors, sources and headers alike, and every folder of src/gui has a
# line in the table.
#   cmake -DSOURCE_DIR=<repository> -P CheckGuiLayers.cmake               checks the tree
#   cmake -DSOURCE_DIR=<repository> -DSELF_TEST=ON -P CheckGuiLayers.cmake   plants includes that run up or
#                                                                          sideways and a folder without a
#                                                                          line, and passes only when the
#                                                                          check reports each of them
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/LayerRules.cmake)

if(NOT SOURCE_DIR)
    message(FATAL_ERROR "SOURCE_DIR is not set")
endif()
set(gui "${SOURCE_DIR}/src/gui")
set(table "${gui}/LAYERS.md")

# The floors: "| 4 | `graph2d` | ..." gives floor_graph2d = 4.
file(STRINGS "${table}" rows REGEX "^\\|[ \t]*[0-9]+[ \t]*\\|[ \t]*`[^`]+`")
set(tableFolders "")
foreach(row IN LISTS rows)
    string(REGEX MATCH "^\\|[ \t]*([0-9]+)[ \t]*\\|[ \t]*`([^`]+)`" _ "${row}")
    set(floor_${CMAKE_MATCH_2} ${CMAKE_MATCH_1})
    list(APPEND tableFolders ${CMAKE_MATCH_2})
endforeach()
if(NOT tableFolders)
    message(FATAL_ERROR "${table}: no layer line found")
endif()

subfolders("${gui}" folders)

# One record per include of another gui folder: "file|line|included path".
set(records "")
file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}" "${gui}/*.h" "${gui}/*.cpp")
foreach(source IN LISTS sources)
    file(STRINGS "${SOURCE_DIR}/${source}" lines)
    set(n 0)
    foreach(line IN LISTS lines)
        math(EXPR n "${n} + 1")
        if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"(gui/[^\"]+)\"")
            list(APPEND records "${source}|${n}|${CMAKE_MATCH_1}")
        endif()
    endforeach()
endforeach()

if(SELF_TEST)
    # A widget that includes the main frame, a study page that includes the 3D page on a floor above, two
    # folders of one floor, and a folder without a line.
    list(APPEND records
        "src/gui/ui/Relais.cpp|3|gui/shell/MainFrame.h"
        "src/gui/studies/Plante.h|5|gui/view3d/PageGraphe3D.h"
        "src/gui/calculator/Voisin.cpp|7|gui/spreadsheet/FormExperience.h")
    list(APPEND folders "dossier_sans_ligne")
endif()

set(errors "")
compare_table(gui folders tableFolders floor_ "" src/gui/LAYERS.md)
check_include_records(gui records)

if(SELF_TEST)
    set(expected
        "src/gui/dossier_sans_ligne: folder without a line in src/gui/LAYERS.md"
        "src/gui/ui/Relais.cpp:3: ui -> shell: \"gui/shell/MainFrame.h\": ui (floor ${floor_ui}) includes shell (floor ${floor_shell})"
        "src/gui/studies/Plante.h:5: studies -> view3d: \"gui/view3d/PageGraphe3D.h\": studies (floor ${floor_studies}) includes view3d (floor ${floor_view3d})"
        "src/gui/calculator/Voisin.cpp:7: calculator -> spreadsheet: \"gui/spreadsheet/FormExperience.h\": calculator and spreadsheet share floor ${floor_calculator}")
    expect_planted_faults("gui layer check" expected)
    return()
endif()

if(errors)
    list(JOIN errors "\n" text)
    message(FATAL_ERROR "Includes that break the layers of src/gui (see src/gui/LAYERS.md):\n${text}")
endif()
list(LENGTH records count)
message(STATUS "${count} includes of src/gui follow the layers")
