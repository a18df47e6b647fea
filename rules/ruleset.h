#pragma once

#include <string>

// Everything the rename rules read, snapshot once per preview pass from the window's
// controls (or from a settings file). Mode indexes are the item indexes of the mode
// lists: 0 "[no change]", -1 no item chosen; both leave a rule inactive. The integer
// fields take any value: the number boxes hand out what is typed before range checks.
struct TRuleSet {
    int NameMode = 0;
    std::string NameValueStr;
    int NameValueInt = 1;
    // What "Find and Replace" finds; the value text is its replacement.
    std::string NameFindStr;
    int ExtensionMode = 0;
    std::string ExtensionValueStr;
    int ExtensionValueInt = 1;
    std::string ExtensionFindStr;
    int NumberMode = 0;
    int NumberStart = 1;
    int NumberInc = 1;
    int NumberPad = 1;
    bool NonLettersNumbersToSpaces = false;
    bool RemoveDuplicatedSpaces = false;
    // Whether the Number rule's count starts again in each folder of a list of a folder tree.
    bool NumberPerFolder = false;
};

// Item indexes of the transform modes, shared by the name and extension lists (see
// rules/modetable.h for the lists' items).
enum TTransformMode : int {
    tmNoChange = 0,
    tmPrefix = 1,
    tmInfix = 2,
    tmSuffix = 3,
    tmReplace = 4,
    tmLeft = 5,
    tmRight = 6,
    tmLeftTrim = 7,
    tmRightTrim = 8,
    tmSwap = 9,
    tmReverse = 10,
    tmUpperCase = 11,
    tmLowerCase = 12,
    tmProperCase = 13,
    // The lists part after "Proper Case": the extension list keeps an empty item at 14
    // that transforms nothing, so "Find and Replace" stands at 14 in the name list and at
    // 15 in the extension list.
    tmNameFindReplace = 14,
    tmExtensionFindReplace = 15,
    // The name list's last item: the value text is a template of fields that files hold
    // (pattern/patterntemplate.h). The extension list has no such item.
    tmNamePattern = 15,
};

// Item indexes of the number mode list.
enum TNumberMode : int {
    nmNoChange = 0,
    nmNamePrefix = 1,
    nmNameSuffix = 2,
    nmNameReplace = 3,
    nmExtensionPrefix = 4,
    nmExtensionSuffix = 5,
    nmExtensionReplace = 6,
};
