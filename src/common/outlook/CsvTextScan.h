// Taking numbers and marks off the front of a CSV value, for the readers of dates, times
// and counts.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace csvscan {

constexpr bool IsBlank(char c) { return c == ' ' || c == '\t'; }
constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }
constexpr char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

constexpr std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Takes a run of nMinDigits to nMaxDigits digits off the front of text.
constexpr std::optional<long long> TakeNumber(std::string_view& text, std::size_t nMinDigits, std::size_t nMaxDigits)
{
    std::size_t nDigits = 0;
    while (nDigits < text.size() && IsDigit(text[nDigits]))
        ++nDigits;
    if (nDigits < nMinDigits || nDigits > nMaxDigits)
        return std::nullopt;
    long long value = 0;
    for (std::size_t i = 0; i < nDigits; ++i)
        value = value * 10 + (text[i] - '0');
    text.remove_prefix(nDigits);
    return value;
}

constexpr bool TakeChar(std::string_view& text, char c)
{
    if (text.empty() || text.front() != c)
        return false;
    text.remove_prefix(1);
    return true;
}

constexpr bool TakePrefix(std::string_view& text, std::string_view prefix)
{
    if (!text.starts_with(prefix))
        return false;
    text.remove_prefix(prefix.size());
    return true;
}

}  // namespace csvscan
