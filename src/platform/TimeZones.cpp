/*
 * Maps zone names to tzdata files and converts between a zone's wall time and UTC seconds through
 * the C library. A name is accepted only when it has a zone name's shape and its file under TZDIR,
 * or /usr/share/zoneinfo, begins with the TZif magic. ZoneTimeToUtc points TZ at that file for a
 * single mktime call under a mutex and then restores TZ. LocalWallTime takes the same mutex, so it
 * never converts while another zone is in effect. LocalTimeZoneName tries TZ, then the
 * /etc/localtime link, then /etc/timezone.
 */
#include "platform/TimeZones.h"

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <mutex>
#include <unistd.h>

namespace platform {
namespace {

constexpr std::size_t kLongestZoneName = 128;

std::string ZoneFolder()
{
    const char* szFolder = std::getenv("TZDIR");
    return szFolder != nullptr && *szFolder != '\0' ? szFolder : "/usr/share/zoneinfo";
}

// Names come from files: only the letters of zone names pass, and no step out of the folder.
bool IsZoneNameShape(std::string_view zone)
{
    // A leading '/' or any ".." could reach a file outside the zone folder, so such names are
    // turned down before they are ever opened.
    if (zone.empty() || zone.size() > kLongestZoneName || zone.front() == '/' || zone.find("..") != zone.npos)
        return false;
    for (const char ch : zone) {
        const bool bLetter = (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9');
        if (!bLetter && ch != '/' && ch != '_' && ch != '+' && ch != '-')
            return false;
    }
    return true;
}

std::string ZoneFile(std::string_view zone) { return ZoneFolder() + "/" + std::string(zone); }

// The C library reads zones only through TZ; it is switched for one call at a time.
std::mutex g_zoneSwitch;

class TZSwitch {
public:
    explicit TZSwitch(const std::string& value)
    {
        if (const char* szOld = std::getenv("TZ"))
            m_old = szOld;
        setenv("TZ", value.c_str(), 1);
        tzset();
    }
    ~TZSwitch()
    {
        if (m_old)
            setenv("TZ", m_old->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    TZSwitch(const TZSwitch&) = delete;
    TZSwitch& operator=(const TZSwitch&) = delete;

private:
    std::optional<std::string> m_old;
};

// The part of a path after the zone folder, as /etc/localtime links name the zone.
std::string ZoneOfPath(std::string_view path)
{
    constexpr std::string_view kMarker = "zoneinfo/";
    // The last "zoneinfo/" is used, so "/usr/share/zoneinfo/Europe/Berlin" gives "Europe/Berlin",
    // and a path without it gives an empty name.
    const std::size_t nAt = path.rfind(kMarker);
    return nAt == path.npos ? std::string() : std::string(path.substr(nAt + kMarker.size()));
}

}  // namespace

bool IsKnownTimeZone(std::string_view zone)
{
    if (!IsZoneNameShape(zone))
        return false;
    std::ifstream file(ZoneFile(zone), std::ios::binary);
    char magic[4] = {};
    return file.read(magic, sizeof magic) && std::string_view(magic, sizeof magic) == "TZif";
}

std::optional<std::int64_t> ZoneTimeToUtc(std::string_view zone, const WallTime& wall)
{
    if (!IsKnownTimeZone(zone))
        return std::nullopt;
    std::tm parts{};
    parts.tm_year = wall.nYear - 1900;
    parts.tm_mon = wall.nMonth - 1;
    parts.tm_mday = wall.nDay;
    parts.tm_hour = wall.nHour;
    parts.tm_min = wall.nMinute;
    parts.tm_sec = wall.nSecond;
    // With -1, mktime itself decides whether daylight saving time is in effect at that wall time.
    parts.tm_isdst = -1;
    const std::lock_guard lock(g_zoneSwitch);
    // A TZ value that starts with ':' names a zone file, e.g. ":/usr/share/zoneinfo/Europe/Rome",
    // so the file already checked is the one that gets read.
    const TZSwitch zoneSwitch(":" + ZoneFile(zone));
    const std::time_t moment = std::mktime(&parts);
    // A result of -1 is also the real moment one second before 1970 UTC. After mktime normalizes
    // parts, a tm_year of 69 means the wall time lies in 1969, so that -1 is kept.
    if (moment == static_cast<std::time_t>(-1) && parts.tm_year != 69)
        return std::nullopt;
    return static_cast<std::int64_t>(moment);
}

std::optional<WallTime> LocalWallTime(std::int64_t nUtcSeconds)
{
    const auto moment = static_cast<std::time_t>(nUtcSeconds);
    std::tm parts{};
    {
        const std::lock_guard lock(g_zoneSwitch);
        if (localtime_r(&moment, &parts) == nullptr)
            return std::nullopt;
    }
    return WallTime{parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec};
}

std::string LocalTimeZoneName()
{
    if (const char* szTZ = std::getenv("TZ")) {
        std::string_view name = szTZ;
        if (!name.empty() && name.front() == ':')
            name.remove_prefix(1);
        const std::string zone = name.starts_with('/') ? ZoneOfPath(name) : std::string(name);
        return IsKnownTimeZone(zone) ? zone : std::string();
    }
    char szLink[512];
    // readlink writes no terminating null; the returned length bounds the view instead.
    const ssize_t nLength = readlink("/etc/localtime", szLink, sizeof szLink - 1);
    if (nLength > 0) {
        const std::string zone = ZoneOfPath(std::string_view(szLink, static_cast<std::size_t>(nLength)));
        if (IsKnownTimeZone(zone))
            return zone;
    }
    std::ifstream file("/etc/timezone");
    std::string zone;
    if (std::getline(file, zone) && IsKnownTimeZone(zone))
        return zone;
    return {};
}

}  // namespace platform
