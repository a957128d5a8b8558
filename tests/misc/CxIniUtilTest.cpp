/*
 * Tests a settings store that reads and writes integers, booleans and texts in the sections of an
 * INI file. Each test builds an IniFixture, which points a CxIniUtil at settings.ini inside a
 * fresh TempDir and can seed the file first. The test then drives the store through its public
 * calls and checks both the returned values and the bytes left on disk, read through ReadFile.
 * Integers read as their leading decimal number clamped to int, booleans as nonzero numbers, and
 * texts are cut to the caller's buffer. Empty or null keys, null buffers and zero sizes read
 * defaults or nothing and write nothing. Path handling is checked for empty, null and overlong
 * paths, and for the program folder used when no folder is given.
 */
#include "common/misc/CxIniUtil.h"
#include "support/TempDir.h"

#include <climits>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace {

using testing_support::TempDir;

// Returns the whole file as raw bytes. Binary mode keeps any CR characters, so the test itself
// decides how to treat line ends. A file that does not exist yields an empty string.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A store on "settings.ini" in a fresh folder, with the given file text (none: no file).
struct IniFixture {
    // Declared before ini so the folder exists when ini's constructor takes its path, since
    // members are built in declaration order.
    TempDir dir;
    CxIniUtil ini;

    // The default nullptr leaves no file on disk, so tests can check that calls which should write
    // nothing never create one.
    explicit IniFixture(const char* text = nullptr) : ini(dir.folder().c_str(), "settings.ini")
    {
        if (text)
            std::ofstream(Path(), std::ios::binary) << text;
    }
    // The full path the store is expected to report from GetPath.
    std::string Path() const { return dir.file("settings.ini"); }
};

// Finds the folder of the running executable, with its trailing separator, without using
// GetModuleFolder, so that function can be checked against a second source. On Linux, canonical
// resolves /proc/self/exe through its links to the real file.
std::string ProgramFolder()
{
#ifdef _WIN32
    char program[MAX_PATH] = "";
    // GetModuleFileNameA returns the number of characters copied, so the view covers exactly the
    // path. The +1 keeps the separator; a path with none gives npos + 1, which wraps to 0 and
    // yields an empty folder.
    const std::string_view path(program, GetModuleFileNameA(nullptr, program, MAX_PATH));
    return std::string(path.substr(0, path.find_last_of("/\\") + 1));
#else
    const std::string program = std::filesystem::canonical("/proc/self/exe").string();
    return program.substr(0, program.rfind('/') + 1);
#endif
}

// Lead shows that leading blanks are skipped and trailing letters end the number, and Plus that a
// leading + is accepted. Huge and Tiny show that out-of-range values saturate at INT_MAX and
// INT_MIN instead of wrapping. Letters gives 0 because a present but non-numeric value is still
// read, while Empty and Missing both fall back to 99.
TEST(CxIniUtil, IntegersAreTheLeadingNumberOrTheDefault)
{
    const IniFixture fixture(
        "[Brindle]\nLead= 12ab\nLetters=abc\nEmpty=\nNegative=-7\nPlus=+5\nHuge=99999999999\n"
        "Tiny=-99999999999\n");
    struct Case {
        const char* key;
        int expected;
    } const cases[] = {
        {"Lead", 12},      {"Letters", 0},         {"Empty", 99},        {"Missing", 99},
        {"Negative", -7},  {"Plus", 5},            {"Huge", INT_MAX},    {"Tiny", INT_MIN},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fixture.ini.ReadInt("Brindle", c.key, 99), c.expected) << c.key;
}

// A present value is true when its number is nonzero, so Word reads as 0 and gives false even with
// a true fallback. Empty behaves like a missing key and keeps the fallback either way.
TEST(CxIniUtil, BooleansAreAnyNonZeroNumber)
{
    const IniFixture fixture("[Brindle]\nZero=0\nSeven=7\nWord=yes\nEmpty=\n");
    struct Case {
        const char* key;
        bool fallback;
        bool expected;
    } const cases[] = {
        {"Missing", true, true}, {"Missing", false, false}, {"Zero", true, false},
        {"Seven", false, true},  {"Word", true, false},     {"Empty", true, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fixture.ini.ReadBool("Brindle", c.key, c.fallback), c.expected) << c.key << " " << c.fallback;
}

// The size counts the terminator: with size 6, the 23-character path keeps its first 5 characters,
// /home. The return value is the length of the text placed in the buffer. A lone quotation mark
// comes back unchanged rather than being stripped as half a pair.
TEST(CxIniUtil, TextsAreCutToTheBufferAndMissingOnesTakeTheDefault)
{
    const IniFixture fixture("[Brindle]\nQuoteMark=\"\nCsvAddrFile=/home/user/contacts.csv\n");
    struct Case {
        const char* key;
        int size;
        std::string expected;
    } const cases[] = {
        {"QuoteMark", 8, "\""},
        {"CsvAddrFile", 260, "/home/user/contacts.csv"},
        {"CsvAddrFile", 6, "/home"},
        {"CsvDateFile", 260, "none"},
    };
    for (const Case& c : cases) {
        char buffer[260] = "";
        // The return equals the copied length in every case, including when the default is copied
        // for a missing key.
        EXPECT_EQ(fixture.ini.ReadString("Brindle", c.key, buffer, c.size, "none"), static_cast<int>(c.expected.size()));
        EXPECT_EQ(std::string(buffer), c.expected) << c.key;
    }
}

// The empty string and nullptr both count as no key. Reads give the default or 0 and leave the
// buffer untouched, and writes report 0.
TEST(CxIniUtil, EmptyKeyReadsNothingAndWritesNothing)
{
    IniFixture fixture;
    char buffer[16] = "untouched";
    // The cast gives the braced list one element type, const char*, so the loop can hold nullptr.
    for (const char* key : {"", static_cast<const char*>(nullptr)}) {
        EXPECT_EQ(fixture.ini.ReadString("Brindle", key, buffer, sizeof buffer, "default"), 0);
        EXPECT_STREQ(buffer, "untouched");
        EXPECT_EQ(fixture.ini.ReadInt("Brindle", key, 42), 42);
        EXPECT_TRUE(fixture.ini.ReadBool("Brindle", key, true));
        EXPECT_EQ(fixture.ini.WriteString("Brindle", key, "x"), 0);
        EXPECT_EQ(fixture.ini.WriteInt("Brindle", key, 1), 0);
        EXPECT_EQ(fixture.ini.WriteBool("Brindle", key, true), 0);
    }
    // A null buffer or a zero size also reads nothing and returns 0.
    EXPECT_EQ(fixture.ini.ReadString("Brindle", "Key", nullptr, 16, "x"), 0);
    EXPECT_EQ(fixture.ini.ReadString("Brindle", "Key", buffer, 0, "x"), 0);
    // The fixture made no file, so a file here could only have come from one of the calls above.
    EXPECT_FALSE(std::filesystem::exists(fixture.Path()));
}

// Writes return nonzero on success. Booleans are written as 1 and 0, and a null text as an empty
// value; each key is appended in call order under one section header.
TEST(CxIniUtil, WritesDecimalTextAndReadsItBack)
{
    IniFixture fixture;
    EXPECT_NE(fixture.ini.WriteInt("Brindle", "AppMode", -12), 0);
    EXPECT_NE(fixture.ini.WriteBool("Brindle", "AddTitle", true), 0);
    EXPECT_NE(fixture.ini.WriteBool("Brindle", "EnableDebug", false), 0);
    EXPECT_NE(fixture.ini.WriteString("Brindle", "QuoteMark", nullptr), 0);
    EXPECT_NE(fixture.ini.WriteString("Brindle", "CsvNoteFile", "/tmp/notes.csv"), 0);
    // Windows ends the lines it writes with CR LF, the Linux stand-in with LF.
    std::string written = ReadFile(fixture.Path());
    // Dropping every CR makes the comparison hold for either line-end style.
    std::erase(written, '\r');
    EXPECT_EQ(written, "[Brindle]\nAppMode=-12\nAddTitle=1\nEnableDebug=0\nQuoteMark=\nCsvNoteFile=/tmp/notes.csv\n");
    EXPECT_EQ(fixture.ini.ReadInt("Brindle", "AppMode", 0), -12);
    EXPECT_TRUE(fixture.ini.ReadBool("Brindle", "AddTitle", false));
    EXPECT_FALSE(fixture.ini.ReadBool("Brindle", "EnableDebug", true));
}

// Reading drops one pair of quotation marks around a value, so values in quotes of their
// own must be written so that they come back with them.
TEST(CxIniUtil, ValuesInQuotationMarksReadBackAsWritten)
{
    // Each value starts or ends with a quotation mark, or is made only of them, so it would lose
    // characters if the reader's quote removal were not balanced on writing. The 64-byte read
    // buffer fits all of them.
    const char* const values[] = {
        "\"C:\\data\\people.csv\"", "'single'", "\"\"", "''", "\"", "\"\"\"\"", "\"a\" and \"b\"", "'mixed\"",
        "\"open", "close\"",
    };
    IniFixture fixture;
    for (const char* szValue : values) {
        SCOPED_TRACE(szValue);
        // ASSERT ends the test on a failed write instead of reporting the read as a second
        // mismatch.
        ASSERT_NE(fixture.ini.WriteString("Brindle", "CsvAddrFile", szValue), 0);
        char szRead[64] = "";
        fixture.ini.ReadString("Brindle", "CsvAddrFile", szRead, sizeof szRead, "");
        EXPECT_STREQ(szRead, szValue);
    }
}

// An empty path, a null path or one longer than MAX_PATH leaves the current path in place; only a
// usable path replaces it.
TEST(CxIniUtil, SetPathIgnoresEmptyAndOverlongPaths)
{
    IniFixture fixture;
    const std::string original = fixture.ini.GetPath();
    EXPECT_EQ(original, fixture.Path());
    // The total length is 1 + MAX_PATH + 4 = MAX_PATH + 5, so it exceeds the limit whether or not
    // the limit counts the terminator.
    const std::string overlong = "/" + std::string(MAX_PATH, 'x') + ".ini";
    // The cast gives the braced list a single element type, so nullptr can sit beside the string
    // pointers.
    for (const char* path : {"", static_cast<const char*>(nullptr), overlong.c_str()}) {
        fixture.ini.SetPath(path);
        EXPECT_EQ(std::string(fixture.ini.GetPath()), original);
    }
    const std::string other = fixture.dir.file("other.ini");
    fixture.ini.SetPath(other.c_str());
    EXPECT_EQ(std::string(fixture.ini.GetPath()), other);
}

// GetModuleFolder returns 1 and writes the folder with its trailing separator, or returns 0 for a
// null buffer. A store made with an empty or null folder, and the global AppIni, place their file
// in that folder.
TEST(CxIniUtil, WithoutAFolderTheStoreLivesBesideTheProgram)
{
    const std::string folder = ProgramFolder();
    char buffer[MAX_PATH] = "";
    EXPECT_EQ(GetModuleFolder(nullptr, buffer), 1);
    EXPECT_EQ(std::string(buffer), folder);
    EXPECT_EQ(GetModuleFolder(nullptr, nullptr), 0);

    EXPECT_EQ(std::string(CxIniUtil("", "corvane.ini").GetPath()), folder + "corvane.ini");
    EXPECT_EQ(std::string(CxIniUtil(nullptr, "corvane.ini").GetPath()), folder + "corvane.ini");
    EXPECT_EQ(std::string(AppIni.GetPath()), folder + "corvane.ini");
}

// A folder that makes the path too long leaves GetPath empty. The store still works as an object:
// reads return their defaults and writes report 0.
TEST(CxIniUtil, AnOverlongPathLeavesAStoreThatReadsDefaultsAndWritesNothing)
{
    TempDir dir;
    // MAX_PATH characters of folder name alone push the full path past the limit.
    const std::string folder = dir.folder() + std::string(MAX_PATH, 'f') + "/";
    CxIniUtil ini(folder.c_str(), "corvane.ini");
    EXPECT_STREQ(ini.GetPath(), "");
    EXPECT_EQ(ini.ReadInt("Brindle", "AppMode", 1), 1);
    EXPECT_EQ(ini.WriteInt("Brindle", "AppMode", 2), 0);
}

}  // namespace
