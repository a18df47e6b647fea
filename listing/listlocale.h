#pragma once

#include <string>

// The user's number and date conventions for the Size and Modified texts. The program
// reads them once from the process's locale; tests set them by hand. The formats are
// strftime/strptime formats, so that a text can be written and read back with the same one.
struct TListLocale {
    std::string ThousandSeparator;
    std::string ShortDateFormat;
    std::string LongTimeFormat;
};

// Reads the separator from LC_NUMERIC and the date and time formats from LC_TIME of the
// process's current locale (the caller has chosen it with setlocale).
TListLocale ReadListLocale();
