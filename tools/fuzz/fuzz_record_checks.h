#pragma once

// What the record targets require of a writer after each record it wrote.

#include "fuzz_check.h"
#include "records/record_writer.h"

// A table is null only after a counter at fault, each of which says why.
inline void CheckCounterFaults(const tavrel::records::RecordWriter& writer) {
    FUZZ_CHECK((writer.NullTables() == 0) == writer.CounterFaults().empty(),
               "a null table follows a counter at fault");
    FUZZ_CHECK(writer.CounterFaults().size() <= writer.NullTables(),
               "each counter at fault makes its table null");
    for (const tavrel::records::CounterFault& fault : writer.CounterFaults()) {
        FUZZ_CHECK(!fault.why.empty(), "a counter at fault says why");
    }
}
