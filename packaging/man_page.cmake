# Writes a manual page from a program's own help, so that the page never
# tells another story than the program:
#   PROGRAM    the built program to ask (silencer or silencer-cli)
#   NAME       silencer or silencer-cli
#   OUT        the page to write
#   VERSION    the program's version
#   CHANGELOG  the Debian changelog: the page bears the date of its newest
#              entry, the release's own, never the day of the build
# silencer(1) is the window's `silencer --help`; silencer-cli(1) is
# `silencer-cli --help` followed by `silencer-cli COMMAND --help` of every
# command that help lists.

function(help_of out)
  execute_process(COMMAND ${PROGRAM} ${ARGN} OUTPUT_VARIABLE text RESULT_VARIABLE status
                  ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${NAME} ${ARGN}: exit status ${status}\n${errors}")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The help as it is printed, line for line: a backslash is an escape in
# roff, a leading dot or quote a request, and "-" a hyphen that a terminal
# may show as another character than the one an option is typed with.
function(literal out text)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" text "${text}")
  set(${out} ".nf\n${text}.fi\n" PARENT_SCOPE)
endfunction()

# " -- Name <address>  Sun, 13 Dec 2026 23:23:26 +0000" of the newest entry.
file(READ ${CHANGELOG} changelog)
if(NOT changelog MATCHES "\n -- [^\n]*>  [A-Z][a-z][a-z], ([0-9]+) ([A-Z][a-z][a-z]) ([0-9]+) ")
  message(FATAL_ERROR "${CHANGELOG}: no date in the newest entry's trailer line")
endif()
set(day ${CMAKE_MATCH_1})
set(month_name ${CMAKE_MATCH_2})
set(year ${CMAKE_MATCH_3})
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND months "${month_name}" month)
if(month LESS 0)
  message(FATAL_ERROR "${CHANGELOG}: unknown month ${month_name}")
endif()
math(EXPR month "${month} + 1")
if(month LESS 10)
  set(month "0${month}")
endif()
if(day LESS 10)
  set(day "0${day}")
endif()
set(date "${year}-${month}-${day}")

help_of(raw_help --help)
literal(help "${raw_help}")

if(NAME STREQUAL "silencer")
  file(WRITE ${OUT} ".TH SILENCER 1 \"${date}\" \"silencer ${VERSION}\" \"User Commands\"
.SH NAME
silencer \\- calculation and selection of plastic duct silencers in a window
.SH SYNOPSIS
.B silencer
[\\fB\\-\\-language\\fR \\fIde\\fR|\\fIen\\fR]
[\\fIFILE\\fB.sdproj\\fR]
.br
.B silencer
\\fB\\-\\-help\\fR | \\fB\\-\\-version\\fR
.SH DESCRIPTION
The window of the silencer selection program: the octave-band insertion loss,
velocities, pressure loss, self-noise and masses of every silencer family at
once, size proposals, the selection by required attenuation, projects of
positions, datasheets and their export.
Its interface speaks German or English; its help, in German as the program
writes it:
.PP
${help}.SH SEE ALSO
.BR silencer\\-cli (1)
")
elseif(NAME STREQUAL "silencer-cli")
  # The commands are the lines "  name   what it does" under "Befehle:".
  string(REGEX MATCH "\nBefehle:\n(  [^\n]+\n)+" listing "${raw_help}")
  if(NOT listing)
    message(FATAL_ERROR "silencer-cli --help lists no commands")
  endif()
  string(REGEX MATCHALL "\n  [a-z][a-z-]*" commands "${listing}")
  set(sections "")
  foreach(command IN LISTS commands)
    string(STRIP "${command}" command)
    help_of(command_help ${command} --help)
    literal(command_help "${command_help}")
    string(REPLACE "-" "\\-" shown "${command}")
    string(APPEND sections ".SS ${shown}\n${command_help}")
  endforeach()
  file(WRITE ${OUT} ".TH SILENCER\\-CLI 1 \"${date}\" \"silencer ${VERSION}\" \"User Commands\"
.SH NAME
silencer\\-cli \\- calculation of plastic duct silencers on the command line
.SH SYNOPSIS
.B silencer\\-cli
.I command
[\\fIoptions\\fR]
.br
.B silencer\\-cli
.I command
\\fB\\-\\-help\\fR
.br
.B silencer\\-cli
\\fB\\-\\-help\\fR | \\fB\\-\\-version\\fR
.SH DESCRIPTION
The command line of the silencer selection program computes on the same core
as its window. Its help, in German as the program writes it:
.PP
${help}.SH COMMANDS
Each command's own help (\\fBsilencer\\-cli\\fR \\fIcommand\\fR \\fB\\-\\-help\\fR):
${sections}.SH SEE ALSO
.BR silencer (1)
")
else()
  message(FATAL_ERROR "man_page.cmake: no page for ${NAME}")
endif()
