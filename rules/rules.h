#pragma once

#include "pattern/applypattern.h"
#include "pattern/patternvalues.h"
#include "rules/preparedrules.h"
#include "rules/ruleset.h"

#include <string>

// The rename rules: pure functions from a rule set and a bare file name (bytes, never a
// path) to the file name the entry would get. Each rule that is active splits its input
// into name and extension part and joins them again with one ".".

struct TFileNameParts {
    std::string NamePart;
    std::string ExtensionPart;
};

// Splits at the last "." unless a "\" or ":" stands after it; the dot belongs to neither
// part.
TFileNameParts SplitFileName(const std::string& fileName);

// Transforms the name part (or the extension part) by the name (or extension) mode. Under
// "Pattern" the name rule knows no file's values: a field that needs one changes nothing.
std::string ApplyNameRule(const TRuleSet& rules, const std::string& fileName);
std::string ApplyExtensionRule(const TRuleSet& rules, const std::string& fileName);

// Lower-cases the text, then upper-cases its first character and every character after a
// blank. Only ASCII letters change.
std::string ProperCase(const std::string& text);

// Puts NumberStart + NumberInc * ordinal, padded to NumberPad digits, into the name or
// the extension part.
std::string ApplyNumberRule(const TRuleSet& rules, const std::string& fileName, int ordinal);

// Underscores to blanks, then runs of blanks collapsed to one, in each part separately.
std::string ApplySpecialRules(const TRuleSet& rules, const std::string& fileName);

// The whole pipeline for one selected entry: name rule, extension rule, number rule,
// clean-ups. A folder loses a final dot; so does a file whose name the rules changed,
// because a name ending in "." is almost never what the user meant to get.
std::string ComputePreview(const TRuleSet& rules, const std::string& fileName, int ordinal,
                           bool isFolder);

// The same with the rules prepared once for a whole pass over many names; the form above
// prepares them, and so compiles any pattern, for its one name.
std::string ComputePreview(const TPreparedRules& rules, const std::string& fileName, int ordinal,
                           bool isFolder);

// The same for an entry whose file's values, and the names of the folders above it, the
// name mode "Pattern" reads. The outcome says which dates the name took and, when a field
// has no value, why the entry gets no new name: then the preview is the file name as it is
// and no other rule is applied.
std::string ComputePreview(const TPreparedRules& rules, const std::string& fileName, int ordinal,
                           bool isFolder, const TPatternValues& values, TParentNames parents,
                           TPatternOutcome& outcome);

// Whether the rules number the entries: only then does ComputePreview read the ordinal.
bool NumbersEntries(const TRuleSet& rules);

// The same written into `preview`, which keeps its capacity: a pass over many names builds
// each one in the same buffer and allocates only when a name outgrows it.
void ComputePreviewInto(const TPreparedRules& rules, std::string_view fileName, int ordinal,
                        bool isFolder, const TPatternValues& values, TParentNames parents,
                        TPatternOutcome& outcome, std::string& preview);
