# One of Doxygen's manual pages (section 3tazu) as it is installed:
#   - Doxygen 1.9 writes every double quote as a single one; in code (an
#     example, a \fC span, a #define's value) a quoted run of more than one
#     character was a string, and gets its double quotes back;
#   - an area's page (tazu_*) says in its synopsis what to include;
#   - a page of the overview's kind (-v description=1) gets the DESCRIPTION
#     heading after its name line.
function requote(s, dq,    out, inner) {
  out = ""
  while (match(s, /'[^']*'/)) {
    inner = substr(s, RSTART + 1, RLENGTH - 2)
    if (length(inner) > 1 && inner !~ /^\\e.$/) inner = dq inner dq
    else inner = "'" inner "'"
    out = out substr(s, 1, RSTART - 1) inner
    s = substr(s, RSTART + RLENGTH)
  }
  return out s
}
function spans(s,    out, end) {
  out = ""
  while (match(s, /\\fC/)) {
    out = out substr(s, 1, RSTART + 2)
    s = substr(s, RSTART + 3)
    end = index(s, "\\fP")
    if (!end) end = length(s) + 1
    out = out requote(substr(s, 1, end - 1), "\"")
    s = substr(s, end)
  }
  return out s
}
/^\.nf$/ { code = 1; print; next }
/^\.fi$/ { code = 0; print; next }
code { print requote($0, "\""); next }
/^\.(SS|RI) "#define / { print requote($0, "\\(dq"); next }
/^\.SH SYNOPSIS$/ && area {
  print
  print ".br\n.PP\n\\fC#include <tazu\\&.h>\\fP"
  next
}
named && description {
  print
  print ".SH DESCRIPTION"
  named = 0
  next
}
/^\.SH NAME$/ { named = 1; print; next }
/^[^.]/ { print spans($0); next }
{ print }
