#include "common/misc/CsvEncodingGuess.h"

#include "common/misc/CsvEncodingTable.h"
#include "common/misc/CsvOwnLetters.h"

#include <uchardet.h>

#include <memory>
#include <type_traits>

namespace {

// The start of a file names its encoding as well as the whole, and far sooner.
constexpr std::size_t kSampleBytes = std::size_t{1} << 18;

struct TDetectorDelete {
    void operator()(uchardet_t detector) const { uchardet_delete(detector); }
};
using TDetector = std::unique_ptr<std::remove_pointer_t<uchardet_t>, TDetectorDelete>;

// A sample that ends inside a character would end in an invalid sequence, so it ends after
// the last line end within it.
std::string_view Sample(std::string_view bytes)
{
    if (bytes.size() <= kSampleBytes)
        return bytes;
    const std::size_t nLineEnd = bytes.rfind('\n', kSampleBytes - 1);
    return bytes.substr(0, nLineEnd == std::string_view::npos ? kSampleBytes : nLineEnd + 1);
}

}  // namespace

std::string DetectorName(std::string_view bytes)
{
    const TDetector detector(uchardet_new());
    if (!detector)
        return {};
    const std::string_view sample = Sample(bytes);
    if (uchardet_handle_data(detector.get(), sample.data(), sample.size()) != 0)
        return {};
    uchardet_data_end(detector.get());
    const char* szName = uchardet_get_charset(detector.get());
    return szName != nullptr ? szName : "";
}

TCsvGuess GuessCsvEncoding(std::string_view bytes)
{
    TCsvGuess guess;
    const TCsvEncodingRow* pRow = FindCsvEncodingNamed(DetectorName(bytes));
    if (pRow == nullptr || pRow->nTrust == TCsvGuessTrust::Never)
        return guess;
    if (pRow->nTrust == TCsvGuessTrust::AsWindows1252) {
        guess.bUncertain = false;
        return guess;
    }
    const auto nReplaced = platform::AppendLegacyText(bytes, pRow->codePage, guess.szText);
    const bool bTaken = nReplaced == 0
                        && (pRow->nTrust == TCsvGuessTrust::CleanDecoding || HasOwnLetters(bytes, guess.szText));
    if (!bTaken) {
        guess.szText.clear();
        return guess;
    }
    guess.nEncoding = pRow->nEncoding;
    guess.bUncertain = false;
    return guess;
}
