/*
 * Decides whether two records of one type are the same item, field by field, driven by table rows
 * that give each member's place, type and comparison rule. CommFieldsEqual applies each row's rule
 * to a pair of records. CommMakeMatchKey turns a single record into a byte string so that records
 * equal under every unconditional row get equal keys, which lets candidates be grouped before the
 * full comparison. Rows tied to a given-field bit are compared only when both records gave that
 * field, and they are left out of the key. Texts compare with ASCII case folded, and one rule also
 * skips CR and LF.
 */
#include "records/CommFieldMatch.h"

#include "records/CommFieldAccess.h"
#include "records/CommGivenFields.h"

#include <cstring>

namespace {

// Only CR and LF count; tabs and other white space compare as ordinary characters.
bool IsLineBreak(char c)
{
    return c == '\r' || c == '\n';
}

char UpperAscii(char c)
{
    // Folds ASCII letters only, so bytes above 0x7F, such as UTF-8 letters, must match exactly.
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool TextsEqualIgnoringCase(std::string_view text1, std::string_view text2)
{
    // Folding keeps each byte one byte, so texts of different lengths never match.
    if (text1.size() != text2.size())
        return false;
    for (std::size_t i = 0; i < text1.size(); ++i) {
        if (UpperAscii(text1[i]) != UpperAscii(text2[i]))
            return false;
    }
    return true;
}

struct Day {
    WORD wYear;
    WORD wMonth;
    WORD wDay;
};

// Keeps only the date, so two times on one day but at different hours compare equal under SameDay.
Day DayOf(const CommFieldRow& row, const void* pRec)
{
    const auto st = CommReadMember<SYSTEMTIME>(row, pRec);
    return {st.wYear, st.wMonth, st.wDay};
}

// Compares the member as its stored type. None, Text and SystemTime members have nothing to
// compare here and report equal, so SameValue on such a member never tells records apart.
bool SameValue(const CommFieldRow& row, const void* pRec1, const void* pRec2)
{
    switch (row.member) {
    case CommMemberType::Long:
        return CommReadMember<LONG>(row, pRec1) == CommReadMember<LONG>(row, pRec2);
    case CommMemberType::Byte:
        return CommReadMember<BYTE>(row, pRec1) == CommReadMember<BYTE>(row, pRec2);
    case CommMemberType::Date:
        return CommReadMember<DATE>(row, pRec1) == CommReadMember<DATE>(row, pRec2);
    case CommMemberType::TimeT:
        return CommReadMember<time_t>(row, pRec1) == CommReadMember<time_t>(row, pRec2);
    case CommMemberType::None:
    case CommMemberType::Text:
    case CommMemberType::SystemTime:
        break;
    }
    return true;
}

// Keys hold raw bytes, so values that compare equal must also have equal bytes; this is why the
// DATE case folds -0.0.
template <typename T>
void AppendBytes(std::string& key, const T& value)
{
    key.append(reinterpret_cast<const char*>(&value), sizeof value);
}

void AppendValueKey(const CommFieldRow& row, const void* pRec, std::string& key)
{
    switch (row.member) {
    case CommMemberType::Long:
        AppendBytes(key, CommReadMember<LONG>(row, pRec));
        break;
    case CommMemberType::Byte:
        AppendBytes(key, CommReadMember<BYTE>(row, pRec));
        break;
    case CommMemberType::Date: {
        // -0.0 equals 0.0 but has other bytes.
        const DATE date = CommReadMember<DATE>(row, pRec);
        AppendBytes(key, date == 0.0 ? 0.0 : date);
        break;
    }
    case CommMemberType::TimeT:
        AppendBytes(key, CommReadMember<time_t>(row, pRec));
        break;
    case CommMemberType::None:
    case CommMemberType::Text:
    case CommMemberType::SystemTime:
        break;
    }
}

// The walk of CompareText, on texts that need not be terminated.
bool TextsEqualIgnoringLineBreaks(std::string_view text1, std::string_view text2)
{
    // Walks both texts together, skipping CR and LF in each before comparing the next pair
    // case-folded, so "Ab\r\nc" matches "AB\nC". Leading and inner breaks are ignored but a
    // trailing one is not: "A\n" against "A" fails because one text still holds an unskipped break
    // when the other ends.
    std::size_t pos1 = 0;
    std::size_t pos2 = 0;
    // A position at the end reads as NUL, as in a terminated text.
    const auto at = [](std::string_view text, std::size_t pos) { return pos < text.size() ? text[pos] : '\0'; };
    while (pos1 < text1.size() && pos2 < text2.size()) {
        while (pos1 < text1.size() && IsLineBreak(text1[pos1]))
            ++pos1;
        while (pos2 < text2.size() && IsLineBreak(text2[pos2]))
            ++pos2;
        // A text that ran out while breaks were skipped reads as NUL, which matches only if the
        // other text has run out too.
        if (UpperAscii(at(text1, pos1)) != UpperAscii(at(text2, pos2)))
            return false;
        // Both texts ended together after their trailing breaks, so they are equal, as "A\n" and
        // "A\r\n" are.
        if (pos1 == text1.size() && pos2 == text2.size())
            return true;
        ++pos1;
        ++pos2;
    }
    // Reached when a text ends exactly at a pair boundary; the texts are equal only if both ended
    // there.
    return pos1 == text1.size() && pos2 == text2.size();
}

bool Given(const CommFieldRow& row, const void* pRec)
{
    CommGivenFields given = 0;
    // memcpy reads the bit set at its offset without needing the record's type or alignment.
    std::memcpy(&given, static_cast<const char*>(pRec) + row.nGivenOffset, sizeof given);
    return CommIsGiven(given, row.nGivenId);
}

bool SameMoment(const CommFieldRow& row, const void* pRec1, const void* pRec2)
{
    const auto st1 = CommReadMember<SYSTEMTIME>(row, pRec1);
    const auto st2 = CommReadMember<SYSTEMTIME>(row, pRec2);
    // Milliseconds and weekday are left out, so times that differ only in them are the same
    // moment.
    return st1.wYear == st2.wYear && st1.wMonth == st2.wMonth && st1.wDay == st2.wDay && st1.wHour == st2.wHour
           && st1.wMinute == st2.wMinute && st1.wSecond == st2.wSecond;
}

bool FieldEqual(const CommFieldRow& row, const void* pRec1, const void* pRec2)
{
    // A row with a given-field id counts only when both records gave the field; otherwise it
    // cannot set the records apart.
    if (row.nGivenId != 0 && (!Given(row, pRec1) || !Given(row, pRec2)))
        return true;
    switch (row.match) {
    case CommFieldMatch::None:
        return true;
    case CommFieldMatch::TextIgnoringLineBreaks:
        return TextsEqualIgnoringLineBreaks(CommMemberText(row, pRec1), CommMemberText(row, pRec2));
    case CommFieldMatch::TextIgnoringCase:
        return TextsEqualIgnoringCase(CommMemberText(row, pRec1), CommMemberText(row, pRec2));
    case CommFieldMatch::SameDay: {
        const Day day1 = DayOf(row, pRec1);
        const Day day2 = DayOf(row, pRec2);
        return day1.wYear == day2.wYear && day1.wMonth == day2.wMonth && day1.wDay == day2.wDay;
    }
    case CommFieldMatch::SameMoment:
        return SameMoment(row, pRec1, pRec2);
    case CommFieldMatch::SameValue:
        return SameValue(row, pRec1, pRec2);
    }
    // A match code not listed above compares equal.
    return true;
}

// Texts hold no NUL, so a NUL ends each text field unambiguously.
constexpr char kTextEnd = '\0';

// A row counted only where both records gave its field adds nothing to the key: records
// that differ in it may still be identical.
void AppendFieldKey(const CommFieldRow& row, const void* pRec, std::string& key)
{
    if (row.nGivenId != 0)
        return;
    switch (row.match) {
    case CommFieldMatch::None:
    case CommFieldMatch::SameMoment:
        break;
    case CommFieldMatch::TextIgnoringLineBreaks: {
        const std::string_view text = CommMemberText(row, pRec);
        for (const char c : text) {
            if (!IsLineBreak(c))
                key.push_back(UpperAscii(c));
        }
        key.push_back(kTextEnd);
        // Whether the text ends in line breaks is the one thing about them that counts.
        key.push_back(!text.empty() && IsLineBreak(text.back()) ? '1' : '0');
        break;
    }
    case CommFieldMatch::TextIgnoringCase:
        for (const char c : CommMemberText(row, pRec))
            key.push_back(UpperAscii(c));
        key.push_back(kTextEnd);
        break;
    case CommFieldMatch::SameDay: {
        const Day day = DayOf(row, pRec);
        // The same three fields DayOf compares, so records that pass SameDay share these bytes.
        AppendBytes(key, day.wYear);
        AppendBytes(key, day.wMonth);
        AppendBytes(key, day.wDay);
        break;
    }
    case CommFieldMatch::SameValue:
        AppendValueKey(row, pRec, key);
        break;
    }
}

}  // namespace

int CommCompareText(const char* szText1, const char* szText2)
{
    // A null text equals nothing, not even another null. The result is 0 for equal and 1 for
    // unequal, with no ordering.
    if (szText1 == nullptr || szText2 == nullptr)
        return 1;
    return TextsEqualIgnoringLineBreaks(szText1, szText2) ? 0 : 1;
}

bool CommFieldsEqual(std::span<const CommFieldRow* const> rows, const void* pRec1, const void* pRec2)
{
    // Null records or an empty row list count as unequal, although an empty list would otherwise
    // let every pair pass.
    if (pRec1 == nullptr || pRec2 == nullptr || rows.empty())
        return false;
    for (const CommFieldRow* row : rows) {
        if (!FieldEqual(*row, pRec1, pRec2))
            return false;
    }
    return true;
}

bool CommTextKeysEmpty(std::span<const CommFieldRow* const> rows, const void* pRec)
{
    bool bHasText = false;
    for (const CommFieldRow* row : rows) {
        if (row->member != CommMemberType::Text)
            continue;
        bHasText = true;
        if (!CommMemberText(*row, pRec).empty())
            return false;
    }
    // Looks only at Text rows: true when there is at least one and every one is empty. A row set
    // without text members gives false, so such records never count as blank.
    return bHasText;
}

void CommMakeMatchKey(std::span<const CommFieldRow* const> rows, const void* pRec, std::string& key)
{
    // The key is rebuilt from nothing, so a buffer reused across records carries nothing over.
    // Rows add in table order, and a record whose rows all carry given ids gets an empty key.
    key.clear();
    for (const CommFieldRow* row : rows)
        AppendFieldKey(*row, pRec, key);
}
