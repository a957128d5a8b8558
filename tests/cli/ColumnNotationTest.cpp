// The notation of --fields read into the columns the engine takes, and the lists it refuses.
#include "common/outlook/FieldEntry.h"
#include "main/cli/ColumnList.h"
#include "main/cli/ColumnNotation.h"
#include "main/engine/Apputil.h"
#include "main/engine/ConvKind.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// One input of SplitColumnList and the items it must give, or nullopt for a list that is refused
// as a whole rather than split.
struct SplitCase {
    const char* szList;
    std::optional<std::vector<std::string>> items;
};

// Traced from the cases: a leading double quote lets an item hold commas, and a doubled quote
// inside it stands for one quote. Blanks around an item are trimmed, but not blanks inside its
// quotes. A quote that does not open the item stays as written. Empty items are kept, so "a,,"
// style lists and even "" give empty strings. An unclosed quote, or text after a closing quote,
// refuses the list.
const SplitCase kSplitCases[] = {
    {"First Name", std::vector<std::string>{"First Name"}},
    {" First Name ,\tLast Name ", std::vector<std::string>{"First Name", "Last Name"}},
    {"Subject,\"=Room 4, first floor\"", std::vector<std::string>{"Subject", "=Room 4, first floor"}},
    {"  \"= padded \"  ,x", std::vector<std::string>{"= padded ", "x"}},
    {"\"=say \"\"hi\"\"\"", std::vector<std::string>{"=say \"hi\""}},
    {"=a \"b\" c", std::vector<std::string>{"=a \"b\" c"}},
    {"a,,b", std::vector<std::string>{"a", "", "b"}},
    {"a,", std::vector<std::string>{"a", ""}},
    {"", std::vector<std::string>{""}},
    {"\"=open", std::nullopt},
    {"\"=closed\" trailing,x", std::nullopt},
};

class SplitColumnListTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitColumnListTest, GivesTheItemsUnquotedAndTrimmed)
{
    // Both sides are std::optional, so a refused list passes only when nullopt is expected, and an
    // accepted one only when every item matches in order.
    EXPECT_EQ(SplitColumnList(GetParam().szList), GetParam().items);
}

INSTANTIATE_TEST_SUITE_P(Lists, SplitColumnListTest, ::testing::ValuesIn(kSplitCases));

// A column as the engine sees it: a table field's id, or a custom column's kind and value.
struct Column {
    // The table field's id, or CUSTOM_FIELD_ID for every custom column, as the cases show.
    int nId;
    std::string name;
    // The custom column's kind; ColumnsOf stores 0 here for a table field so that its type never
    // enters the comparison.
    int nType;
    std::string value;  // a number or text of a custom column; empty for a table field

    // The defaulted comparison compares all four members, so a wrong name or value fails as surely
    // as a wrong id.
    bool operator==(const Column&) const = default;
};

// Gives gtest a readable Column in failure messages instead of a dump of its bytes.
void PrintTo(const Column& c, std::ostream* out)
{
    *out << "{" << c.nId << ", \"" << c.name << "\", " << c.nType << ", \"" << c.value << "\"}";
}

// Reads the list back into plain Columns by walking GetFirst then GetNext until null, taking each
// entry as a CsvFieldEntry.
std::vector<Column> ColumnsOf(TColumnList& columns)
{
    std::vector<Column> read;
    for (void* p = columns.List().GetFirst(); p != nullptr; p = columns.List().GetNext()) {
        const auto& entry = *static_cast<const CsvFieldEntry*>(p);
        std::string value;
        // Only a VT_I4 or VT_BSTR value is read; any other variant leaves the value empty, as for
        // a table field.
        if (entry.vValue.vt == VT_I4)
            value = std::to_string(entry.vValue.lVal);
        else if (entry.vValue.vt == VT_BSTR)
            for (const OLECHAR* pUnit = entry.vValue.bstrVal; *pUnit != 0; ++pUnit)
                value += *pUnit < 0x80 ? static_cast<char>(*pUnit) : '?';
        // The BSTR is copied one UTF-16 unit at a time and anything at or above 0x80 becomes '?'.
        // So "=Café" is expected back as "Caf?".
        read.push_back({entry.nId, entry.szName, IsCustomField(&entry) ? entry.nType : 0, value});
    }
    return read;
}

// One accepted --fields list, named for the test, and the columns it must produce in order.
struct NotationCase {
    const char* szName;
    const char* szList;
    std::vector<Column> columns;
};

void PrintTo(const NotationCase& c, std::ostream* out) { *out << c.szName; }

// Short name for the id every custom column carries in the expected tables.
constexpr int kCustom = CUSTOM_FIELD_ID;

// Contacts: First Name 32, Last Name 47, Email 1 23.
const NotationCase kNotationCases[] = {
    {"FieldsInAnyCase", "first name,LAST NAME, Email 1",
     {{32, "First Name", 0, ""}, {47, "Last Name", 0, ""}, {23, "Email 1", 0, ""}}},
    {"SequenceFromAnyWholeNumber", "#seq:100,#SEQ:-7,#seq:+3",
     {{kCustom, "Custom Field", CUSTOM_KIND_SEQUENCE, "100"},
      {kCustom, "Custom Field", CUSTOM_KIND_SEQUENCE, "-7"},
      {kCustom, "Custom Field", CUSTOM_KIND_SEQUENCE, "3"}}},
    {"FixedTextsEmptyAndQuoted", "=Customer,=,\"=a, b\"",
     {{kCustom, "Custom Field", CUSTOM_KIND_TEXT, "Customer"},
      {kCustom, "Custom Field", CUSTOM_KIND_TEXT, ""},
      {kCustom, "Custom Field", CUSTOM_KIND_TEXT, "a, b"}}},
    {"NonAsciiFixedText", "=Caf\xC3\xA9", {{kCustom, "Custom Field", CUSTOM_KIND_TEXT, "Caf?"}}},
    {"CopiesTakeTheFieldsName", "@email 1,First Name,@First Name",
     {{kCustom, "Email 1", CUSTOM_KIND_FIELD, "23"},
      {32, "First Name", 0, ""},
      {kCustom, "First Name", CUSTOM_KIND_FIELD, "32"}}},
    {"ColumnsOfNothing", "-,none,None",
     {{kCustom, "None", CUSTOM_KIND_TEXT, ""},
      {kCustom, "None", CUSTOM_KIND_TEXT, ""},
      {kCustom, "None", CUSTOM_KIND_TEXT, ""}}},
};

// Each case runs against the contacts kind, whose field ids the comment above the cases gives.
class AddNotatedColumnsTest : public ::testing::TestWithParam<NotationCase> {};

TEST_P(AddNotatedColumnsTest, MakesTheColumnsTheWizardWould)
{
    TColumnList columns;
    // A set problem means the list was refused. ASSERT_FALSE streams problem->message only when it
    // fails, that is only when problem is set, so the dereference is never reached on an empty
    // result.
    const auto problem = AddNotatedColumns(*FindConvKind(FLAG_ADDR), "contacts", GetParam().szList, columns);
    ASSERT_FALSE(problem) << problem->message;
    // For example "@email 1" must give a custom field copy named "Email 1" whose value "23" is the
    // copied field's id, and "#seq:+3" must give the value "3".
    EXPECT_EQ(ColumnsOf(columns), GetParam().columns);
}

INSTANTIATE_TEST_SUITE_P(Notation, AddNotatedColumnsTest, ::testing::ValuesIn(kNotationCases),
                         [](const auto& info) { return std::string(info.param.szName); });

// One refused --fields list, with the kind of problem it must report and how many columns are left
// in the list afterwards.
struct RefusedCase {
    const char* szName;
    const char* szList;
    // True only for names that are not fields of the kind; every other refusal is a problem of
    // notation.
    bool bUnknownField;
    // The columns added before the one refused; for unknown names every column, each unknown
    // one a column of nothing, since all of them are told at once.
    std::size_t nColumnsBefore;
};

void PrintTo(const RefusedCase& c, std::ostream* out) { *out << c.szName; }

// For example "First Name,#seq:1x" keeps the First Name column, so 1. "First Name,Shoe Size" keeps
// 2, because the unknown name is also added before all unknown names are reported together.
const RefusedCase kRefusedCases[] = {
    {"UnknownField", "First Name,Shoe Size", true, 2},
    {"UnknownCopiedField", "@Shoe Size", true, 1},
    {"SequenceWithoutNumber", "#seq:", false, 0},
    {"SequenceOfText", "First Name,#seq:1x", false, 1},
    {"SequenceBeyondALong", "#seq:2147483648", false, 0},
    {"HashWithoutSequence", "#100", false, 0},
    {"EmptyColumn", "First Name,,Last Name", false, 1},
    {"SameFieldTwice", "Last Name,First Name,last name", false, 2},
    {"UnclosedQuote", "\"=Room 4", false, 0},
};

class RefusedNotationTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedNotationTest, SaysWhatIsWrongAndKeepsWhatCameBefore)
{
    TColumnList columns;
    const auto problem = AddNotatedColumns(*FindConvKind(FLAG_ADDR), "contacts", GetParam().szList, columns);
    // The refusal must say something: the kind flag and a non-empty message are both checked, not
    // only that a problem came back.
    ASSERT_TRUE(problem);
    EXPECT_EQ(problem->bUnknownField, GetParam().bUnknownField) << problem->message;
    EXPECT_FALSE(problem->message.empty());
    // The list is not rolled back, so its count shows how far AddNotatedColumns got before it
    // stopped.
    EXPECT_EQ(columns.Count(), GetParam().nColumnsBefore);
}

INSTANTIATE_TEST_SUITE_P(Notation, RefusedNotationTest, ::testing::ValuesIn(kRefusedCases),
                         [](const auto& info) { return std::string(info.param.szName); });

}  // namespace
