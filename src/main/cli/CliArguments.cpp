/*
 * Turns command-line words into either a TCliRequest or a TCliUsageError carrying a message.
 * ParseCliArguments reads the command word, or a help request. ParseCommandArguments then scans
 * the rest: a help flag before "--" wins outright, and each option is looked up for the command
 * and applied through its own Apply. Next, TakePositionals takes the remaining words, and
 * ConflictOf rejects bad combinations last. The first problem found ends parsing with that
 * message.
 */
#include "main/cli/CliArguments.h"

#include "main/cli/CliOptions.h"
#include "main/cli/CliText.h"

#include <charconv>
#include <functional>
#include <set>
#include <string_view>
#include <vector>

namespace {

// A lone "-" is too short to be an option, so it counts as a positional word.
bool IsHelp(std::string_view arg) { return arg == "--help" || arg == "-h"; }

bool IsOption(std::string_view arg) { return arg.size() > 1 && arg[0] == '-'; }

std::string CommandName(TCliCommand nCommand)
{
    const TCliCommandInfo* info = CliCommandInfo(nCommand);
    // Without command info, only the bare program name is used.
    return info ? std::string("brindle ") + info->szName : std::string("brindle");
}

// Why the option is not one of the command's.
std::string UnknownOption(TCliCommand nCommand, std::string_view name)
{
    // A name that some command knows is reported as not belonging to this command; any other name
    // is reported as unknown.
    for (const TCliOption& option : CliOptions()) {
        if (name == option.szName)
            return std::string(name) + " is not an option of " + CommandName(nCommand);
    }
    return "unknown option " + std::string(name);
}

// undo's positionals: the numbers of the runs, as brindle undo --list shows them.
std::optional<std::string> TakeRunNumbers(const std::vector<std::string>& positionals, TCliRequest& request)
{
    for (const std::string& positional : positionals) {
        std::int64_t nRun = 0;
        // The whole word must be a positive decimal: "12" gives 12, but "12a" fails the end test,
        // "0" and "-3" fail nRun <= 0, "+5" fails because from_chars takes no plus sign, and too
        // large a value sets an error; a repeated number is added again.
        const auto [end, error] = std::from_chars(positional.data(), positional.data() + positional.size(), nRun);
        if (error != std::errc() || end != positional.data() + positional.size() || nRun <= 0)
            return "RUN is a number brindle undo --list shows, not " + Quoted(positional);
        request.runs.push_back(nRun);
    }
    return std::nullopt;
}

// The positional arguments each command takes, in order.
std::optional<std::string> TakePositionals(const std::vector<std::string>& positionals, TCliRequest& request)
{
    // undo takes any number of run numbers, including none; whether a choice was made is checked
    // later by ConflictOf.
    if (request.nCommand == TCliCommand::Undo)
        return TakeRunNumbers(positionals, request);
    const bool bFields = request.nCommand == TCliCommand::Fields;
    // fields takes KIND alone and every other command takes KIND then FILE; for example, a third
    // word after an export's KIND and FILE is reported as unexpected.
    const std::size_t nWanted = bFields ? 1 : 2;
    if (positionals.size() < nWanted)
        return CommandName(request.nCommand) + (bFields ? " needs KIND" : " needs KIND and FILE");
    if (positionals.size() > nWanted)
        return "unexpected argument " + Quoted(positionals[nWanted]);
    request.kind = positionals[0];
    if (!bFields)
        request.file = positionals[1];
    return std::nullopt;
}

std::optional<std::string> ConflictOf(const TCliRequest& request)
{
    // Each of the three column choices counts one, so giving any two of them is rejected.
    if ((request.fields ? 1 : 0) + (request.bAllFields ? 1 : 0) + (request.preset ? 1 : 0) > 1)
        return std::string("--fields, --all and --preset do not go together: give one of them");
    if (request.fields && request.bMatchTitles)
        return std::string("--fields and --match-titles do not go together: give one of them");
    // An export must name its columns in exactly one way; other commands may give none.
    if (request.nCommand == TCliCommand::Export && !request.fields && !request.bAllFields && !request.preset)
        return std::string("say which columns to write: --fields LIST, --all or --preset NAME");
    if (request.nCommand == TCliCommand::Undo) {
        // RUN numbers, --last and --list are the three ways of choosing, and exactly one must be
        // given.
        const int nChoices = (request.runs.empty() ? 0 : 1) + (request.bLast ? 1 : 0) + (request.bList ? 1 : 0);
        if (nChoices == 0)
            return std::string("say which import to undo: RUN, --last, or --list to see them");
        if (nChoices > 1)
            return std::string("RUN, --last and --list do not go together: give one of them");
        if (request.bList && request.bChanged)
            return std::string("--changed goes with RUN or --last, not with --list");
    }
    return std::nullopt;
}

std::variant<TCliRequest, TCliUsageError> ParseCommandArguments(TCliCommand nCommand,
                                                                std::span<const std::string> args)
{
    TCliRequest request;
    request.nCommand = nCommand;
    // Every error from here on is tagged with the command, so its usage can be shown with the
    // message.
    const auto problem = [nCommand](std::string message) { return TCliUsageError{nCommand, std::move(message)}; };

    // Asking for help is answered whatever else the line holds.
    for (const std::string& arg : args) {
        // The help scan stops at "--", so a "--help" after it is an ordinary positional word.
        if (arg == "--")
            break;
        if (IsHelp(arg)) {
            request.bHelp = true;
            return request;
        }
    }

    std::vector<std::string> positionals;
    // std::less<> allows lookup by string_view; a name given twice is rejected, even as "--x=1"
    // and then "--x=2".
    std::set<std::string, std::less<>> given;
    bool bOptionsEnded = false;
    for (std::size_t nArg = 0; nArg < args.size(); ++nArg) {
        const std::string_view arg = args[nArg];
        // After "--", or for a word not shaped like an option, everything is positional.
        if (bOptionsEnded || !IsOption(arg)) {
            positionals.emplace_back(arg);
            continue;
        }
        if (arg == "--") {
            bOptionsEnded = true;
            continue;
        }
        // "--fields=a,b" splits into the name "--fields" and the value "a,b"; without '=', the
        // whole word is the name.
        const std::size_t nEquals = arg.find('=');
        const std::string_view name = arg.substr(0, nEquals);
        const TCliOption* option = FindCliOption(nCommand, name);
        if (option == nullptr)
            return problem(UnknownOption(nCommand, name));
        if (!given.emplace(name).second)
            return problem(std::string(name) + " is given twice");
        std::string_view value;
        // A flag that takes no value is rejected if written with '='.
        if (option->szValue == nullptr) {
            if (nEquals != std::string_view::npos)
                return problem(std::string(name) + " takes no value");
        } else if (nEquals != std::string_view::npos) {
            value = arg.substr(nEquals + 1);
        } else if (nArg + 1 < args.size()) {
            // The next word is taken as the value even if it starts with '-', so "--preset -x"
            // sets the value "-x".
            value = args[++nArg];
        } else {
            return problem(std::string(name) + " needs a value: " + option->szValue);
        }
        // Apply stores the value into the request or returns a message saying why it is wrong.
        if (auto wrong = option->Apply(value, request))
            return problem(std::move(*wrong));
    }
    // Positionals are taken after all options and before the conflict checks, so ConflictOf sees
    // the run numbers too.
    if (auto wrong = TakePositionals(positionals, request))
        return problem(std::move(*wrong));
    if (auto wrong = ConflictOf(request))
        return problem(std::move(*wrong));
    return request;
}

}  // namespace

std::variant<TCliRequest, TCliUsageError> ParseCliArguments(std::span<const std::string> args)
{
    if (args.empty())
        return TCliUsageError{TCliCommand::None, "no command given"};
    const std::string_view first = args[0];
    // "help", "-h" or "--help" as the first word asks for help, for one command if a second word
    // names it; any further words are ignored.
    if (IsHelp(first) || first == "help") {
        TCliRequest request;
        request.bHelp = true;
        if (args.size() > 1) {
            const TCliCommandInfo* command = FindCliCommand(args[1]);
            if (command == nullptr)
                return TCliUsageError{TCliCommand::None, "no help for " + Quoted(args[1]) + ": not a command"};
            request.nCommand = command->nCommand;
        }
        return request;
    }
    const TCliCommandInfo* command = FindCliCommand(first);
    if (command == nullptr)
        return TCliUsageError{TCliCommand::None, "unknown command " + Quoted(first)};
    // The command word is dropped, so the command's own parse sees only its arguments.
    return ParseCommandArguments(command->nCommand, args.subspan(1));
}
