#pragma once

#include "run/runjournal.h"
#include "run/saferename.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// A folder to rename in and a state folder that keeps the journals, both temporary.
class TJournalFixture : public ::testing::Test {
protected:
    using TSteps = std::vector<std::pair<std::string, std::string>>;

    // Writes the journal of a run over the steps, stamping when a stamp is given.
    void WriteJournal(const TSteps& steps, std::optional<TTimeStamp> stamp = std::nullopt) const {
        const TFolderHandle handle(Folder.Path());
        TJournalWriter writer(Folder.Path(), handle.Get(), stamp);
        for (const auto& [oldName, newName] : steps) {
            writer.Add(oldName, newName);
        }
        writer.Write(Journals);
    }

    TTempFolder Folder;
    TTempFolder State;
    const std::string Journals = State / "quorvel";
};
