// Every fuzz target over every input of its corpus: the seeds and each input that once
// broke the program.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

// Each target takes a byte buffer and its length and returns an int. The test below calls them
// directly and expects 0 for every input, so no fuzzing engine is needed to replay a corpus.
extern "C" int BrindleFuzz_csv_split(const std::uint8_t* pData, std::size_t nSize);
extern "C" int BrindleFuzz_csv_date(const std::uint8_t* pData, std::size_t nSize);
extern "C" int BrindleFuzz_csv_import(const std::uint8_t* pData, std::size_t nSize);
extern "C" int BrindleFuzz_ini(const std::uint8_t* pData, std::size_t nSize);
extern "C" int BrindleFuzz_profile(const std::uint8_t* pData, std::size_t nSize);
extern "C" int BrindleFuzz_item_state(const std::uint8_t* pData, std::size_t nSize);

namespace {

// Pairs a target's name with its entry function. szName both names the instantiated test and picks
// the folder under BRINDLE_FUZZ_CORPUS whose files are replayed.
struct FuzzTarget {
    const char* szName;  // also the corpus folder
    int (*Run)(const std::uint8_t* pData, std::size_t nSize);
};

// Lets gtest print a parameter as its name instead of as raw struct bytes in failure messages.
void PrintTo(const FuzzTarget& target, std::ostream* out) { *out << target.szName; }

constexpr FuzzTarget kTargets[] = {
    {"csv_split", &BrindleFuzz_csv_split},
    {"csv_date", &BrindleFuzz_csv_date},
    {"csv_import", &BrindleFuzz_csv_import},
    {"ini", &BrindleFuzz_ini},
    {"profile", &BrindleFuzz_profile},
    {"item_state", &BrindleFuzz_item_state},
};

// Takes only regular files directly inside the folder, because directory_iterator does not descend
// into subfolders. A missing folder gives an empty list, and the test turns that into a failure.
// Sorting fixes the order across file systems, so the stderr log of inputs reads the same on every
// run.
std::vector<std::filesystem::path> CorpusOf(const char* szName)
{
    std::vector<std::filesystem::path> files;
    const std::filesystem::path folder = std::filesystem::path(BRINDLE_FUZZ_CORPUS) / szName;
    if (std::filesystem::is_directory(folder))
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.is_regular_file())
                files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// Reads the whole file as raw bytes. Binary mode keeps Windows from rewriting line endings, which
// would change the input the target sees.
std::vector<std::uint8_t> BytesOf(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class FuzzCorpus : public ::testing::TestWithParam<FuzzTarget> {};

TEST_P(FuzzCorpus, EveryInputRunsCleanly)
{
    const std::vector<std::filesystem::path> files = CorpusOf(GetParam().szName);
    // An empty corpus fails the test instead of passing it without running anything.
    ASSERT_FALSE(files.empty()) << "no corpus for " << GetParam().szName << " in " << BRINDLE_FUZZ_CORPUS;
    for (const std::filesystem::path& file : files) {
        // A sanitizer ends the program without a test failure; this line says which input did it.
        std::cerr << "fuzz input " << file.string() << '\n';
        SCOPED_TRACE("fuzz input " + file.string());
        const std::vector<std::uint8_t> bytes = BytesOf(file);
        // EXPECT rather than ASSERT, so the remaining inputs still run after one returns nonzero.
        EXPECT_EQ(GetParam().Run(bytes.data(), bytes.size()), 0);
    }
}

// The generator makes the target name the test's suffix, such as .../csv_split. gtest accepts only
// letters, digits and underscores there, so folder names must keep to those characters.
INSTANTIATE_TEST_SUITE_P(Targets, FuzzCorpus, ::testing::ValuesIn(kTargets),
                         [](const ::testing::TestParamInfo<FuzzTarget>& info) { return std::string(info.param.szName); });

}  // namespace
