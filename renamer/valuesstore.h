#pragma once

#include "base/texthash.h"
#include "listing/listentry.h"
#include "listing/listfolders.h"
#include "media/mediacache.h"
#include "pattern/applypattern.h"
#include "pattern/patterntemplate.h"
#include "pattern/patternvalues.h"
#include "renamer/renamerobserver.h"
#include "renamer/valuereading.h"

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

// The values a "Pattern" template reads from the files of one folder's entries, kept by
// entry name: read on worker threads (TValueReading) only for the selected entries that wait
// for them (psWaiting) and only what the template needs, kept until they are dropped (by a
// refill) and, beyond that, in a cache that knows a file that changed.
class TValuesStore {
public:
    // The values of a list of one folder.
    TValuesStore();
    // The values of a list whose entries are in the folders, kept by their paths.
    explicit TValuesStore(const TListFolders& folders) : FFolders(folders) {}

    // What one look at the reading took.
    struct TTaken {
        // Whether any values came since the last look.
        bool Any = false;
        // Whether the reading has ended with them: every value it was asked for has come.
        bool Ended = false;
    };

    // The values kept for the entry's path; null while none are (not read yet, or dropped).
    const TPatternValues* ValuesOf(const TListEntry& entry) const;
    // What the template gives the entry from the values kept for it and the names of the
    // folders above it; none while no values are kept for it and the template reads files.
    std::optional<TPatternOutcome>
    OutcomeOf(const TListEntry& entry, const TPatternTemplate& pattern, TParentNames parents) const;

    // Keeps the values for a template that needs what needs asks, with what the reading
    // going on has read so far. Values read for a template that asked less are dropped (and
    // their reading stopped): only what a template asks is read, and kept.
    void KeepFor(const TPatternNeeds& needs);
    // Reads the values of the selected entries of the folder that wait for them, unless the
    // reading going on reads them all already. A reading that none of them waits for any
    // more stops.
    void ReadWaiting(const TListEntries& entries, const std::string& folder);
    // Keeps the values read since the last look; the reading ends once all have come.
    TTaken TakeRead();
    // Blocks until every value being read has come (without keeping them: TakeRead does).
    void Wait();
    // Stops the reading; what it has not handed out is lost.
    void StopReading() { FReading.reset(); }
    // Whether values are being read, and how far that has come.
    bool Reading() const { return FReading != nullptr; }
    TReadingProgress Progress() const;

    // Forgets the values of the entry, whose file changed.
    void Forget(const TListEntry& entry);
    // Stops the reading and forgets every value; the cache stays.
    void Drop();

private:
    void Keep(std::vector<TReadBatch> read);

    const TListFolders& FFolders;
    TMediaCache FMediaCache;
    // The values read for the listed names, and what they were read for.
    TTextMap<TPatternValues> FValues;
    TPatternNeeds FNeeds;
    // After the cache, which it reads into.
    std::unique_ptr<TValueReading> FReading;
};
