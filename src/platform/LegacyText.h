// Text in the legacy code pages a CSV file may come in, decoded to UTF-8: through iconv on
// Linux, through Windows' own code page tables on Windows.
#pragma once

#include "platform/win/Types.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// A code page by the names both systems know it by.
struct TLegacyCodePage {
    const char* szIconvName;
    UINT nCodePage;
};

// Appends bytes in the code page to out as UTF-8. A byte that begins no character of the code
// page, or a character cut off by the end, becomes U+FFFD, and decoding goes on at the next
// byte. Returns the number of bytes so replaced; nullopt, out unchanged, when the system does
// not know the code page.
std::optional<std::size_t> AppendLegacyText(std::string_view bytes, TLegacyCodePage codePage, std::string& out);

}  // namespace platform
