# The AppStream metadata passes appstream-glib's strict check, which software centres built on
# it apply: every problem it reports fails here, but one. appstream-glib predates the
# `<recommends>` of AppStream 0.12 (the input controls the game plays with, which
# appstreamcli, the format's reference, validates pedantically), and calls it an unknown tag.
#   cmake -DAPPSTREAM_UTIL=<program> -DMETAINFO=<file> -P StrictMetainfoTest.cmake
execute_process(COMMAND "${APPSTREAM_UTIL}" validate-strict --nonet "${METAINFO}"
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
string(REPLACE "\n" ";" lines "${out}${err}")
set(problems)
foreach(line IN LISTS lines)
  if(line MATCHES "^• " AND NOT line MATCHES "^• tag-invalid +: XML data contains unknown tag$")
    list(APPEND problems "${line}")
  endif()
endforeach()
file(READ "${METAINFO}" metainfo)
if(problems OR (NOT status EQUAL 0 AND NOT metainfo MATCHES "<recommends>"))
  list(JOIN problems "\n  " text)
  message(FATAL_ERROR "appstream-util validate-strict ${METAINFO}:\n  ${text}\n${out}${err}")
endif()
