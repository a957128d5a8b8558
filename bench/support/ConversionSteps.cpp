/*
 * Measures each conversion step the benchmark times: loading items from the simulated Outlook,
 * exporting them to CSV through the engine or through the command-line program, importing a CSV
 * file back with an optional journal, reading CSV alone, and plain file writes for comparison.
 * Steps that need Outlook first open an OutlookSession, which sets the profile, starts COM and
 * registers the simulator. They then connect the kind's adapter and load its items before the
 * timing starts. Each timed body runs inside MeasureStep and returns the number of items it
 * handled. Steps that write a file then add the output size and the time an fsync takes to reach
 * the disk.
 */
#include "support/ConversionSteps.h"

#include "common/misc/CxDebugUtil.h"
#include "common/misc/CxFile.h"
#include "common/misc/CxList.h"
#include "common/outlook/FieldEntry.h"
#include "main/cli/CliKinds.h"
#include "main/engine/Apputil.h"
#include "main/engine/ConvKind.h"
#include "main/engine/ConversionRun.h"
#include "main/engine/CsvImport.h"
#include "main/engine/CsvSource.h"
#include "main/engine/JournalSession.h"
#include "olsim/OutlookSimulator.h"
#include "platform/WinCompat.h"
#include "support/KindAdapter.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>

#include <fcntl.h>
#include <unistd.h>

namespace bench {
namespace {

// The simulated Outlook of the profile, registered as the program registers it, with COM
// started on this thread; the debug log goes beside the profile.
class OutlookSession {
public:
    explicit OutlookSession(const std::string& profile)
    {
        // Overwrites any earlier value, so each session points at its own profile; the
        // command-line export passes the same variable to its child process instead.
        setenv("OLSIM_PROFILE", profile.c_str(), 1);
        // The profile's folder with a trailing slash, e.g. /tmp/run/profile.pst gives /tmp/run/.
        const std::string folder = std::filesystem::path(profile).parent_path().string() + "/";
        AppDebug.SetLogFolder(folder.c_str());
        // A failure throws before the simulator is registered, so the destructor does not run and
        // there is nothing to undo.
        if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)))
            throw std::runtime_error("COM did not start");
        olsim::RegisterOutlookSimulator();
    }
    // Undoes the constructor's steps in reverse order.
    ~OutlookSession()
    {
        olsim::UnregisterOutlookSimulator();
        CoUninitialize();
    }
    OutlookSession(const OutlookSession&) = delete;
    OutlookSession& operator=(const OutlookSession&) = delete;
};

const TConvKind& ConvKindOf(const BenchKind& kind)
{
    // Looks up the engine's conversion row by the bench kind's flag; a missing row is a
    // programming error, hence logic_error.
    const TConvKind* pKind = FindConvKind(kind.nFlag);
    if (pKind == nullptr)
        throw std::logic_error("no conversion kind for " + std::string(kind.name));
    return *pKind;
}

// Every field of the kind's table as the chosen columns, in table order.
class AllFields {
public:
    explicit AllFields(const TConvKind& kind)
    {
        // Positions in the kind's table run from 1 to GetFieldCount inclusive; each entry added is
        // a copy owned by the list, which the destructor frees with RemoveAll(true).
        for (int nPos = 1; nPos <= kind.GetFieldCount(); ++nPos) {
            CsvFieldEntry* pCopy = CopyFieldEntry(kind.GetFieldDef(static_cast<unsigned>(nPos)));
            if (pCopy == nullptr || !list.Add(pCopy))
                throw std::runtime_error("no memory for the field list");
        }
    }
    ~AllFields() { list.RemoveAll(true); }
    AllFields(const AllFields&) = delete;
    AllFields& operator=(const AllFields&) = delete;

    CxList list;
};

// Records read from a CSV file, owned.
class OwnedRecords {
public:
    OwnedRecords() = default;
    // RemoveAll(true) frees each record along with the list, so records built by an import do not
    // outlive the measurement.
    ~OwnedRecords() { list.RemoveAll(true); }
    OwnedRecords(const OwnedRecords&) = delete;
    OwnedRecords& operator=(const OwnedRecords&) = delete;

    CxList list;
};

// How long the written file takes to reach the disk from where the step left it.
double SecondsToDisk(const std::string& path)
{
    // Timing starts before open, so the result covers opening and closing the file as well as the
    // fsync.
    const auto start = std::chrono::steady_clock::now();
    const int fd = open(path.c_str(), O_RDONLY);
    // A failed open skips fsync by short-circuit; the descriptor is closed only when open returned
    // one.
    if (fd < 0 || fsync(fd) != 0) {
        if (fd >= 0)
            close(fd);
        throw std::runtime_error("cannot sync " + path);
    }
    close(fd);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The kind as the command line names it.
std::string CommandLineKind(const BenchKind& kind)
{
    // Returns the first command-line kind whose flag equals the bench kind's.
    for (const TCliKind& cliKind : CliKinds()) {
        if (cliKind.nFlag == kind.nFlag)
            return cliKind.szName;
    }
    throw std::logic_error("the command line has no kind for " + std::string(kind.name));
}

// The number after "name": in the one-line JSON object of --json.
std::int64_t JsonCount(const std::string& json, const std::string& name)
{
    // Looks for the key followed by a colon and one space, e.g. "written": 42; the number starts
    // name.size()+4 characters on (two quotes, the colon and the space), and stoll stops at the
    // first non-digit or throws if no number follows.
    const std::size_t at = json.find("\"" + name + "\": ");
    if (at == std::string::npos)
        throw std::runtime_error("the command line gave no count " + name + ": " + json);
    return std::stoll(json.substr(at + name.size() + 4));
}

std::uint64_t FileSize(const std::string& path)
{
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    // A missing or unreadable file counts as 0 bytes instead of throwing.
    return error ? 0 : static_cast<std::uint64_t>(size);
}

}  // namespace

Measurement MeasureLoad(const BenchKind& kind, const std::string& profile)
{
    // The session lives until return, so COM and the simulator stay up through the timed body.
    const OutlookSession session(profile);
    const auto adapter = ConnectAdapter(kind);
    // Only loading and listing are timed; the listed records are local and discarded, and the
    // count ListRecords returns becomes the item count.
    return MeasureStep([&] {
        if (!adapter->LoadItems())
            throw std::runtime_error("LoadItems failed");
        CxList records;
        return adapter->ListRecords(records);
    });
}

Measurement MeasureExport(const BenchKind& kind, const std::string& profile, const std::string& csvPath)
{
    const OutlookSession session(profile);
    const auto adapter = ConnectAdapter(kind);
    // Loading and selecting every record happens before timing, so the measurement covers only
    // writing the CSV.
    if (!adapter->LoadItems())
        throw std::runtime_error("LoadItems failed");
    CxList selected;
    adapter->ListRecords(selected);
    AllFields fields(ConvKindOf(kind));
    TRunSetup setup;
    // Export mode, every field, double quotes, and overwriting any file at csvPath.
    setup.nMode = MODE_O2C;
    setup.pKind = &ConvKindOf(kind);
    setup.chQuote = '"';
    setup.bOverwrite = true;
    setup.szCsvFile = csvPath;
    // Removed first so the step writes a new file rather than one left by an earlier run.
    std::filesystem::remove(csvPath);

    CxFile file;
    Measurement measured = MeasureStep([&] {
        const TRunResult result = RunConversion(setup, selected, fields.list, file, nullptr);
        if (result.bFailed)
            throw std::runtime_error("writing " + csvPath + " failed");
        return std::int64_t{result.nConverted};
    });
    // Every written item counts as converted.
    measured.converted = measured.items;
    measured.outputBytes = FileSize(csvPath);
    // Disk time is the step's time plus the fsync that follows, so it runs until the data is on
    // disk.
    measured.diskSeconds = measured.seconds + SecondsToDisk(csvPath);
    return measured;
}

Measurement MeasureCommandLineExport(const BenchKind& kind, const std::string& profile, const std::string& dataFolder,
                                     const std::string& csvPath)
{
    // The target and the data folder are cleared before the run and removed after it, so runs do
    // not see each other's files.
    std::filesystem::remove(csvPath);
    std::filesystem::create_directories(dataFolder);
    const std::vector<std::string> args{
        "export", CommandLineKind(kind), csvPath, "--all", "--quote", "\"", "--delimiter", "comma", "--json"};
    ProgramMeasurement program =
        MeasureProgram(BRINDLE_PROGRAM, args, {{"OLSIM_PROFILE", profile}, {"XDG_DATA_HOME", dataFolder}});
    Measurement& measured = program.measured;
    // The item count comes from the program's "written" figure, not from the file.
    measured.items = JsonCount(program.output, "written");
    measured.converted = measured.items;
    measured.outputBytes = FileSize(csvPath);
    measured.diskSeconds = measured.seconds + SecondsToDisk(csvPath);
    std::filesystem::remove(csvPath);
    std::filesystem::remove_all(dataFolder);
    return measured;
}

Measurement MeasureImport(const BenchKind& kind, const std::string& profile, const std::string& csvPath,
                          const std::string& journalPath)
{
    const OutlookSession session(profile);
    const auto adapter = ConnectAdapter(kind);
    if (!adapter->LoadItems())
        throw std::runtime_error("LoadItems failed");
    AllFields fields(ConvKindOf(kind));
    TRunSetup setup;
    setup.nMode = MODE_C2O;
    setup.pKind = &ConvKindOf(kind);
    setup.chQuote = '"';
    setup.szCsvFile = csvPath;
    // Each record the conversion saves goes through the adapter; the lambda captures by reference,
    // so the adapter must outlive the run.
    setup.saveRecord = [&](void* pRec) { return adapter->SaveRecord(pRec); };

    OwnedRecords records;
    std::int64_t converted = 0;
    // The timed body covers reading and decoding the file, splitting it into records, opening the
    // journal and saving every record.
    Measurement measured = MeasureStep([&] {
        TCsvSource source;
        // Double quotes and commas are fixed, while the encoding is detected.
        if (!LoadCsvSource(csvPath.c_str(), ConvKindOf(kind), {'"', DELIMITER_COMMA, ENCODING_DETECT}, source))
            throw std::runtime_error("cannot read " + csvPath);
        CSV splitter;
        // false: no title row is skipped.
        ImportCsvRecords(ConvKindOf(kind), source, fields.list, false, splitter, records.list);
        std::optional<TJournalSession> journal;
        if (!journalPath.empty()) {
            // The journal is opened inside the timed body, so its cost is part of the import's
            // time; Attach hooks it into setup before the run.
            journal.emplace(journalPath, ConvKindOf(kind).nFlag, csvPath, "");
            if (!journal->Opened())
                throw std::runtime_error("cannot open the journal: " + journal->Failure());
            journal->Attach(setup, nullptr);
        }
        CxFile file;
        converted = RunConversion(setup, records.list, fields.list, file, nullptr).nConverted;
        if (journal)
            journal->Finish(TJournalRunEnd::Finished);
        // The item count is the number of records read from the file; how many were saved goes to
        // converted.
        return std::int64_t{records.list.GetCount()};
    });
    measured.converted = converted;
    if (!journalPath.empty()) {
        // The journal file and its -wal and -shm companions are removed after the run.
        for (const char* szSuffix : {"", "-wal", "-shm"})
            std::filesystem::remove(journalPath + szSuffix);
    }
    return measured;
}

Measurement MeasureRead(const BenchKind& kind, const std::string& csvPath, bool bDetect)
{
    AllFields fields(ConvKindOf(kind));
    OwnedRecords records;
    return MeasureStep([&] {
        TCsvSource source;
        // With detection, the delimiter and encoding are found from the file; without it, the text
        // is read as UTF-8 and the quote and delimiter are set by hand, which leaves detection's
        // cost out.
        if (bDetect) {
            if (!LoadCsvSource(csvPath.c_str(), ConvKindOf(kind), {'"', DELIMITER_DETECT, ENCODING_DETECT}, source))
                throw std::runtime_error("cannot read " + csvPath);
        } else {
            if (!LoadCsvFileText(csvPath.c_str(), TCsvEncodingChoice::Utf8, source.file))
                throw std::runtime_error("cannot read " + csvPath);
            source.chQuote = '"';
            source.chDelimiter = ',';
        }
        CSV splitter;
        ImportCsvRecords(ConvKindOf(kind), source, fields.list, false, splitter, records.list);
        return std::int64_t{records.list.GetCount()};
    });
}

Measurement MeasureSingleWrite(const std::string& source, const std::string& target)
{
    // The source is read fully before timing; an unreadable or empty source throws.
    std::ifstream in(source, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    const std::string bytes = content.str();
    if (!in || bytes.empty())
        throw std::runtime_error("cannot read " + source);
    std::filesystem::remove(target);
    Measurement measured = MeasureStep([&] {
        // The timed write is a single fwrite of the whole content, a baseline for the CSV writers;
        // fclose is checked too, since buffered data is written then.
        FILE* file = std::fopen(target.c_str(), "wb");
        if (file == nullptr)
            throw std::runtime_error("cannot open " + target);
        const std::size_t written = std::fwrite(bytes.data(), 1, bytes.size(), file);
        if (std::fclose(file) != 0 || written != bytes.size())
            throw std::runtime_error("writing " + target + " failed");
        // One item: the whole file.
        return std::int64_t{1};
    });
    measured.outputBytes = FileSize(target);
    measured.diskSeconds = measured.seconds + SecondsToDisk(target);
    std::filesystem::remove(target);
    return measured;
}

Measurement MeasurePythonWriter(const std::string& source, const std::string& target)
{
    // The Python reference does its own timing and prints six whitespace-separated numbers, read
    // in order: seconds, items, peak bytes, added bytes, CPU seconds and disk seconds.
    const std::string script = std::string(BRINDLE_BENCH_DIR) + "/csv_writer_reference.py";
    std::istringstream answer(RunProgram({"python3", script, source, target}));
    Measurement measured;
    answer >> measured.seconds >> measured.items >> measured.peakBytes >> measured.addedBytes >> measured.cpuSeconds >>
        measured.diskSeconds;
    // Fails if any of the six is missing or not a number.
    if (!answer)
        throw std::runtime_error("the Python reference gave no measurement");
    measured.converted = measured.items;
    measured.outputBytes = FileSize(target);
    std::filesystem::remove(target);
    return measured;
}

}  // namespace bench
