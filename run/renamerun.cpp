#include "run/renamerun.h"

#include "listing/folderpath.h"
#include "listing/localetexts.h"
#include "run/datestamp.h"
#include "run/runjournal.h"
#include "run/saferename.h"

#include <ctime>
#include <vector>

namespace {

// An entry as it was confirmed when the run began.
struct TConfirmedEntry {
    std::size_t Position;
    std::string Name;
    std::string Preview;
};

std::vector<TConfirmedEntry> ConfirmSelection(const TListEntries& entries) {
    std::vector<TConfirmedEntry> confirmed;
    for (std::size_t position = 0; position < entries.size(); ++position) {
        if (entries[position].Selected) {
            confirmed.push_back({position, entries[position].Name, entries[position].Preview});
        }
    }
    return confirmed;
}

// The run's time stamp as the Modified column shows it, and that text's value.
struct TStampText {
    std::string Text;
    TLocalSeconds Value;
};

TStampText StampText(TTimeStamp stamp, const TListLocale& locale) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(stamp);
    std::tm local{};
    localtime_r(&seconds, &local);
    std::string text = FormatDateTime(local, locale);
    const TLocalSeconds value = ReadDateTime(text, locale);
    return {std::move(text), value};
}

// Renames on disk, then hands the confirmed Preview over as the entry's new Name.
void RenameEntry(TListEntry& entry, TConfirmedEntry& confirmed, const TFolderHandle& folder) {
    if (!IsPlainName(confirmed.Preview) ||
        !RenameNoReplace(folder.Get(), confirmed.Name, confirmed.Preview)) {
        throw TRunError("Could not rename " + QuotedStr(confirmed.Name) + " to " +
                        QuotedStr(confirmed.Preview) + ".");
    }
    entry.Name = std::move(confirmed.Preview);
}

// The run's steps, one per entry that it renames or stamps, on disk before the first.
void WriteJournal(const std::vector<TConfirmedEntry>& confirmed, const std::string& folder,
                  const TFolderHandle& folderHandle, std::optional<TTimeStamp> stamp,
                  const std::string& journalFolder) {
    TJournalWriter journal(folder, folderHandle.Get(), stamp);
    for (const TConfirmedEntry& entry : confirmed) {
        if (entry.Preview != entry.Name || stamp) {
            journal.Add(entry.Name, entry.Preview);
        }
    }
    journal.Write(journalFolder);
}

void StampEntry(TListEntry& entry, const std::string& path, TTimeStamp stamp,
                const TStampText& stampText) {
    if (!SetFileDates(path, stamp)) {
        throw TRunError("Could not update " + QuotedStr(entry.Name) + " date to now.");
    }
    SetModifiedText(entry, stampText.Text, stampText.Value);
}

} // namespace

std::string QuotedStr(std::string_view text) {
    std::string quoted = "'";
    for (const char c : text) {
        quoted.push_back(c);
        if (c == '\'') {
            quoted.push_back('\'');
        }
    }
    quoted.push_back('\'');
    return quoted;
}

bool IsPlainName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
}

void RenameSelected(TListEntries& entries, const std::string& folder, bool setDateToNow,
                    const TRunProgress& afterEntry, const TRunEnvironment& environment) {
    const TTimeStamp stamp = environment.Clock();
    const TStampText stampText = StampText(stamp, environment.Locale);
    std::vector<TConfirmedEntry> confirmed = ConfirmSelection(entries);
    const TFolderHandle folderHandle(folder);
    if (environment.JournalFolder) {
        WriteJournal(confirmed, folder, folderHandle,
                     setDateToNow ? std::optional(stamp) : std::nullopt,
                     *environment.JournalFolder);
    }
    auto next = confirmed.begin();
    for (std::size_t position = 0; position < entries.size(); ++position) {
        if (next != confirmed.end() && next->Position == position) {
            TListEntry& entry = entries[position];
            if (entry.Name != next->Name) {
                return;
            }
            if (next->Preview != next->Name) {
                RenameEntry(entry, *next, folderHandle);
            }
            if (setDateToNow) {
                StampEntry(entry, PathInFolder(folder, entry.Name), stamp, stampText);
            }
            ++next;
        }
        if (!afterEntry(position + 1)) {
            return;
        }
    }
}
