// brindle export KIND FILE: every item of the kind's default folder into the CSV file, as the
// wizard exports with every record checked.
#include "common/misc/CxFile.h"
#include "common/misc/CxList.h"
#include "main/cli/CliCommands.h"
#include "main/cli/CliExit.h"
#include "main/cli/CliKinds.h"
#include "main/cli/CliRun.h"
#include "main/cli/CliSession.h"
#include "main/cli/CliText.h"
#include "main/cli/ColumnList.h"
#include "main/cli/ColumnNotation.h"
#include "main/engine/CsvFileChecks.h"
#include "main/cli/ProgressLine.h"
#include "main/engine/Apputil.h"
#include "main/engine/ColumnPresets.h"
#include "main/engine/ConvKind.h"
#include "main/engine/ConvObjects.h"
#include "main/engine/CsvSource.h"

#include <cerrno>
#include <string>
#include <vector>

namespace {

// "web-address-book or desktop-mail-client": the presets of the kind.
std::string PresetNamesOf(int nKindFlag)
{
    // Names are joined in ColumnPresets order: one name alone, two as "a or b", three as "a, b or
    // c"; the result is empty when the kind has no preset, which ChoosePresetColumns tests.
    std::vector<const char*> names;
    for (const TColumnPreset& preset : ColumnPresets()) {
        if (preset.nKindFlag == nKindFlag)
            names.push_back(preset.szName);
    }
    std::string list;
    for (std::size_t n = 0; n < names.size(); ++n)
        list += std::string(n == 0 ? "" : n + 1 < names.size() ? ", " : " or ") + names[n];
    return list;
}

// The preset's columns; kExitDone, or the exit code of the problem told.
int ChoosePresetColumns(const std::string& name, const TNamedKind& kind, const TCliStreams& io, TColumnList& columns)
{
    const TColumnPreset* pPreset = FindColumnPreset(name);
    // A preset of another kind is refused like an unknown name, but the message names the kind it
    // belongs to.
    if (pPreset == nullptr || pPreset->nKindFlag != kind.pCli->nFlag) {
        const std::string presets = PresetNamesOf(kind.pCli->nFlag);
        const std::string other =
            pPreset != nullptr ? " (a preset for " + std::string(CliKindName(pPreset->nKindFlag)) + ")" : "";
        if (presets.empty())
            return UsageProblem(io, TCliCommand::Export,
                                "there are no presets for " + std::string(kind.pCli->szName)
                                    + (pPreset != nullptr ? "; " + Quoted(name) + " is a preset for "
                                                                + std::string(CliKindName(pPreset->nKindFlag))
                                                          : ""));
        return UsageProblem(io, TCliCommand::Export,
                            "--preset takes " + presets + " for " + kind.pCli->szName + ", not " + Quoted(name) + other);
    }
    for (const TPresetColumn& column : pPreset->columns) {
        // A failed Add stops with a failure here, leaving the columns already added in the list.
        if (!columns.Add(NewPresetColumnEntry(*kind.pConv, column)))
            return Failure(io, "not enough memory for the columns");
    }
    return kExitDone;
}

// The columns the request names; kExitDone, or the exit code of the problem told.
int ChooseColumns(const TCliRequest& request, const TNamedKind& kind, const TCliStreams& io, TColumnList& columns)
{
    if (request.preset)
        return ChoosePresetColumns(*request.preset, kind, io, columns);
    if (request.bAllFields) {
        // Every field definition of the kind is copied, positions 1 through GetFieldCount.
        const int nCount = kind.pConv->GetFieldCount();
        for (int nPos = 1; nPos <= nCount; ++nPos) {
            if (!columns.Add(CopyFieldEntry(kind.pConv->GetFieldDef(static_cast<unsigned>(nPos)))))
                return Failure(io, "not enough memory for the columns");
        }
        return kExitDone;
    }
    // With neither a preset nor fields, the empty text splits into one empty item, which the
    // notation refuses, so the command ends with a usage problem.
    const auto problem = AddNotatedColumns(*kind.pConv, kind.pCli->szName, request.fields.value_or(""), columns);
    if (!problem)
        return kExitDone;
    // An unknown field is a plain failure; a miswritten list is reported as a usage problem of
    // export.
    return problem->bUnknownField ? Failure(io, problem->message)
                                  : UsageProblem(io, TCliCommand::Export, problem->message);
}

}  // namespace

int RunExportCommand(const TCliRequest& request, const TCliStreams& io)
{
    const TNamedKind kind = LookUpKind(request, io);
    if (kind.pConv == nullptr)
        return kExitFailed;
    const TCliSession session("export");
    TColumnList columns;
    if (const int nExit = ChooseColumns(request, kind, io, columns); nExit != kExitDone)
        return nExit;
    // A preset writes the file its program reads, unless the line says otherwise.
    const bool bPreset = request.preset.has_value();
    // A preset defaults to a double quote and a comma whatever the settings hold; a quote or
    // delimiter given on the line still wins.
    const char chQuote = request.quote.value_or(bPreset ? '"' : AppSettings.QuoteMark[0]);
    const char chDelimiter =
        ExportDelimiter(request.delimiter.value_or(bPreset ? DELIMITER_COMMA : AppSettings.Delimiter));
    if (chQuote == chDelimiter)
        return UsageProblem(io, TCliCommand::Export, "the quotation mark cannot be the delimiter");
    const std::string& file = request.file;
    // errno is cleared so that OpenErrorText reads the error left by this check and not an earlier
    // one.
    errno = 0;
    if (!CanWriteUnchanged(file.c_str()))
        return Failure(io, OpenErrorText(file, errno));

    // The progress text covers the wait while the conversion objects are created, and is finished
    // before any failure is told.
    TProgressLine progress(io.err, io.bErrTerminal);
    progress.ShowText(std::string("Reading the ") + kind.pCli->szName + " from Outlook ...");
    const TConversionObjects objects(MODE_O2C, kind.pCli->nFlag);
    progress.Finish();
    if (!objects.Created())
        return Failure(io, "not enough memory to start the conversion");
    CxList selected;
    TCliCounts counts;
    // Every stored record is selected; one without HasImage is still passed to the run, but it is
    // counted as skipped.
    for (void* pRec = FirstStoredRecord(kind.pCli->nFlag); pRec != nullptr; pRec = NextStoredRecord(kind.pCli->nFlag)) {
        selected.Add(pRec);
        if (!kind.pConv->HasImage(pRec))
            ++counts.nSkipped;
    }
    if (selected.GetCount() == 0)
        return Failure(io, kind.pCli->szNothingChosen);

    // Appending opens the file only now, so that an export with nothing to write leaves no
    // new file behind.
    CxFile target;
    errno = 0;
    // Without append, target is left unopened here, and the setup asks for szCsvFile to be
    // overwritten.
    if (request.bAppend && !target.Open(file.c_str(), "a+b"))
        return Failure(io, OpenErrorText(file, errno));
    TRunSetup setup;
    setup.nMode = MODE_O2C;
    setup.pKind = kind.pConv;
    setup.chQuote = chQuote;
    setup.chDelimiter = chDelimiter;
    setup.bByteOrderMark = request.bByteOrderMark;
    // A preset always writes the title row.
    setup.bAddTitle = request.bTitle || bPreset;
    setup.bOverwrite = !request.bAppend;
    setup.szCsvFile = file;
    const TCliRun run = RunWithProgress(setup, selected, columns.List(), target, progress);

    // nRead counts every selected record, including those counted as skipped.
    counts.nRead = static_cast<int>(selected.GetCount());
    counts.nWritten = run.result.nConverted;
    counts.bStopped = run.result.bCancelled;
    return ReportRun(io, request.bJson, false, run, counts);
}
