// A lineage side file of any content: the reader parses it or says why not,
// within its bounds. One it takes, written back from a record rebuilt
// without living creatures, parses again to the same individuals.

#include "FuzzSupport.h"
#include "app/persistence/LineageFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zo::fuzz::ensureApplication();
    QString problem;
    const auto parsed = zo::lineagefile::parse(zo::fuzz::bytesOf(data, size), &problem);
    if (!parsed) {
        if (problem.isEmpty()) zo::fuzz::finding("refused without a reason");
        return 0;
    }
    if (!parsed->living.empty()) return 0;
    // Without the living nothing may be kept: assign refuses any individual.
    zo::Lineage record;
    NomletCollection none;
    if (record.assign(parsed->nodes, {}, none, parsed->clock, parsed->next) && !record.isEmpty())
        zo::fuzz::finding("a record without the living kept individuals");
    const auto again = zo::lineagefile::parse(zo::lineagefile::write(record));
    if (!again) zo::fuzz::finding("a written record does not parse");
    return 0;
}
