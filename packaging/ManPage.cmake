# Writes the man page from the program's own --help, so the two list the same options.
#   cmake -DPROGRAM=path/to/gradinita -DVERSION=1.0.0 -DOUT=gradinita.6 -P ManPage.cmake
execute_process(COMMAND "${PROGRAM}" --help OUTPUT_VARIABLE help RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --help failed: ${rc}")
endif()

# roff reads a leading dot or quote as a request and a backslash as an escape.
function(roff_text in out)
  string(REPLACE "\\" "\\e" t "${in}")
  string(REPLACE "-" "\\-" t "${t}")
  string(REGEX REPLACE "^([.'])" "\\\\&\\1" t "${t}")
  set(${out} "${t}" PARENT_SCOPE)
endfunction()

set(options "")
string(REPLACE "\n" ";" lines "${help}")
foreach(line IN LISTS lines)
  if(line MATCHES "^  (-[^ ]+( [A-Za-z]+)?)  +(.*)$")
    set(flag "${CMAKE_MATCH_1}")
    set(text "${CMAKE_MATCH_3}")
    string(REGEX REPLACE "^(-[^ ]+) (.+)$" "\\\\fB\\1\\\\fR \\\\fI\\2\\\\fR" shown "${flag}")
    if(shown STREQUAL flag)
      set(shown "\\fB${flag}\\fR")
    endif()
    string(REPLACE "-" "\\-" shown "${shown}")
    roff_text("${text}" text)
    string(APPEND options ".TP\n${shown}\n${text}\n")
  endif()
endforeach()
if(options STREQUAL "")
  message(FATAL_ERROR "no options found in the output of ${PROGRAM} --help")
endif()

file(WRITE "${OUT}" ".TH GRADINITA 6 \"\" \"gradinita ${VERSION}\" \"Games\"
.SH NAME
gradinita \\- a kindergarten learning volume
.SH SYNOPSIS
.B gradinita
[\\fIoptions\\fR]
.SH DESCRIPTION
One volume of a learning programme for children of kindergarten age: a home screen and
an intro film, chapter screens whose lesson films and games run in order, a virtual
magazine and sixteen small games. Texts are Romanian, with English variants.
.PP
Only one copy runs at a time for a data folder: starting it again brings the running
window forward. While the window is minimised or has lost the focus, films, sounds and
frames pause.
.SH OPTIONS
${options}.SH FILES
.TP
.I $XDG_DATA_HOME/OskEdu/Gradinita
settings, saves, the preferences database, logs and crash reports
(normally \\fI~/.local/share/OskEdu/Gradinita\\fR, or \\fB\\-\\-data\\-dir\\fR)
.TP
.I /usr/share/gradinita
the volume's content (\\fB\\-\\-content\\fR reads another)
.SH ENVIRONMENT
.TP
.B OSK_SAVE_FILE_KEY
the key of the save files, instead of the volume's setting
")
