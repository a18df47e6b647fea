# Runs lupdate over the window's sources into a copy of each .ts file and fails when a copy
# holds a message without its translation (a text added or changed since) or one whose
# text is gone from the sources, so that every shown text is translated in every language.
# Takes LUPDATE, SOURCES_LIST (a file naming one source a line), TS_FILES (a list joined by
# "|") and WORK_DIR.
string(REPLACE "|" ";" tsFiles "${TS_FILES}")
file(MAKE_DIRECTORY "${WORK_DIR}")
set(problems "")
foreach(tsFile IN LISTS tsFiles)
    get_filename_component(tsName "${tsFile}" NAME)
    set(copy "${WORK_DIR}/${tsName}")
    file(COPY_FILE "${tsFile}" "${copy}")
    execute_process(
        COMMAND "${LUPDATE}" -locations none "@${SOURCES_LIST}" -ts "${copy}"
        RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "lupdate failed on ${tsName}:\n${output}")
    endif()
    file(STRINGS "${copy}" lines)
    set(source "")
    foreach(line IN LISTS lines)
        if(line MATCHES "<source>(.*)</source>")
            set(source "${CMAKE_MATCH_1}")
        elseif(line MATCHES "type=\"(unfinished|vanished|obsolete)\"")
            string(APPEND problems "${tsName}: ${CMAKE_MATCH_1}: ${source}\n")
        endif()
    endforeach()
endforeach()
if(problems)
    message(FATAL_ERROR "The translations are not complete; run "
                        "'cmake --build <build> --target update_translations' and translate:\n"
                        "${problems}")
endif()
