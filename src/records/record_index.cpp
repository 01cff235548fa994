#include "records/record_index.h"

#include <cerrno>
#include <cstring>
#include <string_view>

#include "records/count_text.h"

namespace tavrel::records {

namespace {

bool Put(std::FILE* out, const std::string& line, std::string& why) {
    if (std::fwrite(line.data(), 1, line.size(), out) != line.size()) {
        why = std::strerror(errno);
        return false;
    }
    return true;
}

// The index's lines one by one; a line longer than any the index writes is damage.
class IndexLines {
  public:
    explicit IndexLines(std::FILE* in) : m_in(in) {}

    // The next line without its end; false at the end of the file, or at a line that does not
    // end (Bad() then says so).
    bool Next(std::string_view& line) {
        if (std::fgets(m_line, sizeof m_line, m_in) == nullptr) {
            m_failed = std::ferror(m_in) != 0;
            return false;
        }
        ++m_number;
        const std::size_t length = std::strlen(m_line);
        if (length == 0 || m_line[length - 1] != '\n') {
            m_bad = true;
            return false;
        }
        line = std::string_view(m_line, length - 1);
        return true;
    }
    std::uint64_t Number() const { return m_number; }
    bool Bad() const { return m_bad; }
    bool Failed() const { return m_failed; }

  private:
    std::FILE* m_in;
    char m_line[4096] = {};
    std::uint64_t m_number = 0;
    bool m_bad = false;
    bool m_failed = false;
};

// "key value" with the key given: the value.
bool Field(std::string_view line, std::string_view key, std::string_view& value) {
    if (line.size() <= key.size() || line.substr(0, key.size()) != key || line[key.size()] != ' ') {
        return false;
    }
    value = line.substr(key.size() + 1);
    return true;
}

// "N O B": a place's three numbers.
bool ReadPlace(std::string_view text, RecordReader::RecordStart& place) {
    std::uint64_t numbers[3] = {};
    for (std::uint64_t& number : numbers) {
        const std::size_t space = text.find(' ');
        const std::string_view word = text.substr(0, space);
        if (!ReadCount(word, UINT64_MAX / 2, number)) {
            return false;
        }
        text = space == std::string_view::npos ? std::string_view() : text.substr(space + 1);
        if (&number != &numbers[2] && space == std::string_view::npos) {
            return false;
        }
    }
    place = {numbers[0], numbers[1], numbers[2]};
    return text.empty();
}

}  // namespace

bool WriteIndex(RecordReader& reader, std::uint64_t fileSize, const std::string& reading,
                std::uint64_t every, std::FILE* out, std::string& why) {
    if (!Put(out,
             std::string(kIndexMagic) + "\nsize " + std::to_string(fileSize) + "\nreading " +
                 reading + "\nevery " + std::to_string(every) + "\n",
             why)) {
        return false;
    }
    std::uint64_t records = 0;
    for (;;) {
        const RecordReader::RecordStart place = reader.Here();
        const std::uint64_t passed = reader.Skip(every);
        if (reader.Failed()) {
            why = reader.Error();
            return false;
        }
        if (passed > 0 &&
            !Put(out,
                 "place " + std::to_string(place.number) + " " + std::to_string(place.offset) +
                     " " + std::to_string(place.blockLeft) + "\n",
                 why)) {
            return false;
        }
        records += passed;
        if (passed < every) {
            break;
        }
    }
    // Skip stops before a record in error: reading it says why.
    Record record;
    const ReadStatus status = reader.Next(record);
    if (status == ReadStatus::kError) {
        why = reader.Error();
        return false;
    }
    if (status != ReadStatus::kEnd) {
        why = "record " + std::to_string(record.number) + " could not be passed over";
        return false;
    }
    return Put(out, "records " + std::to_string(records) + "\n", why);
}

IndexFound FindInIndex(std::FILE* in, std::uint64_t fileSize, const std::string& reading,
                       std::uint64_t number) {
    IndexFound found;
    IndexLines lines(in);
    std::string_view line;
    const auto fail = [&](const std::string& why) {
        found.ok = false;
        found.why = lines.Failed() ? std::string(std::strerror(errno))
                                   : "line " + std::to_string(lines.Number()) + ": " + why;
        return found;
    };
    if (!lines.Next(line) || line != kIndexMagic) {
        return fail(std::string("no index of tavrel-cli records (\"") + kIndexMagic +
                    "\" is its first line)");
    }
    std::string_view value;
    std::uint64_t size = 0;
    if (!lines.Next(line) || !Field(line, "size", value) ||
        !ReadCount(value, UINT64_MAX / 2, size)) {
        return fail("the size of the data file is expected");
    }
    if (size != fileSize) {
        return fail("the index is of a file of " + std::to_string(size) + " bytes, not of this " +
                    std::to_string(fileSize) + "-byte one");
    }
    if (!lines.Next(line) || !Field(line, "reading", value)) {
        return fail("the reading options are expected");
    }
    if (value != reading) {
        return fail("the index was made reading " + std::string(value) + ", not " + reading);
    }
    std::uint64_t every = 0;
    if (!lines.Next(line) || !Field(line, "every", value) ||
        !ReadCount(value, UINT64_MAX / 2, every) || every == 0) {
        return fail("the records between places are expected");
    }
    RecordReader::RecordStart last{0, 0, 0};
    bool any = false;
    for (;;) {
        if (!lines.Next(line)) {
            return fail(lines.Bad() ? "the line does not end"
                                    : "the index ends before its records line");
        }
        if (Field(line, "records", value)) {
            if (!ReadCount(value, UINT64_MAX / 2, found.records) ||
                (any && found.records < last.number)) {
                return fail("the count of records is no count or less than the last place's");
            }
            break;
        }
        RecordReader::RecordStart place;
        if (!Field(line, "place", value) || !ReadPlace(value, place)) {
            return fail("a place (\"place NUMBER OFFSET BLOCK-LEFT\") is expected");
        }
        if (place.number <= last.number || place.offset < last.offset || place.offset > size ||
            (!any && place.number != 1)) {
            return fail("the places do not follow one another through the file");
        }
        if (place.number <= number || !any) {
            found.place = place;
        }
        last = place;
        any = true;
    }
    found.hasPlace = any;
    found.ok = true;
    return found;
}

}  // namespace tavrel::records
