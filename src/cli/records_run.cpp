/*
 * Runs the output loop of the records command. WriteRecords takes records one at a time from the
 * reader, has SegmentSelect choose each one's view, lets RecordWriter decode it into the
 * BlockWriter's buffer, and then looks at the faults the writer found. Under --invalid=ignore only
 * totals appear after the loop. Other choices also write one message per fault to err, flushing
 * the buffered output first so messages follow the records they concern. Under abort the run ends
 * at the first fault and drops that record's output, and under fail a clean run with faults still
 * returns kExitRefused.
 */
#include "cli/records_run.h"

#include <string>

#include "cli/exit_status.h"
#include "cli/message_quote.h"

namespace tavrel::cli {

namespace {

// Writes the string's bytes as they are, with no format string to interpret.
void WriteText(std::FILE* err, const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), err);
}

// "tavrel-cli: record 3, field TBL_2_AMOUNT at file offset 1234 (record offset 20): byte 3 is
// no digit".
std::string ProblemLine(const records::RecordWriter& lines, const records::Record& record,
                        const records::FieldProblem& problem) {
    // The file offset adds the field's place to the record's: a record at 1214 with a field at 20
    // gives 1234.
    std::string line = "tavrel-cli: record " + std::to_string(record.number) + ", field " +
                       lines.FieldName(problem) + " at file offset " +
                       std::to_string(record.offset + problem.offset) + " (record offset " +
                       std::to_string(problem.offset) + "): ";
    // A place of 0 means the fault has no single byte, so the "byte N" part is left out.
    if (problem.decoded.place > 0) {
        line += "byte " + std::to_string(problem.decoded.place) + " ";
    }
    line += problem.decoded.why.empty() ? std::string_view("holds no value") : problem.decoded.why;
    line += '\n';
    return line;
}

// "tavrel-cli: record 13, field REC-TYPE at file offset 520 (record offset 0): holds \"ZZ\",
// which no --segment names; written without a view".
std::string NoViewLine(const records::SegmentSelect& segments, const records::Record& record,
                       bool written) {
    std::string line = "tavrel-cli: record " + std::to_string(record.number) + ", field " +
                       segments.FieldName() + " at file offset " +
                       std::to_string(record.offset + segments.FieldOffset()) + " (record offset " +
                       std::to_string(segments.FieldOffset()) + "): ";
    // Says why the field gave no view: an unnamed value, a value not of its kind, or a field past
    // the record's end.
    switch (segments.LastRead()) {
        case records::SegmentRead::kValue:
            line += "holds " + Quote(segments.LastValue()) + ", which no --segment names";
            break;
        case records::SegmentRead::kNoValue:
            line += "holds no value of its kind";
            break;
        case records::SegmentRead::kBeyond:
            line += "lies beyond the end of the record";
            break;
    }
    line += written ? "; written without a view\n" : "; left out\n";
    return line;
}

// "tavrel-cli: record 2 at byte 52: T OCCURS DEPENDING ON N, which holds 7, outside 1 to 3;
// written null" (or "left out" when the run stops there).
std::string CounterLine(const records::Record& record, const records::CounterFault& fault,
                        bool written) {
    // fault.place counts from the record's start, so the record's offset is added to it to give
    // the file byte.
    return "tavrel-cli: record " + std::to_string(record.number) + " at byte " +
           std::to_string(record.offset + fault.place) + ": " + fault.why +
           (written ? "; written null\n" : "; left out\n");
}

// "tavrel-cli: record 2: T OCCURS DEPENDING ON N holds 0, fewer than its least 1".
void WriteBelowLeast(std::FILE* err, const records::RecordWriter& lines,
                     const records::Record& record) {
    // One line per table that holds fewer elements than the copybook's least.
    for (const std::string& table : lines.BelowLeastTables()) {
        WriteText(err, "tavrel-cli: record " + std::to_string(record.number) + ": " + table + "\n");
    }
}

}  // namespace

int WriteRecords(RecordRun& run, std::uint64_t count) {
    const Invalid invalid = run.options.invalid;
    // Every choice except ignore names each fault as it happens.
    const bool named = invalid != Invalid::kIgnore;
    std::uint64_t badFields = 0;
    std::uint64_t badRecords = 0;
    std::uint64_t refusedLines = 0;
    std::uint64_t shortTables = 0;  // counted below the copybook's least: read as counted
    std::uint64_t shortRecords = 0;
    std::uint64_t badCounters = 0;  // counters that gave their tables no count: written null
    std::uint64_t badCounterRecords = 0;
    std::uint64_t noView = 0;  // records whose segment value names no view
    int status = kExitOk;
    records::Record record;
    // Records are appended to the writer's buffer; Flush writes them out.
    std::string& out = run.writer.Buffer();
    // Stops after count records, at the end of the input, or once the writer has failed.
    for (std::uint64_t left = count; left > 0 && !run.writer.Failed(); --left) {
        const records::ReadStatus read = run.reader.Next(record);
        if (read == records::ReadStatus::kEnd) {
            break;
        }
        if (read == records::ReadStatus::kError) {
            // Records decoded before the read error are written first, then the error. The loop
            // breaks rather than returning, so the totals are still printed.
            run.writer.Flush();
            WriteText(run.err, "tavrel-cli: " + run.reader.Error() + "\n");
            status = kExitIo;
            break;
        }
        if (read == records::ReadStatus::kRefused) {
            ++refusedLines;
            if (named) {
                run.writer.Flush();
                WriteText(run.err, "tavrel-cli: " + run.reader.Error() + "\n");
            }
            // Returns at once, before the flush and the totals after the loop.
            if (invalid == Invalid::kAbort) {
                return kExitRefused;
            }
            continue;
        }
        // The buffer's size before this record, so endAt can cut off its partial output.
        const std::size_t mark = out.size();
        // Under --invalid=abort the run ends at the first fault, after saying it; the record
        // that holds it is not written.
        const auto endAt = [&](const auto& say) {
            // Cutting back to mark drops this record, and the flush then writes the earlier ones
            // before the message. A failed flush makes the status kExitIo instead of kExitRefused.
            out.resize(mark);
            run.writer.Flush();
            say();
            return run.writer.Failed() ? kExitIo : kExitRefused;
        };
        int view = records::kNoView;
        bool written = true;
        if (run.segments.Active()) {
            view = run.segments.Select(record.data, record.size);
            // Written tells whether this view's records are kept, which covers --only-segment and
            // records with no view.
            written = run.segments.Written(view);
            // Records with no view are counted whether kept or dropped.
            if (view == records::kNoView) {
                ++noView;
                if (invalid == Invalid::kAbort) {
                    return endAt(
                        [&] { WriteText(run.err, NoViewLine(run.segments, record, false)); });
                }
                // Only a dropped record is named here; a kept one is named after its output
                // further down, so the message follows it.
                if (named && !written) {
                    run.writer.Flush();
                    WriteText(run.err, NoViewLine(run.segments, record, false));
                }
            }
            if (!written) {
                continue;
            }
        }
        run.lines.SetView(view);
        run.lines.Write(record, out);
        // Faults are read after Write, because decoding the record is what finds them.
        const auto faults = run.lines.CounterFaults();
        if (!faults.empty()) {
            badCounters += faults.size();
            ++badCounterRecords;
            if (invalid == Invalid::kAbort) {
                return endAt(
                    [&] { WriteText(run.err, CounterLine(record, faults.front(), false)); });
            }
            if (named) {
                run.writer.Flush();
                for (const records::CounterFault& fault : faults) {
                    WriteText(run.err, CounterLine(record, fault, true));
                }
            }
        }
        if (run.lines.BelowLeast() > 0) {
            shortTables += run.lines.BelowLeast();
            ++shortRecords;
            if (invalid == Invalid::kAbort) {
                return endAt([&] { WriteBelowLeast(run.err, run.lines, record); });
            }
            if (named) {
                run.writer.Flush();
                WriteBelowLeast(run.err, run.lines, record);
            }
        }
        // A kept record with no view is named after its output line is in the buffer, so the
        // message lands after the line.
        if (view == records::kNoView && named && run.segments.Active()) {
            run.writer.Flush();
            WriteText(run.err, NoViewLine(run.segments, record, true));
        }
        const auto problems = run.lines.Problems();
        if (!problems.empty()) {
            badFields += problems.size();
            ++badRecords;
            if (invalid == Invalid::kAbort) {
                return endAt(
                    [&] { WriteText(run.err, ProblemLine(run.lines, record, problems.front())); });
            }
            if (named) {
                // The record comes first, so each message follows the line it is about.
                run.writer.Flush();
                for (const records::FieldProblem& problem : problems) {
                    WriteText(run.err, ProblemLine(run.lines, record, problem));
                }
            }
        }
        // Reached only by records that stay in the output.
        run.writer.Wrote();
    }
    // A failed write is reported alone with kExitIo; the fault totals are not printed then.
    run.writer.Flush();
    if (run.writer.Failed()) {
        WriteText(run.err, "tavrel-cli: " + run.writer.Error() + "\n");
        return kExitIo;
    }
    // Each total chooses singular or plural from its count, and points to --invalid=warn only when
    // no fault was named.
    if (badFields > 0) {
        WriteText(run.err, "tavrel-cli: " + std::to_string(badFields) +
                               (badFields == 1 ? " field" : " fields") + " in " +
                               std::to_string(badRecords) +
                               (badRecords == 1 ? " record" : " records") +
                               " held no value of their kind and were written null" +
                               (named ? "" : " (--invalid=warn names each)") + "\n");
    }
    if (badCounters > 0) {
        WriteText(run.err, "tavrel-cli: " + std::to_string(badCounters) +
                               (badCounters == 1 ? " counter" : " counters") + " in " +
                               std::to_string(badCounterRecords) +
                               (badCounterRecords == 1 ? " record" : " records") +
                               (badCounters == 1 ? " gave its table no count: the table was"
                                                 : " gave their tables no count: the tables were") +
                               " written null" + (named ? "" : " (--invalid=warn names each)") +
                               "\n");
    }
    if (shortTables > 0) {
        WriteText(run.err, "tavrel-cli: " + std::to_string(shortTables) +
                               (shortTables == 1 ? " table" : " tables") + " in " +
                               std::to_string(shortRecords) +
                               (shortRecords == 1 ? " record" : " records") +
                               " held fewer elements than the copybook's least and were read as "
                               "their counters say" +
                               (named ? "" : " (--invalid=warn names each)") + "\n");
    }
    if (refusedLines > 0) {
        WriteText(run.err, "tavrel-cli: " + std::to_string(refusedLines) +
                               (refusedLines == 1 ? " line was" : " lines were") +
                               " longer than the record and left out" +
                               (named ? "" : " (--invalid=warn names each)") + "\n");
    }
    if (noView > 0) {
        // True when no-view records were dropped rather than written without a view.
        const bool left = !run.segments.Written(records::kNoView);
        WriteText(run.err, "tavrel-cli: " + std::to_string(noView) +
                               (noView == 1 ? " record held a " : " records held a ") +
                               run.segments.FieldName() + " that no --segment names and " +
                               (noView == 1 ? "was " : "were ") +
                               (left ? "left out" : "written without a view") +
                               (named ? "" : " (--invalid=warn names each)") + "\n");
    }
    // fail turns a run that would succeed into kExitRefused when any fault was counted, but leaves
    // a read error's kExitIo as it is.
    if (status == kExitOk && invalid == Invalid::kFail &&
        (badFields > 0 || refusedLines > 0 || noView > 0 || badCounters > 0 || shortTables > 0)) {
        status = kExitRefused;
    }
    return status;
}

}  // namespace tavrel::cli
