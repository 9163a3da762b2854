# A program's --help text, then the sections that --help leaves out
# (man_sections.txt, in the same layout), as a man page (roff). The layout:
#   Usage: NAME ARGUMENTS        the synopsis (the first line read)
#   lines up to a blank line     the description
#   Heading:                     a section (a line of its own ending in a colon)
#    Subheading:                 a subsection (one space in)
#     TERM   text                a term and what it says (or the term alone, its
#                                text on the deeper lines below): options in bold,
#                                their arguments in italics, paths in italics,
#                                anything else in bold; deeper lines go on
#     $ command                  an example command, shown as typed
#   other lines                  paragraphs of the section they are in
# Variables: name, section, version, summary (the NAME line's text).
function roff(s) {
  gsub(/\\/, "\\e", s)
  gsub(/-/, "\\-", s)
  if (s ~ /^[.']/) s = "\\&" s  # a line's first dot is text, not a request
  return s
}
function term(s,    n, words, i, w, comma, out) {
  if (s !~ /^-/) return (s ~ /^\// ? "\\fI" : "\\fB") roff(s) "\\fR"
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
# Ends an example block before anything else is written.
function text() {
  if (example) print ".EE\n.RE"
  example = 0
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
/^ ?[A-Za-z].*:$/ {
  text()
  heading = $0
  sub(/:$/, "", heading)
  if (sub(/^ /, "", heading)) printf ".SS %s\n", roff(heading)
  else printf ".SH %s\n", roff(toupper(heading))
  blank = listed = 0
  next
}
/^  \$ / {
  if (!example) print ".PP\n.RS 4\n.EX"
  example = 1
  print roff(substr($0, 5))
  blank = 0
  next
}
/^  [^ ]/ {
  text()
  if (match($0, /[^ ]  +[^ ]/))
    printf ".TP\n%s\n%s\n", term(substr($0, 3, RSTART - 2)), roff(substr($0, RSTART + RLENGTH - 1))
  else
    printf ".TP\n%s\n", term(substr($0, 3))
  blank = 0
  listed = 1
  next
}
/^   / {
  text()
  sub(/^ +/, "")
  print roff($0)
  next
}
{
  text()
  if (blank || listed) print ".PP"
  blank = listed = 0
  print roff($0)
}
END { text() }
