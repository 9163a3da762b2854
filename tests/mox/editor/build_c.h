// Generated C built as a user builds it: C99 with every warning an error
// against tazu.h, linked with libtazu.a and what its parts need.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/subprocess.h"
#include "support/trace_reader.h"

namespace mox::testing {

// The C files and a main.c in a folder of their own, compiled as C99 with
// every warning an error and linked with libtazu.a into `designs`.
inline std::string Build(const std::string& folder_name,
                         const std::vector<std::pair<std::string, std::string>>& files) {
  const std::string folder = tazu::testing::TempPath(folder_name);
  EXPECT_EQ(tazu::testing::RunCommand({"/bin/mkdir", "-p", folder}).status, 0);
  for (const auto& [name, code] : files) tazu::testing::WriteFile(folder + "/" + name, code);
  tazu::testing::Result built = tazu::testing::RunCommand(
      {"/bin/sh", "-c",
       "cd '" + folder +
           "' && " MOX_CC " -std=c99 -Wall -Wextra -pedantic -Werror -I'" TAZU_SOURCE_DIR "/lib' -c *.c"
           " && " MOX_CXX " -o designs *.o '" TAZU_LIBRARY_PATH "' " MOX_C_LINK});
  EXPECT_EQ(built.status, 0) << built.out << built.err;
  return built.status == 0 ? folder + "/designs" : std::string();
}

inline std::string Main(const std::string& declarations, const std::string& body) {
  return "#include <stdio.h>\n#include \"tazu.h\"\n\n" + declarations +
         "\nstatic int Designs(int argc, char** argv)\n{\n    (void)argc;\n    (void)argv;\n    "
         "SetTextMode();\n" +
         body +
         "    return 0;\n}\n\nint main(int argc, char** argv)\n{\n    return RunProgram(argc, argv, "
         "Designs);\n}\n";
}

// A menu's and a form's generated C built with a main.c that runs RunMenu,
// then RunForm, and prints the option chosen, the key that ended the form
// and its first field; run with the keys that choose the second option and
// type "Ada" (a 9 refused among them) before F10. False where it was not
// built or did not end well; *run holds the run and its trace.
inline bool RunMenuAndForm(const std::string& folder_name, const std::string& menu_c,
                           const std::string& form_c, tazu::testing::TracedRun* run) {
  const std::string main_c =
      Main("int RunMenu(void);\nint RunForm(void);\nextern char FormField1[];\n",
           "    int choice = RunMenu();\n    unsigned key = (unsigned)RunForm();\n"
           "    printf(\"%d %X %s\\n\", choice, key, FormField1);\n");
  const std::string program = Build(folder_name, {{"menu.c", menu_c}, {"form.c", form_c}, {"main.c", main_c}});
  if (program.empty()) return false;
  *run = tazu::testing::RunTracedOnce(
      program, {"--auto-key", "0", "--keys", "1=Down,1.1=Enter,2=A,2.1=d,2.2=9,2.3=a,2.4=F10"});
  EXPECT_EQ(run->result.status, 0) << run->result.err;
  EXPECT_EQ(run->result.out, "2 4400 Ada\n") << "the second option, F10, and the 9 refused";
  return run->result.status == 0;
}

}  // namespace mox::testing
