# Writes one manual page as HTML, as mandoc renders it, its references to
# other pages made links to their HTML beside it.
#
#   cmake -DMANDOC=... -DPAGE=page.N -DOUT=page.N.html -P man-html.cmake
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND ${MANDOC} -Thtml -Oman=%N.%S.html ${PAGE} OUTPUT_FILE ${OUT} COMMAND_ERROR_IS_FATAL ANY)
