# Writes the manual page silencer-cli(1) from `silencer-cli --help`:
# CLI (the program), OUT (the page), VERSION.
execute_process(COMMAND ${CLI} --help OUTPUT_VARIABLE help RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "silencer-cli --help failed: ${status}")
endif()
# roff: a leading dot or quote would be a request, a backslash an escape.
string(REPLACE "\\" "\\e" help "${help}")
string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" help "${help}")
string(TIMESTAMP year "%Y" UTC)
file(WRITE ${OUT} ".TH SILENCER-CLI 1 \"${year}\" \"silencer ${VERSION}\" \"User Commands\"
.SH NAME
silencer-cli \\- calculation of plastic duct silencers on the command line
.SH SYNOPSIS
.B silencer-cli
.I command
[\\fIoptions\\fR]
.SH DESCRIPTION
The command line of the silencer selection program computes on the same core as its window.
Its help, in German as the program writes it:
.PP
.nf
${help}.fi
.SH SEE ALSO
.BR silencer (1)
")
