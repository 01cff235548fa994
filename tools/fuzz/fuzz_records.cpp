// Any bytes as a file of records through a copybook with every kind of field, REDEFINES, a
// table of tables and two sized by counters (the second's counter after the first): every
// format, descriptor word form, length field, file header and trailer and output shape reads it
// as records or a defined error, never a crash, and each record written is exactly one line.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "convert/named_pages.h"
#include "fuzz_check.h"
#include "fuzz_record_checks.h"
#include "records/copybook.h"
#include "records/depending_tables.h"
#include "records/length_field.h"
#include "records/record_plan.h"
#include "records/record_reader.h"
#include "records/record_source.h"
#include "records/record_writer.h"

namespace {

using namespace tavrel;

constexpr const char* kCopybook =
    "       01  REC.\n"
    "           05  ID          PIC 9(5).\n"
    "           05  ALT REDEFINES ID PIC X(5).\n"
    "           05  AMOUNT      PIC S9(7)V99 COMP-3.\n"
    "           05  UAMT        PIC 9(3) COMP-3.\n"
    "           05  LEAD        PIC S9(3) SIGN LEADING SEPARATE.\n"
    "           05  BIN         PIC S9(9) COMP.\n"
    "           05  WIDE        PIC S9(20) BINARY.\n"
    "           05  NAT         PIC 9(4) COMP-5.\n"
    "           05  F4          COMP-1.\n"
    "           05  F8          COMP-2.\n"
    "           05  ED          PIC Z(4)9.99-.\n"
    "           05  SCALED      PIC 99PPP.\n"
    "           05  GRID OCCURS 2.\n"
    "               10  CELL    PIC X(2) OCCURS 2.\n"
    "           05  N           PIC 9.\n"
    "           05  ITEMS OCCURS 0 TO 4 DEPENDING ON N.\n"
    "               10  CODE    PIC X.\n"
    "               10  QTY     PIC S9(3).\n"
    "           05  TAIL        PIC X(3).\n"
    "           05  M           PIC S9(3) COMP-3.\n"
    "           05  MORE        PIC X OCCURS 1 TO 3 DEPENDING ON M.\n"
    "           05  NATL        PIC N(3).\n"
    "           05  DBCS        PIC G(2).\n"
    "           05  MIXED       PIC X(6).\n";

const records::Layout& TheLayout() {
    static const records::CopybookResult result =
        records::ReadCopybook(kCopybook, records::SourceFormat::kFixed);
    return result.layout;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) {
        return 0;
    }
    const std::uint8_t choice = data[0];
    const std::uint8_t more = data[1];
    const std::uint8_t framing = data[2];
    data += 3;
    size -= 3;
    const records::Layout& layout = TheLayout();
    FUZZ_CHECK(!layout.items.empty(), "the fuzz copybook is read");

    records::PlanOptions planOptions;
    planOptions.debug = (choice & 0x08) != 0;
    const records::PlanResult planned = records::MakePlan(layout, planOptions);
    FUZZ_CHECK(planned.ok, planned.reason);

    records::FormatOptions format;
    format.format = static_cast<records::RecordFormat>((choice >> 4) % 3);
    format.recordLength = (more & 0x80) != 0 ? layout.recordLength : 1 + more % 80;
    format.rdwLittleEndian = (choice & 0x40) != 0;
    format.bdw = (choice & 0x80) != 0;
    format.rdwHeaderBytes = (framing & 0x02) != 0 ? 2 : 4;
    // The command refuses the length at byte 2 of a 2-byte word.
    format.rdwLengthOffset = (framing & 0x01) != 0 && format.rdwHeaderBytes == 4 ? 2 : 0;
    format.rdwExcludesHeader = (framing & 0x04) != 0;
    format.fileHeader = (framing >> 3) & 0x03;
    format.fileTrailer = (framing & 0x20) != 0 ? 3 : 0;
    records::WriteOptions writeOptions;
    writeOptions.shape = static_cast<records::OutputShape>(choice % 3);
    writeOptions.jsonStrings = (more & 0x01) != 0;
    writeOptions.recordId = (choice & 0x04) != 0;
    writeOptions.decode.charset =
        (more & 0x02) != 0 ? convert::Charset::kAscii : convert::Charset::kEbcdic;
    writeOptions.decode.floatFormat =
        (more & 0x04) != 0 ? convert::FloatFormat::kIeee : convert::FloatFormat::kIbmHex;
    writeOptions.decode.nativeOrder =
        (more & 0x08) != 0 ? convert::ByteOrder::kLittle : convert::ByteOrder::kBig;
    writeOptions.decode.trim = static_cast<convert::Trim>((more >> 4) % 4);
    // A mixed page reads the double-byte field and shift codes in the text; 037 refuses them.
    writeOptions.decode.ebcdicPage =
        convert::FindCodePage(convert::PageFamily::ebcdic, (more & 0x40) != 0 ? "930" : "037").page;

    if ((framing & 0x80) != 0 && format.format == records::RecordFormat::kFixed) {
        records::LengthFieldRule rule = records::LengthFromField(
            layout, (framing & 0x40) != 0 ? "BIN" : "ID", writeOptions.decode, format.recordLength);
        FUZZ_CHECK(rule.ok, rule.why);
        format.lengthOf = std::move(rule.rule);
    } else if (format.format == records::RecordFormat::kFixed && (choice & 0x40) != 0) {
        // Records as long as their counters say (the copybook has a table sized by one).
        format.lengthOf =
            records::LengthByCounters(layout, planned.plan.tables, writeOptions.decode);
    }
    std::FILE* file = fmemopen(const_cast<std::uint8_t*>(data), size, "rb");
    if (file == nullptr) {
        return 0;  // fmemopen refuses an empty buffer
    }
    records::RecordSource source(file, 65536 + 4, 256);
    source.KeepTrailer(format.fileTrailer);
    records::RecordReader reader(source, format);
    const std::unique_ptr<records::RecordWriter> writer =
        records::MakeRecordWriter(planned.plan, writeOptions);
    reader.Skip(choice & 0x03);
    std::string out;
    records::Record record;
    for (;;) {
        const records::ReadStatus status = reader.Next(record);
        if (status == records::ReadStatus::kRefused) {
            FUZZ_CHECK(!reader.Error().empty(), "a refused line says why");
            continue;
        }
        if (status != records::ReadStatus::kRecord) {
            FUZZ_CHECK(status == records::ReadStatus::kEnd || !reader.Error().empty(),
                       "an error says why");
            break;
        }
        FUZZ_CHECK(!format.lengthOf.length || record.size <= format.lengthOf.longest,
                   "a record from its length field is no longer than the longest");
        out.clear();
        writer->Write(record, out);
        CheckCounterFaults(*writer);
        FUZZ_CHECK(!out.empty() && out.find('\n') == out.size() - 1, FuzzEscaped(out));
        for (const records::FieldProblem& problem : writer->Problems()) {
            FUZZ_CHECK(!writer->FieldName(problem).empty(), "a problem names its field");
        }
    }
    std::fclose(file);
    return 0;
}
