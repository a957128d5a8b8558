/*
 * Turns one CSV date value, with an optional time after it, into a date, a blank, a no-date marker
 * or a rejection. ReadCsvDate trims the text, cuts any time off at TimeStart and hands the day
 * part to AnyDayForm, which tries the fixed forms in turn and takes the first that reads the whole
 * text. Judged then sorts the numbers into no-date, a real date or nothing, and the time part goes
 * to ParseCsvTime after an ISO 8601 fraction and zone are split off. DayOrderShownBy and
 * CanonicalCsvDate reuse the same numeric reader and result.
 */
#include "common/outlook/CsvDateRead.h"

#include "common/misc/CxDateTime.h"
#include "common/outlook/CsvTextScan.h"

#include <array>
#include <cstdio>
#include <vector>

namespace {

using namespace csvscan;

// Outlook's "none" date, 1 January 4501, and anything later.
constexpr long long kFirstYearOfNoDate = 4501;
constexpr long long kMonthsInYear = 12;
// A month word names a month when it is the month's name or at least this many bytes of its
// beginning ("Dec", "déc.", "Sept").
constexpr std::size_t kShortestMonthWord = 3;

// Names and customary short forms in lower case, in the languages of the column titles the
// import knows, nominative and (Polish, Russian) genitive.
struct MonthName {
    int nMonth;
    std::string_view name;
};

// Rows may share a beginning, which MonthNamed settles by month: a prefix counts only when every
// row it starts names the same month.
constexpr MonthName kMonthNames[] = {
    // English
    {1, "january"}, {2, "february"}, {3, "march"}, {4, "april"}, {5, "may"}, {6, "june"},
    {7, "july"}, {8, "august"}, {9, "september"}, {10, "october"}, {11, "november"}, {12, "december"},
    // German
    {1, "januar"}, {1, "jänner"}, {2, "februar"}, {3, "märz"}, {3, "mrz"}, {5, "mai"}, {6, "juni"},
    {7, "juli"}, {10, "oktober"}, {12, "dezember"},
    // French
    {1, "janvier"}, {2, "février"}, {2, "fevrier"}, {3, "mars"}, {4, "avril"}, {6, "juin"},
    {7, "juillet"}, {8, "août"}, {8, "aout"}, {9, "septembre"}, {10, "octobre"}, {11, "novembre"},
    {12, "décembre"}, {12, "decembre"},
    // Spanish
    {1, "enero"}, {2, "febrero"}, {3, "marzo"}, {4, "abril"}, {5, "mayo"}, {6, "junio"}, {7, "julio"},
    {8, "agosto"}, {9, "septiembre"}, {9, "setiembre"}, {10, "octubre"}, {11, "noviembre"},
    {12, "diciembre"},
    // Italian
    {1, "gennaio"}, {2, "febbraio"}, {4, "aprile"}, {5, "maggio"}, {6, "giugno"}, {7, "luglio"},
    {9, "settembre"}, {10, "ottobre"}, {12, "dicembre"},
    // Dutch
    {1, "januari"}, {2, "februari"}, {3, "maart"}, {3, "mrt"}, {5, "mei"}, {8, "augustus"},
    // Portuguese
    {1, "janeiro"}, {2, "fevereiro"}, {3, "março"}, {5, "maio"}, {6, "junho"}, {7, "julho"},
    {9, "setembro"}, {10, "outubro"}, {11, "novembro"}, {12, "dezembro"},
    // Swedish
    {5, "maj"}, {8, "augusti"},
    // Polish
    {1, "styczeń"}, {1, "stycznia"}, {2, "luty"}, {2, "lutego"}, {3, "marzec"}, {3, "marca"},
    {4, "kwiecień"}, {4, "kwietnia"}, {5, "maja"}, {6, "czerwiec"}, {6, "czerwca"}, {7, "lipiec"},
    {7, "lipca"}, {8, "sierpień"}, {8, "sierpnia"}, {9, "wrzesień"}, {9, "września"},
    {10, "październik"}, {10, "października"}, {11, "listopad"}, {11, "listopada"},
    {12, "grudzień"}, {12, "grudnia"},
    // Russian
    {1, "январь"}, {1, "января"}, {2, "февраль"}, {2, "февраля"}, {3, "март"}, {3, "марта"},
    {4, "апрель"}, {4, "апреля"}, {5, "май"}, {5, "мая"}, {6, "июнь"}, {6, "июня"}, {7, "июль"},
    {7, "июля"}, {8, "август"}, {8, "августа"}, {9, "сентябрь"}, {9, "сентября"},
    {10, "октябрь"}, {10, "октября"}, {11, "ноябрь"}, {11, "ноября"}, {12, "декабрь"},
    {12, "декабря"},
};

// Words that stand between the parts of a written date ("14 de diciembre de 2016").
constexpr std::string_view kDateFillers[] = {"de", "del", "den", "der", "di", "of", "the"};

// The year-month-day marks of Japanese and Chinese (年 月 日) and Korean (년 월 일).
constexpr std::array<std::string_view, 3> kHanMarks = {"\xE5\xB9\xB4", "\xE6\x9C\x88", "\xE6\x97\xA5"};
constexpr std::array<std::string_view, 3> kHangulMarks = {"\xEB\x85\x84", "\xEC\x9B\x94", "\xEC\x9D\xBC"};

bool IsLeapYear(long long year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

long long DaysInMonth(long long year, long long month)
{
    constexpr std::array<long long, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[static_cast<std::size_t>(month - 1)];
}

// CxDateTime decides which years the program prints; the import takes no date the export
// would write as empty.
bool IsPrinted(long long year, long long month, long long day)
{
    SYSTEMTIME stDay{};
    stDay.wYear = static_cast<WORD>(year);
    stDay.wMonth = static_cast<WORD>(month);
    stDay.wDay = static_cast<WORD>(day);
    CxDateTime moment;
    moment.SetSystemTime(&stDay);
    char szText[CxDateTime::DATE_TEXT_SIZE];
    moment.FormatDate(szText, sizeof szText);
    return szText[0] != '\0';
}

long long FullYear(long long year, std::size_t nDigits)
{
    // 16 becomes 2016 and 75 becomes 1975; three or four digits are taken as written.
    constexpr long long kLastYearOfThisCentury = 29;
    if (nDigits > 2)
        return year;
    return year <= kLastYearOfThisCentury ? 2000 + year : 1900 + year;
}

struct DayParts {
    long long year = 0;
    long long month = 0;
    long long day = 0;
};

TCsvDateRead Judged(const DayParts& parts)
{
    TCsvDateRead read;
    // A zero anywhere or a year of 4501 or later is an exporter's empty date: 0000-00-00 gives 0,
    // 0, 0, and 1/0/00 read month first gives day 0.
    if (parts.year == 0 || parts.month == 0 || parts.day == 0 || parts.year >= kFirstYearOfNoDate) {
        read.nKind = TCsvDateKind::NoDate;
        return read;
    }
    // A month above 12 or a day past the month's end, such as 29/02/2015 read day first, leaves
    // the default NotADate; months are tested first so DaysInMonth never indexes past December.
    if (parts.month > kMonthsInYear || parts.day > DaysInMonth(parts.year, parts.month)
        || !IsPrinted(parts.year, parts.month, parts.day))
        return read;
    read.nKind = TCsvDateKind::Date;
    read.day = {static_cast<WORD>(parts.year), static_cast<WORD>(parts.month), static_cast<WORD>(parts.day)};
    return read;
}

// A number of one to four digits; nDigits tells a two-digit year from a four-digit one.
std::optional<long long> TakeCount(std::string_view& text, std::size_t& nDigits)
{
    const std::size_t nBefore = text.size();
    const auto value = TakeNumber(text, 1, 4);
    // The length comes from the digits consumed, so 0016 counts as four digits and is not widened
    // by FullYear.
    nDigits = nBefore - text.size();
    return value;
}

// Y-M-D with '-', '/' or '.' between (ISO 8601 and its relatives): the year has four digits.
std::optional<DayParts> YearFirst(std::string_view text)
{
    DayParts parts;
    const auto year = TakeNumber(text, 4, 4);
    if (!year || text.empty())
        return std::nullopt;
    // The first mark fixes the one that must follow the month: 2016-12/14 fails.
    const char chSeparator = text.front();
    if (chSeparator != '-' && chSeparator != '/' && chSeparator != '.')
        return std::nullopt;
    text.remove_prefix(1);
    const auto month = TakeNumber(text, 1, 2);
    if (!month || !TakeChar(text, chSeparator))
        return std::nullopt;
    const auto day = TakeNumber(text, 1, 2);
    if (!day || !text.empty())
        return std::nullopt;
    return DayParts{*year, *month, *day};
}

// 2016年12月14日 or 2016년 12월 14일.
std::optional<DayParts> YearMonthDayMarked(std::string_view text, const std::array<std::string_view, 3>& marks)
{
    std::array<long long, 3> numbers{};
    for (std::size_t i = 0; i < marks.size(); ++i) {
        text = Trimmed(text);
        // The year needs four digits, month and day one or two; blanks may stand around each
        // number and mark, so 2016 年 12 月 14 日 also reads.
        const auto number = i == 0 ? TakeNumber(text, 4, 4) : TakeNumber(text, 1, 2);
        text = Trimmed(text);
        if (!number || !TakePrefix(text, marks[i]))
            return std::nullopt;
        numbers[i] = *number;
    }
    if (!Trimmed(text).empty())
        return std::nullopt;
    return DayParts{numbers[0], numbers[1], numbers[2]};
}

// A/B/Y, A.B.Y or A-B-Y with the same mark twice: dots are always day first.
struct NumericDate {
    long long first = 0;
    long long second = 0;
    long long year = 0;
    char chSeparator = 0;
};

std::optional<NumericDate> Numeric(std::string_view text)
{
    NumericDate date;
    const auto first = TakeNumber(text, 1, 2);
    if (!first || text.empty())
        return std::nullopt;
    date.chSeparator = text.front();
    if (date.chSeparator != '/' && date.chSeparator != '.' && date.chSeparator != '-')
        return std::nullopt;
    text.remove_prefix(1);
    const auto second = TakeNumber(text, 1, 2);
    if (!second || !TakeChar(text, date.chSeparator))
        return std::nullopt;
    std::size_t nYearDigits = 0;
    const auto year = TakeCount(text, nYearDigits);
    // The year must have two or four digits: 1/2/016 and 1/2/5 are rejected.
    if (!year || (nYearDigits != 2 && nYearDigits != 4) || !text.empty())
        return std::nullopt;
    date.first = *first;
    date.second = *second;
    date.year = FullYear(*year, nYearDigits);
    return date;
}

// The month a word names, 0 for none or for a word that could name two months.
int MonthNamed(std::string_view word)
{
    // A trailing dot as in déc. is dropped first. The length test counts bytes, so a two-letter
    // Cyrillic word passes it; such a word often begins two months, as ма begins март and май, and
    // then gives 0.
    if (!word.empty() && word.back() == '.')
        word.remove_suffix(1);
    if (word.size() < kShortestMonthWord)
        return 0;
    const std::string lower = LowerLatinText(word);
    int nMonth = 0;
    for (const MonthName& row : kMonthNames) {
        const bool bNames = row.name == lower || (lower.size() >= kShortestMonthWord && row.name.starts_with(lower));
        if (!bNames)
            continue;
        if (nMonth != 0 && nMonth != row.nMonth)
            return 0;
        nMonth = row.nMonth;
    }
    return nMonth;
}

bool IsFiller(std::string_view word)
{
    const std::string lower = LowerLatinText(word);
    for (const std::string_view filler : kDateFillers) {
        if (lower == filler)
            return true;
    }
    return false;
}

// "14 Dec 2016", "14. Dezember 2016", "Dec 14, 2016", "14-Dec-16", "14 de diciembre de 2016":
// one month word and two numbers, the year the one of four digits, else the last.
std::optional<DayParts> MonthWritten(std::string_view text)
{
    int nMonth = 0;
    struct Number {
        long long value;
        std::size_t nDigits;
    };
    std::vector<Number> numbers;
    while (!text.empty()) {
        const char c = text.front();
        if (c == ' ' || c == '\t' || c == ',' || c == '-' || c == '/' || c == '.') {
            // Blanks, commas, dashes, slashes and dots only separate parts and are skipped.
            text.remove_prefix(1);
            continue;
        }
        if (IsDigit(c)) {
            std::size_t nDigits = 0;
            const auto value = TakeCount(text, nDigits);
            // A number must end at a separator or at the text's end, so 14th or 2016x rejects the
            // whole value.
            if (!value || (!text.empty() && !IsBlank(text.front()) && text.front() != ','
                           && text.front() != '-' && text.front() != '/' && text.front() != '.'))
                return std::nullopt;
            numbers.push_back({*value, nDigits});
            continue;
        }
        std::size_t nWord = 0;
        // A word ends at a blank, comma, dash, slash or digit but not at a dot, so déc. keeps its
        // dot for MonthNamed.
        while (nWord < text.size() && !IsBlank(text[nWord]) && text[nWord] != ',' && text[nWord] != '-'
               && text[nWord] != '/' && !IsDigit(text[nWord]))
            ++nWord;
        const std::string_view word = text.substr(0, nWord);
        text.remove_prefix(nWord);
        if (IsFiller(word))
            continue;
        const int nNamed = MonthNamed(word);
        // A word that is neither a filler nor a month, or a second month word, rejects the value.
        if (nNamed == 0 || nMonth != 0)
            return std::nullopt;
        nMonth = nNamed;
    }
    if (nMonth == 0 || numbers.size() != 2)
        return std::nullopt;
    // Dec 14, 2016 gives the numbers 14 and 2016; the first is not four digits, so the year is the
    // second. 2016 Dec 14 puts the four-digit year first, and 14-Dec-16 takes 16 as the year, read
    // as 2016.
    const bool bYearFirst = numbers[0].nDigits == 4 && numbers[1].nDigits <= 2;
    const Number& year = bYearFirst ? numbers[0] : numbers[1];
    const Number& day = bYearFirst ? numbers[1] : numbers[0];
    if ((year.nDigits != 2 && year.nDigits != 4) || day.nDigits > 2)
        return std::nullopt;
    return DayParts{FullYear(year.value, year.nDigits), nMonth, day.value};
}

// Where a time written after the date begins: at the digits before the first ':', after a
// blank or the 'T' of ISO 8601.
std::size_t TimeStart(std::string_view text)
{
    // In 2016-12-14T10:30 the colon ends the hour and the start goes back over 10; without a colon
    // the whole text is the date.
    const std::size_t nColon = text.find(':');
    if (nColon == std::string_view::npos)
        return text.size();
    std::size_t nStart = nColon;
    while (nStart > 0 && IsDigit(text[nStart - 1]))
        --nStart;
    return nStart;
}

// ISO 8601 writes fractions of a second and a zone after the time; the program keeps times
// to the second, so the fraction is dropped, and the zone is read for the caller.
struct TIsoTimeParts {
    std::string_view time;
    std::string_view zone;
};

TIsoTimeParts SplitIsoTime(std::string_view text)
{
    // The time ends at the first dot, comma, zone letter or sign, and the zone starts at the first
    // zone letter or sign from there: 10:30:00.123+02:00 gives 10:30:00 and +02:00, and whatever
    // lies between is dropped.
    const std::size_t nEnd = text.find_first_of(".,Zz+-");
    if (nEnd == std::string_view::npos)
        return {text, {}};
    const std::size_t nZone = text.find_first_of("Zz+-", nEnd);
    return {text.substr(0, nEnd), nZone == std::string_view::npos ? std::string_view() : text.substr(nZone)};
}

constexpr int kLargestOffsetMinutes = 14 * 60;

// "Z", or a sign with hours and minutes as HH, HHMM or HH:MM; nothing for any other text.
std::optional<int> UtcOffsetMinutes(std::string_view zone)
{
    zone = Trimmed(zone);
    if (zone == "Z" || zone == "z")
        return 0;
    if (zone.size() < 3 || (zone[0] != '+' && zone[0] != '-'))
        return std::nullopt;
    std::string digits;
    // One ':' is accepted, right after the two hour digits: +05:30 and +0530 both give 330, +05
    // gives 300, and +14:30 is over the 14-hour limit.
    for (std::size_t i = 1; i < zone.size(); ++i) {
        if (IsDigit(zone[i]))
            digits += zone[i];
        else if (zone[i] != ':' || i != 3)
            return std::nullopt;
    }
    if (digits.size() != 2 && digits.size() != 4)
        return std::nullopt;
    const int nHours = (digits[0] - '0') * 10 + (digits[1] - '0');
    const int nMinutes = digits.size() == 4 ? (digits[2] - '0') * 10 + (digits[3] - '0') : 0;
    const int nOffset = nHours * 60 + nMinutes;
    if (nMinutes >= 60 || nOffset > kLargestOffsetMinutes)
        return std::nullopt;
    return zone[0] == '-' ? -nOffset : nOffset;
}

std::optional<DayParts> AnyDayForm(std::string_view text, TDayOrder order)
{
    // The first form that reads the whole text wins; YearFirst needs four leading digits where
    // Numeric allows at most two, so the two never take the same text.
    if (auto parts = YearFirst(text))
        return parts;
    if (auto parts = YearMonthDayMarked(text, kHanMarks))
        return parts;
    if (auto parts = YearMonthDayMarked(text, kHangulMarks))
        return parts;
    if (const auto date = Numeric(text)) {
        // Dots mean day first whatever order the caller gives: 04.05.2016 is 4 May, while
        // 04/05/2016 read MonthFirst is April 5.
        const bool bDayFirst = date->chSeparator == '.' || order == TDayOrder::DayFirst;
        return bDayFirst ? DayParts{date->year, date->second, date->first}
                         : DayParts{date->year, date->first, date->second};
    }
    return MonthWritten(text);
}

}  // namespace

TCsvDateRead ReadCsvDate(std::string_view text, TDayOrder order)
{
    text = Trimmed(text);
    TCsvDateRead read;
    if (text.empty()) {
        read.nKind = TCsvDateKind::Blank;
        return read;
    }
    const std::size_t nTime = TimeStart(text);
    std::string_view dayText = Trimmed(text.substr(0, nTime));
    // A T right before the time marks ISO 8601 and is cut from the day part, so 2016-12-14T10:30
    // reads its day as 2016-12-14.
    const bool bIsoTime = nTime < text.size() && !dayText.empty() && (dayText.back() == 'T' || dayText.back() == 't');
    if (bIsoTime)
        dayText.remove_suffix(1);
    const auto parts = AnyDayForm(dayText, order);
    if (!parts)
        return read;
    read = Judged(*parts);
    if (nTime == text.size())
        return read;
    std::string_view timeText = text.substr(nTime);
    std::optional<int> nOffset;
    // A four-digit-year date also counts as ISO 8601 when a blank stands for the T, so 2016-12-14
    // 10:30:00Z keeps its zone.
    if (bIsoTime || YearFirst(dayText)) {
        const TIsoTimeParts parts = SplitIsoTime(timeText);
        timeText = parts.time;
        if (!parts.zone.empty()) {
            nOffset = UtcOffsetMinutes(parts.zone);
            // A zone that is present but unreadable makes the whole value NotADate instead of
            // dropping the offset.
            if (!nOffset) {
                read.nKind = TCsvDateKind::NotADate;
                return read;
            }
        }
    }
    // A time that fails to read turns any kind into NotADate; one that reads is kept only on a
    // Date, so 0000-00-00 00:00 stays NoDate with no time.
    const auto time = ParseCsvTime(timeText);
    if (!time || read.nKind == TCsvDateKind::NotADate) {
        read.nKind = TCsvDateKind::NotADate;
        return read;
    }
    if (read.nKind == TCsvDateKind::Date) {
        read.time = time;
        read.nUtcOffsetMinutes = nOffset;
    }
    return read;
}

std::optional<TDayOrder> DayOrderShownBy(std::string_view text)
{
    // Only the day part before any time is looked at, read by the same numeric reader ReadCsvDate
    // uses.
    const std::string_view dayText = Trimmed(Trimmed(text).substr(0, TimeStart(Trimmed(text))));
    const auto date = Numeric(dayText);
    if (!date)
        return std::nullopt;
    // 25/12/2016 shows day first and 12/25/2016 month first; 04/05/2016 and 13/14/2016 show
    // nothing.
    if (date->first > kMonthsInYear && date->second <= kMonthsInYear)
        return TDayOrder::DayFirst;
    if (date->second > kMonthsInYear && date->first <= kMonthsInYear)
        return TDayOrder::MonthFirst;
    return std::nullopt;
}

std::string CanonicalCsvDate(const TCsvDateRead& read)
{
    char szText[32];
    const int nLength = std::snprintf(szText, sizeof szText, "%02d/%02d/%04d", read.day.wMonth, read.day.wDay,
                                      read.day.wYear);
    std::string text(szText, static_cast<std::size_t>(nLength));
    // For 2016-12-14T10:30 the whole text comes out as 12/14/2016 10:30:00.
    if (read.time) {
        std::snprintf(szText, sizeof szText, " %02d:%02d:%02d", read.time->wHour, read.time->wMinute,
                      read.time->wSecond);
        text += szText;
    }
    return text;
}
