/*
 * Builds rule sets for the rule tests: a helper takes a default TRuleSet and fills in the fields
 * of one kind of rule, so whatever it does not set keeps its default.
 */
#pragma once

#include "rules/ruleset.h"

#include <string>

// Rule sets with one rule active, as the tables below describe them.
inline TRuleSet NameRule(int mode, std::string text = {}, int count = 1) {
    TRuleSet rules;
    rules.NameMode = mode;
    rules.NameValueStr = std::move(text);
    rules.NameValueInt = count;
    return rules;
}

inline TRuleSet ExtensionRule(int mode, std::string text = {}, int count = 1) {
    TRuleSet rules;
    rules.ExtensionMode = mode;
    rules.ExtensionValueStr = std::move(text);
    rules.ExtensionValueInt = count;
    return rules;
}

inline TRuleSet NumberRule(int mode, int start, int increment, int pad) {
    TRuleSet rules;
    rules.NumberMode = mode;
    rules.NumberStart = start;
    rules.NumberInc = increment;
    rules.NumberPad = pad;
    return rules;
}

inline TRuleSet SpecialRules(bool underscores, bool duplicatedBlanks) {
    TRuleSet rules;
    // The tests expect this switch to turn underscores alone into spaces, whatever its name says;
    // a tab stays a tab.
    rules.NonLettersNumbersToSpaces = underscores;
    rules.RemoveDuplicatedSpaces = duplicatedBlanks;
    return rules;
}
