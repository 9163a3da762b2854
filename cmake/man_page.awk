# A program's --help text as a man page (roff). The text's layout:
#   Usage: NAME ARGUMENTS        the synopsis
#   lines up to a blank line     the description
#   Heading:                     a section
#     --option ARG   text        an option and what it does; deeper lines go on
#   other lines                  paragraphs of the section they are in
# Variables: name, section, version, summary (the NAME line's text).
function roff(s) {
  gsub(/\\/, "\\e", s)
  gsub(/-/, "\\-", s)
  sub(/^[.']/, "\\\\&&", s)
  return s
}
# Options in bold, their arguments in italics.
function term(s,    n, words, i, w, comma, out) {
  n = split(s, words, " ")
  out = ""
  for (i = 1; i <= n; i++) {
    w = words[i]
    comma = sub(/,$/, "", w)
    if (w ~ /^-/) w = "\\fB" roff(w) "\\fR"
    else w = "\\fI" roff(w) "\\fR"
    out = out (i > 1 ? " " : "") w (comma ? "," : "")
  }
  return out
}
BEGIN {
  printf ".TH %s %s \"\" \"%s\" \"User Commands\"\n", toupper(name), section, version
  printf ".SH NAME\n%s \\- %s\n", roff(name), roff(summary)
  part = "synopsis"
}
part == "synopsis" {
  sub(/^Usage: */, "")
  program = $1
  sub(/^[^ ]+ */, "")
  printf ".SH SYNOPSIS\n.B %s\n%s\n.SH DESCRIPTION\n", roff(program), term($0)
  part = "description"
  next
}
/^$/ { blank = 1; next }
/^[A-Za-z].*:$/ {
  sub(/:$/, "")
  printf ".SH %s\n", roff(toupper($0))
  blank = 0
  next
}
/^  +-/ && match($0, /[^ ]  +[^ ]/) {
  printf ".TP\n%s\n%s\n", term(substr($0, 3, RSTART - 2)), roff(substr($0, RSTART + RLENGTH - 1))
  blank = 0
  next
}
/^   / {
  sub(/^ +/, "")
  print roff($0)
  next
}
{
  if (blank) print ".PP"
  blank = 0
  print roff($0)
}
