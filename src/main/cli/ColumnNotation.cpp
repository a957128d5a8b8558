/*
 * Turns the --fields notation into column entries appended to a TColumnList. SplitColumnList cuts
 * the text into unquoted items, then AddNotatedColumns hands each item to a TNotationReader. The
 * reader picks the entry by the item's first characters: a skip column, a sequence, a fixed text,
 * a copy of a field, or the field itself. It remembers the field ids placed by plain name so that
 * a field given twice is refused. It collects unknown names instead of stopping at them, so all of
 * them come back in one problem after the last item.
 */
#include "main/cli/ColumnNotation.h"

#include "common/outlook/FieldEntry.h"
#include "main/cli/CliText.h"
#include "main/cli/ColumnList.h"
#include "main/engine/ConvKind.h"
#include "main/engine/FieldSuggestion.h"
#include "platform/OleTextConversion.h"
#include "platform/WinCompat.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <set>

namespace {

constexpr std::string_view kSequencePrefix = "#seq:";
constexpr std::string_view kBlanks = " \t";

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && EqualsIgnoringCase(text.substr(0, prefix.size()), prefix);
}

// Field positions run from 1 to GetFieldCount inclusive, and a position with no definition is
// passed over; the first name that matches, ignoring case, wins.
const CsvFieldEntry* FindFieldByName(const TConvKind& kind, std::string_view name)
{
    const int nCount = kind.GetFieldCount();
    for (int nPos = 1; nPos <= nCount; ++nPos) {
        const CsvFieldEntry* pRow = kind.GetFieldDef(static_cast<unsigned>(nPos));
        if (pRow != nullptr && EqualsIgnoringCase(pRow->szName, name))
            return pRow;
    }
    return nullptr;
}

// A custom column named szName writing value; null, value freed, when memory runs out (also
// for the value: then it is empty).
CsvFieldEntry* NewCustomColumn(const char* szName, int nType, VARIANT value)
{
    CsvFieldEntry* pEntry = value.vt != VT_EMPTY ? NewCustomFieldEntry() : nullptr;
    if (pEntry == nullptr) {
        VariantClear(&value);
        return nullptr;
    }
    CutText(pEntry->szName, sizeof pEntry->szName, szName);
    // The entry's own default value is cleared before value is assigned over it, so it is not
    // leaked; from here the entry owns value.
    VariantClear(&pEntry->vValue);
    pEntry->vValue = value;
    pEntry->nType = nType;
    return pEntry;
}

VARIANT NumberValue(LONG nValue)
{
    VARIANT value;
    VariantInit(&value);
    value.vt = VT_I4;
    value.lVal = nValue;
    return value;
}

// The UTF-8 text as the BSTR the wizard's dialog keeps a fixed text in; empty when memory
// runs out (vt VT_EMPTY).
VARIANT TextValue(std::string_view text)
{
    VARIANT value;
    VariantInit(&value);
    const platform::OleString wide = platform::OleFromNarrow(text, CP_UTF8);
    value.bstrVal = SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
    if (value.bstrVal != nullptr)
        value.vt = VT_BSTR;
    return value;
}

// Accepts one leading '+', which from_chars does not, and refuses an empty number, trailing
// characters and anything outside LONG: "+5" gives 5, while "+", "5x" and "3000000000" give none.
std::optional<LONG> SequenceStart(std::string_view text)
{
    long long nValue = 0;
    const char* const pEnd = text.data() + text.size();
    const char* const pBegin = !text.empty() && text[0] == '+' ? text.data() + 1 : text.data();
    const auto [pStop, error] = std::from_chars(pBegin, pEnd, nValue);
    if (pBegin == pEnd || error != std::errc() || pStop != pEnd || nValue < std::numeric_limits<LONG>::min()
        || nValue > std::numeric_limits<LONG>::max())
        return std::nullopt;
    return static_cast<LONG>(nValue);
}

class TNotationReader {
public:
    TNotationReader(const TConvKind& kind, const char* szKindName, TColumnList& columns)
        : m_kind(kind), m_szKindName(szKindName), m_columns(columns)
    {
    }

    // Checks run in order: empty, skip, sequence prefix (ahead of the general '#' test, so
    // "#SEQ:3" is a sequence), '#', '=', '@', and anything else is a plain field name. A returned
    // problem ends the list; none means the item was added or its unknown name was kept for the
    // end.
    std::optional<TColumnProblem> Add(std::string_view item)
    {
        if (item.empty())
            return Miswritten("--fields holds an empty column: write - for a column of nothing");
        if (item == "-" || EqualsIgnoringCase(item, "None"))
            return Added(NewSkipFieldEntry());
        if (StartsWithIgnoringCase(item, kSequencePrefix))
            return AddSequence(item);
        if (item[0] == '#')
            return Miswritten(Quoted(item) + " is no column: a sequence is written #seq:N");
        // The text after '=' is taken as it stands, without the trimming an @ name gets.
        if (item[0] == '=')
            return Added(NewCustomColumn(kCustomName, CUSTOM_KIND_TEXT, TextValue(item.substr(1))));
        if (item[0] == '@')
            return AddFieldCopy(Trimmed(item.substr(1)));
        return AddField(item);
    }

private:
    // As the wizard names an inserted column until the user renames it.
    static constexpr const char* kCustomName = "Custom Field";

    static std::optional<TColumnProblem> Miswritten(std::string message) { return TColumnProblem{false, message}; }

    // Every unknown name is told at the end, each with the field it probably means; the
    // columns after it are still read so that no second run is needed to find the next.
    std::optional<TColumnProblem> Unknown(std::string_view name)
    {
        const std::optional<std::string> meant = NearestFieldName(m_kind, name);
        m_unknown.push_back(Quoted(name) + (meant ? " (did you mean " + Quoted(*meant) + "?)" : ""));
        // A skip column stands in for the unknown name so the columns after it keep their
        // positions while reading goes on.
        return Added(NewSkipFieldEntry());
    }

public:
    std::optional<TColumnProblem> UnknownNames() const
    {
        if (m_unknown.empty())
            return std::nullopt;
        // The names are joined with commas; a single name takes "is not a field of", more take
        // "are not fields of".
        std::string list = m_unknown.front();
        for (std::size_t i = 1; i < m_unknown.size(); ++i)
            list += ", " + m_unknown[i];
        return TColumnProblem{true, list + (m_unknown.size() == 1 ? " is not a field of " : " are not fields of ")
                                        + m_szKindName + "; \"brindle fields " + m_szKindName + "\" lists them"};
    }

private:

    std::optional<TColumnProblem> Added(CsvFieldEntry* pEntry)
    {
        // A false return from m_columns.Add is reported as lack of memory, a miswritten-list
        // problem that stops the reading.
        if (m_columns.Add(pEntry))
            return std::nullopt;
        return Miswritten("not enough memory for the columns");
    }

    std::optional<TColumnProblem> AddSequence(std::string_view item)
    {
        // Only the part after "#seq:" is read: "#seq:10" starts at 10, and "#seq:" alone is
        // refused.
        const auto nStart = SequenceStart(item.substr(kSequencePrefix.size()));
        if (!nStart)
            return Miswritten(Quoted(item)
                              + ": a sequence starts from a whole number from -2147483648 to 2147483647, such as "
                                "#seq:1");
        return Added(NewCustomColumn(kCustomName, CUSTOM_KIND_SEQUENCE, NumberValue(*nStart)));
    }

    std::optional<TColumnProblem> AddFieldCopy(std::string_view name)
    {
        const CsvFieldEntry* pRow = FindFieldByName(m_kind, name);
        if (pRow == nullptr)
            return Unknown(name);
        // A copy is a custom column carrying the field's id as its number, under the field's name
        // as the kind spells it; it is not entered in m_placed, so it may repeat a field.
        return Added(NewCustomColumn(pRow->szName, CUSTOM_KIND_FIELD, NumberValue(pRow->nId)));
    }

    // A field placed twice would be written twice into one record on import; a second
    // column of the same field is what @NAME is for.
    std::optional<TColumnProblem> AddField(std::string_view name)
    {
        const CsvFieldEntry* pRow = FindFieldByName(m_kind, name);
        if (pRow == nullptr)
            return Unknown(name);
        // Only plain names enter m_placed, so "Email, @Email" is accepted while "Email, email" is
        // refused, both names finding the same row.
        if (!m_placed.insert(pRow->nId).second)
            return Miswritten("the field " + Quoted(pRow->szName) + " is given twice (@" + pRow->szName
                              + " writes it into another column)");
        return Added(CopyFieldEntry(pRow));
    }

    const TConvKind& m_kind;
    const char* m_szKindName;
    TColumnList& m_columns;
    // Ids of the fields placed by plain name.
    std::set<int> m_placed;
    // Quoted unknown names with their suggestions, in the order they were met.
    std::vector<std::string> m_unknown;
};

}  // namespace

// Each pass skips leading blanks and reads one item. A quoted item runs to its closing quote, with
// "" giving one quote, and may be followed only by blanks and then a comma or the end; an unquoted
// item runs to the next comma and is trimmed. For example, a , "b,""c" gives a and b,"c. An empty
// text gives one empty item, and a trailing comma adds an empty item.
std::optional<std::vector<std::string>> SplitColumnList(std::string_view text)
{
    std::vector<std::string> items;
    std::size_t nPos = 0;
    for (;;) {
        nPos = std::min(text.find_first_not_of(kBlanks, nPos), text.size());
        std::string item;
        if (nPos < text.size() && text[nPos] == '"') {
            bool bClosed = false;
            for (++nPos; nPos < text.size() && !bClosed; ++nPos) {
                if (text[nPos] != '"')
                    item += text[nPos];
                else if (nPos + 1 < text.size() && text[nPos + 1] == '"')
                    item += text[nPos++];
                else
                    bClosed = true;
            }
            nPos = std::min(text.find_first_not_of(kBlanks, nPos), text.size());
            if (!bClosed || (nPos < text.size() && text[nPos] != ','))
                return std::nullopt;
        } else {
            const std::size_t nComma = std::min(text.find(',', nPos), text.size());
            item = Trimmed(text.substr(nPos, nComma - nPos));
            nPos = nComma;
        }
        items.push_back(std::move(item));
        if (nPos >= text.size())
            return items;
        ++nPos;  // the comma
    }
}

std::optional<TColumnProblem> AddNotatedColumns(const TConvKind& kind, const char* szKindName, std::string_view text,
                                                TColumnList& columns)
{
    const auto items = SplitColumnList(text);
    if (!items)
        return TColumnProblem{false, "--fields has a double quote that does not close its column"};
    TNotationReader reader(kind, szKindName, columns);
    for (const std::string& item : *items) {
        // The first miswritten item ends the list with the columns before it kept; unknown names
        // are told only once every item has been read.
        if (auto problem = reader.Add(item))
            return problem;
    }
    return reader.UnknownNames();
}
