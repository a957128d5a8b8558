/*
 * Keeps the import journal in a SQLite file whose header carries its own application id and schema
 * version. Opening makes the file and its WAL companions private, then creates the schema or
 * upgrades it inside one immediate transaction. A run is opened by BeginRun; its entries collect
 * in an open transaction that AddEntry commits at once when a write is announced, so the
 * announcement is on disk before Outlook is written. Every method that reads, or that changes
 * runs, first commits whatever entries still wait.
 */
#include "main/engine/ImportJournal.h"

#include "common/misc/CxDebugUtil.h"
#include "common/misc/SqliteDatabase.h"
#include "main/engine/Apputil.h"
#include "platform/PrivateFiles.h"

#include <algorithm>
#include <iterator>

namespace {

// "BrJo" in the header, so no other SQLite file is taken for a journal.
constexpr std::int64_t kApplicationId = 0x42724A6F;
// Raising this needs one more statement in kUpgrades; the static_assert below enforces that.
constexpr std::int64_t kSchemaVersion = 2;
constexpr const char* kFileName = "importjournal.sqlite";

constexpr std::string_view kSchema = R"(
CREATE TABLE runs (
    id INTEGER PRIMARY KEY,
    started REAL NOT NULL,
    kind INTEGER NOT NULL,
    csv_file TEXT NOT NULL,
    settings TEXT NOT NULL,
    finished INTEGER NOT NULL DEFAULT 0,
    undone REAL NOT NULL DEFAULT 0
);
CREATE TABLE entries (
    run INTEGER NOT NULL REFERENCES runs(id),
    seq INTEGER NOT NULL,
    row INTEGER NOT NULL,
    action INTEGER NOT NULL,
    entry_id TEXT NOT NULL DEFAULT '',
    stamp REAL NOT NULL,
    written REAL NOT NULL DEFAULT 0,
    previous TEXT NOT NULL DEFAULT '',
    caption TEXT,
    PRIMARY KEY (run, seq)
) WITHOUT ROWID;
)";

// From each version to the next; version 1 had no captions and knew no stopped runs.
constexpr std::string_view kUpgrades[] = {
    "ALTER TABLE entries ADD COLUMN caption TEXT",
};
// One upgrade statement per step between version 1 and kSchemaVersion.
static_assert(std::size(kUpgrades) == kSchemaVersion - 1);

std::int64_t Pragma(SqliteDatabase& db, const char* szName)
{
    SqliteStatement statement(db, std::string("PRAGMA ") + szName);
    statement.Start();
    const std::int64_t value = statement.Step() ? statement.Int64(0) : 0;
    while (statement.Step()) {
    }
    return value;
}

void PrepareJournal(SqliteDatabase& db)
{
    db.Execute("PRAGMA journal_mode = WAL");
    // A process killed keeps every commit under WAL with NORMAL; only a power cut may cost
    // the last ones, and fsync on every record would cost the import its speed.
    db.Execute("PRAGMA synchronous = NORMAL");
    // A run commits once per record: fewer, larger checkpoints keep their syncs rare.
    db.Execute("PRAGMA wal_autocheckpoint = 8192");
    // Taking the write lock before reading the header means two processes opening a new file
    // cannot both create the schema.
    db.Execute("BEGIN IMMEDIATE");
    try {
        const std::int64_t nApplication = Pragma(db, "application_id");
        const std::int64_t nVersion = Pragma(db, "user_version");
        // A fresh SQLite file has application id and user version both 0.
        if (nApplication == 0 && nVersion == 0) {
            db.Execute(kSchema);
            db.Execute("PRAGMA application_id = " + std::to_string(kApplicationId) +
                       "; PRAGMA user_version = " + std::to_string(kSchemaVersion));
        } else if (nApplication != kApplicationId) {
            throw SqliteError("the file is not an import journal");
        } else if (nVersion > kSchemaVersion) {
            throw SqliteError("the import journal was written by a newer version of the program");
        } else if (nVersion < kSchemaVersion) {
            // Example: a version 1 journal runs kUpgrades[0], adding the caption column, and is
            // then stamped version 2. A version of 0 starts at 1.
            for (std::int64_t nFrom = std::max<std::int64_t>(nVersion, 1); nFrom < kSchemaVersion; ++nFrom)
                db.Execute(kUpgrades[nFrom - 1]);
            db.Execute("PRAGMA user_version = " + std::to_string(kSchemaVersion));
        }
        db.Execute("COMMIT");
    } catch (...) {
        // Any failure undoes the whole preparation, then propagates to the constructor's caller.
        db.Execute("ROLLBACK");
        throw;
    }
}

std::string_view CountColumns()
{
    // Columns 7 to 10 of a run row: Adding and Added count as added, Updating and Updated as
    // updated, then Identical and Refused, matching the TJournalAction values.
    return "SUM(e.action IN (0, 1)), SUM(e.action IN (2, 3)), SUM(e.action = 4), SUM(e.action = 5)";
}

// The column order is that of RunQuery.
TJournalRun ReadRun(const SqliteStatement& statement)
{
    TJournalRun run;
    run.nId = statement.Int64(0);
    run.dStarted = statement.Double(1);
    run.nFlag = static_cast<int>(statement.Int64(2));
    run.csvFile = statement.Text(3);
    run.settings = statement.Text(4);
    run.nEnd = static_cast<TJournalRunEnd>(statement.Int64(5));
    run.dUndone = statement.Double(6);
    run.nAdded = static_cast<int>(statement.Int64(7));
    run.nUpdated = static_cast<int>(statement.Int64(8));
    run.nIdentical = static_cast<int>(statement.Int64(9));
    run.nRefused = static_cast<int>(statement.Int64(10));
    return run;
}

std::string RunQuery(std::string_view where)
{
    // The LEFT JOIN keeps runs that have no entries; the condition goes before the GROUP BY, which
    // gives one row per run, newest first.
    return "SELECT r.id, r.started, r.kind, r.csv_file, r.settings, r.finished, r.undone, " + std::string(CountColumns()) +
           " FROM runs r LEFT JOIN entries e ON e.run = r.id " + std::string(where) +
           " GROUP BY r.id ORDER BY r.id DESC";
}

void LogTightened(platform::Privacy privacy, const std::string& path)
{
    if (privacy == platform::Privacy::Tightened)
        AppDebug.LogMessage(LOG_LEVEL_HIGH, __FILE__, __LINE__,
                            "%s could be read by other users; it is now its owner's only.", path.c_str());
}

// The journal holds the earlier content of every item an import wrote over: it and the
// files SQLite keeps beside it (which take the journal's mode when made) are the user's only.
const std::string& KeptPrivate(const std::string& path)
{
    // Runs in the member initializer before the database is opened, so the main file is made
    // private first.
    LogTightened(platform::MakePrivateFile(path.c_str()), path);
    for (const char* szSuffix : {"-wal", "-shm"})
        LogTightened(platform::KeepToOwner((path + szSuffix).c_str()), path + szSuffix);
    // Returned so the path can be passed straight to the SqliteDatabase constructor.
    return path;
}

}  // namespace

// Prepared once on the journal's connection and reused for each record.
struct TImportJournal::Statements {
    explicit Statements(const SqliteDatabase& db)
        : begin(db, "BEGIN IMMEDIATE"),
          commit(db, "COMMIT"),
          insert(db, "INSERT INTO entries (run, seq, row, action, entry_id, stamp, written, previous, caption) "
                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
          complete(db, "UPDATE entries SET action = ?, entry_id = CASE WHEN ? = '' THEN entry_id ELSE ? END, "
                       "written = ? WHERE run = ? AND seq = ?")
    {
    }

    SqliteStatement begin;
    SqliteStatement commit;
    SqliteStatement insert;
    SqliteStatement complete;
};

TImportJournal::TImportJournal(const std::string& path)
    : m_path(path), m_db(std::make_unique<SqliteDatabase>(KeptPrivate(path)))
{
    PrepareJournal(*m_db);
    m_statements = std::make_unique<Statements>(*m_db);
}

TImportJournal::~TImportJournal()
{
    // Entries waiting in the open transaction are committed on destruction.
    if (m_bInTransaction) {
        try {
            Commit();
        } catch (const SqliteError&) {
            // What was not committed announced no write: losing it loses nothing undo needs.
        }
    }
}

void TImportJournal::Begin()
{
    if (!m_bInTransaction) {
        m_statements->begin.Start().Run();
        m_bInTransaction = true;
    }
}

void TImportJournal::Commit()
{
    if (m_bInTransaction) {
        // The flag is cleared before COMMIT runs, so a COMMIT that throws is not retried by later
        // calls or by the destructor.
        m_bInTransaction = false;
        m_statements->commit.Start().Run();
    }
}

std::int64_t TImportJournal::NextSeq(std::int64_t nRun)
{
    // The highest seq is read only when entries move to another run; after that the cached counter
    // goes up by one per entry.
    if (nRun != m_nSeqRun) {
        SqliteStatement last(*m_db, "SELECT COALESCE(MAX(seq), 0) FROM entries WHERE run = ?");
        last.Start().Bind(1, nRun);
        m_nNextSeq = 1;
        // COALESCE makes an empty run give 0, so its first entry gets 1; a run whose entries reach
        // 5 continues at 6.
        while (last.Step())
            m_nNextSeq = last.Int64(0) + 1;
        m_nSeqRun = nRun;
    }
    return m_nNextSeq++;
}

std::int64_t TImportJournal::BeginRun(int nFlag, std::string_view csvFile, std::string_view settings, DATE dStarted)
{
    // Waiting entries are committed first, so the new run's row is written in a transaction of its
    // own.
    Commit();
    SqliteStatement insert(*m_db, "INSERT INTO runs (started, kind, csv_file, settings) VALUES (?, ?, ?, ?)");
    insert.Start().Bind(1, dStarted).Bind(2, static_cast<std::int64_t>(nFlag)).Bind(3, csvFile).Bind(4, settings).Run();
    return m_db->LastInsertRowId();
}

std::int64_t TImportJournal::AddEntry(std::int64_t nRun, const TJournalEntry& entry)
{
    Begin();
    const std::int64_t nSeq = NextSeq(nRun);
    m_statements->insert.Start()
        .Bind(1, nRun)
        .Bind(2, nSeq)
        .Bind(3, static_cast<std::int64_t>(entry.nRow))
        .Bind(4, static_cast<std::int64_t>(entry.nAction))
        .Bind(5, entry.entryId)
        .Bind(6, entry.dStamp)
        .Bind(7, entry.dWritten)
        .Bind(8, entry.previous);
    if (entry.caption)
        m_statements->insert.Bind(9, *entry.caption);
    m_statements->insert.Run();
    // An announcement is committed together with every entry that waited before it, so it is on
    // disk before the write to Outlook.
    if (entry.nAction == TJournalAction::Adding || entry.nAction == TJournalAction::Updating)
        Commit();
    return nSeq;
}

void TImportJournal::CompleteEntry(std::int64_t nRun, std::int64_t nSeq, TJournalAction nAction,
                                   std::string_view entryId, DATE dWritten)
{
    Begin();
    m_statements->complete.Start()
        .Bind(1, static_cast<std::int64_t>(nAction))
        .Bind(2, entryId)
        .Bind(3, entryId)
        .Bind(4, dWritten)
        .Bind(5, nRun)
        .Bind(6, nSeq)
        .Run();
}

void TImportJournal::FinishRun(std::int64_t nRun, TJournalRunEnd nEnd)
{
    // The waiting entries and the run's end go into the same commit.
    Begin();
    SqliteStatement update(*m_db, "UPDATE runs SET finished = ? WHERE id = ?");
    update.Start().Bind(1, static_cast<std::int64_t>(nEnd)).Bind(2, nRun).Run();
    Commit();
}

void TImportJournal::MarkUndone(std::int64_t nRun, DATE dUndone)
{
    Commit();
    SqliteStatement update(*m_db, "UPDATE runs SET undone = ? WHERE id = ?");
    update.Start().Bind(1, dUndone).Bind(2, nRun).Run();
}

std::vector<TJournalRun> TImportJournal::Runs(std::size_t nMax)
{
    Commit();
    // Whatever waits is committed before reading, and LIMIT caps the rows at nMax.
    SqliteStatement query(*m_db, RunQuery("") + " LIMIT ?");
    query.Start().Bind(1, static_cast<std::int64_t>(nMax));
    std::vector<TJournalRun> runs;
    while (query.Step())
        runs.push_back(ReadRun(query));
    return runs;
}

std::optional<TJournalRun> TImportJournal::Run(std::int64_t nRun)
{
    Commit();
    // At most one row comes back, since the query groups by run id.
    SqliteStatement query(*m_db, RunQuery("WHERE r.id = ?"));
    query.Start().Bind(1, nRun);
    std::optional<TJournalRun> run;
    while (query.Step())
        run = ReadRun(query);
    return run;
}

std::vector<TJournalEntry> TImportJournal::Entries(std::int64_t nRun)
{
    Commit();
    SqliteStatement query(*m_db, "SELECT seq, row, action, entry_id, stamp, written, previous, caption "
                                 "FROM entries WHERE run = ? ORDER BY seq");
    query.Start().Bind(1, nRun);
    std::vector<TJournalEntry> entries;
    while (query.Step()) {
        TJournalEntry entry;
        entry.nSeq = query.Int64(0);
        entry.nRow = static_cast<int>(query.Int64(1));
        entry.nAction = static_cast<TJournalAction>(query.Int64(2));
        entry.entryId = query.Text(3);
        entry.dStamp = query.Double(4);
        entry.dWritten = query.Double(5);
        entry.previous = query.Text(6);
        // A NULL caption, as written by version 1 journals, leaves caption empty rather than an
        // empty string.
        if (!query.IsNull(7))
            entry.caption = query.Text(7);
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::optional<DATE> TImportJournal::NextRunStarted(std::int64_t nRun)
{
    Commit();
    // The first run with a greater id, which is the next one started.
    SqliteStatement query(*m_db, "SELECT started FROM runs WHERE id > ? ORDER BY id LIMIT 1");
    query.Start().Bind(1, nRun);
    std::optional<DATE> dStarted;
    while (query.Step())
        dStarted = query.Double(0);
    return dStarted;
}

std::string DefaultJournalPath()
{
    char szFolder[MAX_PATH] = "";
    if (!GetUserDataFolder(szFolder))
        return {};
    // The folder is kept to its owner before the journal's name is added to it.
    LogTightened(platform::KeepToOwner(szFolder), szFolder);
    return std::string(szFolder) + kFileName;
}

DATE JournalNow()
{
    SYSTEMTIME now{};
    // Local time, as TJournalRun and TJournalEntry dates are kept.
    GetLocalTime(&now);
    DATE dNow = 0;
    SystemTimeToVariantTime(&now, &dNow);
    return dNow;
}
