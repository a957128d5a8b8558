/*
 * Converts between clock times in named zones and seconds since 1970 UTC on Windows. UTC and its
 * three aliases are handled by date arithmetic alone. Every other zone goes through ICU's calendar
 * functions, which are looked up once in icu.dll and cached for the process, so on a system
 * lacking the library or any of the six functions only the UTC names are known. ZoneTimeToUtc
 * first asks IsKnownTimeZone, which also refuses names that are not printable ASCII or are longer
 * than 128 characters. Local clock times come from the C runtime, not from ICU.
 */
#include "platform/TimeZones.h"

#include <windows.h>

#include <ctime>
#include <string>

namespace platform {
namespace {

// The C interface of the ICU that Windows 10 (1903 and later) carries as icu.dll.
using UErrorCode = int;
using UCalendar = void;
using UDate = double;
constexpr int kGregorian = 1;
// Longer names are refused before they reach ICU; the canonical-name buffer holds this many
// characters plus a terminator.
constexpr std::size_t kLongestZoneName = 128;

using UcalOpen = UCalendar* (*)(const wchar_t*, int, const char*, int, UErrorCode*);
using UcalClose = void (*)(UCalendar*);
using UcalSetMillis = void (*)(UCalendar*, UDate, UErrorCode*);
using UcalSetDateTime = void (*)(UCalendar*, int, int, int, int, int, int, UErrorCode*);
using UcalGetMillis = UDate (*)(const UCalendar*, UErrorCode*);
using UcalCanonicalId = int (*)(const wchar_t*, int, wchar_t*, int, signed char*, UErrorCode*);

// The resolved ICU entry points. bLoaded is true only when all six were found, and callers check
// it before calling any of them.
struct Icu {
    UcalOpen open = nullptr;
    UcalClose close = nullptr;
    UcalSetMillis setMillis = nullptr;
    UcalSetDateTime setDateTime = nullptr;
    UcalGetMillis getMillis = nullptr;
    UcalCanonicalId canonicalId = nullptr;
    bool bLoaded = false;
};

template <class T>
T Function(HMODULE hModule, const char* szName)
{
    // Casting through void* turns the FARPROC into the wanted function pointer type; a missing
    // export gives nullptr.
    return reinterpret_cast<T>(reinterpret_cast<void*>(GetProcAddress(hModule, szName)));
}

const Icu& LoadedIcu()
{
    // As a function-local static it is built once, thread-safely, on first use; no FreeLibrary
    // follows, so the pointers stay valid for the whole process.
    static const Icu icu = [] {
        Icu loaded;
        const HMODULE hModule = LoadLibraryW(L"icu.dll");
        if (hModule == nullptr)
            return loaded;
        loaded.open = Function<UcalOpen>(hModule, "ucal_open");
        loaded.close = Function<UcalClose>(hModule, "ucal_close");
        loaded.setMillis = Function<UcalSetMillis>(hModule, "ucal_setMillis");
        loaded.setDateTime = Function<UcalSetDateTime>(hModule, "ucal_setDateTime");
        loaded.getMillis = Function<UcalGetMillis>(hModule, "ucal_getMillis");
        loaded.canonicalId = Function<UcalCanonicalId>(hModule, "ucal_getCanonicalTimeZoneID");
        loaded.bLoaded = loaded.open && loaded.close && loaded.setMillis && loaded.setDateTime && loaded.getMillis
                         && loaded.canonicalId;
        return loaded;
    }();
    return icu;
}

// Widening byte by byte is enough only because IsAsciiName has already limited names to printable
// ASCII.
std::wstring WideName(std::string_view zone) { return std::wstring(zone.begin(), zone.end()); }

bool IsAsciiName(std::string_view zone)
{
    if (zone.empty() || zone.size() > kLongestZoneName)
        return false;
    for (const char ch : zone) {
        // Only printable ASCII without the space (0x21-0x7E) passes: "Europe/Berlin" does, while a
        // name with a space or any byte above 0x7E does not.
        if (static_cast<unsigned char>(ch) < 0x21 || static_cast<unsigned char>(ch) > 0x7e)
            return false;
    }
    return true;
}

// These names need no ICU, so they are known even where icu.dll is missing.
bool IsUtc(std::string_view zone) { return zone == "UTC" || zone == "Etc/UTC" || zone == "GMT" || zone == "Etc/GMT"; }

// Days from 1970-01-01 to a proleptic Gregorian date, with years counted from March so the leap
// day falls last. For 2000-03-01: era 5, yearOfEra 0, dayOfYear 0, dayOfEra 0, and 5*146097 -
// 719468 = 11017.
constexpr std::int64_t DaysFromCivil(std::int64_t year, unsigned month, unsigned day)
{
    // January and February count as the last two months of the previous year.
    year -= month <= 2;
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const auto yearOfEra = static_cast<unsigned>(year - era * 400);
    const unsigned dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + static_cast<std::int64_t>(dayOfEra) - 719468;
}

}  // namespace

bool IsKnownTimeZone(std::string_view zone)
{
    if (!IsAsciiName(zone))
        return false;
    if (IsUtc(zone))
        return true;
    const Icu& icu = LoadedIcu();
    if (!icu.bLoaded)
        return false;
    const std::wstring name = WideName(zone);
    wchar_t szCanonical[kLongestZoneName + 1] = {};
    signed char bSystem = 0;
    UErrorCode status = 0;
    // The array keeps one character beyond the size passed, for a terminator. The canonical id
    // itself goes unused: only the status and bSystem matter.
    icu.canonicalId(name.c_str(), static_cast<int>(name.size()), szCanonical, static_cast<int>(kLongestZoneName),
                    &bSystem, &status);
    // ICU errors are positive and warnings negative, so a status of zero or below is success.
    // bSystem is non-zero only for a zone ICU's own data defines.
    return status <= 0 && bSystem != 0;
}

std::optional<std::int64_t> ZoneTimeToUtc(std::string_view zone, const WallTime& wall)
{
    if (!IsKnownTimeZone(zone))
        return std::nullopt;
    if (IsUtc(zone))
        return DaysFromCivil(wall.nYear, static_cast<unsigned>(wall.nMonth), static_cast<unsigned>(wall.nDay)) * 86400
               + wall.nHour * 3600 + wall.nMinute * 60 + wall.nSecond;
    const Icu& icu = LoadedIcu();
    const std::wstring name = WideName(zone);
    UErrorCode status = 0;
    UCalendar* pCalendar = icu.open(name.c_str(), static_cast<int>(name.size()), "", kGregorian, &status);
    if (pCalendar == nullptr || status > 0)
        return std::nullopt;
    // Setting the epoch first zeroes the milliseconds, which setDateTime leaves as they were.
    icu.setMillis(pCalendar, 0.0, &status);
    // ICU counts months from 0 and WallTime from 1.
    icu.setDateTime(pCalendar, wall.nYear, wall.nMonth - 1, wall.nDay, wall.nHour, wall.nMinute, wall.nSecond, &status);
    const UDate milliseconds = icu.getMillis(pCalendar, &status);
    // The calendar is closed before the status check, so a failing call does not keep it open.
    icu.close(pCalendar);
    if (status > 0)
        return std::nullopt;
    // ICU gives milliseconds as a double; dividing by 1000 keeps whole seconds.
    return static_cast<std::int64_t>(milliseconds / 1000.0);
}

std::optional<WallTime> LocalWallTime(std::int64_t nUtcSeconds)
{
    const auto moment = static_cast<__time64_t>(nUtcSeconds);
    std::tm parts{};
    // Uses the machine's current zone rules and fails for moments outside the runtime's range,
    // which gives nothing.
    if (_localtime64_s(&parts, &moment) != 0)
        return std::nullopt;
    // std::tm counts years from 1900 and months from 0.
    return WallTime{parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec};
}

// Windows names its zones its own way ("W. Europe Standard Time"); a file that names none
// is read as local time, which is what its times are.
std::string LocalTimeZoneName() { return {}; }

}  // namespace platform
