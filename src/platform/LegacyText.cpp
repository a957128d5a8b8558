#include "platform/LegacyText.h"

#include <iconv.h>

#include <cerrno>

namespace platform {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

class TIconv {
public:
    explicit TIconv(const char* szFrom)
        : m_handle(iconv_open("UTF-8", szFrom))
    {
    }
    ~TIconv()
    {
        if (Opened())
            iconv_close(m_handle);
    }
    TIconv(const TIconv&) = delete;
    TIconv& operator=(const TIconv&) = delete;

    bool Opened() const { return m_handle != reinterpret_cast<iconv_t>(-1); }
    iconv_t Handle() const { return m_handle; }

private:
    iconv_t m_handle;
};

}  // namespace

std::optional<std::size_t> AppendLegacyText(std::string_view bytes, TLegacyCodePage codePage, std::string& out)
{
    const TIconv converter(codePage.szIconvName);
    if (!converter.Opened())
        return std::nullopt;
    out.reserve(out.size() + bytes.size());
    std::size_t nReplaced = 0;
    char* pIn = const_cast<char*>(bytes.data());  // iconv's prototype; it does not write there
    std::size_t nIn = bytes.size();
    char buffer[16384];
    while (nIn > 0) {
        char* pOut = buffer;
        std::size_t nOut = sizeof buffer;
        const std::size_t nResult = iconv(converter.Handle(), &pIn, &nIn, &pOut, &nOut);
        out.append(buffer, static_cast<std::size_t>(pOut - buffer));
        if (nResult != static_cast<std::size_t>(-1) || errno == E2BIG)
            continue;
        // EILSEQ, or EINVAL for a character the end cuts off: its first byte is lost, the
        // rest may begin characters of their own.
        out.append(kReplacement);
        ++pIn;
        --nIn;
        ++nReplaced;
        iconv(converter.Handle(), nullptr, nullptr, nullptr, nullptr);
    }
    return nReplaced;
}

}  // namespace platform
