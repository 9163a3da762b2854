# A program's --help text, then the sections that --help leaves out
# (a file of sections, in the same layout), as a man page (roff). The layout:
#   Usage: NAME ARGUMENTS        the synopsis (the first line read), and
#          NAME ARGUMENTS        each line under it that names the program again;
#                                later, a usage line of a command, shown so
#   lines up to a blank line     the description
#   Heading:                     a section (a line of its own ending in a colon)
#    Subheading:                 a subsection (one space in)
#     TERM   text                a term and what it says (or the term alone, its
#                                text on the deeper lines below): options in bold,
#                                their arguments in italics, paths in italics,
#                                anything else in bold; deeper lines go on
#     $ command                  an example command, shown as typed
#   @ARGUMENTS                   (in a file of sections) what the program
#                                prints when run with ARGUMENTS, in this layout
#                                or as a table of keys: lines of MODE, KEY, WORDS,
#                                GROUP and the MODE's heading, separated by tabs,
#                                each GROUP a subsection
#   other lines                  paragraphs of the section they are in
# A section named again (in another file of sections, say) goes on where it
# was: the page has its sections in the order they were first named.
# Variables: name, section_number, version, summary (the NAME line's text),
# command (the program, for @ lines).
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
# Writes s into the current section.
function out(s) { page[current] = page[current] s "\n" }
# Ends an example block before anything else is written.
function text() {
  if (example) {
    out(".EE\n.RE")
    blank = 1  # and a paragraph after it is one of its own
  }
  example = 0
}
# Starts the section named s, or goes back to it.
function section(s) {
  if (!(s in number)) {
    number[s] = ++sections
    page[sections] = ".SH " roff(s) "\n"
  } else {
    blank = 1  # what follows in it is a paragraph of its own
  }
  current = number[s]
}
# A synopsis line: the program in bold, its arguments as a term's.
function synopsis(s) {
  sub(/^ */, "", s)
  program = s
  sub(/ .*/, "", program)
  sub(/^[^ ]+ */, "", s)
  out(".B " roff(program) "\n" term(s))
}
# A key of a table: its group's subsection, its mode's heading where the
# mode changes, then the key in bold and what it does.
function key(    field) {
  split($0, field, "\t")
  text()
  if (field[4] != group) {
    out(".SS " roff(field[4]))
    group = field[4]
    mode = ""
  }
  if (field[1] != mode && field[5] != "") out(".PP\n" roff(field[5]))
  mode = field[1]
  out(".TP\n\\fB" roff(field[2]) "\\fR\n" roff(field[3]))
  blank = 0
  listed = 1
}
function line() {
  if (part == "synopsis") {
    sub(/^Usage: */, "")
    section("SYNOPSIS")
    synopsis($0)
    part = "more synopsis"
    return
  }
  if (part == "more synopsis") {
    if (substr($0, 1, 1) == " " && $1 == program) {
      out(".br")
      synopsis($0)
      return
    }
    section("DESCRIPTION")
    part = "description"
  }
  if ($0 == "") {
    blank = 1
  } else if (sub(/^[Uu]sage: +/, "")) {
    text()
    out(".PP")
    synopsis($0)
    blank = 1  # what follows is a paragraph of its own
    listed = 0
  } else if ($0 ~ /^ ?[A-Za-z].*:$/) {
    text()
    heading = $0
    sub(/:$/, "", heading)
    blank = listed = 0
    if (sub(/^ /, "", heading)) out(".SS " roff(heading))
    else section(toupper(heading))
  } else if ($0 ~ /^  \$ /) {
    if (!example) out(".PP\n.RS 4\n.EX")
    example = 1
    out(roff(substr($0, 5)))
    blank = 0
  } else if ($0 ~ /^  [^ ]/) {
    text()
    if (match($0, /[^ ]  +[^ ]/))
      out(".TP\n" term(substr($0, 3, RSTART - 2)) "\n" roff(substr($0, RSTART + RLENGTH - 1)))
    else
      out(".TP\n" term(substr($0, 3)))
    blank = 0
    listed = 1
  } else if ($0 ~ /^   /) {
    text()
    sub(/^ +/, "")
    out(roff($0))
  } else {
    text()
    if (blank || listed) out(".PP")
    blank = listed = 0
    out(roff($0))
  }
}
BEGIN {
  section("NAME")
  out(roff(name) " \\- " roff(summary))
  part = "synopsis"
}
/^@/ && FILENAME != "-" {
  run = "'" command "' " substr($0, 2)
  while ((run | getline) > 0) {
    if (index($0, "\t")) key()
    else line()
  }
  if (close(run) != 0) {
    print "man_page.awk: " run " failed" > "/dev/stderr"
    exit 1
  }
  next
}
{ line() }
END {
  text()
  printf ".TH %s %s \"\" \"%s\" \"User Commands\"\n", toupper(name), section_number, version
  for (i = 1; i <= sections; i++) printf "%s", page[i]
}
