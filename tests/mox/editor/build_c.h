// Generated C built as a user builds it: C99, or C++17, with every warning
// an error against tazu.h, linked with libtazu.a and what its parts need.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "support/subprocess.h"
#include "support/trace_reader.h"

namespace mox::testing {

// The files in a folder of their own, its .c files compiled as C99 (those
// named in `as_cxx` as C++17 instead) and its .cpp files as C++17, every
// warning an error, and linked with libtazu.a into `designs`.
inline std::string Build(const std::string& folder_name,
                         const std::vector<std::pair<std::string, std::string>>& files,
                         const std::vector<std::string>& as_cxx = {}) {
  const std::string folder = tazu::testing::TempPath(folder_name);
  EXPECT_EQ(tazu::testing::RunCommand({"/bin/mkdir", "-p", folder}).status, 0);
  std::string c, cxx;
  for (const auto& [name, code] : files) {
    tazu::testing::WriteFile(folder + "/" + name, code);
    const bool is_c = name.size() > 2 && name.compare(name.size() - 2, 2, ".c") == 0;
    const bool is_cxx = name.size() > 4 && name.compare(name.size() - 4, 4, ".cpp") == 0;
    if (is_cxx || (is_c && std::find(as_cxx.begin(), as_cxx.end(), name) != as_cxx.end()))
      cxx += " '" + name + "'";
    else if (is_c)
      c += " '" + name + "'";
  }
  const std::string warnings = " -Wall -Wextra -pedantic -Werror -I'" TAZU_SOURCE_DIR "/lib' -c";
  std::string command = "cd '" + folder + "'";
  if (!c.empty()) command += " && " MOX_CC " -std=c99" + warnings + c;
  if (!cxx.empty()) command += " && " MOX_CXX " -x c++ -std=c++17" + warnings + cxx;
  command += " && " MOX_CXX " -o designs *.o '" TAZU_LIBRARY_PATH "' " MOX_C_LINK;
  tazu::testing::Result built = tazu::testing::RunCommand({"/bin/sh", "-c", command});
  EXPECT_EQ(built.status, 0) << built.out << built.err;
  return built.status == 0 ? folder + "/designs" : std::string();
}

// A C main that includes the headers and runs the body after SetTextMode.
inline std::string Main(const std::vector<std::string>& headers, const std::string& body) {
  std::string includes;
  for (const std::string& h : headers) includes += "#include \"" + h + "\"\n";
  return "#include <stdio.h>\n#include \"tazu.h\"\n" + includes +
         "\nstatic int Designs(int argc, char** argv)\n{\n    (void)argc;\n    (void)argv;\n    "
         "SetTextMode();\n" +
         body +
         "    return 0;\n}\n\nint main(int argc, char** argv)\n{\n    return RunProgram(argc, argv, "
         "Designs);\n}\n";
}

// The same in C++, as a C++ program uses the generated code: it includes
// the headers and calls their routines, nothing else.
inline std::string MainCxx(const std::vector<std::string>& headers, const std::string& body) {
  std::string includes;
  for (const std::string& h : headers) includes += "#include \"" + h + "\"\n";
  return "#include <cstdio>\n\n#include \"tazu.h\"\n" + includes +
         "\nstatic int Designs(int, char**) {\n  tazu::SetTextMode();\n" + body +
         "  return 0;\n}\n\nint main(int argc, char** argv) { return tazu::RunProgram(argc, argv, Designs); "
         "}\n";
}

// A menu's and a form's generated code (menu.c, menu.h, form.c, form.h)
// built with a main that runs RunMenu, then RunForm, and prints the option
// chosen, the key that ended the form and its first field, in C (the code
// compiled as C99) or in C++ (menu.c compiled as C++17, form.c as C99);
// run with the keys that choose the second option and type "Ada" (a 9
// refused among them) before F10. False where it was not built or did not
// end well; *run holds the run and its trace.
inline bool RunMenuAndForm(const std::string& folder_name,
                           std::vector<std::pair<std::string, std::string>> files,
                           tazu::testing::TracedRun* run, bool cxx = false) {
  const std::string body =
      cxx ? "  int choice = RunMenu();\n  unsigned key = static_cast<unsigned>(RunForm());\n"
            "  std::printf(\"%d %X %s\\n\", choice, key, FormField1);\n"
          : "    int choice = RunMenu();\n    unsigned key = (unsigned)RunForm();\n"
            "    printf(\"%d %X %s\\n\", choice, key, FormField1);\n";
  files.emplace_back(cxx ? "main.cpp" : "main.c",
                     cxx ? MainCxx({"menu.h", "form.h"}, body) : Main({"menu.h", "form.h"}, body));
  const std::string program =
      Build(folder_name, files, cxx ? std::vector<std::string>{"menu.c"} : std::vector<std::string>{});
  if (program.empty()) return false;
  *run = tazu::testing::RunTracedOnce(
      program, {"--auto-key", "0", "--keys", "1=Down,1.1=Enter,2=A,2.1=d,2.2=9,2.3=a,2.4=F10"});
  EXPECT_EQ(run->result.status, 0) << run->result.err;
  EXPECT_EQ(run->result.out, "2 4400 Ada\n") << "the second option, F10, and the 9 refused";
  return run->result.status == 0;
}

}  // namespace mox::testing
