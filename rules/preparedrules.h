#pragma once

#include "rules/findreplace.h"
#include "rules/ruleset.h"

// A rule set made ready for one preview pass or one run: the find texts of its "Find and
// Replace" modes prepared (a pattern compiled) once, for every name the pass computes. It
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

private:
    const TRuleSet& FRules;
    TFindReplace FNameFindReplace;
    TFindReplace FExtensionFindReplace;
};
