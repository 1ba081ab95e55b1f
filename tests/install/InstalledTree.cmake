# Installs the build into a temporary prefix, then starts the installed program offscreen with an empty
# home: it must find its shipped data beside itself, create the user's base directory and end normally.
# Arguments: BUILD_DIR, WORK_DIR.
file(REMOVE_RECURSE "${WORK_DIR}")
set(prefix "${WORK_DIR}/prefix")
set(home "${WORK_DIR}/home")
file(MAKE_DIRECTORY "${home}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${prefix}"
                RESULT_VARIABLE installed OUTPUT_QUIET)
if(NOT installed EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${installed}")
endif()

foreach(file "bin/molvaria" "share/molvaria/Bases/Base Molvaria" "share/molvaria/Bases/Options Molvaria"
        "share/applications/molvaria.desktop" "share/mime/packages/molvaria.xml"
        "share/icons/hicolor/scalable/apps/molvaria.svg")
    if(NOT EXISTS "${prefix}/${file}")
        message(FATAL_ERROR "not installed: ${file}")
    endif()
endforeach()
file(READ "${prefix}/share/applications/molvaria.desktop" desktop)
foreach(line "Icon=molvaria" "MimeType=application/x-molvaria;" "Exec=molvaria %f")
    string(FIND "${desktop}" "${line}" at)
    if(at LESS 0)
        message(FATAL_ERROR "the launcher lacks \"${line}\"")
    endif()
endforeach()

execute_process(COMMAND "${CMAKE_COMMAND}" -E env --unset=XDG_DATA_HOME --unset=XDG_CONFIG_HOME
                        "HOME=${home}" "QT_QPA_PLATFORM=offscreen" "XDG_RUNTIME_DIR=${home}"
                        "MOLVARIA_QUIT_AFTER_FIRST_PAINT=1" "${prefix}/bin/molvaria"
                WORKING_DIRECTORY "${home}" RESULT_VARIABLE ran TIMEOUT 120)
if(NOT ran EQUAL 0)
    message(FATAL_ERROR "the installed program did not end normally: ${ran}")
endif()
foreach(file "Bases/Base Molvaria" "Bases/Options Molvaria" "Temp/Log.txt")
    if(NOT EXISTS "${home}/.local/share/Molvaria/${file}")
        message(FATAL_ERROR "the installed program did not make ${file} from its shipped data")
    endif()
endforeach()
file(READ "${home}/.local/share/Molvaria/Temp/Log.txt" log)
string(FIND "${log}" "Fin initialisation" at)
if(at LESS 0)
    message(FATAL_ERROR "start-up did not end: ${log}")
endif()
file(REMOVE_RECURSE "${WORK_DIR}")
