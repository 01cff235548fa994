// Any bytes as a file of several record types: a type field chooses each record's view, by
// values that are typed too (any text, which the field may not hold). Either the options are
// refused with a reason, or every record is written in one view or none, as exactly one line
// that holds no other view's members.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "fuzz_record_checks.h"
#include "records/copybook.h"
#include "records/record_plan.h"
#include "records/record_reader.h"
#include "records/record_source.h"
#include "records/record_writer.h"
#include "records/segment_select.h"

namespace {

using namespace tavrel;

// Views that REDEFINES one body, after a text type field; one view no option names.
constexpr const char* kBodies =
    "       01  REC.\n"
    "           05  REC-TYPE    PIC X(2).\n"
    "           05  SEQ         PIC 9(3).\n"
    "           05  HEADER.\n"
    "               10  NAME    PIC X(6).\n"
    "               10  STAMP   PIC S9(7) COMP-3.\n"
    "           05  DETAIL REDEFINES HEADER.\n"
    "               10  QTY     PIC S9(4) COMP.\n"
    "               10  PRICE   PIC S9(3)V99 OCCURS 2.\n"
    "           05  TRAILER REDEFINES HEADER.\n"
    "               10  TOTAL   PIC S9(9)V99 COMP-3.\n"
    "           05  OTHER REDEFINES HEADER PIC X(10).\n"
    "           05  TAIL        PIC X(2).\n";

// Records as 01 levels with a packed type field each; the detail's table sized by its counter.
constexpr const char* kRecords =
    "       01  HEADER-REC.\n"
    "           05  SEG-ID      PIC S9(3) COMP-3.\n"
    "           05  TITLE       PIC X(8).\n"
    "       01  DETAIL-REC.\n"
    "           05  SEG-ID      PIC S9(3) COMP-3.\n"
    "           05  N           PIC 9.\n"
    "           05  ITEMS       PIC X(2) OCCURS 0 TO 4 DEPENDING ON N.\n"
    "           05  AFTER       PIC 99.\n";

// Each copybook is parsed once, on the first call that needs it, into a function-local static, so
// every later fuzz input reuses the same layout and the returned reference stays valid for the
// whole run.
const records::Layout& LayoutOf(bool bodies) {
    static const records::CopybookResult a =
        records::ReadCopybook(kBodies, records::SourceFormat::kFixed);
    static const records::CopybookResult b =
        records::ReadCopybook(kRecords, records::SourceFormat::kFixed);
    return bodies ? a.layout : b.layout;
}

}  // namespace

// Input bytes: byte 0 picks the copybook, the typed value's view, the fallback, the only-filter,
// the output shape and the record format; byte 1 picks the fallback and only views, the charset,
// the trim and the record length; byte 2 sets the typed value's length; the rest is the file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) {
        return 0;
    }
    const std::uint8_t choice = data[0];
    const std::uint8_t more = data[1];
    // The length is capped by the bytes left, so a short input still works: with size 5 and
    // data[2] = 13, 13 % 8 = 5, but only 2 bytes remain, so the typed value takes 2.
    const std::size_t typedLength = std::min<std::size_t>(data[2] % 8, size - 3);
    const std::string typed(reinterpret_cast<const char*>(data + 3), typedLength);
    // The typed value's bytes are consumed here, so the record file starts after them.
    data += 3 + typedLength;
    size -= 3 + typedLength;
    const bool bodies = (choice & 0x01) != 0;
    const records::Layout& layout = LayoutOf(bodies);
    FUZZ_CHECK(!layout.items.empty(), "the fuzz copybooks are read");

    records::SegmentRequest request;
    request.field = bodies ? "REC-TYPE" : "seg_id";
    // Each array entry depends on `bodies`, so in either copybook the same index points to a view
    // of that copybook's layout.
    const char* const views[] = {bodies ? "HEADER" : "HEADER-REC", bodies ? "detail" : "DETAIL_REC",
                                 bodies ? "TRAILER" : "HEADER-REC"};
    request.segments = {bodies ? "HD=HEADER" : "1=HEADER-REC",
                        bodies ? "DT=DETAIL" : "-2=DETAIL_REC",
                        typed + "=" + views[(choice >> 1) % 3]};
    if ((choice & 0x08) != 0) {
        request.fallback = views[more % 3];
    }
    if ((choice & 0x10) != 0) {
        request.only = {views[(more >> 2) % 2]};
    }
    records::WriteOptions writeOptions;
    writeOptions.decode.charset =
        (more & 0x10) != 0 ? convert::Charset::kAscii : convert::Charset::kEbcdic;
    // The shift by 5 followed by % 4 uses bits 5 and 6 of `more` to choose one of four trim modes.
    writeOptions.decode.trim = static_cast<convert::Trim>((more >> 5) % 4);
    records::SegmentSelect select;
    records::SegmentRefusal why;
    // A refusal must leave the selector inactive and must name both the offending option and a
    // reason.
    if (!select.Resolve(layout, request, writeOptions.decode, why)) {
        FUZZ_CHECK(!why.option.empty() && !why.reason.empty() && !select.Active(),
                   "a refusal names its option and reason");
        return 0;
    }
    FUZZ_CHECK(select.Active(), "a field and values select");

    writeOptions.shape = static_cast<records::OutputShape>((choice >> 5) % 3);
    records::PlanOptions planOptions;
    // The plan is built from the views the selector resolved, so the writer knows which REDEFINES
    // view each item has.
    planOptions.views = select.ItemViews();
    const records::PlanResult planned = records::MakePlan(layout, planOptions);
    FUZZ_CHECK(planned.ok, planned.reason);

    records::FormatOptions format;
    format.format =
        (choice & 0x80) != 0 ? records::RecordFormat::kRdw : records::RecordFormat::kFixed;
    // The length is either the layout's own record length or a length from 1 to 24 (more % 24 is 0
    // to 23, plus 1), so short and odd record lengths get exercised.
    format.recordLength = (more & 0x01) != 0 ? layout.recordLength : 1 + more % 24;
    // fmemopen takes a non-const pointer, but the "rb" mode only reads the buffer.
    std::FILE* file = fmemopen(const_cast<std::uint8_t*>(data), size, "rb");
    if (file == nullptr) {
        return 0;  // fmemopen refuses an empty buffer
    }
    records::RecordSource source(file, 65536, 256);
    records::RecordReader reader(source, format);
    const std::unique_ptr<records::RecordWriter> writer =
        records::MakeRecordWriter(planned.plan, writeOptions);
    std::string out;
    records::Record record;
    // The check for other views' keys applies only to JSON shapes, because CSV output has no keys
    // to search.
    const bool json = writeOptions.shape != records::OutputShape::kCsv;
    while (reader.Next(record) == records::ReadStatus::kRecord) {
        // Every record must map to a valid view index or to kNoView. kNoView is allowed only when
        // no fallback view is set.
        const int view = select.Select(record.data, record.size);
        FUZZ_CHECK(view >= records::kNoView && view < static_cast<int>(select.Views().size()),
                   "a record has one of the views or none");
        FUZZ_CHECK(view != records::kNoView || request.fallback.empty(),
                   "the default view takes every record no value names");
        // Records the selector does not write, such as those left out by `only`, are skipped
        // before anything is written.
        if (!select.Written(view)) {
            continue;
        }
        // The buffer is cleared for each record, so the one-line check covers just this record: it
        // must be non-empty, and its only newline must be the last character.
        out.clear();
        writer->SetView(view);
        writer->Write(record, out);
        CheckCounterFaults(*writer);
        FUZZ_CHECK(!out.empty() && out.find('\n') == out.size() - 1, FuzzEscaped(out));
        for (std::size_t other = 0; json && other < select.Views().size(); ++other) {
            if (static_cast<int>(other) == view) {
                continue;
            }
            // A key begins after `{` or `,`; inside a string a quote is escaped.
            const std::string key = records::KeyName(
                layout.items[static_cast<std::size_t>(select.Views()[other])].name);
            // A key is searched for only where an object member can begin, so the same text inside
            // a string value does not count as a match.
            FUZZ_CHECK(out.find("{\"" + key) == std::string::npos &&
                           out.find(",\"" + key) == std::string::npos,
                       "another view's member is written: " + FuzzEscaped(out));
        }
    }
    // The file is closed only after the reader has hit end of input or an error.
    std::fclose(file);
    return 0;
}
