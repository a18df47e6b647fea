/*
 * Builds the find texts and the template once from a rule set, each only if its mode is chosen.
 */
#include "rules/preparedrules.h"

namespace {

TFindReplace PrepareFindReplace(bool active, const std::string& findText,
                                const std::string& replacement) {
    // An inactive mode gets the empty object, so a find text left in its field is not compiled.
    return active ? TFindReplace(findText, replacement) : TFindReplace();
}

} // namespace

TPreparedRules::TPreparedRules(const TRuleSet& rules)
    : FRules(rules), FNameFindReplace(PrepareFindReplace(rules.NameMode == tmNameFindReplace,
                                                         rules.NameFindStr, rules.NameValueStr)),
      FExtensionFindReplace(PrepareFindReplace(rules.ExtensionMode == tmExtensionFindReplace,
                                               rules.ExtensionFindStr, rules.ExtensionValueStr)) {
    // Otherwise FPattern stays empty and Pattern() returns null.
    if (rules.NameMode == tmNamePattern) {
        FPattern.emplace(rules.NameValueStr);
    }
}
