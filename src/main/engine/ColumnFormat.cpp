/*
 * Turns a field's stored text into the form a preset column asks for. Dates in the program's
 * month/day/year form are split and rejoined year first, or returned one part at a time. HH:MM:SS
 * times become 12-hour times, 1 and 0 become True and False, a sensitivity code becomes a private
 * flag, and comma-separated categories are rejoined with " ::: ". FormatColumnText dispatches on
 * the format, and each helper returns the input unchanged when it lacks the expected form, except
 * the date parts, which return empty.
 */
#include "main/engine/ColumnFormat.h"

#include <charconv>
#include <optional>

namespace {

struct TDateParts {
    int nYear = 0;
    int nMonth = 0;
    int nDay = 0;
    std::string_view time;  // what follows the date after a space, if anything
};

// Accepts only a non-empty text that is entirely an int as from_chars reads it. For example, "12"
// gives 12, while "1a" and "" give nothing.
std::optional<int> Number(std::string_view text)
{
    int nValue = 0;
    const auto [pEnd, error] = std::from_chars(text.data(), text.data() + text.size(), nValue);
    if (text.empty() || error != std::errc() || pEnd != text.data() + text.size())
        return std::nullopt;
    return nValue;
}

// The program's own date text: MM/DD/YYYY, a time after a space allowed.
std::optional<TDateParts> DateParts(std::string_view text)
{
    // Without a space, nSpace is npos and substr takes the whole text as the date.
    const std::size_t nSpace = text.find(' ');
    const std::string_view date = text.substr(0, nSpace);
    const std::size_t nFirst = date.find('/');
    // Both slashes are required; a missing first slash carries npos on to the test below.
    const std::size_t nSecond = nFirst == std::string_view::npos ? nFirst : date.find('/', nFirst + 1);
    if (nSecond == std::string_view::npos)
        return std::nullopt;
    const auto nMonth = Number(date.substr(0, nFirst));
    const auto nDay = Number(date.substr(nFirst + 1, nSecond - nFirst - 1));
    const auto nYear = Number(date.substr(nSecond + 1));
    if (!nMonth || !nDay || !nYear)
        return std::nullopt;
    // The initializers follow the struct's member order, year first, although the text gives the
    // month first.
    TDateParts parts{*nYear, *nMonth, *nDay, {}};
    if (nSpace != std::string_view::npos)
        parts.time = text.substr(nSpace + 1);
    return parts;
}

// Pads single digits only: 7 gives "07", and 12 gives "12".
std::string TwoDigits(int nValue) { return (nValue < 10 ? "0" : "") + std::to_string(nValue); }

std::string IsoDate(std::string_view text)
{
    const auto parts = DateParts(text);
    if (!parts)
        return std::string(text);
    // A month 3 and day 7 become "03" and "07", the year is written as read without padding, and
    // any time follows after one space, unchanged.
    std::string iso = std::to_string(parts->nYear) + '-' + TwoDigits(parts->nMonth) + '-' + TwoDigits(parts->nDay);
    if (!parts->time.empty())
        iso += ' ' + std::string(parts->time);
    return iso;
}

// pPart picks which member of the parsed date to write, so one function serves Year, Month and
// Day. A text that does not parse gives an empty string.
std::string DatePart(std::string_view text, int TDateParts::*pPart)
{
    const auto parts = DateParts(text);
    return parts ? std::to_string((*parts).*pPart) : std::string();
}

// HH:MM:SS as "2:30 PM"; the seconds only when there are some.
std::string TwelveHourTime(std::string_view text)
{
    // Only the exact eight-character HH:MM:SS shape is converted; anything else, such as "9:30",
    // passes through.
    if (text.size() != 8 || text[2] != ':' || text[5] != ':')
        return std::string(text);
    const auto nHour = Number(text.substr(0, 2));
    const auto nMinute = Number(text.substr(3, 2));
    const auto nSecond = Number(text.substr(6, 2));
    if (!nHour || !nMinute || !nSecond || *nHour > 23)
        return std::string(text);
    // Hours 0 and 12 both show as 12: "00:15:00" gives "12:15 AM", "14:30:00" gives "2:30 PM", and
    // "14:30:05" gives "2:30:05 PM".
    const int nTwelve = *nHour % 12 == 0 ? 12 : *nHour % 12;
    std::string time = std::to_string(nTwelve) + ':' + TwoDigits(*nMinute);
    if (*nSecond != 0)
        time += ':' + TwoDigits(*nSecond);
    return time + (*nHour < 12 ? " AM" : " PM");
}

std::string TrueFalse(std::string_view text)
{
    if (text == "1")
        return "True";
    if (text == "0")
        return "False";
    return std::string(text);
}

// Outlook's olPrivate; personal and confidential items are no private appointments to a
// calendar that knows only public and private.
constexpr std::string_view kPrivateSensitivity = "2";

std::string PrivateFlag(std::string_view text)
{
    // An empty sensitivity stays empty rather than becoming False.
    if (text.empty())
        return {};
    return text == kPrivateSensitivity ? "True" : "False";
}

std::string_view Trimmed(std::string_view text)
{
    const std::size_t nFirst = text.find_first_not_of(' ');
    if (nFirst == std::string_view::npos)
        return {};
    // Only spaces are trimmed. A text of spaces alone gives an empty view.
    return text.substr(nFirst, text.find_last_not_of(' ') - nFirst + 1);
}

// Outlook lists categories separated by commas; address books join groups with " ::: ".
std::string GroupList(std::string_view text)
{
    std::string groups;
    while (!text.empty()) {
        const std::size_t nComma = text.find(',');
        const std::string_view group = Trimmed(text.substr(0, nComma));
        if (!group.empty())
            groups += (groups.empty() ? "" : " ::: ") + std::string(group);
        // The loop ends once no comma remains. For example, "Work, ,Home" gives "Work ::: Home",
        // with the blank entry dropped and no leading separator.
        text = nComma == std::string_view::npos ? std::string_view() : text.substr(nComma + 1);
    }
    return groups;
}

}  // namespace

std::string FormatColumnText(TColumnFormat nFormat, std::string_view fieldText)
{
    switch (nFormat) {
    case TColumnFormat::AsField:
        break;
    case TColumnFormat::IsoDate:
        return IsoDate(fieldText);
    case TColumnFormat::Year:
        return DatePart(fieldText, &TDateParts::nYear);
    case TColumnFormat::Month:
        return DatePart(fieldText, &TDateParts::nMonth);
    case TColumnFormat::Day:
        return DatePart(fieldText, &TDateParts::nDay);
    case TColumnFormat::Time12Hour:
        return TwelveHourTime(fieldText);
    case TColumnFormat::TrueFalse:
        return TrueFalse(fieldText);
    case TColumnFormat::PrivateFlag:
        return PrivateFlag(fieldText);
    case TColumnFormat::GroupList:
        return GroupList(fieldText);
    }
    // AsField reaches this line and returns the text unchanged, as does any value outside the
    // listed cases.
    return std::string(fieldText);
}
