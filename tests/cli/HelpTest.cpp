// The help: every option a command takes is explained in its help, with an example, and the
// field list is the field page's.
#include "cli/CliTest.h"

#include "common/outlook/FieldEntry.h"
#include "main/engine/Apputil.h"
#include "main/engine/ConvKind.h"

namespace {

// A command and each option as its help must print it, with the option's value shown after a
// space.
struct CommandHelp {
    const char* szCommand;
    std::vector<const char*> options;  // every option the command takes
};

void PrintTo(const CommandHelp& c, std::ostream* out) { *out << c.szCommand; }

const CommandHelp kCommands[] = {
    {"fields", {"--help"}},
    {"export",
     {"--fields LIST", "--all", "--preset NAME", "--quote CHAR|none", "--delimiter comma|semicolon|tab", "--title", "--append", "--bom",
      "--json", "--help"}},
    {"import",
     {"--fields LIST", "--match-titles", "--quote CHAR|none", "--delimiter comma|semicolon|tab|detect",
      "--encoding NAME", "--dry-run", "--json", "--help"}},
};

class CommandHelpTest : public CliTest, public ::testing::WithParamInterface<CommandHelp> {};

}  // namespace

TEST_P(CommandHelpTest, ExplainsEveryOptionWithAnExample)
{
    const CommandHelp& c = GetParam();
    // Both ways of asking, "CMD --help" and "help CMD", must pass every check below.
    for (const std::vector<std::string>& asked :
         {std::vector<std::string>{c.szCommand, "--help"}, std::vector<std::string>{"help", c.szCommand}}) {
        const cli_test::ProgramRun run = Brindle(asked);
        ASSERT_EQ(run.nExit, 0) << run.err;
        EXPECT_EQ(run.err, "");
        // rfind with position 0 returns 0 only when the output starts with the usage line.
        EXPECT_EQ(run.out.rfind(std::string("Usage: brindle ") + c.szCommand, 0), 0u) << run.out;
        for (const char* szOption : c.options)
            EXPECT_NE(run.out.find(std::string("\n  ") + szOption + "\n      "), std::string::npos) << szOption;
        const std::size_t nExamples = run.out.find(std::string("Examples:\n  brindle ") + c.szCommand + " ");
        ASSERT_NE(nExamples, std::string::npos);
        // The examples end at the first blank line. If there is none, find gives npos and substr
        // keeps everything to the end of the output.
        const std::string examples = run.out.substr(nExamples, run.out.find("\n\n", nExamples) - nExamples);
        for (const char* szOption : c.options) {
            // The option's name is the text before its first space; for example "--quote
            // CHAR|none" gives "--quote".
            const std::string name = std::string(szOption).substr(0, std::string(szOption).find(' '));
            // --help alone needs no example.
            if (name != "--help") {
                EXPECT_NE(examples.find(" " + name), std::string::npos) << "no example with " << name;
            }
        }
    }
}

TEST_P(CommandHelpTest, HelpIsAnsweredWhateverElseTheLineHolds)
{
    const CommandHelp& c = GetParam();
    // The help must win over a stray argument and an unknown option, which would otherwise give
    // exit 2.
    const cli_test::ProgramRun run = Brindle({c.szCommand, "nonsense", "--unknown", "--help"});
    EXPECT_EQ(run.nExit, 0) << run.err;
    EXPECT_EQ(run.out.rfind(std::string("Usage: brindle ") + c.szCommand, 0), 0u);
}

INSTANTIATE_TEST_SUITE_P(Commands, CommandHelpTest, ::testing::ValuesIn(kCommands),
                         [](const auto& info) { return std::string(info.param.szCommand); });

TEST_F(CliTest, GeneralHelpNamesEveryCommandAndTheColumnNotation)
{
    // The three ways of asking for general help must all name every command and the column
    // notation.
    for (const char* szAsked : {"--help", "-h", "help"}) {
        const cli_test::ProgramRun run = Brindle({szAsked});
        ASSERT_EQ(run.nExit, 0) << szAsked;
        for (const char* szText : {"brindle fields KIND", "brindle export KIND FILE", "brindle import KIND FILE",
                                   "contacts, calendar, tasks or notes", "#seq:N", "=TEXT", "@NAME", "- or None",
                                   "Exit codes:"})
            EXPECT_NE(run.out.find(szText), std::string::npos) << szAsked << ": " << szText;
    }
}

TEST_F(CliTest, FieldsListsTheFieldPagesNamesOfEachKind)
{
    // "TASKS" in capitals checks that the kind name is taken in any case.
    for (const auto& [szKind, nFlag] : {std::pair{"contacts", FLAG_ADDR}, std::pair{"calendar", FLAG_DATE},
                                        std::pair{"TASKS", FLAG_TASK}, std::pair{"notes", FLAG_NOTE}}) {
        const TConvKind& kind = *FindConvKind(nFlag);
        std::string expected;
        // Field positions run from 1 to GetFieldCount inclusive, one name per line in page order.
        for (int nPos = 1; nPos <= kind.GetFieldCount(); ++nPos)
            expected += std::string(kind.GetFieldDef(static_cast<unsigned>(nPos))->szName) + "\n";
        const cli_test::ProgramRun run = Brindle({"fields", szKind});
        EXPECT_EQ(run.nExit, 0) << szKind;
        EXPECT_EQ(run.out, expected) << szKind;
    }
}
