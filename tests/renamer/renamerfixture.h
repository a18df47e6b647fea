#pragma once

#include "renamer/folderrenamer.h"
#include "tests/support/tempfolder.h"

#include <chrono>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

// A folder renamer over a temporary folder, its runs journalled in a temporary folder of
// their own, with what the tests read of it.
class TRenamerFixture : public ::testing::Test {
protected:
    static inline const TListLocale TestLocale{",", "%d/%m/%Y", "%H:%M:%S"};

    std::vector<std::string> Names() const { return Column(&TListEntry::Name); }
    std::vector<std::string> Previews() const { return Column(&TListEntry::Preview); }
    std::vector<std::string> NamesOnDisk() const { return SortedNames(Folder.Path()); }

    TRunEnvironment Environment() const {
        TRunEnvironment environment;
        environment.Locale = TestLocale;
        environment.JournalFolder = Journals.Path();
        return environment;
    }

    void Run(const TRunProgress& afterStep = [](std::size_t) { return true; }) {
        Renamer.Run(false, Environment(), afterStep);
    }

    // Takes the work of the run or Undo started until it ends; throws its failure.
    void AwaitWork() {
        while (Renamer.Working()) {
            Renamer.TakeWork();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    TTempFolder Folder;
    TTempFolder Journals;
    TFolderRenamer Renamer{TestLocale};
    TRuleSet Rules;

private:
    std::vector<std::string> Column(TShortText TListEntry::*text) const {
        std::vector<std::string> texts;
        for (const TListEntry& entry : Renamer.Entries()) {
            texts.emplace_back(entry.*text);
        }
        return texts;
    }
};
