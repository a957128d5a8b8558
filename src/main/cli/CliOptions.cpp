/*
 * Defines the option table and the command table that both parsing and help read, along with the
 * functions that turn an option's value into members of a TCliRequest. Each option row names its
 * command, so one spelling such as --fields, --quote or --delimiter can accept different values
 * under each command. Each apply function writes only to the request and returns an empty optional
 * on success, or a message that becomes a usage error. The help texts for --preset and --encoding
 * are built at start-up from the preset and encoding tables, so they list exactly the names those
 * tables hold.
 */
#include "main/cli/CliOptions.h"

#include "common/misc/CsvEncodingTable.h"
#include "main/cli/CliKinds.h"
#include "main/cli/CliText.h"
#include "main/engine/Apputil.h"
#include "main/engine/ColumnPresets.h"

namespace {

using TProblem = std::optional<std::string>;

// A named choice of an option's value.
struct TNamedCode {
    const char* szName;
    // For quotes this holds the character itself, widened to int; '\0' means none.
    int nCode;
};

// "detect" is accepted only on import; ApplyDelimiter turns it down for export.
const TNamedCode kDelimiters[] = {
    {"comma", DELIMITER_COMMA},
    {"semicolon", DELIMITER_SEMICOLON},
    {"tab", DELIMITER_TAB},
    {"detect", DELIMITER_DETECT},
};

// Shell-friendly names of the quote characters the wizard offers.
const TNamedCode kQuoteNames[] = {
    {"none", '\0'},
    {"double", '"'},
    {"single", '\''},
};

// Compares names without regard to case and returns the first match, or nullopt when no name fits.
template <std::size_t N>
std::optional<int> CodeOf(const TNamedCode (&names)[N], std::string_view value)
{
    for (const TNamedCode& name : names) {
        if (EqualsIgnoringCase(name.szName, value))
            return name.nCode;
    }
    return std::nullopt;
}

TProblem ApplyFields(std::string_view value, TCliRequest& request)
{
    // Kept unread; the command reads the columns later. Each call replaces any earlier value.
    request.fields = std::string(value);
    return std::nullopt;
}

TProblem ApplyPreset(std::string_view value, TCliRequest& request)
{
    request.preset = std::string(value);
    return std::nullopt;
}

TProblem ApplyQuote(std::string_view value, TCliRequest& request)
{
    // Names are checked first, so "none" maps to '\0' instead of failing the one-character test
    // below.
    if (const auto named = CodeOf(kQuoteNames, value)) {
        request.quote = static_cast<char>(*named);
        return std::nullopt;
    }
    // One printable ASCII character: the quote character is one byte of every row.
    if (value.size() == 1 && value[0] > ' ' && value[0] < 0x7F) {
        // Takes any byte from '!' to '~'. A space, a control character or a character of several
        // bytes (size above 1) fails.
        request.quote = value[0];
        return std::nullopt;
    }
    // For "ab" the message reads: --quote takes one character (such as '"' or "'"), double, single
    // or none, not "ab" (quoted as Quoted writes it).
    return "--quote takes one character (such as '\"' or \"'\"), double, single or none, not " + Quoted(value);
}

TProblem ApplyDelimiter(std::string_view value, TCliRequest& request, bool bDetect)
{
    const auto code = CodeOf(kDelimiters, value);
    // Export passes bDetect false, so "detect" fails there with a message that lists only comma,
    // semicolon or tab.
    if (!code || (*code == DELIMITER_DETECT && !bDetect))
        return "--delimiter takes comma, semicolon" + std::string(bDetect ? ", tab or detect" : " or tab") + ", not "
               + Quoted(value);
    request.delimiter = *code;
    return std::nullopt;
}

constexpr const char* kDetectEncoding = "detect";

// Tries "detect" first, then every spelling of every row in table order. The first row with a
// spelling that matches without regard to case wins, so a spelling shared by two rows selects the
// earlier one.
std::optional<int> EncodingCode(std::string_view value)
{
    if (EqualsIgnoringCase(kDetectEncoding, value))
        return ENCODING_DETECT;
    for (const TCsvEncodingRow& row : CsvEncodingRows()) {
        for (const std::string_view spelling : row.spellings) {
            if (!spelling.empty() && EqualsIgnoringCase(spelling, value))
                return static_cast<int>(row.nChoice);
        }
    }
    return std::nullopt;
}

// "detect, utf-8, windows-1252, ... or iso-8859-15": each encoding by its first spelling.
std::string EncodingNames()
{
    std::string names = kDetectEncoding;
    const auto rows = CsvEncodingRows();
    for (std::size_t n = 0; n < rows.size(); ++n)
        names += (n + 1 < rows.size() ? ", " : " or ") + std::string(rows[n].spellings[0]);
    return names;
}

TProblem ApplyEncoding(std::string_view value, TCliRequest& request)
{
    const auto code = EncodingCode(value);
    if (!code)
        return "--encoding takes " + EncodingNames() + ", not " + Quoted(value);
    request.encoding = *code;
    return std::nullopt;
}

// A switch: sets its member of the request.
template <bool TCliRequest::*pMember>
TProblem Set(std::string_view, TCliRequest& request)
{
    request.*pMember = true;
    return std::nullopt;
}

constexpr const char* kFieldsHelp = "The columns, in order, separated by commas (see Columns below).";

// "web-address-book (contacts: ...), ...": each preset with its kind and what it is for.
std::string PresetNames()
{
    std::string names;
    for (const TColumnPreset& preset : ColumnPresets()) {
        names += std::string(names.empty() ? "" : ", ") + preset.szName + " (" + std::string(CliKindName(preset.nKindFlag))
                 + ": " + preset.szCaption + ")";
    }
    return names;
}

// Built by dynamic initialisation ahead of kOptions below, which keeps a pointer to its
// characters. Being at namespace scope, it lasts as long as that table.
const std::string kPresetHelp =
    "The columns, titles and date forms another program's CSV import expects, written with a title row, commas "
    "and double quotes unless --delimiter or --quote say otherwise: "
    + PresetNames() + ".";
constexpr const char* kQuoteHelp =
    "The quotation mark around values: one character such as '\"' or \"'\", or double, single, none.";
constexpr const char* kJsonHelp =
    "Prints the counts as one JSON object instead of the result line: read, added, updated, skipped, refused, "
    "written.";
constexpr const char* kImportJsonHelp =
    "Prints the counts as one JSON object instead of the result line: read, added, updated, skipped, refused, "
    "written, shortened; and when rows did not reach Outlook, rejected: the file they went to, the rows, and the "
    "error when the file could not be written.";
constexpr const char* kHelpHelp = "Shows this help.";
// Like kPresetHelp, this is built before kOptions and outlives the pointer the table keeps.
const std::string kEncodingHelp = "How the file's text is encoded: " + EncodingNames()
                                  + ". Detect reads a byte-order mark, UTF-16 and UTF-8, else the encoding uchardet "
                                    "finds when the bytes bear it out, else Windows-1252, noting that it is unsure.";

// Rows are grouped by command, and their order within a group is the order help prints them in.
// The two lambdas fix bDetect for each command, because an apply pointer takes only the value and
// the request.
const TCliOption kOptions[] = {
    {"--all", nullptr, TCliCommand::Export, "Every field of KIND, in the order \"brindle fields KIND\" lists them.",
     &Set<&TCliRequest::bAllFields>},
    {"--fields", "LIST", TCliCommand::Export, kFieldsHelp, &ApplyFields},
    {"--preset", "NAME", TCliCommand::Export, kPresetHelp.c_str(), &ApplyPreset},
    {"--quote", "CHAR|none", TCliCommand::Export, kQuoteHelp, &ApplyQuote},
    {"--delimiter", "comma|semicolon|tab", TCliCommand::Export, "The character between values.",
     [](std::string_view value, TCliRequest& request) { return ApplyDelimiter(value, request, false); }},
    {"--title", nullptr, TCliCommand::Export, "Begins the file with a row of the column names.",
     &Set<&TCliRequest::bTitle>},
    {"--append", nullptr, TCliCommand::Export,
     "Adds the rows after what the file holds; without it the file is overwritten.", &Set<&TCliRequest::bAppend>},
    {"--bom", nullptr, TCliCommand::Export,
     "Begins a new or empty file with the UTF-8 byte-order mark (for spreadsheets).",
     &Set<&TCliRequest::bByteOrderMark>},
    {"--json", nullptr, TCliCommand::Export, kJsonHelp, &Set<&TCliRequest::bJson>},
    {"--help", nullptr, TCliCommand::Export, kHelpHelp, &Set<&TCliRequest::bHelp>},

    {"--fields", "LIST", TCliCommand::Import,
     "The file's columns, in order, separated by commas (see Columns below); the file's title row, if it has one, "
     "is still not imported.",
     &ApplyFields},
    {"--match-titles", nullptr, TCliCommand::Import,
     "Places the columns by the titles in the file's first row, as the wizard does. This is what happens without "
     "--fields anyway; a file without a title row then needs --fields.",
     &Set<&TCliRequest::bMatchTitles>},
    {"--quote", "CHAR|none", TCliCommand::Import,
     "The quotation mark around values: one character, or double, single, none. With none, values beginning with "
     "a double quote are still read as quoted.",
     &ApplyQuote},
    {"--delimiter", "comma|semicolon|tab|detect", TCliCommand::Import,
     "The character between values; detect finds it from the file's first rows.",
     [](std::string_view value, TCliRequest& request) { return ApplyDelimiter(value, request, true); }},
    {"--encoding", "NAME", TCliCommand::Import, kEncodingHelp.c_str(), &ApplyEncoding},
    {"--dry-run", nullptr, TCliCommand::Import,
     "Prints what each row would do (add, update, skip) and writes nothing to Outlook.", &Set<&TCliRequest::bDryRun>},
    {"--json", nullptr, TCliCommand::Import, kImportJsonHelp, &Set<&TCliRequest::bJson>},
    {"--help", nullptr, TCliCommand::Import, kHelpHelp, &Set<&TCliRequest::bHelp>},

    {"--help", nullptr, TCliCommand::Fields, kHelpHelp, &Set<&TCliRequest::bHelp>},

    {"--last", nullptr, TCliCommand::Undo, "Undoes the newest import that is not undone yet.",
     &Set<&TCliRequest::bLast>},
    {"--list", nullptr, TCliCommand::Undo,
     "Lists the last 20 imports, newest first: the number, the time, the kind, the file and what it did.",
     &Set<&TCliRequest::bList>},
    {"--changed", nullptr, TCliCommand::Undo,
     "Takes back the items changed in Outlook since the import too; without it they are left as they are and "
     "named.",
     &Set<&TCliRequest::bChanged>},
    {"--help", nullptr, TCliCommand::Undo, kHelpHelp, &Set<&TCliRequest::bHelp>},
};

// The first example of each list is the one the general help shows.
constexpr const char* kFieldsExamples[] = {
    "brindle fields contacts",
};
constexpr const char* kExportExamples[] = {
    "brindle export contacts contacts.csv --all --title",
    "brindle export calendar week.csv --fields \"Subject,Location,Category\" --delimiter semicolon --quote none",
    "brindle export contacts list.csv --fields \"#seq:100,First Name,Last Name,=Customer,@Email 1\" --append",
    "brindle export notes notes.csv --all --bom --json",
    "brindle export contacts for-web-mail.csv --preset web-address-book",
};
constexpr const char* kImportExamples[] = {
    "brindle import contacts people.csv --delimiter semicolon --match-titles --dry-run",
    "brindle import contacts people.csv --delimiter semicolon --match-titles",
    "brindle import tasks todo.csv --fields \"Subject,-,Notes\" --quote '\"' --encoding windows-1252 --json",
};

constexpr const char* kUndoExamples[] = {
    "brindle undo --list",
    "brindle undo --last",
    "brindle undo 12 14 --changed",
};

// The order here is the order of the general help's synopses and command sections.
// TCliCommand::None has no row.
constexpr TCliCommandInfo kCommands[] = {
    {TCliCommand::Fields, "fields", "brindle fields KIND",
     "Lists the field names of KIND, one a line, as the wizard's field page shows them.", kFieldsExamples},
    {TCliCommand::Export, "export", "brindle export KIND FILE (--fields LIST | --all | --preset NAME) [OPTIONS]",
     "Writes every item of the default Outlook folder of KIND to the CSV file FILE, one row each.", kExportExamples},
    {TCliCommand::Import, "import", "brindle import KIND FILE [--fields LIST | --match-titles] [OPTIONS]",
     "Reads the CSV file FILE into the default Outlook folder of KIND: a row whose item is stored already writes "
     "over it, a row identical to a stored item is skipped, any other row is added. Rows that do not reach "
     "Outlook are written, each with the reason, beside FILE: people.csv gives people.rejected.csv.",
     kImportExamples},
    {TCliCommand::Undo, "undo", "brindle undo (RUN... | --last | --list) [--changed]",
     "Takes imports back from the import journal, newest first: the items an import added are deleted, the items "
     "it wrote over get back what they held before. An item changed in Outlook since is left as it is unless "
     "--changed is given. Every import, from the wizard or from this command line, is recorded.",
     kUndoExamples},
};

}  // namespace

std::span<const TCliOption> CliOptions() { return kOptions; }

const TCliOption* FindCliOption(TCliCommand nCommand, std::string_view name)
{
    for (const TCliOption& option : kOptions) {
        // Option names match exactly and with case, unlike kind names and value choices. A name
        // under another command's row is not found.
        if (option.nCommand == nCommand && name == option.szName)
            return &option;
    }
    return nullptr;
}

std::span<const TCliCommandInfo> CliCommands() { return kCommands; }

const TCliCommandInfo* FindCliCommand(std::string_view name)
{
    for (const TCliCommandInfo& command : kCommands) {
        // Command names match exactly and with case.
        if (name == command.szName)
            return &command;
    }
    return nullptr;
}

const TCliCommandInfo* CliCommandInfo(TCliCommand nCommand)
{
    // Returns null for None, which help and usage read as "no command".
    for (const TCliCommandInfo& command : kCommands) {
        if (command.nCommand == nCommand)
            return &command;
    }
    return nullptr;
}
