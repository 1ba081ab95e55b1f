# Applied per target so that nothing leaks between core and gui.
function(molvaria_warnings target)
    target_compile_options(${target} PRIVATE
        -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual)
    if(MOLVARIA_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()
