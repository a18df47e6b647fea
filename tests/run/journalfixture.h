#pragma once

#include "run/datestamp.h"
#include "run/runjournal.h"
#include "run/saferename.h"
#include "tests/support/tempfolder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <initializer_list>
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
        WriteJournalIn(Folder, steps, stamp);
    }

    void WriteJournalIn(const TTempFolder& folder, const TSteps& steps,
                        std::optional<TTimeStamp> stamp = std::nullopt) const {
        const TFolderHandle handle(folder.Path());
        TJournalWriter writer(folder.Path(), handle.Get(), stamp);
        for (const auto& [oldName, newName] : steps) {
            writer.Add(oldName, newName);
        }
        writer.Write(Journals);
    }

    // One file per name in the folder, each with its name as content.
    void MakeFiles(std::initializer_list<std::string> names) const { MakeFilesIn(Folder, names); }

    void MakeFilesIn(const TTempFolder& folder, std::initializer_list<std::string> names) const {
        for (const std::string& name : names) {
            WriteFile(folder / name, name);
        }
    }

    // A run as a crash, a failure or a cancel leaves it: the journal of every planned step,
    // then the first `done` steps carried out, each stamped when a stamp is given.
    void Run(const TSteps& steps, std::size_t done,
             std::optional<TTimeStamp> stamp = std::nullopt) const {
        RunIn(Folder, steps, done, stamp);
    }

    void RunIn(const TTempFolder& folder, const TSteps& steps, std::size_t done,
               std::optional<TTimeStamp> stamp = std::nullopt) const {
        WriteJournalIn(folder, steps, stamp);
        const TFolderHandle handle(folder.Path());
        for (std::size_t i = 0; i < done; ++i) {
            ASSERT_TRUE(RenameNoReplace(handle.Get(), steps[i].first.c_str(),
                                        steps[i].second.c_str(), TWithoutNoReplace::CheckFirst));
            if (stamp) {
                ASSERT_TRUE(SetFileDates(AT_FDCWD, folder / steps[i].second, *stamp));
            }
        }
    }

    TTempFolder Folder;
    TTempFolder State;
    const std::string Journals = State / "quorvel";
};
