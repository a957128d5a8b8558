/*
 * Wraps an engine run with the progress line and Ctrl+C handling, then turns the run's result and
 * counts into output and an exit code. RunWithProgress gives the engine a callback that moves the
 * progress line and lets the run go on only while no signal has been caught. ReportRun is called
 * after it with the TCliRun it returned.
 */
#include "main/cli/CliRun.h"

#include "main/cli/CliCommands.h"
#include "main/cli/CliExit.h"
#include "main/cli/ProgressLine.h"
#include "main/cli/RunInterruption.h"

TCliRun RunWithProgress(const TRunSetup& setup, CxList& selected, CxList& fields, CxFile& file,
                        TProgressLine& progress)
{
    // Kept in scope across RunConversion and the signal read after it; the callback answers false,
    // asking the engine to stop, once Signal() is non-zero.
    const TRunInterruption interruption;
    progress.StartRun();
    TCliRun run;
    run.result = RunConversion(setup, selected, fields, file, [&progress](int nPercent) {
        progress.AfterItem(nPercent);
        return TRunInterruption::Signal() == 0;
    });
    // Read after the run so that a cancelled result carries the signal that ExitForSignal turns
    // into the exit code.
    run.nSignal = TRunInterruption::Signal();
    progress.Finish();
    return run;
}

int ReportRun(const TCliStreams& io, bool bJson, bool bImport, const TCliRun& run, const TCliCounts& counts)
{
    const bool bFinished = !run.result.bFailed && !run.result.bCancelled;
    if (bJson) {
        io.out << CountsJson(counts) << '\n';
        if (!bFinished)
            io.err << "brindle: " << ResultLine(run.result) << '\n';
    } else {
        io.out << ResultLine(run.result) << '\n';
        if (bImport)
            io.out << ImportCountLines(run.result);
    }
    io.out.flush();
    if (run.result.bFailed)
        return kExitFailed;
    if (run.result.bCancelled)
        return ExitForSignal(run.nSignal);
    // Failure and cancellation returned above, so this only sees finished runs: an import with
    // rejected rows or values not understood earns kExitRowsLeftOut, and an export always ends
    // with kExitDone.
    const bool bLeftOut = counts.rejected.nRows > 0 || counts.nNotUnderstood.value_or(0) > 0;
    return bImport && bLeftOut ? kExitRowsLeftOut : kExitDone;
}
