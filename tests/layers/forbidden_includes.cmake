# Each layer's include root must refuse the headers its code may not use: a
# probe that includes one of them must fail to compile because that header is
# not there (any other outcome means the root lets the header through).
#   cmake -DCXX=... -DLAYERS=build/layers -DWORK=... -P forbidden_includes.cmake
set(cases
  # layer     forbidden header
  "imaging|document/UnChild.h"
  "controls|document/UnChild.h"
  "controls|frame/UnMain.h"
  "tools|document/UnChild.h"
  "tools|document/objects/Marking.h"
  "dialogs|document/UnChild.h"
  "dialogs|controls/LUMWinImage.h"
  "ui|frame/UnMain.h")
file(MAKE_DIRECTORY "${WORK}")
set(failures "")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 layer)
  list(GET parts 1 header)
  string(MAKE_C_IDENTIFIER "${layer}_${header}" probe)
  file(WRITE "${WORK}/${probe}.cpp" "#include \"${header}\"\n")
  # Only the layer's own roots: the imaging root under every layer, the
  # text root under those of the user interface.
  set(roots -I${LAYERS}/${layer} -I${LAYERS}/imaging)
  if(NOT layer STREQUAL "imaging")
    list(APPEND roots -I${LAYERS}/text)
  endif()
  execute_process(COMMAND ${CXX} -std=c++20 -fsyntax-only ${roots} "${WORK}/${probe}.cpp"
                  RESULT_VARIABLE result ERROR_VARIABLE errors OUTPUT_QUIET)
  # The header itself must be missing, not something it includes in turn.
  string(REPLACE "." "\\." pattern "${header}")
  if(result EQUAL 0 OR NOT errors MATCHES "${pattern}: No such file")
    string(APPEND failures "  the ${layer} layer lets ${header} through\n")
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "Layer rules broken:\n${failures}")
endif()
message(STATUS "every layer refuses the headers above it")
