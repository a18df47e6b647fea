#pragma once

#include "pattern/patterntemplate.h"
#include "rules/findreplace.h"
#include "rules/ruleset.h"

#include <optional>

// A rule set made ready for one preview pass or one run: the find texts of its "Find and
// Replace" modes prepared (a pattern compiled) and the template of its "Pattern" mode parsed
// once, for every name the pass computes. It
// refers to the rule set, which must outlive it, and like TFindReplace it serves one thread.
class TPreparedRules {
public:
    explicit TPreparedRules(const TRuleSet& rules);
    explicit TPreparedRules(TRuleSet&&) = delete;

    const TRuleSet& Rules() const { return FRules; }

    // What the name and extension modes find and replace; each finds nothing unless its
    // mode is "Find and Replace".
    const TFindReplace& NameFindReplace() const { return FNameFindReplace; }
    const TFindReplace& ExtensionFindReplace() const { return FExtensionFindReplace; }

    // The template of the name mode "Pattern"; null under any other name mode.
    const TPatternTemplate* Pattern() const { return FPattern ? &*FPattern : nullptr; }
    // Whether the name mode is "Pattern" with a template that parses and reads something of
    // the entries' files, so that a pass needs their values.
    bool ReadsFileValues() const {
        return FPattern && FPattern->IsValid() && FPattern->Needs().ReadsFiles();
    }

private:
    const TRuleSet& FRules;
    TFindReplace FNameFindReplace;
    TFindReplace FExtensionFindReplace;
    std::optional<TPatternTemplate> FPattern;
};
